#include "platform/ui/CaptionSizes.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QLabel>
#include <QStyle>

namespace ui {

namespace {

// Everything of a plain label its size hint depends on. The screen's
// resolution is left out: the logical resolution is the display's, one for
// every screen a window can move to.
struct CaptionKey {
    QString text;
    QFont font;
    int frame, lineWidth, margin, indent, alignment, format;

    explicit CaptionKey(const QLabel& label)
        : text(label.text()), font(label.font()), frame(label.frameStyle()), lineWidth(label.lineWidth())
        , margin(label.margin()), indent(label.indent()), alignment(int(label.alignment()))
        , format(int(label.textFormat()))
    {
    }
    bool operator==(const CaptionKey& o) const
    {
        return text == o.text && font == o.font && frame == o.frame && lineWidth == o.lineWidth && margin == o.margin
            && indent == o.indent && alignment == o.alignment && format == o.format;
    }
};

size_t qHash(const CaptionKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.text, k.font, k.frame, k.lineWidth, k.margin, k.indent, k.alignment, k.format);
}

} // namespace

void placeCaption(QLabel* label, QPoint at)
{
    label->move(at);
    // Only plain labels in the application's style: anything else is sized
    // by its showing, as before.
    if (label->wordWrap() || label->metaObject() != &QLabel::staticMetaObject || label->style() != QApplication::style())
        return;
    static QHash<CaptionKey, QSize> sizes;
    const CaptionKey key(*label);
    auto it = sizes.constFind(key);
    if (it == sizes.constEnd()) {
        if (sizes.size() >= 1024)
            sizes.clear(); // never expected: captions are the program's own
        label->ensurePolished();
        it = sizes.insert(key, label->sizeHint());
    }
    if (it->isValid())
        label->resize(*it);
}

} // namespace ui

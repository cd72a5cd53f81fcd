#include "platform/ui/StatusNotice.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QStringList>

namespace ui {

namespace {

class Notice final : public QLabel {
public:
    explicit Notice(QStatusBar& bar)
        : QLabel(&bar)
    {
        setObjectName(QStringLiteral("StatusNotice"));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        setTextFormat(Qt::PlainText);
        // Read whole: the words wrap, and the bar grows by the lines they take.
        setWordWrap(true);
        setMinimumWidth(0);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setStyleSheet(QStringLiteral("QLabel#StatusNotice { background: #FFF2B3; color: #402000; padding: 0 4px; }"));
        bar.insertPermanentWidget(0, this, 2);
    }

    void add(const QString& word)
    {
        if (!words_.contains(word))
            words_ << word;
        setText(QStringLiteral("\u26A0 ") + words_.join(QStringLiteral("  \u2022  ")));
        setToolTip(words_.join(QLatin1Char('\n')) + QStringLiteral("\n\n(Click to put it away.)"));
        show();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        words_.clear();
        hide();
    }

private:
    QStringList words_;
};

} // namespace

void showStatusNotice(QStatusBar& bar, const QString& word)
{
    auto* notice = dynamic_cast<Notice*>(bar.findChild<QLabel*>(QStringLiteral("StatusNotice"), Qt::FindDirectChildrenOnly));
    if (!notice)
        notice = new Notice(bar);
    notice->add(word);
}

} // namespace ui

#include "platform/ui/UntypedBoxes.h"

#include "platform/ui/EntryGridEditor.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QToolTip>

namespace ui {

namespace {

const char* const kWhy = "tolbraneWhyNotTyped";

bool isReadOnlyBox(const QWidget* w)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(w))
        return line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w))
        return rich->isReadOnly();
    return false;
}

// The box a key went to: the box itself, or the viewport of a text area.
QWidget* boxOf(QObject* watched)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && !isReadOnlyBox(w) && w->parentWidget() && isReadOnlyBox(w->parentWidget()))
        w = w->parentWidget();
    return w && isReadOnlyBox(w) ? w : nullptr;
}

bool isCellEditor(const QWidget* box)
{
    for (const EntryGridEditor* editor : box->window()->findChildren<EntryGridEditor*>())
        if (editor->textBox() == box)
            return true;
    return false;
}

// A key that would type: a character, with no Ctrl or Alt (a copy, an
// access key) held.
bool types(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

class UntypedBoxWords : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !types(static_cast<QKeyEvent*>(event)))
            return false;
        QWidget* box = boxOf(watched);
        if (!box || !box->isEnabled() || !box->isVisible() || isCellEditor(box))
            return false;
        // Shown once the key has gone by, which the box then ignores.
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), whyNotTyped(box), box);
        return false;
    }
};

} // namespace

void installUntypedBoxWords()
{
    static QPointer<UntypedBoxWords> words;
    if (!words && qApp) {
        words = new UntypedBoxWords(qApp);
        qApp->installEventFilter(words);
    }
}

void setWhyNotTyped(QWidget* box, const QString& why)
{
    if (box)
        box->setProperty(kWhy, why);
}

QString whyNotTyped(const QWidget* box)
{
    if (!box)
        return {};
    const QString own = box->property(kWhy).toString();
    if (!own.isEmpty())
        return own;
    // Named as its caption names it.
    QString caption;
    for (const QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box)
            caption = label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    return (caption.isEmpty() ? QStringLiteral("This box") : caption)
        + QStringLiteral(" only shows what the window puts in it: it takes no typing.");
}

} // namespace ui

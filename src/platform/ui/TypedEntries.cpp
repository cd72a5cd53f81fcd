#include "platform/ui/TypedEntries.h"

#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PasswordBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

QString cleanCaption(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// The caption a box is read by: an entry grid's cell editor by its column
// and line, the label whose buddy it is, else the nearest label on its line
// to its left, else its name.
QString captionOf(const QWidget& window, const QWidget& box)
{
    for (const EntryGridEditor* editor : window.findChildren<EntryGridEditor*>())
        if (editor->textBox() == &box && editor->editRow() > 0 && editor->editCol() >= 0) {
            const QString column = cleanCaption(editor->grid()->textMatrix(0, editor->editCol()));
            return (column.isEmpty() ? QStringLiteral("A cell") : column) + QStringLiteral(" of line ")
                + QString::number(editor->editRow());
        }
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    for (const QLabel* label : labels)
        if (label->buddy() == &box && !cleanCaption(label->text()).isEmpty())
            return cleanCaption(label->text());
    const QRect at(box.mapTo(&window, QPoint(0, 0)), box.size());
    const QLabel* nearest = nullptr;
    int nearestRight = -1;
    for (const QLabel* label : labels) {
        if (label->window() != &window || !label->isVisibleTo(&window) || cleanCaption(label->text()).isEmpty())
            continue;
        const QRect l(label->mapTo(&window, QPoint(0, 0)), label->size());
        const bool sameLine = l.top() <= at.center().y() && at.center().y() <= l.bottom();
        if (sameLine && l.right() <= at.left() + 2 && l.right() > nearestRight) {
            nearest = label;
            nearestRight = l.right();
        }
    }
    return nearest ? cleanCaption(nearest->text()) : box.objectName();
}

bool workable(const QWidget& window, const QWidget& box)
{
    return box.window() == &window && box.isVisibleTo(&window) && box.isEnabled();
}

} // namespace

QStringList typedIn(const QWidget& window)
{
    QStringList typed;
    const auto add = [&](const QWidget& named, const QString& text) {
        if (!text.trimmed().isEmpty())
            typed << captionOf(window, named) + QStringLiteral(": ") + text.trimmed();
    };
    for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
        if (!workable(window, *box) || box->isReadOnly() || !box->isModified() || box->echoMode() != QLineEdit::Normal
            || qobject_cast<const PasswordBox*>(box))
            continue;
        const auto* combo = qobject_cast<const QComboBox*>(box->parentWidget());
        add(combo && combo->lineEdit() == box ? static_cast<const QWidget&>(*combo) : *box, box->text());
    }
    for (const QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>())
        if (workable(window, *box) && !box->isReadOnly() && box->document()->isModified())
            add(*box, box->toPlainText());
    for (const QTextEdit* box : window.findChildren<QTextEdit*>())
        if (workable(window, *box) && !box->isReadOnly() && box->document()->isModified())
            add(*box, box->toPlainText());
    return typed;
}

} // namespace ui

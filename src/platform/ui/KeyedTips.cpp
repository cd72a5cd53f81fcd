/*
 * Builds tool tips that name a control's key. keyOf takes the key from a tool button's default
 * action, else a button's shortcut, else the mnemonic of a label whose buddy is the control.
 * nameKeysInToolTips appends that key to the tip of each control that has one.
 */
#include "platform/ui/KeyedTips.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

namespace ui {

QString tipWithKey(const QString& tip, const QKeySequence& key)
{
    return tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')';
}

QKeySequence keyOf(const QWidget& control)
{
    if (auto* tool = qobject_cast<const QToolButton*>(&control); tool && tool->defaultAction())
        return tool->defaultAction()->shortcut();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control))
        return button->shortcut();
    for (const QLabel* caption : control.window()->findChildren<QLabel*>())
        if (caption->buddy() == &control)
            return QKeySequence::mnemonic(caption->text());
    return {};
}

void nameKeysInToolTips(QWidget& window)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString tip = control->toolTip();
        // findChildren also reaches controls of child windows, which are skipped here. A tip that
        // already contains the key's text is left unchanged, so repeated passes add nothing.
        if (tip.isEmpty() || control->window() != &window)
            continue;
        const QKeySequence key = keyOf(*control);
        if (!key.isEmpty() && !tip.contains(key.toString(QKeySequence::NativeText)))
            control->setToolTip(tipWithKey(tip, key));
    }
}

} // namespace ui

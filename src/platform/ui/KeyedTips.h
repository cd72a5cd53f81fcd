#pragma once
// A control's tool tip names the key that runs it, in one form everywhere:
// "Save Entry (Alt+S)", "Assessment Entry - Cash (Ctrl+E)". A form's window
// names them as it shows (Form.cpp), so a button given a tool tip and a
// caption with an access key names its key whoever made it.
#include <QKeySequence>
#include <QString>

class QWidget;

namespace ui {

// The tip with its key after it.
QString tipWithKey(const QString& tip, const QKeySequence& key);

// The key that runs a control by itself: a button's shortcut (its caption's
// access key, or one given it, or its action's), else the access key of the
// caption whose buddy it is; empty when it has none.
QKeySequence keyOf(const QWidget& control);

// Names its key in the tool tip of each control of the window that has both
// (a tip that names it already stays as it is).
void nameKeysInToolTips(QWidget& window);

} // namespace ui

#pragma once
// What a window shows a pharmacist, read generically: for every widget under
// it (named by its path of object names), whether it shows and takes input,
// and its value: a box's text, a check box's or option's state, a list's
// choice and entries, a label's text (banners, totals), a date, and every
// cell of a grid with its colours (the records the form holds, hidden
// columns included). Two windows in the same state read the same lines.
#include <QStringList>

class QWidget;

namespace slate {

QStringList formState(const QWidget& window);

// A widget's place under its window, as formState names it: each ancestor's
// name (or class and place among its like-named siblings), so that two
// openings name alike; and the widget at such a place (null when none).
QString pathOf(const QWidget& w, const QWidget& window);
// Inside a grid, a list, a spin box or a combo box: their own parts, read
// and used with them.
bool partOfAnother(const QWidget& w, const QWidget& window);
QWidget* widgetAt(const QWidget& window, const QString& path);

// The lines of the two states that differ, "-" for the first's and "+" for
// the second's; empty when they agree.
QStringList stateDifferences(const QStringList& first, const QStringList& second);

} // namespace slate

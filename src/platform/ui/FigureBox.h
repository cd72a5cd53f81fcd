#pragma once
// A box that takes a typed figure of one kind (vb::FigureKind): a key or a
// paste that would make its text no figure is refused with a word and not
// taken, and Enter on a figure its kind does not take is refused with a word
// (the box keeps the focus, its text selected) before the form's own Enter
// runs. The form reads the figure through figureIn, never from the text
// itself. The grid's cell editor holds its figure columns to the same rule
// (EntryGridPolicy::figureColumns).
#include "platform/vb/TypedFigures.h"

#include <QString>

class QLineEdit;
class QObject;
class QValidator;
class QWidget;

namespace ui {

// Who checks the figure when Enter is pressed in the box: the box itself,
// before any handler of the form sees the key (the box's filter goes before
// the form's own), or the form, which reads it with figureIn and says the
// refusal its own way.
enum class FigureEnter { Checked, FormChecks };

// Makes box take figures of kind; refusals are shown under title. Called
// again, the box takes the new kind.
void takeFigures(QLineEdit* box, const vb::FigureKind& kind, const QString& title = QStringLiteral("MESSAGE"),
                 FigureEnter enter = FigureEnter::Checked);

// The kind of figure a box takes (a combo box: its line edit); null for a
// box that takes text.
const vb::FigureKind* figureKindOf(const QWidget* box);

// The figure the box holds, read by its kind. A refusal is said and the box
// takes the focus with its text selected; figureIn of a box that takes no
// figure is an error of the program.
vb::TypedFigure figureIn(QLineEdit* box);
// The same reading without a word: a figure shown as it is typed.
vb::TypedFigure quietFigureIn(const QLineEdit* box);

// What reaches a box other than by a key (a paste from its menu, a drop)
// held to a figure's shape (with a minus sign first, for signed figures),
// silently: the keys say why.
QValidator* figureShapeValidator(QObject* parent, bool signedFigures = false);

// Whether box, its selection replaced by typed, still begins a figure of
// kind and fits the box; says the refusal when not. Used by the box's own
// filter and the cell editor.
bool takesIntoFigure(QLineEdit* box, const QString& typed, const vb::FigureKind& kind,
                     const QString& title = QStringLiteral("MESSAGE"));

} // namespace ui

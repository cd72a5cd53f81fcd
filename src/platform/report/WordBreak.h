#pragma once
// Where a word wider than its cell breaks over lines.

#include <QStringList>

#include <array>
#include <functional>

class QFont;
class QPaintDevice;

namespace report {

// The pieces of `word` in order, each the longest run of whole characters
// (never half of a surrogate pair or a letter without its marks) from where
// the one before ended that `fits` the width printed on its own; a character
// wider than the width alone is a piece of its own. The word is broken where
// its advances pass the width: a word of printable ASCII by `ascii`, the
// characters' own advances, any other shaped once; each break is then
// checked against the piece as it prints alone, where kerning and joined
// forms at the break differ from the word's: a few measures of a line each,
// so the work grows with the word's length, not with its square.
QStringList breakWord(const QString& word, const QFont& font, QPaintDevice* device, double width,
                      const std::array<double, 128>& ascii, const std::function<bool(const QString&)>& fits);

} // namespace report

#pragma once
// What a pharmacist types as a figure (a quantity, a price, a percentage, an
// amount, ...): digits with one decimal point at most, nothing else (no
// thousands separator, no exponent, no other script's digits; a minus sign
// before them only where the kind's range goes below 0), within the range its
// kind of figure takes, to the decimals it keeps. The one reading
// of a typed figure: a box or a grid cell that takes one reads it here, and
// refuses what it cannot take with the word this gives.
#include <QString>
#include <QStringView>
#include <optional>

namespace vb {

// One kind of figure and the range a hospital uses it in.
struct FigureKind {
    QString name;            // "quantity", "price", ... as a message names it
    double least = 0;        // the smallest figure taken; below 0, a figure may begin with "-"
    double most = 0;         // the largest figure taken
    int decimals = 0;        // places after the point at most; 0: whole figures only
    bool leastTaken = true;  // false: only figures above least
    QString emptyRefusal;    // what an empty box is told; empty: an empty box is taken as no figure
};

// Whether text can still become a figure as more is typed: digits with one
// point at most (or nothing yet), after a minus sign where the kind takes
// figures below 0.
bool beginsFigure(QStringView text);
bool beginsFigure(QStringView text, const FigureKind& kind);
// Whether text is a figure's whole shape: digits with one point at most, a
// digit on one side of it at least.
bool isFigureShape(QStringView text);
// Whether a kind's figures may begin with a minus sign.
bool takesSign(const FigureKind& kind);

// What a key or a text that makes no figure is told (of a kind that takes
// a sign, the sign too).
QString notAFigureMessage();
QString notAFigureMessage(const FigureKind& kind);
// What a figure out of its kind's range is told: "Please enter a quantity
// from 0 to 99,999 (2 decimals at most)." Of a box of `length` characters
// that cannot hold the kind's widest figure, also what the box holds, so
// that the word says what can be typed there: "Please enter a mark-up
// percentage above -100, up to 500 (3 decimals at most, 5 characters in
// all)."
QString outOfRangeMessage(const FigureKind& kind, int length = 0);
// The characters the kind's widest figure takes: a minus sign where it goes
// below 0, the digits of its largest whole part, the point and its decimals
// (a mark-up's "-99.999": 7).
int widestFigure(const FigureKind& kind);

// A typed text read as a figure of kind: its value, or the refusal to show.
// An empty text is no figure (value empty, refusal the kind's empty refusal,
// itself empty when an empty box is taken).
struct TypedFigure {
    std::optional<double> value;
    QString refusal;
    bool empty = false;

    bool taken() const { return refusal.isEmpty(); }
};
// A box's length, where given, is named in the out-of-range word.
TypedFigure readFigure(QStringView text, const FigureKind& kind, int length = 0);

} // namespace vb

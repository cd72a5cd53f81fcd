#pragma once
// Reading numbers from text the way the runtime does, always in the C
// locale: "." is the decimal point and "," the thousands separator.
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace vb {

// Val: the leading decimal number after leading blanks, 0 when there is
// none; never fails. "12A" -> 12, "1,250" -> 1, "" -> 0, " 1250.5" -> 1250.5.
double val(QStringView text);

// A money label written with thousands separators read back: every ","
// removed, then val. "1,250.50" -> 1250.5.
double valMoney(QStringView text);

// IsNumeric: blanks around it ignored, the text is a number with an optional
// sign, thousands separators, a decimal point and an exponent. "" is not.
bool isNumeric(QStringView text);

// Strict conversions. Text that is not numeric raises 13 (Type mismatch), a
// Null raises 94 (Invalid use of Null), a value out of range 6 (Overflow).
// (The QString overloads settle the choice between text and QVariant.)
double cdbl(QStringView text);
double cdbl(const QVariant& value);
inline double cdbl(const QString& text) { return cdbl(QStringView(text)); }

// Integer conversions round halves to the even number (2.5 -> 2, 3.5 -> 4).
// cint is the runtime's 16-bit Integer, clng its 32-bit Long.
qint16 cint(double x);
qint16 cint(QStringView text);
qint16 cint(const QVariant& value);
inline qint16 cint(const QString& text) { return cint(QStringView(text)); }
qint32 clng(double x);
qint32 clng(QStringView text);
qint32 clng(const QVariant& value);
inline qint32 clng(const QString& text) { return clng(QStringView(text)); }

} // namespace vb

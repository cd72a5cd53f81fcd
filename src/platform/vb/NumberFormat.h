#pragma once
// Writing numbers as text the way the runtime does, always in the C locale.
#include <QString>

namespace vb {

// Format with a number pattern: "#" an optional digit, "0" a required digit,
// "," anywhere in the integer part groups thousands, "." the decimal point.
// Halves round away from zero. "#,##0.00": 1250.5 -> "1,250.50";
// "######.00": 0.5 -> ".50"; "#####00.00": 5 -> "05.00"; "000000": 42 ->
// "000042"; "###": 0 -> "". Other characters before or after the
// placeholders are copied. A pattern without placeholders gives cstr(x).
QString format(double x, QStringView pattern);

// CStr: at most 15 significant digits, no trailing zeros, "." decimal point,
// an exponent ("1E+15", "1E-05") outside the plain range. 12.5 -> "12.5".
QString cstr(double x);

// Str: cstr with a leading blank for a number that is not negative.
QString str(double x);

} // namespace vb

#pragma once
// SQL Server's value rules as the embedded backend applies them: date texts,
// numeric texts and conversions to text. The default text comparison is in
// TsqlCollation.h, LIKE in TsqlLike.h.
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace db::tsql {

// How datetimes are stored: "yyyy-MM-dd HH:mm:ss" (".zzz" when there are milliseconds).
QString isoText(const QDateTime& value);

// Parses the date texts the system sends or stores: ISO ("2024-07-03",
// "2024-07-03 10:15:00[.123]", "2024-07-03T10:15:00"), month first
// ("07/03/2024", "7/3/2024 10:15:00 AM", "12/31/2017 23:59:59.99") and
// "20240703". dayFirst reads "dd/MM/yyyy" instead (convert style 103).
// outOfRange, when given, tells a date written as one but with no such day
// ("2026-02-30", month 13) from a text that is no date.
std::optional<QDateTime> parseDateTime(QStringView text, bool dayFirst = false, bool* outOfRange = nullptr);

// The same, as its date and time (no time-zone work: for comparisons).
struct DateParts {
    QDate date;
    QTime time;
};
std::optional<DateParts> parseDateParts(QStringView text, bool dayFirst = false, bool* outOfRange = nullptr);

// Quick test used before parsing: could this text be a date at all?
bool looksLikeDate(QStringView text);

// SQL Server's ISNUMERIC: '1e5', '$', '.', '-', '1,000' are numeric, '' is not.
bool isNumeric(QStringView text);

// A text read as a number as SQL Server converts varchar to a number: blanks
// around, a sign, digits with one point ("12.5", ".5", "5."); an exponent
// ("1e5") for a float, none for a decimal (exponent false); no thousands
// separator ("1,234" is no number but money's). nullopt when it is not one.
std::optional<double> toNumber(QStringView text, bool exponent = true);
// varchar to int: blanks around, a sign and digits only ("2.7", "1,234"
// fail); '' and a sign alone are 0. nullopt also past 64 bits.
std::optional<qint64> toInteger(QStringView text);

// Whether a number written in digits ("-922337203685477.5808", "12.34567"),
// rounded to money's four places, lies within money's range (smallmoney's
// when small), judged on its digits: a double holds neither end. A text of
// another form is not judged (true).
bool moneyDigitsInRange(QStringView text, bool small);

// convert(varchar, date, style) for the styles SQL Server defines; nullopt for
// an unknown style.
std::optional<QString> formatDate(const QDateTime& value, int style);

// Number to text as cast(x as varchar) renders it.
QString integerText(qint64 value);
QString floatText(double value);          // float: up to 6 significant digits, '12.5', '10'
QString fixedText(double value, int scale); // money (2), decimal(p,s)
// A decimal written in digits ("2.50", ".5", "-002.50") as the server shows
// it: its scale kept, one digit before the point at least ("2.50", "0.5",
// "-2.50"); a text of another form as it is.
QString decimalText(const QString& digits);

// Trailing blanks removed (len(), comparisons).
QStringView rightTrimmed(QStringView text);

} // namespace db::tsql

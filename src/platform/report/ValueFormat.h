#pragma once
// How report cells turn values into text. A pattern is read once per column
// or placeholder, not once per printed value. The patterns reports print most
// ("mm/dd/yyyy", "#,##0", "#,##0.00" and their kin) write their digits
// directly; a number that lies within rounding distance of a half leaves it
// to the shared formatter, so that both round every value alike.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace report {

class ValueFormat {
public:
    // A number or date pattern ("#,##0.00", "mm/dd/yyyy"), "price": a unit
    // price as every paper prints it (platform/vb/UnitPrice.h), "quantity":
    // a quantity as stored, its part of a unit kept ("1,500", "2.5"), or
    // "list price": one to the cent beside an amount in its site's layout.
    explicit ValueFormat(const QString& pattern = {});
    QString format(const QVariant& value) const;

    // What format() gives without a QVariant on the way, for the values a
    // report prints most; empty where format() must read the value itself.
    // A text (QString) prints as it is under no pattern.
    bool printsTextAsIs() const { return pattern_.isEmpty(); }
    bool formatsDates() const { return isDate_; }
    // A date (or a datetime's date) under a "mm/dd/yyyy" pattern.
    std::optional<QString> formatDate(QDate date) const;
    // A number (any integer or real) under a plain number pattern.
    std::optional<QString> formatFigure(double x) const;

private:
    enum class Direct : quint8 { None, MonthDayYear, Number };
    QString formatNumber(double x) const;

    QString pattern_;
    QString datePattern_; // the Qt form of a date pattern; empty for other patterns
    bool isDate_ = false;
    Direct direct_ = Direct::None;
    bool grouped_ = false; // "#,##0": thousands grouped
    int decimals_ = 0;     // "0.00": that many decimals, all written
    bool quantity_ = false; // "quantity": no point without decimals after it
};

// A value that counts as a number in a total: a number, or a text that reads as one.
bool numericValue(const QVariant& value, double& x);

} // namespace report

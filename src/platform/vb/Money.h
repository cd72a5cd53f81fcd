#pragma once
// Money as the hospital's MONEY columns hold it: a whole number of
// ten-thousandths, so that sums, differences and comparisons are exact.
//
// A product or a quotient (a price times a quantity, an amount without its
// VAT, a percentage of an amount) is an exact fraction, a MoneyFigure, until
// it is written: then it is rounded once, to the cent or to the column's four
// decimals, halves away from zero, as the slips' number formats round. So
// the same figure cannot come out two ways, and a figure is never rounded
// twice on its way to the cent.
//
// Factors are doubles read as the program prints them (15 significant
// digits): 1.12 is 112/100 exactly, a quantity of 3 is 3. Anything that does
// not fit raises 6 (Overflow); a division by zero raises 11.
#include <QString>
#include <QtGlobal>
#include <compare>

namespace vb {

class MoneyFigure;

class Money {
public:
    static constexpr qint64 kScale = 10000; // ten-thousandths in one unit of currency

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 tenThousandths) { return Money(tenThousandths); }
    static Money fromCents(qint64 cents);
    // The number as it prints, to four decimals, halves away from zero.
    static Money fromDouble(double x);

    constexpr qint64 units() const { return units_; }
    // Exact for every amount below 10^11 (15 significant digits).
    double toDouble() const { return double(units_) / kScale; }
    bool isZero() const { return units_ == 0; }

    // To the cent, halves away from zero.
    Money cents() const;
    // The whole number of cents after rounding to the cent.
    qint64 inCents() const { return cents().units_ / 100; }

    // Plain number text: "12.5", "-0.0001", "1250".
    QString toString() const;
    // With a fixed number of decimals (0 to 4), rounded halves away from zero,
    // no grouping: text(2) is "0.50", "1234.50".
    QString text(int decimals = 2) const;

    Money operator+(Money other) const;
    Money operator-(Money other) const;
    Money operator-() const;
    Money& operator+=(Money other) { return *this = *this + other; }
    Money& operator-=(Money other) { return *this = *this - other; }
    constexpr auto operator<=>(const Money&) const = default;

    // Exact until rounded: amount * quantity, amount / 1.12, ...
    MoneyFigure operator*(double factor) const;
    MoneyFigure operator/(double divisor) const;
    // rate percent of the amount (rate 20 is a fifth).
    MoneyFigure percent(double rate) const;

private:
    constexpr explicit Money(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

// An amount of money times and over decimal numbers, kept as an exact
// fraction of ten-thousandths until it is rounded.
class MoneyFigure {
public:
    MoneyFigure(Money amount); // NOLINT(google-explicit-constructor): a Money is an exact figure
    // A number as it prints (a price read from a FLOAT column), exactly.
    static MoneyFigure of(double number);

    MoneyFigure operator*(double factor) const;
    MoneyFigure operator/(double divisor) const;
    MoneyFigure percent(double rate) const;
    MoneyFigure operator+(Money amount) const;
    MoneyFigure operator-(Money amount) const;
    // Exact too: what is left of a figure when another comes off it.
    MoneyFigure operator+(const MoneyFigure& other) const;
    MoneyFigure operator-(const MoneyFigure& other) const;

    // Rounded once, halves away from zero.
    Money cents() const;
    Money units() const; // to four decimals, as the column keeps it
    // The nearest double, for a record that keeps a price unrounded.
    double toDouble() const;

    // Exact comparison with an amount (is the figure more than what was paid?).
    std::strong_ordering operator<=>(Money amount) const;
    bool operator==(Money amount) const { return (*this <=> amount) == 0; }

private:
    MoneyFigure(__int128 numerator, __int128 denominator);
    // This figure times numerator / denominator, cancelled across first.
    MoneyFigure scaled(__int128 numerator, __int128 denominator) const;
    Money rounded(qint64 step) const;
    __int128 numerator_ = 0;   // in ten-thousandths
    __int128 denominator_ = 1; // always above 0, and the fraction reduced
};

} // namespace vb

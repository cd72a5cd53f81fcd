#pragma once
// The runtime's Currency: a fixed-point amount with four decimals, held as a
// whole number of ten-thousandths so that sums of money stay exact.
#include <QString>
#include <QtGlobal>
#include <compare>

namespace vb {

class Currency {
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 tenThousandths) { return Currency(tenThousandths); }
    // CCur: rounds to four decimals, halves to the even digit; 6 (Overflow)
    // outside the Currency range.
    static Currency fromDouble(double x);

    constexpr qint64 units() const { return units_; }
    double toDouble() const { return double(units_) / kScale; }
    // The amount as plain number text: "12.5", "-0.0001", "1250".
    QString toString() const;

    // Sums and differences raise 6 (Overflow) rather than wrap.
    Currency operator+(Currency other) const;
    Currency operator-(Currency other) const;
    Currency operator-() const;
    Currency& operator+=(Currency other) { return *this = *this + other; }
    Currency& operator-=(Currency other) { return *this = *this - other; }
    constexpr auto operator<=>(const Currency&) const = default;

private:
    constexpr explicit Currency(qint64 units) : units_(units) {}
    qint64 units_ = 0;
};

inline Currency ccur(double x) { return Currency::fromDouble(x); }

} // namespace vb

#pragma once
// How money is shown. A unit price, on every paper and in every grid: to the
// cent when it is whole cents, else to the places it was charged at (at most
// the four a money column keeps). A line then multiplies out as shown: a unit
// paid 9.9767 shows so beside its 3 units and their 29.93, where 9.98 x 3
// would be 29.94. An amount, a total or a discount, in every grid and label:
// to the cent.
#include "platform/vb/Money.h"

#include <QString>
#include <QStringView>

namespace vb {

// The number pattern of a printed unit price (templates name it "price").
inline constexpr QStringView kUnitPricePattern = u"#,##0.00##";

// As a grid cell shows it, without thousands separators: "2.6786", "2.50",
// "1250.50".
QString unitPriceText(double price);
QString unitPriceText(Money price);

// As a grid cell or a label shows an amount: to the cent, without thousands
// separators, with a leading zero: "0.50", "1250.00", "-12.30".
QString amountText(Money amount);
QString amountText(double amount);

// As a total shows where its window groups thousands (the posted lists'
// totals, "###,###,##0.00"): the same cents as amountText, "4,139,300.50",
// "-1,250.00", "0.50".
QString groupedAmountText(Money amount);

// The price a rule charged a unit, kept to the four decimals of a money
// column so that it still makes the line's amount: `near` (the rule's exact
// price) to four places when its product with the quantity is the amount to
// the cent; otherwise the four-place price nearest it that makes the amount
// (15.00 x 33 without its VAT is 441.96: 13.392857 a unit is kept as
// 13.3928, not 13.3929, whose 33 make 441.97); `near` to four places when
// no four-place price makes the amount (a few hundred units and more).
Money priceMakingAmount(Money amount, double quantity, const MoneyFigure& near);

} // namespace vb

#pragma once
// The senior-citizen discount a posted-medicine list takes off its lines
// while its patient's senior box is ticked: the list's screen and its paper
// show each line so, from the same figures.
#include "platform/vb/Money.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

namespace core {

// What a line of `amount` shows once the senior's `percent` of it comes
// off: the amount less the percent, rounded once to the cent.
vb::Money seniorListAmount(vb::Money amount, double percent);

// The rule a printed posted list's rows pass: a row whose patient's senior
// box is ticked ("SeniorCitizen") and whose item takes the discount
// ("SeniorItem") shows its Amount as the list shows it, with the discount
// that came off added to its Discount, so that the printed line is the
// screen's and still multiplies out (a returned line's figures are
// negative, and so is the discount that came off them). The percent is the
// options' senior discount. Rows without those columns are left alone.
void seniorListRow(const QStringList& columns, QVector<QVariant>& values);

} // namespace core

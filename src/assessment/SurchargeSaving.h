#pragma once
// Surcharges: a percent of an items price the pharmacist types, stored for the
// cashier under an "SU" number from the counter the assessments share, listed
// by state, reprinted and revoked while unpaid.
#include "core/CashRevoke.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Money.h"

#include <QString>

namespace assessment {

// The items price times the percent, as it comes (to the four decimals the
// money columns keep).
vb::Money surchargeAmount(vb::Money itemsPrice, double percent);

// Takes the number and stores the surcharge in one transaction; the number.
QString saveSurcharge(vb::Money itemsPrice, double percent, vb::Money amount, const QString& userId);

// Prints "surchargeSlip.rpt" for the number; reprintText marks a reprint.
void printSurchargeSlip(const QString& refNum, const QString& reprintText);

enum class SurchargeState { Unpaid, Paid, Revoked };
// The surcharges in that state whose number or receipt starts with the search.
db::Recordset searchSurcharges(SurchargeState state, const QString& search);

// Marks the surcharge's lines revoked, unless it was paid or revoked
// meanwhile; the outcome says which.
core::RevokeOutcome revokeSurcharge(const QString& refNum);

} // namespace assessment

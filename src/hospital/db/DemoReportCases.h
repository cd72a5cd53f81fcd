#pragma once
// What the demo hospital's special reports draw on beyond the week of work at
// the pharmacy counters: the emergency cart and its postings, a returned
// dangerous drug, a credit memo and an adjustment slip, discount-card and
// senior-citizen purchases, ward credit memos confirmed and not, package
// requests and stock near its expiry. Dates are relative to the demo's today.
#include "hospital/db/HospitalData.h"

#include <QDateTime>

namespace hospital {

// Adds the cases to a demo hospital whose items, stations, doctors, patients
// and first postings are already there.
void loadDemoReportCases(HospitalData& h, const SqlRunner& sql, const QDateTime& now);

} // namespace hospital

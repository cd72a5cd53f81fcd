#pragma once
// A week of pharmacy work in the demo hospital, so that every report has
// something to show: in- and out-patient charge slips and unit doses across
// the three shifts and four dispensers, credit memos and adjustment slips,
// cash sales, paid and revoked cash assessments and a credit advice. Dates
// are the days before the demo's today, so a fixed clock gives fixed rows.
#include "hospital/db/HospitalData.h"

#include <QDateTime>

namespace hospital {

// Adds the week to a demo hospital whose items, stations, doctors and
// current patients are already there.
void loadDemoActivity(HospitalData& h, const SqlRunner& sql, const QDateTime& now);

} // namespace hospital

#pragma once
// What the demo hospital adds at a site whose rules need data of their own,
// so that each site's rules can be tried on it: run last, over the demo every
// site shares.
#include "hospital/db/HospitalData.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace hospital {

// The site codes whose rules the demo holds data for, the default site (no
// code) first: what `tolbrane-db demo DIR --site CODE` is meant to be tried
// with, and what the tests that go through every site go through.
const QStringList& demoSiteCodes();

void loadSiteDemo(HospitalData& h, const SqlRunner& sql, const QString& siteCode, const QDateTime& now);

} // namespace hospital

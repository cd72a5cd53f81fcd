#pragma once
// The catalogue rows of the posted-medicine lists' reports: the printed lists
// (codes 9, 10 and 94) and the patient's drug profile (code 16).
#include "reports/ReportCatalogue.h"

namespace reports {

QVector<ReportCatalogueRow> PostedListCatalogueRows();

} // namespace reports

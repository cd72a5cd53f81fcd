#pragma once
// The report parameter dialogs the main window's menus open: they carry the
// properties and the named controls the menus set before showing them.
#include "reports/frmDispReport.h"
#include "reports/frmLocDateRange.h"
#include "reports/frmPDEA.h"
#include "reports/frmPostedDrugs.h"
#include "reports/frmReportDateRange.h"
#include "reports/frmReportEcart.h"
#include "reports/frmReportFilter.h"
#include "reports/frmReports.h"
#include "reports/frmReportsRange.h"
#include "reports/frmStockCard.h"

#include <QString>


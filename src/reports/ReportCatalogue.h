#pragma once
// The report catalogue of the viewer frmView: for each report code its
// window caption, template, how its parameter names are compared, the values
// it gives them, the database its tables are pointed at and its window.
#include "platform/report/ParameterMatching.h"
#include "platform/report/Report.h"
#include "reports/ReportDates.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace reports {

class frmView;

struct ReportCatalogueRow {
    int code = 0;
    QString caption; // empty: the row sets none
    QString file;    // in the report folder
    bool siteFolder = false;
    report::NameRule rule = report::NameRule::TrimmedUpper;
    std::function<QVector<report::NamedValue>(const frmView&)> values;
    QString database = QStringLiteral("Inventory");
    bool hideGroupTree = false;
    bool modeless = false;
    // Codes whose template goes by the site or a request property choose it
    // here; without it the template is `file`.
    std::function<QString(const frmView&)> chooseFile;
    // The rule the report's rows pass as they are read (none by default).
    report::Report::RowRule rowRule;

    QString templateFile(const frmView& view) const { return chooseFile ? chooseFile(view) : file; }
};

// Every row of the catalogue, in the order of their codes.
const QVector<ReportCatalogueRow>& ReportCatalogueRows();

// The row of a code; nothing for a code the catalogue lacks.
std::optional<ReportCatalogueRow> ReportCatalogueRowFor(int code);

// The report of a row as the viewer opens it for the request written into
// `view`: its template (from the site's folder where the row has one and the
// site keeps its own copy), the row's values matched by its rule, the rule
// its rows pass, the hospital's name and address as title and comments, the
// tables pointed at the row's database. Not yet run. Raises vb::AppError when
// the template is missing or refuses a value.
std::shared_ptr<report::Report> OpenCatalogueReport(const ReportCatalogueRow& row, const frmView& view);

// The sites at which a code ends its request with the export offer.
QStringList ExportOfferSites(int code);

// The location a drug distribution report covers: the JOV pharmacy's, else
// the main pharmacy's.
QString DistributionLocation(bool jovPharmacy);

// "HOSPITALNAME" and "HOSPITALADDRESS" with the site's name and address.
QVector<report::NamedValue> HospitalPair();

// The rows of codes 1 to 33, and of codes 34 to 95.
QVector<ReportCatalogueRow> CatalogueCodes1To33();
QVector<ReportCatalogueRow> CatalogueCodes34To95();

} // namespace reports

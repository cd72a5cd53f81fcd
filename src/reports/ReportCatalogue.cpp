#include "reports/ReportCatalogue.h"

#include "core/Globals.h"
#include "platform/db/TextValues.h"
#include "reports/ReportCatalogue_Posted.h"
#include "reports/frmView.h"

#include <QDateTime>

namespace reports {

using report::NamedValue;
using report::NameRule;

QVector<NamedValue> HospitalPair()
{
    return {{QStringLiteral("HOSPITALNAME"), gHospitalName}, {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress}};
}

namespace {

// A text property read as a month-first date and passed as a date value
// ("07/03/2024" -> 3 July 2024); a text that is no date is passed as it is,
// so the template refuses it with the parameter's name.
QVariant dateValue(const QString& text)
{
    if (const auto parsed = db::dateFromText(text)) return *parsed;
    return text;
}

QVector<ReportCatalogueRow> buildCatalogue()
{
    auto hospitalOnly = [](const frmView&) { return HospitalPair(); };
    QVector<ReportCatalogueRow> rows;

    ReportCatalogueRow r;
    r = {};
    r.code = 1;
    r.caption = QStringLiteral("Admission List Report");
    r.file = QStringLiteral("AdmissionList.rpt");
    r.values = hospitalOnly;
    r.modeless = true;
    rows.append(r);

    r = {};
    r.code = 3;
    r.caption = QStringLiteral("Unit Dose Report");
    r.file = QStringLiteral("ListUnitDose.rpt");
    r.values = hospitalOnly;
    rows.append(r);

    r = {};
    r.code = 17;
    r.file = QStringLiteral("PatientsWithDischargeNotice.rpt");
    r.values = [](const frmView&) {
        return QVector<NamedValue>{{QStringLiteral("@DEPARTMENTID"), QStringLiteral("PH")}} + HospitalPair();
    };
    r.hideGroupTree = true;
    rows.append(r);

    r = {};
    r.code = 18;
    r.caption = QStringLiteral("Verification Reference Number");
    r.file = QStringLiteral("Verification.rpt");
    // The template prints HOSPADD as its heading: the hospital's name.
    r.values = [](const frmView& v) {
        return QVector<NamedValue>{{QStringLiteral("@REFNUM"), v.vlRefnum}, {QStringLiteral("HOSPADD"), gHospitalName}};
    };
    r.database = QStringLiteral("Billing");
    r.hideGroupTree = true;
    rows.append(r);

    r = {};
    r.code = 32;
    r.caption = QStringLiteral("Census By Station");
    r.file = QStringLiteral("CensusByStationWithAge.rpt");
    r.rule = NameRule::UpperOnly;
    r.values = [](const frmView& v) {
        return QVector<NamedValue>{{QStringLiteral("@REPORTDATE"), dateValue(v.StartDate)},
                                   {QStringLiteral("@STATIONID"), v.Station}} +
               HospitalPair();
    };
    rows.append(r);

    r = {};
    r.code = 58;
    r.caption = QStringLiteral("PHIC List of Available Medicines");
    r.file = QStringLiteral("PharmaPHICReport.rpt");
    r.values = hospitalOnly;
    r.modeless = true;
    rows.append(r);

    r = {};
    r.code = 81;
    r.caption = QStringLiteral("Critical Stocks Report");
    r.file = QStringLiteral("PharmaCriticalStocks.rpt");
    r.values = [](const frmView&) { return QVector<NamedValue>(); };
    rows.append(r);

    r = {};
    r.code = 82;
    r.caption = QStringLiteral("Expiring Drugs Report");
    r.file = QStringLiteral("PharmaExpiringDrugs.rpt");
    r.values = [](const frmView&) {
        return QVector<NamedValue>{{QStringLiteral("@ALERT"), QVariant::fromValue<qint16>(0)}};
    };
    rows.append(r);
    rows += PostedListCatalogueRows();
    return rows;
}

} // namespace

std::optional<ReportCatalogueRow> ReportCatalogueRowFor(int code)
{
    static const QVector<ReportCatalogueRow> catalogue = buildCatalogue();
    for (const ReportCatalogueRow& row : catalogue)
        if (row.code == code) return row;
    return std::nullopt;
}

QStringList ExportOfferSites(int code)
{
    QStringList sites;
    if ((code >= 1 && code <= 48) || (code >= 50 && code <= 78) || code == 94 || code == 95)
        sites.append(QStringLiteral("ZQ"));
    if (code >= 43 && code <= 46) sites.append(QStringLiteral("KRB"));
    return sites;
}

} // namespace reports

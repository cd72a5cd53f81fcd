#include "reports/ReportCatalogue.h"

#include "core/Globals.h"
#include "reports/frmView.h"

namespace reports {

using report::NamedValue;

QVector<NamedValue> HospitalPair()
{
    return {{QStringLiteral("HOSPITALNAME"), gHospitalName}, {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress}};
}

namespace {

QVector<ReportCatalogueRow> buildCatalogue()
{
    auto hospitalOnly = [](const frmView&) { return HospitalPair(); };
    QVector<ReportCatalogueRow> rows = CatalogueCodes1To33();

    ReportCatalogueRow r;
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

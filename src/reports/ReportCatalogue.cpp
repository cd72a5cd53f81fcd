#include "reports/ReportCatalogue.h"

#include "core/Globals.h"
#include "platform/db/TextValues.h"
#include "platform/vb/Dates.h"
#include "reports/frmView.h"

namespace reports {

using report::NamedValue;

QVector<NamedValue> HospitalPair()
{
    return {{QStringLiteral("HOSPITALNAME"), gHospitalName}, {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress}};
}

QString DayText(const QDateTime& date)
{
    return vb::formatDate(date.isValid() ? date : vb::zeroDate(), u"mm/dd/yyyy");
}

QString RewrittenDay(const QString& text)
{
    if (const auto date = db::dateFromText(text)) return vb::formatDate(*date, u"MM/dd/yyyy");
    return text;
}

namespace {

QVector<ReportCatalogueRow> buildCatalogue()
{
    return CatalogueCodes1To33() + CatalogueCodes34To95();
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

#include "reports/ReportCatalogue.h"
#include "reports/ReportCatalogueRows.h"

#include "core/Globals.h"
#include "platform/report/TemplateFiles.h"
#include "reports/ReportLaunch.h"
#include "reports/frmView.h"

namespace reports {

using report::NamedValue;

QVector<NamedValue> HospitalPair()
{
    return {{QStringLiteral("HOSPITALNAME"), gHospitalName}, {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress}};
}

NamedValue named(const char* name, const QVariant& value)
{
    return {QString::fromLatin1(name), value};
}

NamedValue named(const char* name, vb::Money amount)
{
    return named(name, amount.toDouble());
}

ReportCatalogueRow row(int code, const char* caption, const char* file,
                       std::function<CatalogueValues(const frmView&)> values)
{
    ReportCatalogueRow r;
    r.code = code;
    r.caption = QString::fromUtf8(caption);
    r.file = QString::fromLatin1(file);
    r.values = std::move(values);
    return r;
}

CatalogueValues rangeAsSet(const frmView& v, const char* startName, const char* endName)
{
    return {named(startName, v.StartDate), named(endName, v.EndDate)};
}

CatalogueValues rangeRewritten(const frmView& v, const char* startName, const char* endName)
{
    return {named(startName, RewrittenDay(v.StartDate)), named(endName, RewrittenDay(v.EndDate))};
}

namespace {

QVector<ReportCatalogueRow> buildCatalogue()
{
    return CatalogueCodes1To33() + CatalogueCodes34To95();
}

} // namespace

const QVector<ReportCatalogueRow>& ReportCatalogueRows()
{
    static const QVector<ReportCatalogueRow> catalogue = buildCatalogue();
    return catalogue;
}

std::optional<ReportCatalogueRow> ReportCatalogueRowFor(int code)
{
    for (const ReportCatalogueRow& row : ReportCatalogueRows())
        if (row.code == code) return row;
    return std::nullopt;
}

std::shared_ptr<report::Report> OpenCatalogueReport(const ReportCatalogueRow& row, const frmView& view)
{
    // A site without its own copy of a site template prints the shared
    // one, as the prescription printout does.
    QString folder = row.siteFolder ? ClientReportFolder() : ReportFolder();
    if (row.siteFolder && report::findTemplate(folder, row.templateFile(view)).isEmpty()) folder = ReportFolder();
    auto r = report::Report::open(report::requireTemplate(folder, row.templateFile(view)));
    report::fillByName(*r, row.values(view), row.rule);
    r->setRowRule(row.rowRule);
    r->setTitle(gHospitalName);
    r->setComments(gHospitalAddress);
    r->pointTablesAt(row.database);
    return r;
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

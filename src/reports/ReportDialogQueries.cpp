#include "reports/ReportDialogQueries.h"

#include "core/Lookups.h"
#include "core/SharedConnection.h"
#include "platform/db/LikePattern.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"

namespace reports {

namespace {

// The database's dangerous-drug SELECT followed by a condition and the order.
QVector<DangerousDrug> dangerousDrugs(const QString& condition, const QVariantList& values)
{
    const QString select = core::GetPDEASQL();
    if (select.trimmed().isEmpty())
        throw vb::AppError(50000, QStringLiteral("The database gives no list of dangerous drugs."),
                           QStringLiteral("reports.FindDangerousDrugs"));
    const db::Recordset rs = core::SQLConnection().execute(select + condition + QStringLiteral(" order by b.itemname "),
                                                           values);
    QVector<DangerousDrug> drugs;
    for (const auto& row : rs.rows())
        drugs.append({row.value(0).toString(), row.value(1).toString(), row.value(2).toString()});
    return drugs;
}

} // namespace

QStringList ClassificationEntries()
{
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select isnull(ItemClassificationName,'') + space(100) + isnull(itemClassificationid,'') "
                       "as ItemClassificationName  FROM inventory..tbInvClassification   Where not Status = 'I' and "
                       "isnull(itemclassificationid,'') <> '' Order by ItemClassificationID"));
    QStringList entries;
    for (const auto& row : rs.rows())
        entries << row.value(0).toString();
    return entries;
}

db::Recordset LocationEntries()
{
    return core::SQLConnection().execute(
        QStringLiteral(" Select (Location + space(100) + locationid) as Location from inventory..tbinvlocation "
                       "order by location asc "));
}

db::Recordset DrugClassificationEntries()
{
    return core::SQLConnection().execute(
        QStringLiteral("Select (ItemClassificationName + space(100) + ItemClassificationID) as Classification "
                       "from inventory..tbinvclassification where status = 'A' and classificationtype = 'D' "));
}

QVector<DangerousDrug> FindDangerousDrugs(const QString& text)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return dangerousDrugs({}, {});
    if (vb::isNumeric(typed))
        return dangerousDrugs(QStringLiteral("  and b.itemid = ?"), {typed});
    return dangerousDrugs(QStringLiteral(" and b.itemname like ?"), {db::likeContains(typed)});
}

std::optional<DangerousDrug> DangerousDrugByCode(const QString& code)
{
    const QVector<DangerousDrug> drugs = dangerousDrugs(QStringLiteral(" and b.itemid = ? "), {code.trimmed()});
    if (drugs.isEmpty())
        return std::nullopt;
    return drugs.first();
}

void RebuildIncomeSummary(const IncomeSummaryChain& chain, const QString& startDate, const QString& endDate)
{
    db::Connection& connection = core::SQLConnection();
    for (const IncomeSummaryChain::Step& step : chain.steps) {
        if (step.takesDates)
            connection.execute(step.procedure + QStringLiteral(" ?, ?"), {startDate, endDate});
        else
            connection.execute(step.procedure);
    }
}

std::optional<std::array<QString, 3>> ShiftCaptions()
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Select * from Inventory..tbShiftDesc"));
    if (rs.rows().isEmpty())
        return std::nullopt;
    rs.moveFirst();
    auto field = [&rs](const char* name) {
        const QVariant v = rs.field(QString::fromLatin1(name));
        return v.isNull() ? QString() : v.toString();
    };
    return std::array<QString, 3>{field("FirstShift"), field("SecondShift"), field("ThirdShift")};
}

} // namespace reports

#include "reports/ReportDialogQueries.h"

#include "core/SharedConnection.h"

namespace reports {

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

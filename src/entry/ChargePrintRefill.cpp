#include "entry/ChargePrintRefill.h"

#include "core/FieldValues.h"
#include "core/PrintTables.h"
#include "core/SharedConnection.h"
#include "platform/vb/NumberFormat.h"

namespace entry {

namespace {

struct PostedLine {
    QString userId, refNum, itemId;
    double quantity = 0;
    double amount = 0;
};

QList<PostedLine> postedLines(const QString& patientId, const QString& slip)
{
    db::Recordset rs =
        core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_GetChargePrint ?, ?"), {patientId, slip});
    QList<PostedLine> lines;
    if (!core::field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lines.append({core::field::textOr(rs.field(QStringLiteral("UserID"))),
                      core::field::textOr(rs.field(QStringLiteral("refnum"))),
                      core::field::textOr(rs.field(QStringLiteral("itemid"))), rs.field(QStringLiteral("Quantity")).toDouble(),
                      rs.field(QStringLiteral("Amount")).toDouble()});
    return lines;
}

} // namespace

QString RefillChargePrint(const QString& patientId, const QString& slip, const DescribeItem& describe)
{
    const QList<PostedLine> lines = postedLines(patientId, slip);
    if (lines.isEmpty())
        return {};
    db::TransactionScope refill(core::SQLConnection());
    core::EraseCharge(lines.first().userId, patientId, lines.first().refNum, false);
    for (const PostedLine& line : lines) {
        const std::optional<QString> description = describe(line.itemId);
        if (!description)
            continue;
        core::AppendCharge(line.userId, line.refNum, *description, vb::cstr(line.quantity), vb::cstr(line.amount),
                     patientId, line.itemId, {}, {}, {}, {}, {}, {}, 0);
    }
    refill.commit();
    return lines.first().userId;
}

} // namespace entry

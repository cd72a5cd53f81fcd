#include "core/ChargePrintRefill.h"

#include "core/FieldValues.h"
#include "core/PrintTables.h"
#include "core/SharedConnection.h"
#include "platform/vb/NumberFormat.h"

namespace core {

namespace {

struct PostedLine {
    QString userId, refNum, itemId;
    double quantity = 0;
    double amount = 0;
};

QList<PostedLine> postedLines(const QString& patientId, const QString& slip)
{
    db::Recordset rs =
        SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_GetChargePrint ?, ?"), {patientId, slip});
    QList<PostedLine> lines;
    if (!field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lines.append({field::textOr(rs.field(QStringLiteral("UserID"))),
                      field::textOr(rs.field(QStringLiteral("refnum"))),
                      field::textOr(rs.field(QStringLiteral("itemid"))), rs.field(QStringLiteral("Quantity")).toDouble(),
                      rs.field(QStringLiteral("Amount")).toDouble()});
    return lines;
}

} // namespace

QString RefillChargePrint(const QString& patientId, const QString& slip, const DescribeItem& describe)
{
    const QList<PostedLine> lines = postedLines(patientId, slip);
    if (lines.isEmpty())
        return {};
    db::TransactionScope refill(SQLConnection());
    EraseCharge(lines.first().userId, patientId, lines.first().refNum, false);
    for (const PostedLine& line : lines) {
        const std::optional<QString> description = describe(line.itemId);
        if (!description)
            continue;
        AppendCharge(line.userId, line.refNum, *description, vb::cstr(line.quantity), vb::cstr(line.amount),
                     patientId, line.itemId, {}, {}, {}, {}, {}, {}, 0);
    }
    refill.commit();
    return lines.first().userId;
}

} // namespace core

#include "entry/ChargePrintRefill.h"

#include "hospital/components/clsDrug.h"

#include "core/FieldValues.h"
#include "core/PrintTables.h"
#include "core/SharedConnection.h"
#include "platform/vb/NumberFormat.h"

namespace entry {

namespace {

struct PostedLine {
    QString userId, refNum, itemId;
    double quantity = 0;
    vb::Money amount;
    vb::Money unitPrice; // as the slip prints it, before the line's discount
    vb::Money discount;
    QString discountType;
};

vb::Money moneyOf(const db::Recordset& rs, const QString& column)
{
    return vb::Money::fromDouble(core::field::doubleOr(rs, column));
}

QList<PostedLine> postedLines(const ChargePrintSource& source, const QString& patientId, const QString& slip)
{
    db::Recordset rs = core::SQLConnection().execute(source.procedure + QStringLiteral(" ?, ?"), {patientId, slip});
    QList<PostedLine> lines;
    if (!core::field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        PostedLine line{core::field::textOr(rs, QStringLiteral("UserID")),
                        core::field::textOr(rs, QStringLiteral("refnum")),
                        core::field::textOr(rs, QStringLiteral("itemid")),
                        rs.number(QStringLiteral("Quantity")),
                        vb::Money::fromDouble(rs.number(QStringLiteral("Amount"))),
                        vb::Money(), moneyOf(rs, QStringLiteral("Discount")),
                        core::field::textOr(rs, QStringLiteral("DiscountType"))};
        line.unitPrice = core::printedUnitPrice(core::storedOrNone(rs.field(QStringLiteral("UnitPrice"))),
                                                line.quantity, line.amount, line.discount);
        lines.append(line);
    }
    return lines;
}

} // namespace

QString RefillChargePrint(const QString& patientId, const QString& slip, const DescribeItems& describe,
                          const ChargePrintSource& source)
{
    const QList<PostedLine> lines = postedLines(source, patientId, slip);
    if (lines.isEmpty())
        return {};
    db::TransactionScope refill(core::SQLConnection());
    core::EraseCharge(lines.first().userId, patientId, lines.first().refNum, false);
    QStringList items;
    for (const PostedLine& line : lines)
        items << line.itemId;
    const QHash<QString, QString> descriptions = describe(items);
    for (const PostedLine& line : lines) {
        const auto description = descriptions.constFind(hospital::DrugObject::searchKey(line.itemId));
        if (description == descriptions.cend())
            continue;
        core::AppendCharge(line.userId, line.refNum, *description, vb::cstr(line.quantity), line.amount.toString(),
                           patientId, line.itemId, line.unitPrice.toString(), line.discount.toString(),
                           line.discountType, source.dosage, {}, {}, 0);
    }
    refill.commit();
    return lines.first().userId;
}

} // namespace entry

/*
 * Runs the unit-dose form's own statements on the shared SQL connection. Two stored procedures
 * close an order with status 'R', one on the ward side and one on the pharmacy side, and a third
 * reads who discontinued an order. The two batch reads first reduce the item ids to distinct
 * orderKey values. They then split these into bound parts, run one statement per part and merge
 * the rows into a result keyed by orderKey.
 */
#include "unitdose/UnitDoseQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/db/BoundList.h"
#include "platform/vb/Text.h"

namespace unitdose {

void DiscontinueOnWard(const QString& admission, const QString& itemId)
{
    // The admission is trimmed, while the item id goes through exactly as given.
    core::SQLConnection().execute(QStringLiteral("Station..Nurse_UpdateUnitDose ?, ?, 'R'"),
                                  {vb::trim(admission), itemId});
}

void CloseOrderInPharmacy(const QString& admission, const QString& itemId, const QString& employeeCode)
{
    core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Drug_UpdateUnitDose ?,?,'R',?"),
                                  {vb::trim(admission), itemId, employeeCode});
}

std::optional<DiscontinuedBy> DiscontinueInfo(const QString& admission, const QString& itemId)
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Inventory..Drug_DiscontinueInfo ?,?"),
                                                     {vb::trim(admission), vb::trim(itemId)});
    // No row from the procedure means the order is still running, so the result is empty rather
    // than a blank DiscontinuedBy.
    if (!core::field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    // The date stays a raw QVariant, so a null DiscDate reaches the caller unchanged.
    return DiscontinuedBy{rs.field(QStringLiteral("DiscDate")), core::field::textOr(rs, QStringLiteral("user"))};
}

QString orderKey(const QString& itemId)
{
    // For example, " ab12 " and "AB12" both give "AB12".
    return vb::trim(itemId).toUpper();
}

namespace {

// The items once each, by their key.
QStringList distinctKeys(const QStringList& itemIds)
{
    QStringList keys;
    // Empty keys and repeats are dropped and the first-seen order is kept: ["a", " A ", ""] gives
    // ["A"].
    for (const QString& item : itemIds)
        if (const QString key = orderKey(item); !key.isEmpty() && !keys.contains(key))
            keys << key;
    return keys;
}

} // namespace

QHash<QString, OrderState> CurrentOrderStates(const QString& admission, const QStringList& itemIds)
{
    QHash<QString, OrderState> states;
    // part.marks fills the IN list's placeholders, and part.values follow the admission so that
    // the parameters line up with the '?' marks in order.
    for (const db::BoundPart& part : db::boundParts(distinctKeys(itemIds))) {
        // The left join keeps a pharmacy order that has no ward row. Its WardStatus then comes
        // back as '', so closedOnWard stays false.
        db::Recordset rs = core::SQLConnection().execute(
            QStringLiteral("Select u.ItemID, isnull(u.RecordStatus, '') RecordStatus, isnull(u.DiscBy, '') DiscBy, "
                           "isnull(w.RecordStatus, '') WardStatus "
                           "From Inventory..tbPharmaUnitDose u "
                           "Left Join Station..tbNurseUnitDose w On w.IdNum = u.IdNum And w.ItemID = u.ItemID "
                           "Where u.IdNum = ? And u.ItemID in (%1)")
                .arg(part.marks),
            QVariantList{vb::trim(admission)} + part.values);
        // The hasRow check guards the loop when the statement returned no rows.
        for (rs.moveFirst(); core::field::hasRow(rs) && !rs.eof(); rs.moveNext()) {
            OrderState state;
            state.exists = true;
            state.closed = vb::trim(core::field::textOr(rs, QStringLiteral("RecordStatus"))) == QLatin1String("R");
            state.closedBy = vb::trim(core::field::textOr(rs, QStringLiteral("DiscBy")));
            state.closedOnWard = vb::trim(core::field::textOr(rs, QStringLiteral("WardStatus"))) == QLatin1String("R");
            const QString key = orderKey(core::field::textOr(rs, QStringLiteral("ItemID")));
            if (!states.contains(key)) // the first row of an order counts, as it did alone
                states.insert(key, state);
        }
    }
    return states;
}

QSet<QString> ItemsLastIssuedOn(const QString& admission, const QStringList& itemIds, const QDate& day)
{
    QSet<QString> issued;
    for (const db::BoundPart& part : db::boundParts(distinctKeys(itemIds))) {
        db::Recordset rs = core::SQLConnection().execute(
            QStringLiteral("Select ItemID, max(TransDate) as LastIssued From Inventory..tbInvStockCard "
                           "Where IdNum = ? And CreditMemoNum is null And isnull(Quantity, 0) > 0 "
                           "And ItemID in (%1) Group By ItemID")
                .arg(part.marks),
            QVariantList{admission} + part.values);
        for (rs.moveFirst(); core::field::hasRow(rs) && !rs.eof(); rs.moveNext()) {
            const QVariant last = rs.field(QStringLiteral("LastIssued"));
            // Only the calendar day of the latest qualifying issue is compared, so the time of day
            // is ignored. Credit memos and issues with a quantity of 0 or less are already
            // excluded by the query.
            if (!last.isNull() && core::field::toDateTime(last).date() == day)
                issued.insert(orderKey(core::field::textOr(rs, QStringLiteral("ItemID"))));
        }
    }
    return issued;
}

} // namespace unitdose

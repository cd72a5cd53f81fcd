/*
 * Turns an admission's unit-dose orders, read through the drug component, into grid lines. It
 * makes two passes over the same recordset. The first gathers every order's drug code, so that one
 * batch item search serves them all. The second builds a line for each order whose item was found,
 * that passes the drug-type filter and that is not discontinued. Whether an item was already
 * issued today is asked once per item key and cached for later orders of the same item.
 */
#include "unitdose/UnitDoseLoader.h"

#include "core/Components.h"
#include "core/FieldValues.h"
#include "core/ItemSearch.h"
#include "core/RequestUpdates.h"
#include "hospital/components/clsDrug.h"
#include "platform/vb/Text.h"
#include "platform/vb/NumberFormat.h"

namespace unitdose {

namespace {

// Reads a named field as text through core::field::textOr, so call sites can pass a plain C
// string.
QString text(const db::Recordset& rs, const char* name)
{
    return core::field::textOr(rs, QString::fromLatin1(name));
}

} // namespace

UnitDoseList listUnitDoseOrders(const QString& patientId, const QString& filter)
{
    UnitDoseList list;
    hospital::DrugObject& drug = gDrug->Drug();
    db::Recordset orders = drug.ListUnitDose(patientId);
    // Counts every order the component returned, before any filter or status check.
    list.anyOrder = orders.recordCount() > 0;
    // The orders' items in one go.
    QStringList codes;
    for (orders.moveFirst(); !orders.eof(); orders.moveNext())
        codes << text(orders, "DrugCode");
    const QHash<QString, hospital::DrugItem> items = core::searchItemsByCode(codes);
    // Asked once an item: two orders of one item have the same answer.
    QHash<QString, bool> issuedByItem;
    for (orders.moveFirst(); !orders.eof(); orders.moveNext()) {
        const QString code = text(orders, "DrugCode");
        // An order whose item the batch search did not return gets no line at all.
        const auto found = items.constFind(hospital::DrugObject::searchKey(code));
        if (found == items.cend())
            continue;
        const hospital::DrugItem& item = *found;
        // Under "All" (no filter) only an item without a type counts as
        // matching: an oral item issued today is then shown as "XXX".
        const bool match = filter == item.OralOrInjectible;
        if (!match && !filter.isEmpty())
            continue;
        list.listFound = true;
        if (vb::trim(text(orders, "RecordStatus")) == QLatin1String("R"))
            continue;

        UnitDoseLine line;
        line.number = int(list.lines.size()) + 1;
        line.orderItem = code;
        line.code = item.DrugCode;
        line.description = item.DrugName + QLatin1Char(' ') + item.Description;
        const QString key = hospital::DrugObject::searchKey(code);
        if (!issuedByItem.contains(key))
            issuedByItem.insert(key, core::IssuedUnitDose(patientId, code));
        line.issuedToday = issuedByItem.value(key);
        // Under "All" with filter "", an item typed "O" that was issued today does not match, so
        // it becomes NotCharged with no dosage, quantity or price. Under "O", the same item is
        // priced as usual.
        if (!line.issuedToday || match) {
            line.dosage = text(orders, "DosageID");
            setQuantity(line, vb::cstr(core::field::doubleOr(orders, QStringLiteral("Quantity"))));
            line.stock = item.Invent.StockOnHand;
            line.unitPrice = item.Invent.SellingPriceIn;
            setAmount(line, core::field::doubleOr(orders, QStringLiteral("Amount")), kListedAmount);
        } else {
            line.state = LineState::NotCharged;
        }
        // An issued line always shows kIssuedRemark in place of the order's own remark.
        line.remarks = line.issuedToday ? kIssuedRemark : text(orders, "Remark");
        list.lines.push_back(line);
    }
    return list;
}

} // namespace unitdose

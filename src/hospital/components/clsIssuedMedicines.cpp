#include "hospital/components/clsIssuedMedicines.h"

#include "hospital/components/PickerDialog.h"
#include "platform/db/BoundList.h"
#include "platform/db/LikePattern.h"

#include <QSet>

#include <algorithm>

namespace hospital {

namespace {

// A slip's lines of an item for a patient: the issue counts up, every credit
// memo and adjustment slip drawn from that slip counts down.
const char* const kStillHeld =
    "sum(case when isnull(s.DocumentKind, 0) In (2, 3) Then -s.Quantity Else s.Quantity End)";
// The same lines' money: what the issue charged, and what was credited from it.
const char* const kCharged = "sum(case when isnull(s.DocumentKind, 0) In (2, 3) Then 0 Else s.Amount End)";
const char* const kCredited = "sum(case when isnull(s.DocumentKind, 0) In (2, 3) Then s.Amount Else 0 End)";
// What the slip issued of the item, the returns drawn from it aside.
const char* const kIssued = "sum(case when isnull(s.DocumentKind, 0) In (2, 3) Then 0 Else s.Quantity End)";

// What the current row's sums leave of a slip's item.
SlipLineLeft leftOf(const db::Recordset& rs)
{
    // The patient was charged to the cent; credits are taken off that.
    const vb::Money charged = vb::Money::fromDouble(rs.number(QStringLiteral("Charged"))).cents();
    const vb::Money left = (charged - vb::Money::fromDouble(rs.number(QStringLiteral("Credited")))).cents();
    return {std::max(0.0, rs.number(QStringLiteral("Held"))), std::max(vb::Money(), left),
            std::max(0.0, rs.number(QStringLiteral("Issued")))};
}

} // namespace

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString& patientId, const QString& itemId)
{
    return pick(patientId, QString(), QStringLiteral("Issued Medicines"), itemId);
}

QString clsIssuedMedicines::ShowList(const QString& patientId, const QString& chargeSlip, const QString& patientName,
                                     const QString& itemId)
{
    return pick(patientId, chargeSlip.trimmed(),
                QStringLiteral("Issued Medicines - %1 - %2").arg(chargeSlip.trimmed(), patientName.trimmed()), itemId);
}

SlipLineLeft clsIssuedMedicines::Returnable(const QString& patientId, const QString& chargeSlip, const QString& itemId)
{
    db::Recordset rs = connection().execute(
        QStringLiteral("Select isnull(%1, 0) Held, isnull(%2, 0) Charged, isnull(%3, 0) Credited, isnull(%4, 0) Issued "
                       "From Inventory..tbInvStockCard s Where s.IdNum = ? And s.RefNum = ? And s.ItemID = ?")
            .arg(QLatin1String(kStillHeld), QLatin1String(kCharged), QLatin1String(kCredited), QLatin1String(kIssued)),
        {patientId.trimmed(), chargeSlip.trimmed(), itemId.trimmed()});
    if (rs.recordCount() == 0)
        return {};
    rs.moveFirst();
    return leftOf(rs);
}

QString clsIssuedMedicines::slipItemKey(const QString& chargeSlip, const QString& itemId)
{
    return chargeSlip.trimmed().toUpper() + QLatin1Char('\n') + itemId.trimmed().toUpper();
}

QHash<QString, clsIssuedMedicines::SlipItemLeft>
clsIssuedMedicines::Returnables(const QString& patientId, const QList<QPair<QString, QString>>& slipItems)
{
    QSet<QString> wanted;
    QStringList items;
    for (const auto& [slip, item] : slipItems) {
        wanted.insert(slipItemKey(slip, item));
        if (!items.contains(item.trimmed().toUpper()))
            items << item.trimmed().toUpper();
    }
    QHash<QString, SlipItemLeft> out;
    // Every slip of the items for the patient, each slip's item a row; the
    // pairs asked for are kept.
    for (const db::BoundPart& part : db::boundParts(items)) {
        db::Recordset rs = connection().execute(
            QStringLiteral("Select s.RefNum, s.ItemID, isnull(%1, 0) Held, isnull(%2, 0) Charged, isnull(%3, 0) "
                           "Credited, isnull(%4, 0) Issued, sum(case when s.CreditMemoNum is null and "
                           "isnull(s.Quantity, 0) > 0 Then 1 Else 0 End) ChargingLines "
                           "From Inventory..tbInvStockCard s Where s.IdNum = ? And s.ItemID in (%5) "
                           "Group By s.RefNum, s.ItemID")
                .arg(QLatin1String(kStillHeld), QLatin1String(kCharged), QLatin1String(kCredited),
                     QLatin1String(kIssued), part.marks),
            QVariantList{patientId.trimmed()} + part.values);
        for (rs.moveFirst(); rs.recordCount() > 0 && !rs.eof(); rs.moveNext()) {
            const QString key = slipItemKey(rs.text(QStringLiteral("RefNum")), rs.text(QStringLiteral("ItemID")));
            if (!wanted.contains(key) || out.contains(key))
                continue;
            SlipItemLeft& line = out[key];
            line.left = leftOf(rs);
            line.charged = rs.number(QStringLiteral("ChargingLines")) > 0;
        }
    }
    return out;
}

QString clsIssuedMedicines::pick(const QString& patientId, const QString& chargeSlip, const QString& title,
                                 const QString& itemId)
{
    chargeslip_.clear();
    issuedQuantity_ = 0;
    const QString patient = patientId.trimmed();
    PickerSpec picker;
    picker.objectName = QStringLiteral("clsIssuedMedicines");
    picker.searchLength = 100; // ItemName
    picker.title = title;
    picker.prompt = QStringLiteral("Item code or name:");
    picker.columns = {{QStringLiteral("Charge Slip"), QStringLiteral("Charge Slip"), 100},
                    {QStringLiteral("Code"), QStringLiteral("Code"), 90},
                    {QStringLiteral("Description"), QStringLiteral("Description"), 260},
                    {QStringLiteral("Issued"), QStringLiteral("Issued"), 70}};
    picker.keyField = QStringLiteral("Code");
    picker.search = [this, patient, chargeSlip](const QString& typed) {
        const QString t = db::likeBeginsWith(typed.trimmed());
        return connection().execute(
            QStringLiteral("Select s.RefNum [Charge Slip], s.ItemID Code, "
                           "rtrim(isnull(m.ItemName, '') + ' ' + isnull(m.ItemDesc, '')) Description, "
                           "%1 Issued From Inventory..tbInvStockCard s "
                           "Left Join Inventory..tbInvMaster m On m.ItemID = s.ItemID "
                           "Where s.IdNum = ? And (? = '' Or s.RefNum = ?) And (s.ItemID Like ? Or m.ItemName Like ?) "
                           "Group By s.RefNum, s.ItemID, m.ItemName, m.ItemDesc "
                           "Having %1 > 0 "
                           "Order By min(s.TransDate), s.RefNum, m.ItemName")
                .arg(QLatin1String(kStillHeld)),
            {patient, chargeSlip, chargeSlip, t, t});
    };
    // A code typed: its lines the patient still holds, of that very code.
    const QString item = itemId.trimmed();
    QString seed;
    if (!item.isEmpty()) {
        db::Recordset rows = picker.search(item);
        int found = 0;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            if (rows.text(QStringLiteral("Code")).trimmed() != item)
                continue;
            if (++found == 1) {
                chargeslip_ = rows.text(QStringLiteral("Charge Slip")).trimmed();
                issuedQuantity_ = rows.number(QStringLiteral("Issued"));
            }
        }
        if (found == 1)
            return item;
        chargeslip_.clear();
        issuedQuantity_ = 0;
        // On several slips the pharmacist chooses the slip, the list at the code.
        if (found > 1)
            seed = item;
    }
    const PickerResult chosen = runPicker(picker, seed);
    if (!chosen.chosen)
        return {};
    chargeslip_ = chosen.record.value(QStringLiteral("Charge Slip")).toString().trimmed();
    issuedQuantity_ = chosen.record.value(QStringLiteral("Issued")).toDouble();
    return chosen.key;
}

} // namespace hospital

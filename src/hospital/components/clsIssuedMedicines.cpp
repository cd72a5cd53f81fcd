#include "hospital/components/clsIssuedMedicines.h"

#include "hospital/components/PickerDialog.h"
#include "platform/db/LikePattern.h"

namespace hospital {

QString clsIssuedMedicines::ListIssuedbyDrugs(const QString& patientId)
{
    return pick(patientId, QString(), QStringLiteral("Issued Medicines"));
}

QString clsIssuedMedicines::ShowList(const QString& patientId, const QString& chargeSlip, const QString& patientName)
{
    return pick(patientId, chargeSlip.trimmed(),
                QStringLiteral("Issued Medicines - %1 - %2").arg(chargeSlip.trimmed(), patientName.trimmed()));
}

QString clsIssuedMedicines::pick(const QString& patientId, const QString& chargeSlip, const QString& title)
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
                           "sum(s.Quantity) Issued From Inventory..tbInvStockCard s "
                           "Left Join Inventory..tbInvMaster m On m.ItemID = s.ItemID "
                           "Where s.IdNum = ? And isnull(s.DocumentKind, 0) Not In (2, 3) "
                           "And (? = '' Or s.RefNum = ?) And (s.ItemID Like ? Or m.ItemName Like ?) "
                           "Group By s.RefNum, s.ItemID, m.ItemName, m.ItemDesc "
                           "Order By min(s.TransDate), s.RefNum, m.ItemName"),
            {patient, chargeSlip, chargeSlip, t, t});
    };
    const PickerResult chosen = runPicker(picker);
    if (!chosen.chosen)
        return {};
    chargeslip_ = chosen.record.value(QStringLiteral("Charge Slip")).toString().trimmed();
    issuedQuantity_ = chosen.record.value(QStringLiteral("Issued")).toDouble();
    return chosen.key;
}

} // namespace hospital

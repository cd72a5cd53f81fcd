#include "hospital/components/clsChargeSlip.h"

#include "hospital/components/PickerDialog.h"
#include "platform/db/LikePattern.h"

namespace hospital {

QString clsChargeSlip::ShowList(const QString& patientId, const QString& patientName)
{
    const QString patient = patientId.trimmed();
    PickerSpec picker;
    picker.objectName = QStringLiteral("clsChargeSlip");
    picker.searchLength = 12; // RefNum
    picker.title = QStringLiteral("Charge Slips - %1").arg(patientName.trimmed());
    picker.prompt = QStringLiteral("Charge slip:");
    picker.columns = {{QStringLiteral("Charge Slip"), QStringLiteral("Charge Slip"), 110},
                    {QStringLiteral("Date"), QStringLiteral("Date"), 150},
                    {QStringLiteral("Items"), QStringLiteral("Items"), 60},
                    {QStringLiteral("Amount"), QStringLiteral("Amount"), 100}};
    picker.keyField = QStringLiteral("Charge Slip");
    picker.search = [this, patient](const QString& typed) {
        return connection().execute(
            QStringLiteral("Select s.RefNum [Charge Slip], min(s.TransDate) [Date], count(*) Items, "
                           "sum(s.Amount) Amount From Inventory..tbInvStockCard s "
                           "Where s.IdNum = ? And isnull(s.DocumentKind, 0) Not In (2, 3) And s.RefNum Like ? "
                           "Group By s.RefNum Order By min(s.TransDate), s.RefNum"),
            {patient, db::likeBeginsWith(typed.trimmed())});
    };
    return runPicker(picker).key;
}

} // namespace hospital

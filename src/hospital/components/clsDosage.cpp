#include "hospital/components/clsDosage.h"

#include "hospital/components/PickerDialog.h"
#include "hospital/components/RecordValues.h"
#include "platform/db/LikePattern.h"

namespace hospital {

bool clsDosage::GetInfo(const QString& text)
{
    const QString key = text.trimmed();
    if (key.isEmpty())
        return false;
    // The code wins over a wording that happens to read the same.
    db::Recordset rs = connection().execute(
        QStringLiteral("Select top 1 DosageID, Dosage, isnull(Frequency, 0) Frequency From Inventory..tbInvDosage "
                       "Where DosageID = ? Or Dosage = ? "
                       "Order By case when DosageID = ? then 0 else 1 end, DosageID"),
        {key, key, key});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    id_ = values::text(rs, QStringLiteral("DosageID"));
    dosage_ = values::text(rs, QStringLiteral("Dosage"));
    frequency_ = rs.field(QStringLiteral("Frequency")).toInt();
    return true;
}

QString clsDosageList::ShowList(const QString& text)
{
    PickerSpec picker;
    picker.objectName = QStringLiteral("clsDosageList");
    picker.searchLength = 35; // Dosage, the wider of code and name
    picker.title = QStringLiteral("Dosages");
    picker.prompt = QStringLiteral("Dosage:");
    picker.columns = {{QStringLiteral("Code"), QStringLiteral("Code"), 80},
                    {QStringLiteral("Dosage"), QStringLiteral("Dosage"), 240},
                    {QStringLiteral("Frequency"), QStringLiteral("Frequency"), 80}};
    picker.keyField = QStringLiteral("Code");
    picker.search = [this](const QString& typed) {
        const QString t = db::likeBeginsWith(typed.trimmed());
        return connection().execute(
            QStringLiteral("Select DosageID Code, isnull(Dosage, '') Dosage, isnull(Frequency, 0) Frequency "
                           "From Inventory..tbInvDosage Where DosageID Like ? Or Dosage Like ? Order By DosageID"),
            {t, t});
    };
    return runPicker(picker, text.trimmed()).key;
}

} // namespace hospital

#include "hospital/components/Doctor.h"

#include "hospital/components/ComponentSql.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/RecordValues.h"
#include "platform/db/LikePattern.h"

namespace hospital {

bool Doctor::search(const QString& code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return false;
    db::Recordset rs = connection().execute(
        QStringLiteral("Select d.doctorid, %1 DoctorName From Build_File..tbcodoctor d Where d.doctorid = ?")
            .arg(sql::personName(QStringLiteral("d"))),
        {key});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    code_ = values::text(rs, QStringLiteral("doctorid"));
    name_ = values::text(rs, QStringLiteral("DoctorName"));
    return true;
}

QString clsDoctorList::ShowList(const QString& text)
{
    PickerSpec picker;
    picker.objectName = QStringLiteral("clsDoctorList");
    picker.searchLength = 60; // LastName and FirstName
    picker.title = QStringLiteral("Doctors");
    picker.prompt = QStringLiteral("Doctor's code or name:");
    picker.columns = {{QStringLiteral("Code"), QStringLiteral("Code"), 80},
                    {QStringLiteral("Doctor"), QStringLiteral("Doctor"), 260},
                    {QStringLiteral("Specialty"), QStringLiteral("Specialty"), 160}};
    picker.keyField = QStringLiteral("Code");
    picker.search = [this](const QString& typed) {
        const QString t = typed.trimmed();
        return connection().execute(
            QStringLiteral("Select d.doctorid Code, %1 Doctor, isnull(d.Specialty, '') Specialty "
                           "From Build_File..tbcodoctor d Where isnull(d.Status, 'A') <> 'I' "
                           "And (d.doctorid Like ? Or d.LastName Like ? Or d.FirstName Like ?) "
                           "Order By d.LastName, d.FirstName, d.doctorid")
                .arg(sql::personName(QStringLiteral("d"))),
            {db::likeBeginsWith(t), db::likeBeginsWith(t), db::likeBeginsWith(t)});
    };
    return runPicker(picker, text.trimmed()).key;
}

} // namespace hospital

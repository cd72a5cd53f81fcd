#include "hospital/components/clsCompany.h"

#include "hospital/components/PickerDialog.h"
#include "hospital/components/RecordValues.h"
#include "platform/db/LikePattern.h"

namespace hospital {

namespace {

const char* const kOfKind = "(? = '' Or isnull(nullif(ltrim(rtrim(c.CompanyKind)), ''), 'Y') = ?)";

QString kindOf(const std::optional<QString>& kind)
{
    return kind ? kind->trimmed().toUpper() : QString();
}

} // namespace

bool clsCompany::search(const QString& account, const std::optional<QString>& kind)
{
    const QString key = account.trimmed();
    if (key.isEmpty())
        return false;
    const QString k = kindOf(kind);
    db::Recordset rs = connection().execute(
        QStringLiteral("Select c.AccountNum, c.Company, c.DateEmployed From Build_File..tbCoCompany c "
                       "Where c.AccountNum = ? And %1")
            .arg(QLatin1String(kOfKind)),
        {key, k, k});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    code_ = values::text(rs, QStringLiteral("AccountNum"));
    name_ = values::text(rs, QStringLiteral("Company"));
    const QDateTime employed = values::dateTime(rs, QStringLiteral("DateEmployed"));
    dateEmployed_ = employed.isValid() ? employed.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    return true;
}

QString clsCompanyList::ShowList(const QString& text, const std::optional<QString>& kind)
{
    const QString k = kindOf(kind);
    PickerSpec picker;
    picker.objectName = QStringLiteral("clsCompanyList");
    picker.searchLength = 100; // Company
    picker.title = k == QLatin1String("FB") ? QStringLiteral("Fringe Benefit Accounts") : QStringLiteral("Company Accounts");
    picker.prompt = QStringLiteral("Account number or company:");
    picker.columns = {{QStringLiteral("Account"), QStringLiteral("Account"), 100},
                    {QStringLiteral("Company"), QStringLiteral("Company"), 320}};
    picker.keyField = QStringLiteral("Account");
    picker.search = [this, k](const QString& typed) {
        const QString t = db::likeBeginsWith(typed.trimmed());
        return connection().execute(
            QStringLiteral("Select c.AccountNum Account, isnull(c.Company, '') Company From Build_File..tbCoCompany c "
                           "Where (c.AccountNum Like ? Or c.Company Like ?) And isnull(c.Status, 'A') <> 'I' And %1 "
                           "Order By c.Company, c.AccountNum")
                .arg(QLatin1String(kOfKind)),
            {t, t, k, k});
    };
    return runPicker(picker, text.trimmed()).key;
}

} // namespace hospital

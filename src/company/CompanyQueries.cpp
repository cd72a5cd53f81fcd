#include "company/CompanyQueries.h"

#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "core/SharedConnection.h"
#include "entry/EntryQueries.h"
#include "platform/vb/AppError.h"

namespace company {

namespace field = core::field;

using core::query::run;
using core::query::textOf;
using core::query::numberOf;

vb::Money listCost(const QString& itemId)
{
    db::Recordset rs =
        run(QStringLiteral("Select isnull(ListCost,0) as ListCost from Inventory..tbInvMaster where ItemID = ?"), {itemId});
    return field::hasRow(rs) ? vb::Money::fromDouble(numberOf(rs, "ListCost")) : vb::Money();
}

void insertCompanyMeds(const CompanyMedsRecord& r)
{
    run(QStringLiteral("Inventory..sp_Pharma_Insert_CompanyMeds ?, ?, ?, ?, ?, ?, ?, ?, ?"),
        {r.slipNumber, r.hospitalNumber, r.patientId, r.itemId, r.unitPrice.toDouble(), r.quantity,
         r.amount.toDouble(), r.markUp, r.listCost.toDouble()});
}

void recordEmployeeDiscount(const QString& slipNumber, const QString& itemId, const QString& discountType,
                            vb::Money discount)
{
    entry::updateJustPostedLine(slipNumber, itemId, QStringLiteral("DiscountType = ?, discount = ?"),
                                {discountType, discount.toDouble()}, QStringLiteral("its discount"));
}

QStringList employeeDiscountRates(bool typeA)
{
    db::Recordset rs = run(typeA ? QStringLiteral("Select Cast(IsNull(Discount,0) as varchar(6)) + '%' [DiscountRate] "
                                                  "from Inventory..tbPharmaDiscounts Where TypeA = 1 Order by Discount Desc")
                                 : QStringLiteral("Select Cast(IsNull(Discount,0) as varchar(6)) + '%' [DiscountRate] "
                                                  "from Inventory..tbPharmaDiscounts Where TypeB = 1 Order by Discount Desc"));
    QStringList rates;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        rates << textOf(rs, "DiscountRate");
    return rates;
}

QVector<EmployeeRow> searchEmployees(const QString& text)
{
    db::Recordset rs = run(QStringLiteral("Inventory.dbo.Pharma_CompanySearchEmp ?"), {text});
    QVector<EmployeeRow> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        rows.push_back({textOf(rs, "HospNum"), textOf(rs, "LastName"), textOf(rs, "FirstName"),
                        textOf(rs, "MiddleName"), textOf(rs, "Account")});
    }
    return rows;
}

bool isValidAccount(const QString& account, const QString& companyClass)
{
    return field::hasRow(run(
        QStringLiteral("Select AccountNum From Build_file.dbo.tbCoCompany where AccountNum = ? and Class = ?"),
        {account, companyClass}));
}

std::optional<QString> accountOfKind(const QString& account, const QString& kind)
{
    db::Recordset rs = run(QStringLiteral("Inventory.dbo.Pharma_CompanyList ?, ?"), {account.trimmed(), kind});
    if (rs.recordCount() != 1)
        return std::nullopt;
    rs.moveFirst();
    return textOf(rs, "Code");
}

double newOutpatientNumber()
{
    QList<db::Parameter> parameters{
        {QStringLiteral("@IdNum"), db::DataType::VarChar, db::Direction::Output, 10, QString()}};
    core::SQLConnection().callProcedure(QStringLiteral("Patient_Data..sp_aopd_GetNewOPDID"), parameters);
    bool ok = false;
    const double number = parameters.first().value.toString().trimmed().toDouble(&ok);
    if (!ok || number <= 0)
        throw vb::AppError(50000, QStringLiteral("No out-patient number could be given to the new visit."));
    return number;
}

void registerOutpatientVisit(const OutpatientVisit& v)
{
    run(QStringLiteral("Patient_Data..sp_aopd_Update_tbOutpatient ?, ?, ?, Null , null, null, null, null, null, "
                       "null, null , 'C', null, null, null, null, 0, ?, ?"),
        {v.hospitalNumber.trimmed(), v.visitNumber, v.account, v.userCode,
         v.registered.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))});
}

AccountName accountName(const QString& account)
{
    db::Recordset rs = run(QStringLiteral("Billing..sp_Pars_GetAccountName ?"), {account.trimmed()});
    if (!field::hasRow(rs))
        return {};
    rs.moveFirst();
    return {textOf(rs, "Company"), textOf(rs, "Address")};
}

std::optional<BusinessClassRow> medicineBusinessClass(const QString& code)
{
    db::Recordset rs = run(
        QStringLiteral("Select * From Build_File..tbCoBusinessClass Where Code = ? and isMedicine = 1"),
        {code.trimmed()});
    if (!field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    return BusinessClassRow{textOf(rs, "Code"), textOf(rs, "Description")};
}

} // namespace company

/*
 * Named wrappers for the shell's database statements. Every call goes through open(), which runs
 * SQL with bound parameters on the shared connection. The polls reduce a result to "any row?", a
 * count or a single field. pendingRequestsOf combines the hospital's pending count with the ward
 * and take-home requests. clearPatientForDischarge re-reads the notice and the pending requests
 * inside one transaction before it writes. The savers for rights and discounts pass their values
 * in the placeholder order of their procedure or update.
 */
#include "shell/ShellQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "homemeds/HomeMedsQueries.h"
#include "hospital/components/WardRequestLists.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/Connection.h"
#include "platform/db/LikePattern.h"
#include "platform/vb/Conversions.h"

namespace shell::queries {

namespace {

db::Recordset open(const QString& sql, const QVariantList& params = {})
{
    return core::SQLConnection().execute(sql, params);
}

bool hasRow(const QString& sql, const QVariantList& params = {})
{
    return core::field::hasRow(open(sql, params));
}

} // namespace

// ---- the patient list ----

db::Recordset emergencyPatients(const QString& station, const QString& search, int option, int sorted,
                                const QString& inOut)
{
    // The option and sort codes go in as text here, unlike transcriptions, which binds its option
    // as a number.
    return open(QStringLiteral("Inventory..Pharma_PatientListPending_ER ?,?,?,?,?"),
                {station, search, QString::number(option), QString::number(sorted), inOut});
}

db::Recordset transcriptions(const QString& revenueId, int option)
{
    return open(QStringLiteral("Inventory..Pharma_PatientTranscription ?,?"), {revenueId, option});
}

db::Recordset wardReturnsToPost(const QString& nodeKey)
{
    return open(QStringLiteral("inventory..sp_Pharma_LoadPostReturns 'PC', ?"), {nodeKey});
}

void setRxMark(const QString& idNum, bool on)
{
    QList<db::Parameter> params{
        {QStringLiteral("@strIdNum"), db::DataType::VarChar, db::Direction::Input, 10, idNum}};
    core::SQLConnection().callProcedure(
        on ? QStringLiteral("Inventory.dbo.Pharma_RxOn") : QStringLiteral("Inventory.dbo.Pharma_RxOff"), params);
}

// ---- pending-work polls ----

bool hasPendingRequests(RequestQueue queue, const QString& revenueId)
{
    // Each queue has its own check procedure, and every enum value is handled.
    switch (queue) {
    case RequestQueue::InPatient:
        return hasRow(QStringLiteral("Inventory..PharmaCsr_Check_Communication_In ?"), {revenueId});
    case RequestQueue::OutPatient:
        return hasRow(QStringLiteral("Inventory..PharmaCsr_Check_Communication_Out ?"), {revenueId});
    case RequestQueue::Emergency:
        return hasRow(QStringLiteral("Inventory..PharmaCsr_Check_Communication_Out_ER ?"), {revenueId});
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

std::optional<QString> pendingRequestCount(RequestQueue queue, const QString& revenueId)
{
    // Any queue other than InPatient, Emergency included, is counted by the Out procedure.
    const QString sql = queue == RequestQueue::InPatient
                            ? QStringLiteral("Inventory..PharmaCsr_Check_Communication_In_Count ?")
                            : QStringLiteral("Inventory..PharmaCsr_Check_Communication_Out_Count ?");
    const db::Recordset rs = open(sql, {revenueId});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    // The count is passed on as the source's text, not parsed.
    return rs.text(QStringLiteral("reqCount"));
}

bool hasPackageRequests(const QString& transDate)
{
    return hasRow(QStringLiteral("Inventory..Pharma_CheckQELTRequest 'PH', ?"), {transDate});
}

double openDischargeNoticeCount()
{
    const db::Recordset rs = open(QStringLiteral("INVENTORY..Pharma_LoadDischargeNoticeCount 'PH'"));
    // No row gives 0. Otherwise the field is parsed with vb::val.
    return core::field::hasRow(rs) ? vb::val(rs.text(QStringLiteral("RecCount"))) : 0;
}

int unpaidAssessmentsToday()
{
    // The count is the number of rows the procedure returns.
    return int(open(QStringLiteral("Inventory.dbo.Pharma_AssessmentList '1'")).recordCount());
}

bool hasCriticalStocks()
{
    // Only whether such an item exists matters, so a single row is asked for.
    return hasRow(QStringLiteral("Select top 1 itemid From inventory..tbinvent where LocationID = '20' "
                                 "and OnHand <= MinStockLevel and ItemStatus = 0"));
}

bool hasExpiringDrugs()
{
    return hasRow(QStringLiteral("inventory..sp_inv_PharmaExpiringDrugs"));
}

bool databaseDamaged()
{
    // Without a shared connection this is false, and no damage is asked of one.
    return core::hasSharedConnection() && !core::SQLConnection().knownDamage().isEmpty();
}

std::optional<QString> firstReturnToConfirm()
{
    const db::Recordset rs = open(QStringLiteral("Inventory..Pharma_ConfirmReturnMeds"));
    if (!core::field::hasRow(rs))
        return std::nullopt;
    // A row without an IDNum column still reports a waiting return, but with an empty admission.
    return rs.fieldIndex(QStringLiteral("IDNum")) >= 0 ? rs.text(QStringLiteral("IDNum")) : QString();
}

// ---- discharge notices ----

QVector<DischargeNotice> dischargeNotices()
{
    db::Recordset rs = open(QStringLiteral("INVENTORY..Pharma_LoadDischargeNotice 'PH'"));
    QVector<DischargeNotice> notices;
    // A notice counts as cleared whenever its ClearDate is not null.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const auto value = [&rs](const char* column) { return rs.field(QString::fromLatin1(column)); };
        notices.append({value("PatientName").toString(), value("RoomID").toString(), value("IDNum").toString(),
                        value("DischargeNurse").toString(), value("NoticeDate"), !value("ClearDate").isNull()});
    }
    return notices;
}

PendingCheck pendingRequestsOf(const QString& idNum, bool takeHomeListed)
{
    // The trimmed admission is used in every query below and in the take-home lookup.
    const QString admission = idNum.trimmed();
    PendingCheck check;
    const db::Recordset count = open(QStringLiteral("Inventory..Pharma_CheckWithPending ?,'PH'"), {admission});
    // Pending needs both a row and a positive total; a total of 0 gives an unpending check with no
    // requests.
    check.pending = count.recordCount() > 0 && count.number(QStringLiteral("total")) > 0;
    // The request list is filled only when the hospital's count says something is pending.
    if (!check.pending)
        return check;
    // Each ward request with the list that shows it, by the lists' own rule.
    db::Recordset ward = open(QStringLiteral("Select r.RequestNum, r.ItemID, %1 [List] "
                                             "From Station..tbNurseCommunicationFile r Where r.IDNum = ? And "
                                             "r.RevenueID = 'PH' And isnull(ltrim(rtrim(r.RecordStatus)), '') = '' "
                                             "Order By r.RequestNum")
                                  .arg(hospital::wardlists::listCode(QStringLiteral("r"),
                                                                     hospital::wardlists::serverHospitalInfo())),
                              {admission});
    // The hasRow check stops the loop at once on an empty result.
    for (ward.moveFirst(); core::field::hasRow(ward) && !ward.eof(); ward.moveNext()) {
        using Ward = hospital::wardlists::List;
        // A list code fromCode does not recognise falls back to the in-patient list.
        const Ward shownOn = hospital::wardlists::fromCode(ward.text(QStringLiteral("List"))).value_or(Ward::InPatient);
        const PendingRequest::List list = shownOn == Ward::OutPatient  ? PendingRequest::List::OutPatient
                                          : shownOn == Ward::Emergency ? PendingRequest::List::Emergency
                                                                       : PendingRequest::List::InPatient;
        check.requests.append({list, ward.text(QStringLiteral("ItemID")).trimmed(),
                               ward.text(QStringLiteral("RequestNum")).trimmed()});
    }
    // The take-home orders as the take-home form lists them.
    if (takeHomeListed)
        for (const homemeds::PendingPrescription& p : homemeds::pendingPrescriptions(admission, true))
            check.requests.append({PendingRequest::List::TakeHome, p.itemId.trimmed(), p.requestNumber.trimmed()});
    // Ward requests come first, in request-number order, then the take-home orders.
    return check;
}

std::optional<DischargeNoticePatient> dischargeNoticePatient(const QString& idNum)
{
    const db::Recordset rs = open(QStringLiteral("Inventory..Pharma_LoadDischargeNoticePatient ?, 'PH'"), {idNum});
    if (rs.recordCount() == 0)
        return std::nullopt;
    const auto value = [&rs](const char* column) { return rs.field(QString::fromLatin1(column)); };
    DischargeNoticePatient p;
    p.lastName = value("LastName").toString();
    p.firstName = value("FirstName").toString();
    p.middleName = value("MiddleName").toString();
    p.hospNum = value("HospNum").toString();
    p.idNum = value("IDNum").toString();
    p.roomId = value("RoomID").toString();
    p.doctor = value("Doctor").toString();
    p.dischargeNurse = value("DischargeNurse").toString();
    p.remarks = value("Remarks").toString();
    p.admDate = value("AdmDate");
    p.noticeDate = value("NoticeDate");
    p.orderedDate = value("OrderedDate");
    p.userId = value("UserID");
    p.clearDate = value("ClearDate");
    p.clearRemarks = value("ClearRemarks");
    return p;
}

std::optional<ClearingRefused> clearPatientForDischarge(const QString& admNo, const QString& employeeCode,
                                                        const QString& remarks, bool takeHomeListed)
{
    // The transaction is opened before the re-reads, so they see the same state the write does.
    // Each early return below leaves without calling commit.
    db::SaveTransaction clearing(core::SQLConnection(), hospital::patientAccountKey(admNo));
    const std::optional<DischargeNoticePatient> now = dischargeNoticePatient(admNo);
    if (!now)
        return ClearingRefused{ClearingRefused::Why::NoticeGone, {}, {}, {}};
    if (!now->clearDate.isNull())
        return ClearingRefused{ClearingRefused::Why::ClearedMeanwhile, now->userId, now->clearDate, {}};
    // A request the ward entered since the notice was selected holds the
    // clearing as it held the selection.
    PendingCheck pending = pendingRequestsOf(admNo, takeHomeListed);
    if (pending.pending)
        return ClearingRefused{ClearingRefused::Why::Pending, {}, {}, std::move(pending.requests)};
    // Written only after all three checks pass: notice present, not yet cleared, nothing pending.
    open(QStringLiteral("Inventory..Pharma_ClearPatientForDischarge ?,'PH',?, ?"), {admNo, employeeCode, remarks});
    clearing.commit();
    return std::nullopt;
}

// ---- the rights editor ----

QVector<EmployeeEntry> searchEmployees(const QString& text)
{
    // The procedure matches what begins with its argument: the typed text
    // goes in as a literal, as every other search's does.
    const db::Recordset rs =
        open(QStringLiteral("Inventory..Pharma_SearchEmployee ?"), {db::likeLiteral(text.trimmed())});
    // The column positions are looked up once. A missing column gives empty strings rather than
    // failing.
    const int code = rs.fieldIndex(QStringLiteral("Employee Code"));
    const int name = rs.fieldIndex(QStringLiteral("Name"));
    QVector<EmployeeEntry> employees;
    employees.reserve(int(rs.recordCount()));
    for (const auto& values : rs.rows())
        employees.append({code >= 0 ? values.value(code).toString() : QString(),
                          name >= 0 ? values.value(name).toString() : QString()});
    return employees;
}

void saveEmployeeRights(const QString& employeeId, const std::array<bool, 9>& rights)
{
    // The employee id fills the first of the ten placeholders, and the nine rights follow as 1 or
    // 0 in array order.
    QVariantList values{employeeId};
    for (bool on : rights)
        values << (on ? 1 : 0);
    open(QStringLiteral("Inventory..Pharma_SaveEmployeeSettings ?,?,?,?,?,?,?,?,?,?"), values);
}

void saveIncomeReportRight(const QString& employeeId, bool on)
{
    // The flag goes in as the text "1" or "0"; the value is bound before the id to match the
    // placeholder order.
    open(QStringLiteral("Update inventory..tbPharmaUserSettings  set canViewIncomeReport = ? where employeeid = ? "),
         {on ? QStringLiteral("1") : QStringLiteral("0"), employeeId});
}

void saveCorrectedListRight(const QString& employeeId, bool on)
{
    open(QStringLiteral("Update inventory..tbPharmaUserSettings  set canViewListofCorectedReports = ? "
                        "where employeeid = ? "),
         {on ? QStringLiteral("1") : QStringLiteral("0"), employeeId});
}

// ---- settings forms and small dialogs ----

std::optional<DiscountPercentages> discountPercentages()
{
    const db::Recordset rs = open(QStringLiteral("Select * from Inventory..tbPharmaDiscountType"));
    // An empty table gives nothing, and the editor then shows 0 in every box. With several rows
    // only the current one is read.
    if (rs.recordCount() == 0)
        return std::nullopt;
    const auto percent = [&rs](const char* column) { return rs.field(QString::fromLatin1(column)).toDouble(); };
    return DiscountPercentages{percent("Cash"), percent("Employee"), percent("SeniorCitizen"), percent("VAT")};
}

void saveDiscountPercentages(const DiscountPercentages& p)
{
    // The arguments go in the order cash, employee, senior citizen, VAT.
    open(QStringLiteral("Inventory..Pharma_InsertDiscountType ?, ?,?, ?"), {p.cash, p.employee, p.seniorCitizen, p.vat});
}

bool billingDocumentExists(const QString& refNum)
{
    // The document exists when the search returns any row.
    return open(QStringLiteral("Billing..sp_PARS_SearchRefNum ?"), {refNum}).recordCount() > 0;
}

QStringList activeStationEntries()
{
    const db::Recordset rs = open(QStringLiteral("Select Station + space(100) + StationID as Station From "
                                                 "Build_File..tbCoStation Where Status = 'A' Order By Station"));
    QStringList entries;
    // Rows come back already sorted by station name; only the first, built column is taken.
    for (const auto& row : rs.rows())
        entries << row.value(0).toString();
    return entries;
}

} // namespace shell::queries

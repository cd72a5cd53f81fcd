// The drug component's lists: the ward request queue, the unit-dose orders,
// the patient's profiles and posted lines, the quantity issued.
#include "hospital/components/AdmissionRoom.h"
#include "hospital/components/ComponentSql.h"
#include "hospital/components/clsDrug.h"

namespace hospital {

namespace {

// Stock-card lines that issued medicine (not returns or adjustments).
const char* const kIssueLine = "isnull(s.DocumentKind, 0) Not In (2, 3)";

} // namespace

db::Recordset DrugObject::ListPendingRequests(const QString& patientId, const QString& requestedStationId,
                                              const std::optional<QString>& kind)
{
    (void)kind;
    const QString station = requestedStationId.trimmed();
    return owner_.session().execute(
        QStringLiteral(
            "Select isnull(r.isGeneric, 0) IsGeneric, r.ItemID [Drug Code], r.DosageID Dosage, r.Quantity, "
            "r.Remarks, r.RequestNum RequestNumber, r.UserID [user], r.RequestDate [Request Date], r.Amount, "
            "isnull(r.Barcode, m.Barcode) barCode, r.TargetLocationID, r.DoctorID, %1 Doctor "
            "From Station..tbNurseCommunicationFile r "
            "Left Join Inventory..tbInvMaster m On m.ItemID = r.ItemID "
            "Left Join Build_File..tbcodoctor d On d.doctorid = r.DoctorID "
            "Where r.IDNum = ? And r.RevenueID = 'PH' And %2 And (? = '' Or r.StationID = ?) "
            "Order By r.RequestDate, r.RequestNum")
            .arg(sql::personName(QStringLiteral("d")), sql::pending(QStringLiteral("r"))),
        {patientId.trimmed(), station, station});
}

void DrugObject::RevokePendingRequest(const QString& requestNumber, const QString& employeeCode,
                                      const std::optional<QString>& patientId, RequestQueue queue)
{
    const QString number = requestNumber.trimmed();
    if (number.isEmpty())
        return;
    const QString patient = patientId ? patientId->trimmed() : QString();
    if (queue == RequestQueue::TakeHome) {
        // The take-home requests keep no canceller of their own.
        owner_.session().execute(
            QStringLiteral("Update Station..tbNurseHomeMeds Set RecordStatus = 'X' "
                           "Where RequestNum = ? And (? = '' Or IdNum = ?) And %1")
                .arg(sql::pending()),
            {number, patient, patient});
        return;
    }
    owner_.session().execute(
        QStringLiteral("Update Station..tbNurseCommunicationFile Set RecordStatus = 'X', ProcessBy = ?, "
                       "ProcessDate = getdate() "
                       "Where RequestNum = ? And (? = '' Or IDNum = ?) And %1")
            .arg(sql::pending()),
        {employeeCode.trimmed().left(10), number, patient, patient});
}

db::Recordset DrugObject::ListUnitDose(const QString& patientId)
{
    return owner_.session().execute(
        QStringLiteral("Select ItemID DrugCode, DosageID, Quantity, Amount, Remark, RecordStatus "
                       "From Inventory..tbPharmaUnitDose Where IdNum = ? Order By OrderDate, ItemID"),
        {patientId.trimmed()});
}

db::Recordset DrugObject::ListProfile(const QString& idNum, const QString& itemId)
{
    return owner_.session().execute(
        QStringLiteral("Select s.TransDate [Trans. Date], s.DosageID Frequency, s.Quantity, "
                       "isnull(ds.Dosage, '') Dosage, isnull(s.Remarks, '') Remark "
                       "From Inventory..tbInvStockCard s "
                       "Left Join Inventory..tbInvDosage ds On ds.DosageID = s.DosageID "
                       "Where s.IdNum = ? And s.ItemID = ? And %1 "
                       "Order By s.TransDate Desc, s.StockCardID Desc")
            .arg(QLatin1String(kIssueLine)),
        {idNum.trimmed(), itemId.trimmed()});
}

db::Recordset DrugObject::ListProfileGeneric(const QString& idNum, double genericId)
{
    return owner_.session().execute(
        QStringLiteral("Select s.TransDate [Trans. Date], rtrim(m.ItemName + ' ' + isnull(m.ItemDesc, '')) "
                       "[Product Name], s.DosageID Frequency, s.Quantity, isnull(ds.Dosage, '') Dosage, "
                       "isnull(s.Remarks, '') Remark "
                       "From Inventory..tbInvStockCard s "
                       "Join Inventory..tbInvMaster m On m.ItemID = s.ItemID "
                       "Left Join Inventory..tbInvDosage ds On ds.DosageID = s.DosageID "
                       "Where s.IdNum = ? And m.genericid = ? And %1 "
                       "Order By s.TransDate Desc, s.StockCardID Desc")
            .arg(QLatin1String(kIssueLine)),
        {idNum.trimmed(), QString::number(genericId, 'f', 0)});
}

db::Recordset DrugObject::ListPostedDrugs(const QString& idNum, int mode)
{
    const QString key = mode == 6 ? QStringLiteral("s.HospNum") : QStringLiteral("s.IdNum");
    // The text printed before the room on a reprint: the admission's room class.
    const QString roomClass = mode == 6 ? QString() : admissionRoomClass(owner_.session(), idNum);
    return owner_.session().execute(
        QStringLiteral(
            "Select s.TransDate [Trans. Date], "
            "case when s.DocumentKind In (2, 3) Then s.CreditMemoNum Else s.RefNum End [Ref. #], "
            "%1 [Issued by], rtrim(isnull(m.ItemName, '') + ' ' + isnull(m.ItemDesc, '')) [Drug Name], "
            "s.ItemID [Drug Code], "
            "case s.DocumentKind when 2 Then 'Returned' when 3 Then 'Adjusted' Else 'Issued' End [Transaction], "
            "s.Quantity, s.Amount, %2 Encoder, isnull(s.DosageID, '') Dosage, isnull(s.LocationID, '') Location, "
            "isnull(?, '') [Room Class], isnull(s.Remarks, '') Remarks, s.Amount [Gross Amount] "
            "From Inventory..tbInvStockCard s "
            "Left Join Inventory..tbInvMaster m On m.ItemID = s.ItemID "
            // Issued by: the supervisor who verified the line, else the user who posted it.
            "Left Join password..tbPasswordMaster i On i.EmployeeID = isnull(nullif(s.VerifyID, ''), s.UserID) "
            "Left Join password..tbPasswordMaster e On e.EmployeeID = s.UserID "
            "Where %3 = ? Order By s.TransDate, s.StockCardID")
            .arg(sql::personName(QStringLiteral("i")), sql::personName(QStringLiteral("e")), key),
        {roomClass, idNum.trimmed()});
}

double DrugObject::QuantityIssued(const QString& idNum, const QString& itemId)
{
    const QString item = itemId.trimmed();
    if (item.isEmpty())
        return 0;
    db::Recordset rs = owner_.session().execute(
        QStringLiteral("Select isnull(sum(s.Quantity), 0) Issued From Inventory..tbInvStockCard s "
                       "Where s.IdNum = ? And s.ItemID = ? And %1")
            .arg(QLatin1String(kIssueLine)),
        {idNum.trimmed(), item});
    if (rs.recordCount() == 0)
        return 0;
    rs.moveFirst();
    return rs.number(0);
}

} // namespace hospital

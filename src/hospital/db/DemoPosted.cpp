#include "hospital/db/DemoPosted.h"

namespace hospital {

namespace {

QString at(const QDateTime& now, int days, const char* time)
{
    return now.date().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
}

// One stock-card line: the patient, the item, when, the slip (and the memo
// of a return or adjustment), quantity and amount, who posted it.
struct Line {
    const char* hospNum;
    const char* idNum;
    const char* itemId;
    QString when;
    const char* refNum;
    double quantity;
    double amount;
    const char* userId;
    const char* hostId;
    const char* room;
    const char* dosage;
    const char* patientType; // "I" or "O"
    int documentKind;        // 0 issue, 2 credit memo, 3 adjustment slip
    const char* memo;
    const char* remarks;
};

void insert(const SqlRunner& sql, const Line& l)
{
    sql(QStringLiteral(
            "INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
            "Amount, UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, SummaryCode, "
            "Remarks, PatientType, SourceKind, DocumentKind, CreditMemoNum, IssuerID, VerifyID, HostID, UnitPrice, "
            "AccountNum) "
            "SELECT ?1, ?2, ?3, ?4, ?5, ?6, 0, ?7, ?8, ?15, p.DoctorID, '20', '20', ?10, 1, "
            "CASE WHEN ?12 = 0 THEN 'PH' ELSE 'PC' END, CASE WHEN ?12 = 0 THEN 'PH' ELSE 'PC' END, ?14, ?11, "
            "CASE WHEN ?12 = 0 THEN 1 END, nullif(?12, 0), nullif(?13, ''), 'PH002', 'PH002', ?9, "
            "round(abs(?7 / ?6), 4), p.AccountNum "
            "FROM (SELECT DoctorID, AccountNum FROM Patient_Data.tbPatient WHERE IdNum = ?2 "
            "      UNION ALL SELECT DoctorID, AccountNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?2) p"),
        {l.hospNum, l.idNum, l.itemId, l.when, l.refNum, l.quantity, l.amount, l.userId, l.hostId, l.room,
         l.patientType, l.documentKind, l.memo, l.remarks, l.dosage});
}

} // namespace

void loadPostedDemo(const SqlRunner& sql, const QDateTime& now)
{
    // CRUZ, JUAN (in-patient, a senior citizen): a second charge slip, a
    // credit memo and an adjustment slip against the first one.
    for (const Line& l : {
             Line{"H0001001", "24000101", "LOS50", at(now, -1, "16:05:00"), "0000011", 10, 180, "PH001", "PHARMA-01",
                  "201", "OD", "I", 0, "", ""},
             Line{"H0001001", "24000101", "SYR5", at(now, -1, "16:05:00"), "0000011", 2, 16, "PH001", "PHARMA-01",
                  "201", "", "I", 0, "", ""},
             Line{"H0001001", "24000101", "OME20", at(now, -1, "09:20:00"), "0000001", -1, 14, "PH002", "PHARMA-02",
                  "201", "", "I", 2, "CM0000011", "unused"},
             Line{"H0001001", "24000101", "PAR500", at(now, -1, "11:40:00"), "0000001", -2, 7, "PH001", "PHARMA-01",
                  "201", "", "I", 3, "AJ0000011", "charged twice"},
             // REYES, LINDA (out-patient): a charge slip, a credit memo and an adjustment slip.
             Line{"H0001006", "1001A", "MET500", at(now, -1, "10:30:00"), "0000012", 30, 157.5, "PH001", "PHARMA-01",
                  "OPD", "BID", "O", 0, "", ""},
             Line{"H0001006", "1001A", "LOS50", at(now, -1, "10:30:00"), "0000012", 15, 225, "PH001", "PHARMA-01",
                  "OPD", "OD", "O", 0, "", ""},
             Line{"H0001006", "1001A", "MET500", at(now, 0, "09:05:00"), "0000012", -10, 52.5, "PH002", "PHARMA-02",
                  "OPD", "", "O", 2, "CM0000012", "changed to another brand"},
             Line{"H0001006", "1001A", "LOS50", at(now, 0, "09:35:00"), "0000012", -5, 75, "PH001", "PHARMA-01",
                  "OPD", "", "O", 3, "AJ0000012", "quantity corrected"},
         })
        insert(sql, l);
    for (const auto& [counter, next] : {std::pair{"ChargeSlip", 13}, {"CreditMemo", 13}, {"AdjustmentSlip", 13}})
        sql(QStringLiteral("UPDATE Inventory.tbPharmaCounter SET NextNumber = max(NextNumber, ?) WHERE CounterName = ?"),
            {next, QString::fromLatin1(counter)});

    // Paid cash purchases of SANTOS, ANA (in-patient) and REYES, LINDA
    // (out-patient), under the names the patient records give.
    sql(QStringLiteral(
            "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, IdNum, "
            "HospNum, DoctorID, UnitPrice, Discount, Rate, DiscountName, TransDate, ORNumber, ORDate, Remarks) VALUES "
            "('PH00000011', 'SANTOS, ANA LOPEZ', 'OME20', 'PH', 14, 196, 'PH001', '24000102', 'H0001002', 'D002', 14, 0, "
            " 0, '', ?1, 'OR-0004611', ?1, ''), "
            "('PH00000011', 'SANTOS, ANA LOPEZ', 'SAL2', 'PH', 1, 52, 'PH001', '24000102', 'H0001002', 'D002', 65, 13, "
            " 20, 'CF Suki Card', ?1, 'OR-0004611', ?1, 'card discount'), "
            "('PH00000012', 'REYES, LINDA CASTRO', 'PAR500', 'PH', 20, 60, 'PH002', '1001A', 'H0001006', 'D002', 3, 0, "
            " 0, '', ?2, 'OR-0004612', ?2, '')"),
        {at(now, -2, "14:10:00"), at(now, -3, "08:55:00")});
    sql(QStringLiteral("UPDATE Billing.tbAssessmentNum SET assessmentnum = max(assessmentnum, 13)"), {});
}

} // namespace hospital

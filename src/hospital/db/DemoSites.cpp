#include "hospital/db/DemoSites.h"

// Demo rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace hospital {

namespace {

// The next pre-numbered slip comes after every slip number the stored
// assessments carry, so that a pre-numbered save can be tried at once.
void preNumberedCounterPastStoredSlips(const SqlRunner& sql)
{
    sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = 1 + ifnull((SELECT max(CAST(substr(RefNum, 3) AS "
        "INTEGER)) FROM Billing.tbCashAssessment WHERE RefNum GLOB 'PH[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'), 0)",
        {});
}

// HUXA prices a patient with a company at rate B, and prints its assessments
// on pre-numbered paper.
void huxa(const SqlRunner& sql)
{
    sql("UPDATE Inventory.tbInvMaster SET RateB = round(SellingPriceIn * 1.1, 2)", {});
    sql("UPDATE Inventory.tbHospitalInfo SET PreNumberAssessment = 1", {});
}

// DALVO lets the price of item 14004 alone be changed on the posting forms.
void dalvo(HospitalData& h)
{
    h.item({"14004", "Insulin Glargine", "100 IU/mL pen", "", "MED", 1450.00, 1400.00, 980.00, "4800016000190", "N", 0,
            false, {{"20", 15}, {"186", 4}}});
}

// OBRIX charges an out-patient of a company of class "I" without the
// out-patient price flag the in-patient price. It stores a regular
// assessment's line at its price times its quantity, to the cent, with the
// discount beside it: the demo's discounted purchases are stored so, each
// still charging what its customer paid.
void obrix(const SqlRunner& sql)
{
    sql("UPDATE Patient_Data.tbOutPatient SET AccountNum = '1001' WHERE IDNum = '1002A'", {});
    sql("UPDATE Billing.tbCashAssessment SET Amount = money_round(UnitPrice * Quantity, 2), "
        "Discount = money_round(UnitPrice * Quantity, 2) - Amount WHERE ifnull(Discount, 0) <> 0",
        {});
}

// ZQ lists refill prescriptions: the clinic's refill (another doctor's) of
// the losartan the first patient also takes home.
void zq(HospitalData& h, const QDateTime& now)
{
    h.homeMedicine({"24000101", "LOS50", 30, false, "2F", "OD", "refill", "NS001",
                    now.date().toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String("12:00:00"), "D002"});
}

// KRB prices an assessment through its option panel: the GSIS member and
// dependent options (their percents are the hospital's GSIS rates), Cash, and
// the GSIS number the GSIS options ask for before a save.
void krb(HospitalData& h)
{
    h.setHospitalInfo("isPharmaOptDiscountType", 1);
}

// WIRM's discount options set the assessment's in-patient price box: the
// employee option, which only the default discount chooses, ticks it.
void wirm(HospitalData& h)
{
    h.setHospitalInfo("isPharmaOptDiscountType", 1);
    h.setPharmacySetting("DefaultDiscount", 2);
}

// FELQ sells to employees at each item's rate A.
void felq(const SqlRunner& sql)
{
    sql("UPDATE Inventory.tbInvMaster SET RateA = round(SellingPriceOut * 0.9, 2) WHERE ifnull(RateA, 0) = 0", {});
}

// TROQ posts the wards' returns from its request tree. Each ward numbers its
// memos on its own: the second floor's WCM-0020 sends back the first
// patient's omeprazole of slip 0000001, the third floor's WCM-0020 the second
// patient's paracetamol of slip 0000027. The second floor's WCM-0012 sends
// back the first patient's amoxicillin of slip 0000018 and names slip
// 0000027 for his paracetamol, a slip that charged the second patient: that
// line cannot be credited to him.
void troq(const SqlRunner& sql, const QDateTime& now)
{
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd "));
    sql("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, HospNum, IDNum, "
        "RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) VALUES "
        "('WCM-0020', 'OME20', '', ?1, 'H0001001', '24000101', 'PC', '0000001', 4, 1, 14, 'NS001', 'discontinued', 0), "
        "('WCM-0020', 'PAR500', '', ?2, 'H0001002', '24000102', 'PC', '0000027', 4, 1, 3.5, 'NS001', 'no more fever', 0), "
        "('WCM-0012', 'PAR500', '', ?3, 'H0001001', '24000101', 'PC', '0000027', 4, 1, 3.5, 'NS001', 'not needed', 0), "
        "('WCM-0012', 'AMX500', '', ?3, 'H0001001', '24000101', 'PC', '0000018', 9, 1, 12, 'NS001', 'not needed', 0)",
        {today + QLatin1String("10:40:00"), today + QLatin1String("10:50:00"), today + QLatin1String("11:10:00")});
}

// WEZ: the ward sent a request for the child Miguel Dela Paz without a
// patient type, and has given his discharge notice. The In-Patient list shows
// the request, and it holds his clearance until it is processed there.
void wez(HospitalData& h, const SqlRunner& sql, const QDateTime& now)
{
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd "));
    const qint64 request = h.request({"24000105", "PAR500", 6, "I", "PED", "Q4H", "for fever", "NS001",
                                      today + QLatin1String("11:20:00"), "D002"});
    sql("UPDATE Station.tbNurseCommunicationFile SET PatientType = NULL WHERE RequestNum = ?", {request});
    sql("INSERT INTO Station.tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate, OrderedDate, DischargeNurse, "
        "Remarks) VALUES ('24000105', 'PH', ?1, ?1, 'GOMEZ, LISA', 'may go home')",
        {today + QLatin1String("12:00:00")});
}

} // namespace

const QStringList& demoSiteCodes()
{
    static const QStringList codes{QString(),          QStringLiteral("KVT"),   QStringLiteral("KRB"),
                                   QStringLiteral("WIRM"),   QStringLiteral("FELQ"),  QStringLiteral("HUXA"),
                                   QStringLiteral("DALVO"),  QStringLiteral("OBRIX"), QStringLiteral("ZEK"),
                                   QStringLiteral("ZQ"),     QStringLiteral("VELSKA"), QStringLiteral("QUOLB"),
                                   QStringLiteral("TROQ"),   QStringLiteral("SIVKA"), QStringLiteral("X4TU"),
                                   QStringLiteral("WEZ"),    QStringLiteral("GUPH")};
    return codes;
}

void loadSiteDemo(HospitalData& h, const SqlRunner& sql, const QString& siteCode, const QDateTime& now)
{
    preNumberedCounterPastStoredSlips(sql);
    if (siteCode == QLatin1String("HUXA"))
        huxa(sql);
    else if (siteCode == QLatin1String("DALVO"))
        dalvo(h);
    else if (siteCode == QLatin1String("OBRIX"))
        obrix(sql);
    else if (siteCode == QLatin1String("ZQ"))
        zq(h, now);
    else if (siteCode == QLatin1String("KRB"))
        krb(h);
    else if (siteCode == QLatin1String("WIRM"))
        wirm(h);
    else if (siteCode == QLatin1String("FELQ"))
        felq(sql);
    else if (siteCode == QLatin1String("TROQ"))
        troq(sql, now);
    else if (siteCode == QLatin1String("WEZ"))
        wez(h, sql, now);
}

} // namespace hospital

// The ward request queue as the main window watches it, cancelling requests,
// and the pharmacy's discharge clearance.
#include "hospital/components/TakeHomeSites.h"
#include "support/HospitalDb.h"

#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

int count(const HospitalDb& h, const QString& procedure)
{
    return h.execute(procedure + QStringLiteral(" 'PH'")).field(QStringLiteral("reqCount")).toInt();
}

bool any(const HospitalDb& h, const QString& procedure)
{
    return h.execute(procedure + QStringLiteral(" 'PH'")).recordCount() > 0;
}

TEST(HospitalRequests, PendingQueueChecksAndCounts)
{
    HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.5);
    h.admit(QStringLiteral("24000101"));
    h.admit(QStringLiteral("24000102"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    h.outPatient(QStringLiteral("1001A"));
    EXPECT_FALSE(any(h, QStringLiteral("Inventory..PharmaCsr_Check_Communication_In")));
    EXPECT_EQ(count(h, QStringLiteral("Inventory..PharmaCsr_Check_Communication_In_Count")), 0);

    h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 6);
    h.wardRequest(QStringLiteral("24000102"), QStringLiteral("PAR500"), 2);
    const qint64 posted = h.wardRequest(QStringLiteral("24000102"), QStringLiteral("PAR500"), 1);
    h.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?"), {posted});
    // A blank status (' ') is pending too.
    const qint64 blank = h.wardRequest(QStringLiteral("1001A"), QStringLiteral("PAR500"), 10, QStringLiteral("O"));
    h.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = ' ' WHERE RequestNum = ?"), {blank});

    EXPECT_TRUE(any(h, QStringLiteral("Inventory..PharmaCsr_Check_Communication_In")));
    EXPECT_TRUE(any(h, QStringLiteral("Inventory..PharmaCsr_Check_Communication_Out")));
    EXPECT_FALSE(any(h, QStringLiteral("Inventory..PharmaCsr_Check_Communication_Out_ER")));
    EXPECT_EQ(count(h, QStringLiteral("Inventory..PharmaCsr_Check_Communication_In_Count")), 2);
    EXPECT_EQ(count(h, QStringLiteral("Inventory..PharmaCsr_Check_Communication_Out_Count")), 1);
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_CheckWithPending '24000102 ','PH'")).field(0).toInt(), 1);
}

// Before a discharge the pharmacy dispenses what its lists show: the ward
// requests, and the take-home orders where the site lists them. A refill is
// medicine for after the discharge and never holds the patient, nor does an
// order already dispensed.
TEST(HospitalRequests, TheDischargeWaitsOnWhatTheSitesListsShowOfThePatient)
{
    HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.5);
    h.drug(QStringLiteral("LOS50"), 15);
    h.admit(QStringLiteral("24000101"));
    h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 6);
    h.data().homeMedicine({QStringLiteral("24000101"), QStringLiteral("LOS50"), 30, true, QStringLiteral("2F")});
    h.data().homeMedicine({QStringLiteral("24000101"), QStringLiteral("LOS50"), 30, false, QStringLiteral("2F")});
    const qint64 dispensed =
        h.data().homeMedicine({QStringLiteral("24000101"), QStringLiteral("PAR500"), 10, true, QStringLiteral("2F")});
    h.sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'P' WHERE RequestNum = ?"), {dispensed});
    const auto total = [&h](const QString& site) {
        h.data().setHospitalInfo("ClientName", site);
        return h.execute(QStringLiteral("Inventory..Pharma_CheckWithPending '24000101','PH'")).field(0).toInt();
    };
    EXPECT_EQ(total(QString()), 1);
    EXPECT_EQ(total(QStringLiteral("KVT")), 1);
    for (const QString& site : hospital::takeHomeSites())
        EXPECT_EQ(total(site), 2) << site.toStdString();
}

TEST(HospitalRequests, CancellingTakesOnlyThatItemsPendingLinesAndRecordsTheUser)
{
    HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.5);
    h.drug(QStringLiteral("AMX500"), 12);
    h.admit(QStringLiteral("24000101"));
    const qint64 paracetamol = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 6);
    const qint64 amoxicillin = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("AMX500"), 21);
    const qint64 posted = h.wardRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"), 2);
    h.sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE RequestNum = ?"), {posted});

    h.execute(QStringLiteral("Inventory..Pharma_CancelNursingRequest ?, ?, ?, ?"),
              {QStringLiteral("24000101"), QStringLiteral("PH"), QStringLiteral("PAR500"), QStringLiteral("PH001")});

    const auto status = [&h](qint64 request) {
        return h.sql(QStringLiteral("SELECT ifnull(RecordStatus, '') || '/' || ifnull(ProcessBy, '') FROM "
                                    "Station.tbNurseCommunicationFile WHERE RequestNum = ?"),
                     {request})
            .rows()
            .first()
            .first()
            .toString();
    };
    EXPECT_EQ(status(paracetamol), QStringLiteral("X/PH001"));
    EXPECT_EQ(status(amoxicillin), QStringLiteral("/"));
    EXPECT_EQ(status(posted), QStringLiteral("P/"));
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_CheckWithPending '24000101','PH'")).field(0).toInt(), 1);
}

TEST(HospitalRequests, DischargeClearanceIsReadBackEverywhere)
{
    HospitalDb h;
    h.admit(QStringLiteral("24000102"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    h.sql(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice VALUES ('24000102', 'PH', '2024-07-03 09:00:00', "
                         "'2024-07-03 08:30:00', 'GOMEZ, LISA', 'may go home')"));
    EXPECT_EQ(h.execute(QStringLiteral("INVENTORY..Pharma_LoadDischargeNoticeCount 'PH'")).field(0).toInt(), 1);
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_LoadDischargeNoticeWarning '24000102'")).recordCount(), 1);
    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_CheckClearance '24000102'")).recordCount(), 0);

    h.execute(QStringLiteral("Inventory..Pharma_ClearPatientForDischarge '24000102','PH','PH001','no `pending` meds'"));

    EXPECT_EQ(h.execute(QStringLiteral("Inventory..Pharma_CheckClearance '24000102'")).recordCount(), 1);
    EXPECT_EQ(h.execute(QStringLiteral("INVENTORY..Pharma_LoadDischargeNoticeCount 'PH'")).field(0).toInt(), 0);
    const db::Recordset notice = h.execute(QStringLiteral("Inventory..Pharma_LoadDischargeNoticePatient '24000102','PH'"));
    ASSERT_EQ(notice.recordCount(), 1);
    EXPECT_EQ(notice.field(QStringLiteral("LastName")).toString(), QStringLiteral("SANTOS"));
    EXPECT_EQ(notice.field(QStringLiteral("UserID")).toString(), QStringLiteral("PH001"));
    EXPECT_EQ(notice.field(QStringLiteral("ClearDate")).toDateTime(), QDateTime(QDate(2024, 7, 3), QTime(10, 15)));
    EXPECT_EQ(notice.field(QStringLiteral("ClearRemarks")).toString(), QStringLiteral("no `pending` meds"));
    const db::Recordset list = h.execute(QStringLiteral("INVENTORY..Pharma_LoadDischargeNotice 'PH'"));
    ASSERT_EQ(list.recordCount(), 1);
    EXPECT_EQ(list.field(QStringLiteral("PatientName")).toString(), QStringLiteral("SANTOS, ANA SANTOS"));
    EXPECT_FALSE(list.field(QStringLiteral("ClearDate")).isNull());
}

} // namespace

// The in-patient component: one admission as the current record, and the
// request and unit-dose lists whose column positions the main window reads.
#include "SiblingComponentDb.h"

#include "hospital/components/Patient.h"

using hospital::Patient;
using hospital::PatientRow;
using hospital::RequestRow;

namespace {

class PatientTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().station("2F", "2ND FLOOR");
        data().station("3F", "3RD FLOOR");
        data().room("201", "2F", "PRIVATE", 10);
        data().doctor("D01", "REYES", "JOSE");
        data().company("C001", "ACME MANUFACTURING");
        PatientRow juan{"1001", "H0001", "DELA CRUZ", "JUAN", "PEREZ"};
        juan.birthDate = "1970-07-04"; // turns 54 the day after the server date
        juan.roomId = "201";
        juan.stationId = "2F";
        juan.doctorId = "D01";
        juan.accountNum = "C001";
        juan.admDate = "2024-07-01 08:00:00";
        data().patient(juan);
        PatientRow ana{"1002", "H0002", "ABAD", "ANA", ""};
        ana.sex = "F";
        ana.stationId = "3F";
        ana.admDate = "2024-07-02 08:00:00";
        ana.billingDate = "2024-07-02";
        data().patient(ana);
        PatientRow visit{"0001A", "H0003", "CRUZ", "PEDRO", ""};
        visit.outPatient = true;
        visit.stationId = "2F";
        data().patient(visit);
        patient_ = make<Patient>();
    }

    std::unique_ptr<Patient> patient_;
};

TEST_F(PatientTest, LoadInfoFillsTheAdmissionsProperties)
{
    ASSERT_TRUE(patient_->LoadInfo(QStringLiteral(" 1001 ")));
    EXPECT_EQ(patient_->AdmissionNumber(), "1001");
    EXPECT_EQ(patient_->HospitalNumber(), "H0001");
    EXPECT_EQ(patient_->PatientName(), "DELA CRUZ, JUAN PEREZ");
    EXPECT_EQ(patient_->DoctorID(), "D01");
    EXPECT_EQ(patient_->Doctor(), "REYES, JOSE");
    EXPECT_EQ(patient_->StationID(), "2F");
    EXPECT_EQ(patient_->Station(), "2ND FLOOR");
    EXPECT_EQ(patient_->RoomNumber(), "201");
    EXPECT_EQ(patient_->Room(), "PRIVATE");
    EXPECT_EQ(patient_->Company(), "ACME MANUFACTURING");
    EXPECT_EQ(patient_->Age(), "53");
    EXPECT_EQ(patient_->Sex(), "M");
    EXPECT_EQ(patient_->Billed(), "01/01/1900"); // bill still open
    EXPECT_FALSE(patient_->SeniorCitizen());
}

TEST_F(PatientTest, MissingColumnsReadAsEmptyAndABilledDateAsText)
{
    ASSERT_TRUE(patient_->LoadInfo(QStringLiteral("1002")));
    EXPECT_EQ(patient_->DoctorID(), "");
    EXPECT_EQ(patient_->Doctor(), "");
    EXPECT_EQ(patient_->RoomNumber(), "");
    EXPECT_EQ(patient_->Room(), "");
    EXPECT_EQ(patient_->Company(), "");
    EXPECT_EQ(patient_->PatientName(), "ABAD, ANA");
    EXPECT_EQ(patient_->Billed(), "07/02/2024");

    // An admission whose master row and birth date are missing.
    sql("INSERT INTO Patient_Data.tbPatient (IdNum, HospNum, StationID) VALUES ('1003', 'H0404', '2F')");
    ASSERT_TRUE(patient_->LoadInfo(QStringLiteral("1003")));
    EXPECT_EQ(patient_->PatientName(), "");
    EXPECT_EQ(patient_->Age(), "");
    EXPECT_EQ(patient_->Sex(), "");

    sql("UPDATE Patient_Data.tbMaster SET SeniorCitizenID = 'SC-1' WHERE HospNum = 'H0002'");
    ASSERT_TRUE(patient_->LoadInfo(QStringLiteral("1002")));
    EXPECT_TRUE(patient_->SeniorCitizen());
}

TEST_F(PatientTest, AFailedLoadKeepsTheCurrentRecord)
{
    ASSERT_TRUE(patient_->LoadInfo(QStringLiteral("1001")));
    const hospital::PatientInfo captured = patient_->Info();
    for (const char* id : {"9999", "", "   ", "0001A", "1001' Or 'x' = 'x"})
        EXPECT_FALSE(patient_->LoadInfo(QString::fromLatin1(id))) << id;
    EXPECT_EQ(patient_->AdmissionNumber(), "1001");

    // What a form captured at look-up stays when the component moves on.
    ASSERT_TRUE(patient_->LoadInfo(QStringLiteral("1002")));
    EXPECT_EQ(captured.AdmissionNumber, "1001");
    EXPECT_EQ(captured.RoomNumber, "201");
}

TEST_F(PatientTest, LoadCommunicationListsPendingRequestsByPosition)
{
    RequestRow first{"1001", "AMOX500"};
    first.stationId = "2F";
    first.requestDate = "2024-07-03 09:00:00";
    data().request(first);
    data().request(first); // two lines, one row per patient and station
    RequestRow stat{"1002", "PARA500"};
    stat.stationId = "3F";
    stat.stat = true;
    stat.requestDate = "2024-07-03 08:00:00";
    data().request(stat);
    RequestRow posted{"1002", "PARA500"};
    posted.stationId = "2F";
    posted.recordStatus = "P";
    data().request(posted);
    RequestRow otherDepartment{"1001", "XRAY"};
    otherDepartment.revenueId = "XR";
    otherDepartment.stationId = "3F";
    data().request(otherDepartment);
    RequestRow outPatient{"0001A", "PARA500"};
    outPatient.patientType = "O";
    outPatient.stationId = "2F";
    data().request(outPatient);
    sql("INSERT INTO Inventory.tbPharmaRxMark (IdNum, isRx) VALUES ('1001', 1)");

    // Sorted (2): by name; FIFO (1): by first request.
    db::Recordset sorted = patient_->LoadCommunication({}, {}, 2, 2, QStringLiteral("I"));
    ASSERT_EQ(sorted.recordCount(), 2);
    ASSERT_GE(sorted.fieldCount(), 8);
    sorted.moveFirst();
    EXPECT_EQ(sorted.field(1).toString(), "1002");
    EXPECT_EQ(sorted.field(3).toString(), "3RD FLOOR");
    EXPECT_EQ(sorted.field(4).toString(), "3RD FLOOR");
    EXPECT_EQ(sorted.field(5).toString(), "3F");
    EXPECT_EQ(sorted.field(7).toString(), "*");
    sorted.moveNext();
    EXPECT_EQ(sorted.field(0).toString(), "H0001");
    EXPECT_EQ(sorted.field(1).toString(), "1001");
    EXPECT_EQ(sorted.field(2).toString(), "DELA CRUZ, JUAN PEREZ");
    EXPECT_EQ(sorted.field(3).toString(), "(RX) 2ND FLOOR");
    EXPECT_EQ(sorted.field(4).toString(), "2ND FLOOR");
    EXPECT_EQ(sorted.field(5).toString(), "2F");
    EXPECT_EQ(sorted.field(7).toString(), "");

    db::Recordset fifo = patient_->LoadCommunication({}, {}, 2, 1, QStringLiteral("I"));
    ASSERT_EQ(fifo.recordCount(), 2);
    fifo.moveFirst();
    EXPECT_EQ(fifo.field(1).toString(), "1002");

    db::Recordset station = patient_->LoadCommunication(QStringLiteral("2F"), {}, 1, 2, QStringLiteral("I"));
    ASSERT_EQ(station.recordCount(), 1);
    station.moveFirst();
    EXPECT_EQ(station.field(1).toString(), "1001");

    db::Recordset out = patient_->LoadCommunication({}, {}, 2, 2, QStringLiteral("O"));
    ASSERT_EQ(out.recordCount(), 1);
    out.moveFirst();
    EXPECT_EQ(out.field(1).toString(), "0001A");
    EXPECT_EQ(out.field(2).toString(), "CRUZ, PEDRO");

    EXPECT_EQ(patient_->LoadCommunication(QStringLiteral("9F"), {}, 1, 2, QStringLiteral("I")).recordCount(), 0);
}

TEST_F(PatientTest, ListUnitDosePatientsAllOrOneStation)
{
    sql("INSERT INTO Station.tbNurseUnitDose (IdNum, ItemID, Quantity, RecordStatus) VALUES "
        "('1001', 'AMOX500', 1, ''), ('1002', 'PARA500', 1, NULL), ('1002', 'AMOX500', 1, 'R')");
    sql("INSERT INTO Inventory.tbPharmaRxMark (IdNum, isRx) VALUES ('1002', 1)");

    db::Recordset all = patient_->ListUnitDosePatients({}, 1, 2);
    ASSERT_EQ(all.recordCount(), 2);
    all.moveFirst();
    EXPECT_EQ(all.field(1).toString(), "1002");
    EXPECT_EQ(all.field(3).toString(), "(RX) 3RD FLOOR");
    EXPECT_EQ(all.field(4).toString(), "3RD FLOOR");
    all.moveNext();
    EXPECT_EQ(all.field(1).toString(), "1001");

    db::Recordset one = patient_->ListUnitDosePatients(QStringLiteral("2F"), 2, 2);
    ASSERT_EQ(one.recordCount(), 1);
    one.moveFirst();
    EXPECT_EQ(one.field(1).toString(), "1001");

    // A discharged admission no longer gets unit doses.
    sql("UPDATE Patient_Data.tbPatient SET DcrDate = '2024-07-03 07:00:00' WHERE IdNum = '1001'");
    EXPECT_EQ(patient_->ListUnitDosePatients(QStringLiteral("2F"), 2, 2).recordCount(), 0);
}

} // namespace

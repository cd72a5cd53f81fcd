// The out-patient component: a visit found by its number or by the
// patient's hospital number, as the current record.
#include "SiblingComponentDb.h"

#include "hospital/components/OPDPatient.h"

using hospital::OPDPatient;
using hospital::PatientRow;

namespace {

class OPDPatientTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().doctor("D01", "REYES", "JOSE");
        data().company("C001", "ACME MANUFACTURING");
        PatientRow early{"0001A", "H0003", "CRUZ", "PEDRO", "LUNA"};
        early.outPatient = true;
        early.birthDate = "1950-01-15";
        early.doctorId = "D01";
        early.accountNum = "C001";
        early.admDate = "2024-06-01 09:00:00";
        data().patient(early);
        PatientRow later = early;
        later.idNum = "0002B";
        later.doctorId.clear();
        later.accountNum.clear();
        later.admDate = "2024-07-02 09:00:00";
        data().patient(later);
        opd_ = make<OPDPatient>();
    }

    std::unique_ptr<OPDPatient> opd_;
};

TEST_F(OPDPatientTest, SearchByVisitNumber)
{
    ASSERT_TRUE(opd_->search(QStringLiteral(" 0001A")));
    EXPECT_EQ(opd_->OPDNumber(), "0001A");
    EXPECT_EQ(opd_->HospitalNumber(), "H0003");
    EXPECT_EQ(opd_->PatientName(), "CRUZ, PEDRO LUNA");
    EXPECT_EQ(opd_->Sex(), "M");
    EXPECT_EQ(opd_->Age(), "74");
    EXPECT_EQ(opd_->DoctorCode(), "D01");
    EXPECT_EQ(opd_->Doctor(), "REYES, JOSE");
    EXPECT_EQ(opd_->AccountNumber(), "C001");
    EXPECT_EQ(opd_->AccountName(), "ACME MANUFACTURING");
}

TEST_F(OPDPatientTest, AHospitalNumberFindsTheLatestVisit)
{
    ASSERT_TRUE(opd_->search(QStringLiteral("H0003")));
    EXPECT_EQ(opd_->OPDNumber(), "0002B");
    EXPECT_EQ(opd_->DoctorCode(), "");
    EXPECT_EQ(opd_->Doctor(), "");
    EXPECT_EQ(opd_->AccountName(), "");
}

TEST_F(OPDPatientTest, AFailedSearchKeepsTheCurrentVisit)
{
    ASSERT_TRUE(opd_->search(QStringLiteral("0001A")));
    for (const char* id : {"9999Z", "", "H9999", "0001A' --"})
        EXPECT_FALSE(opd_->search(QString::fromLatin1(id))) << id;
    EXPECT_EQ(opd_->OPDNumber(), "0001A");
    EXPECT_EQ(opd_->AccountNumber(), "C001");
}

TEST_F(OPDPatientTest, SeniorStatusComesFromTheVisitsOwnPatient)
{
    ASSERT_TRUE(opd_->search(QStringLiteral("0001A")));
    EXPECT_FALSE(opd_->SeniorCitizen());
    sql("UPDATE Patient_Data.tbMaster SET SeniorCitizenID = 'SC-9' WHERE HospNum = 'H0003'");
    ASSERT_TRUE(opd_->search(QStringLiteral("0001A")));
    EXPECT_TRUE(opd_->SeniorCitizen());
}

} // namespace

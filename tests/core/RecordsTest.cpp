// The master-patient and cash-patient records against the embedded hospital.
#include "core/clsAssessInfo.h"
#include "core/MasterPatientInfo.h"
#include "dialogs/DialogsFixture.h"
#include "hospital/db/HospitalData.h"
#include "platform/vb/AppError.h"

namespace {

// Seeds two patients: one with an apostrophe in the last name and a master account, and one with
// no middle name and no account but with a billing date.
class Records : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        hospital::PatientRow row;
        row.idNum = QStringLiteral("24000101");
        row.hospNum = QStringLiteral("H1001");
        row.lastName = QStringLiteral("O'BRIEN");
        row.firstName = QStringLiteral("JUAN");
        row.middleName = QStringLiteral("SANTOS");
        row.sex = QStringLiteral("M");
        row.birthDate = QStringLiteral("1980-07-04");
        row.accountNum = QStringLiteral("ACME01");
        row.roomId = QStringLiteral("201");
        row.stationId = QStringLiteral("2F");
        hospital_.data().patient(row);

        // The same row object is reused, so the birth date, room and station carry over from the
        // first patient. Only the fields set below differ, and the account is cleared.
        row.idNum = QStringLiteral("24000102");
        row.hospNum = QStringLiteral("H1002");
        row.lastName = QStringLiteral("REYES");
        row.firstName = QStringLiteral("ANA");
        row.middleName = QString();
        row.sex = QStringLiteral("F");
        row.accountNum.clear();
        row.billingDate = QStringLiteral("2024-07-02 12:00:00");
        hospital_.data().patient(row);
    }
};

TEST_F(Records, MasterPatientSearchKeepsThePreviousPatientWhenNothingIsFound)
{
    core::MasterPatientInfo& info = core::gMasterPatientInfo();
    // Every call returns one shared instance, so the state set by one search is what later calls
    // see.
    EXPECT_EQ(&info, &core::gMasterPatientInfo());
    ASSERT_TRUE(info.search(QStringLiteral("H1001")));
    EXPECT_EQ(info.HospitalNumber, QStringLiteral("H1001"));
    EXPECT_TRUE(info.PatientName.contains(QStringLiteral("O'BRIEN")));
    EXPECT_EQ(info.Sex, QStringLiteral("M"));
    // Born 1980-07-04 and dated 2024-07-03, the patient is one day short of turning 44, so the age
    // is 43.
    EXPECT_EQ(info.Age, QStringLiteral("43")); // on the server date 07/03/2024
    EXPECT_EQ(info.MasterAccountCode, QStringLiteral("ACME01"));

    EXPECT_FALSE(info.search(QStringLiteral("H9999")));
    // A number shaped like a quoted condition is matched as a plain value and finds nothing.
    // Neither miss disturbs the fields set by the last successful search.
    EXPECT_FALSE(info.search(QStringLiteral("H1001' or '1'='1")));
    EXPECT_EQ(info.HospitalNumber, QStringLiteral("H1001"));
    EXPECT_EQ(info.MasterAccountCode, QStringLiteral("ACME01"));

    ASSERT_TRUE(info.search(QStringLiteral("H1002")));
    // A found patient with no account overwrites ACME01 with empty text; it does not keep the
    // earlier code.
    EXPECT_EQ(info.MasterAccountCode, QString());
    core::releaseMasterPatientInfo();
}

TEST_F(Records, MasterPatientErrorsNameTheirSource)
{
    // Without the master table the search's query fails. The failure comes back as an AppError
    // that names the method and carries a description.
    hospital_.sql(QStringLiteral("DROP TABLE Patient_Data.tbMaster"));
    try {
        core::gMasterPatientInfo().search(QStringLiteral("H1001"));
        FAIL() << "no error";
    } catch (const vb::AppError& error) {
        EXPECT_EQ(error.source(), QStringLiteral("MasterPatientInfo.Search"));
        EXPECT_FALSE(error.description().isEmpty());
    }
}

TEST_F(Records, IsBilledWhenTheAdmissionHasABillingDate)
{
    core::MasterPatientInfo& info = core::gMasterPatientInfo();
    EXPECT_FALSE(info.isBilled(QStringLiteral("24000101"))); // no billing date
    EXPECT_TRUE(info.isBilled(QStringLiteral("24000102")));
    EXPECT_FALSE(info.isBilled(QStringLiteral("99999999"))); // no row
}

TEST_F(Records, CashPatientLookUpFillsOrKeepsTheFields)
{
    core::clsAssessInfo& info = core::gAssessInfo();
    ASSERT_TRUE(info.PatientInformationFound(3, 2, QStringLiteral("24000102")));
    EXPECT_EQ(info.IDnumber, QStringLiteral("24000102"));
    EXPECT_EQ(info.HospNumber, QStringLiteral("H1002"));
    EXPECT_EQ(info.LastName, QStringLiteral("REYES"));
    EXPECT_EQ(info.FirstName, QStringLiteral("ANA"));
    EXPECT_EQ(info.MiddleName, QString()); // NULL in the master data

    // A miss returns false and leaves every field exactly as the last hit filled it.
    EXPECT_FALSE(info.PatientInformationFound(3, 2, QStringLiteral("00000000")));
    EXPECT_EQ(info.IDnumber, QStringLiteral("24000102"));
    EXPECT_EQ(info.LastName, QStringLiteral("REYES"));
}

TEST_F(Records, PatientListsGiveNothingRatherThanAnEmptyList)
{
    core::clsAssessInfo& info = core::gAssessInfo();
    // A partial last name that contains an apostrophe finds exactly the one patient, whose id is
    // in the first column.
    const auto patients = info.PatientList(3, 1, QStringLiteral("O'BR"));
    ASSERT_TRUE(patients.has_value());
    EXPECT_EQ(patients->recordCount(), 1);
    EXPECT_EQ(patients->rows().first().value(0).toString(), QStringLiteral("24000101"));
    // A search with no match gives no value at all instead of an empty recordset, so callers test
    // has_value.
    EXPECT_FALSE(info.PatientList(3, 1, QStringLiteral("NOBODY")).has_value());

    EXPECT_FALSE(info.PatientListCashReturn(QStringLiteral("CRUZ")).has_value());
    // Adds one cash sale under the name "CRUZ, PEDRO", after which the same search that found
    // nothing now returns that row.
    hospital_.sql(QStringLiteral("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, "
                                 "Amount, ORNumber, TransDate) VALUES ('PH1', 'CRUZ, PEDRO', 'PAR500', 'PH', 2, 7, "
                                 "'OR100', '2024-07-03 09:00:00')"));
    const auto sales = info.PatientListCashReturn(QStringLiteral("CRUZ"));
    ASSERT_TRUE(sales.has_value());
    EXPECT_EQ(sales->recordCount(), 1);
}

TEST_F(Records, GenericNameOfAnItem)
{
    hospital_.data().generic(QStringLiteral("G1"), QStringLiteral("PARACETAMOL"));
    hospital::ItemRow item;
    item.itemId = QStringLiteral("PAR500");
    item.name = QStringLiteral("BIOGESIC 500");
    item.genericId = QStringLiteral("G1");
    hospital_.data().item(item);
    item.itemId = QStringLiteral("GAUZE");
    item.name = QStringLiteral("GAUZE PAD");
    item.genericId.clear();
    hospital_.data().item(item);

    // " par500", with a leading blank and in lower case, is still found under the key PAR500. An
    // item without a generic is present with empty text, and an unknown item is absent.
    const QHash<QString, QString> names =
        core::gAssessInfo().GetGenerics({QStringLiteral(" par500"), QStringLiteral("GAUZE"), QStringLiteral("NONE")});
    EXPECT_EQ(names.value(QStringLiteral("PAR500")), QStringLiteral("PARACETAMOL"));
    EXPECT_TRUE(names.contains(QStringLiteral("GAUZE")));
    EXPECT_EQ(names.value(QStringLiteral("GAUZE")), QString());
    EXPECT_FALSE(names.contains(QStringLiteral("NONE")));
}

} // namespace

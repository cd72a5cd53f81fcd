// The dispenser look-up and its picker: active pharmacy employees only.
#include "SiblingComponentDb.h"

#include "hospital/components/Dispensers.h"

#include <QLineEdit>
#include <QTest>

using hospital::DispenserList;
using hospital::Dispensers;

namespace {

class DispensersTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().user({"PH001", "DELA CRUZ", "MARIA", "SANTOS", "MSD", "Pharmacist", "pharma1"});
        data().user({"PH003", "DIZON", "CARLO", "", "CD", "Pharmacy Aide", "aide1"});
        data().user({"NS001", "GOMEZ", "LISA", "RAMOS", "LRG", "Staff Nurse", "nurse1", "20"});
        data().user({"PH009", "LEFT", "FORMER", "", "FL", "Pharmacist", "gone1"});
        sql("UPDATE password.tbPasswordMaster SET Status = 'I' WHERE EmployeeID = 'PH009'");
    }
};

TEST_F(DispensersTest, SearchFindsActivePharmacyEmployees)
{
    auto dispensers = make<Dispensers>();
    ASSERT_TRUE(dispensers->search(QStringLiteral(" ph001 ")));
    EXPECT_EQ(dispensers->Code(), "PH001");
    EXPECT_EQ(dispensers->DispenserName(), "DELA CRUZ, MARIA SANTOS");

    for (const char* code : {"NS001", "PH009", "", "XX", "PH001' Or '1'='1"})
        EXPECT_FALSE(dispensers->search(QString::fromLatin1(code))) << code;
    EXPECT_EQ(dispensers->Code(), "PH001"); // the last one found stays
}

TEST_F(DispensersTest, PickerSeededWithTheTextReturnsTheChosenCode)
{
    auto list = make<DispenserList>();
    ModalScript pick(QStringLiteral("frmDispenserList"), [](QDialog& d) {
        auto* box = d.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        EXPECT_EQ(box->text(), "D"); // both D... employees of the pharmacy
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(list->ShowList(QStringLiteral(" D ")), "PH003");

    ModalScript cancel(QStringLiteral("frmDispenserList"),
                       [](QDialog& d) { QTest::keyClick(d.findChild<QLineEdit*>(QStringLiteral("txtSearch")), Qt::Key_Escape); });
    EXPECT_EQ(list->ShowList(QStringLiteral("D")), "");
}

} // namespace

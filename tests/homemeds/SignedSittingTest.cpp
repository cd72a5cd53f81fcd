// A take-home order dispensed in two sittings goes under the number kept on
// the patient's take-home rows, so the slip already carries the first
// sitting's line of the item. The supervisor who signs the second save signs
// its own line; the first sitting's line keeps whoever signed it.
#include "TakeHomeFormFixture.h"
#include "homemeds/frmCommEntryPres.h"

#include "core/Components.h"
#include "dialogs/frmDeletePassword.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"

namespace {

class SignedSitting : public TakeHomeFormFixture {
protected:
    void SetUp() override
    {
        TakeHomeFormFixture::SetUp();
    }

    QStringList signers(const char* item) const
    {
        QStringList out;
        const db::Recordset rs = hospital_.sql(
            QStringLiteral("SELECT ifnull(VerifyID, '') FROM Inventory.tbInvStockCard WHERE RefNum = '0007777' AND "
                           "ItemID = ? ORDER BY StockCardID"),
            {QLatin1String(item)});
        for (const auto& row : rs.rows())
            out << row.value(0).toString();
        return out;
    }
};

TEST_F(SignedSitting, TheSupervisorSignsTheLinesOfThisSaveOnly)
{
    using namespace testsupport;
    gIsHasValidation = true;
    hospital_.user(QStringLiteral("PH002"), QStringLiteral("super1"), true);
    // The first sitting: paracetamol issued under the kept number, signed by PH009.
    hospital_.sql("UPDATE Station.tbNurseHomeMeds SET ReferenceNum = '0007777' WHERE IdNum = '24000101'");
    hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, "
                  "UserID, VerifyID, LocationID) VALUES ('H0001001', '24000101', 'PAR500', '2024-07-02 09:00:00', "
                  "'0007777', 4, 14, 'PH001', 'PH009', '20')");

    auto& f = ui::defaultForm<homemeds::frmCommEntryPres>();
    f.isHomeMed = true;
    f.RequestedStationID = QStringLiteral("2F");
    f.PatientID = QStringLiteral("24000101");
    showForInput(f);
    auto signIn = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {
        typeKeys(QStringLiteral("PH002"));
        pressEnter();
        typeKeys(QStringLiteral("super1"));
        pressEnter();
    });
    clickOn(f.cmdSave);
    EXPECT_EQ(signIn.count(), 1);
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();

    EXPECT_EQ(signers("PAR500").join(','), "PH009,PH002");
    EXPECT_EQ(signers("LOS50").join(','), "PH002");
}

} // namespace

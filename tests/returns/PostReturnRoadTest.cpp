// The ward return form driven as a pharmacist drives it: opened as the main
// window opens it, a line clicked, its quantity typed and Enter, Enter through
// to the reason, Print/Save by accelerator or Save by mouse; the stock card
// carries the patient's doctor and room ids.
#include "ReturnsFixture.h"

#include "returns/frmPostReturn.h"

#include "platform/ui/FlexGrid.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

using namespace returns;
using namespace testsupport;

namespace {

class PostReturnRoad : public ReturnsFixture {
protected:
    void announce(const char* idNum, const char* slip, const char* item, int issued, int returned, double amount)
    {
        const QString id = QString::fromLatin1(idNum);
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                                     "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, "
                                     "Remarks, isPosted) VALUES ('WCM-7', ?, '', '2024-07-03 09:00:00', ?, ?, 'PC', ?, "
                                     "?, ?, ?, 'NS001', 'not needed', 0)"),
                      {QString::fromLatin1(item), QStringLiteral("H") + id, id, QString::fromLatin1(slip), issued,
                       returned, amount});
    }
};

TEST_F(PostReturnRoad, AWardReturnFromTheClickedLineToThePostedMemo)
{
    const struct {
        const char* id;
        const char* slip;
        const char* first;   // the first line by description
        const char* second;
        const char* room;    // the stock card's RoomID
        bool print;
    } cases[] = {
        {kAdm, "0000001", "OME20", "PAR500", "201", true},
        {kOpd, "0000003", "AMX500", nullptr, "OP", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        announce(c.id, c.slip, c.first, 4, 2, 28);
        if (c.second)
            announce(c.id, c.slip, c.second, 12, 4, 14);
        const int rows = c.second ? 2 : 1;

        auto& f = ui::defaultForm<frmPostReturn>();
        f.HospNum = QStringLiteral("H") + QString::fromLatin1(c.id);
        f.IDNum = QString::fromLatin1(c.id);
        f.CMSlip = QStringLiteral("WCM-7");
        f.PatientName = QStringLiteral("CRUZ, JUAN");
        showForInput(f);
        ASSERT_EQ(f.lines().size(), size_t(rows));
        EXPECT_EQ(focusedWidget(), f.flexMSEntry.data()) << "the pharmacist starts at the lines";

        // The first line's quantity lowered to 1; Enter through the rest to the reason.
        clickCell(f.flexMSEntry, 1, frmPostReturn::Returned);
        ASSERT_EQ(focusedWidget(), f.txtEntry.data());
        typeKeys(QStringLiteral("1"));
        pressEnter();
        EXPECT_EQ(f.lines()[0].returned, 1);
        if (c.second) {
            ASSERT_EQ(focusedWidget(), f.txtEntry.data()) << "Enter opens the next line";
            pressEnter();
        }
        ASSERT_EQ(focusedWidget(), f.txtRemarks.data()) << "Enter on the last line goes to the reason";
        pressKey(Qt::Key_End, Qt::ControlModifier);
        typeKeys(QStringLiteral(", checked"));

        RecordingPrintSink printer;
        boxes_.answer(vb::vbOK); // "Save Entries?"
        if (c.print)
            pressAccelerator(QLatin1Char('i'));
        else
            clickOn(f.cmdSave);

        EXPECT_FALSE(f.isLoaded());
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum = "
                                           "'WCM-7' AND IdNum = ? AND DoctorID = 'D001' AND RoomID = ? AND "
                                           "Remarks = 'not needed, checked'"),
                            {QString::fromLatin1(c.id), QString::fromLatin1(c.room)}),
                  rows);
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE CreditMemoNum = "
                                           "'WCM-7' AND ItemID = ? AND Quantity = 1"),
                            {QString::fromLatin1(c.first)}),
                  1);
        EXPECT_EQ(printer.jobs.size(), c.print ? 1 : 0);
        if (c.print) {
            EXPECT_TRUE(printer.jobs[0].text().contains("WCM-7"));
        }
        // The memo and the ward's rows it posted go together: the next case
        // posts under the same number.
        hospital_.sql(QStringLiteral("DELETE FROM Inventory.tbInvStockCard WHERE CreditMemoNum IS NOT NULL"));
        hospital_.sql(QStringLiteral("DELETE FROM Inventory.tbPharmaCommunication"));
    }
}

} // namespace

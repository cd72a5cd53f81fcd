// A ward that sends back an item of one charge slip on several memos: the
// demo's 24000101 was issued 12 PAR500 on slip 0000001, and the second floor
// returns 2 of them on WCM-0003 (with an OME20) and 4 on WCM-0001. Each memo
// is posted from the ward return form as the pharmacist posts it (from its
// row of the request tree where the site lists ward returns, else as the
// main window opens it), with Alt+S and OK: each credits its tablets, the
// stock comes back, and the ward's rows stay, marked posted. A memo asking
// more than the slip still holds is refused with what is left, and nothing
// is written.
//
// At TROQ two wards number their memos alike (WCM-0020 of the first and of
// the second patient): whatever one window does to its memo leaves the
// other patient's as it was, a line naming a slip that charged another
// patient stays for the ward, and a return the pharmacist lowered reads on
// its row what was credited.
#include "OtherWorkstation.h"
#include "returns/frmPostReturn.h"
#include "shell/MainWindowFixture.h"

#include "platform/db/Connection.h"

#include <QTemporaryDir>
#include <functional>

namespace {

using namespace testsupport;
using returns::frmPostReturn;

class WardReturnWindow : public MainWindowFixture {
protected:
    // The demo at the site, in a folder a second workstation opens too.
    void open(const QString& site)
    {
        ASSERT_TRUE(folder_.isValid());
        load(site, false, folder_.path());
        showWindowForInput();
        gHostID = QStringLiteral("WS01");
        other_ = db::openConnection(hospital_->connectionString(QStringLiteral("WS02")));
    }

    bool listsWardReturns() const { return gClientName == QLatin1String("TROQ"); }

    // The other workstation's work, on its own session as its pharmacist PH002.
    void atTheOtherWorkstation(const std::function<void()>& work) { meanwhile::atTheOtherWorkstation(other_, work); }

    // The patient's memo in its form, opened as the pharmacist opens it, `act`
    // done in it; closed with Exit when the act left it open.
    void onMemo(const QString& memo, const std::function<void(frmPostReturn&)>& act,
                const QString& patient = QStringLiteral("24000101"))
    {
        auto work = [&](frmPostReturn& f) {
            activate(f.window());
            act(f);
            if (f.isLoaded()) {
                activate(f.window());
                clickOn(f.cmdClose);
            }
        };
        if (!listsWardReturns()) {
            auto& f = ui::defaultForm<frmPostReturn>();
            f.HospNum = QStringLiteral("H0001001");
            f.IDNum = patient;
            f.CMSlip = memo;
            f.PatientName = QStringLiteral("CRUZ, JUAN");
            showForInput(f);
            work(f);
            return;
        }
        click(QStringLiteral("_7.1.1"));
        const int row = listedRow(patient, memo);
        ASSERT_GT(row, 0) << memo.toStdString();
        grid().setRow(row);
        ModalDriver post = ModalDriver::forForm<frmPostReturn>(work);
        doubleClickCell(&grid(), row, 1);
        EXPECT_EQ(post.count(), 1);
    }

    // The row of the patient's memo in the list of ward returns to post.
    int listedRow(const QString& patient, const QString& memo)
    {
        for (int r = 1; r < grid().rows(); ++r)
            if (cell(r, 1).trimmed() == patient && cell(r, 2).trimmed() == memo)
                return r;
        return -1;
    }

    // Alt+S, and OK to "Save Entries?".
    void save(frmPostReturn& f)
    {
        ASSERT_EQ(f.lines().empty(), false);
        boxes.answer(vb::vbOK);
        pressAccelerator(QLatin1Char('s'));
    }

    double onHand(const char* item)
    {
        return scalar(QStringLiteral("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = ? AND LocationID = '20'"),
                      {QLatin1String(item)})
            .toDouble();
    }
    // The memo's credits of the item on the stock card: "quantity/amount".
    QString credited(const char* memo, const char* item, const char* slip = "0000001")
    {
        return scalar(QStringLiteral("SELECT ifnull(group_concat(Quantity || '/' || printf('%.2f', Amount)), '') "
                                     "FROM Inventory.tbInvStockCard WHERE CreditMemoNum = ? AND ItemID = ? AND "
                                     "RefNum = ? AND DocumentKind = 2"),
                      {QLatin1String(memo), QLatin1String(item), QLatin1String(slip)})
            .toString();
    }
    // The ward's rows of the memo: "item:isPosted RecordStatus", by item.
    QString rowsOf(const char* memo)
    {
        return scalar(QStringLiteral("SELECT ifnull(group_concat(r, ','), '') FROM (SELECT ItemID || ':' || "
                                     "ifnull(isPosted, '') || ifnull(RecordStatus, '') r FROM "
                                     "Inventory.tbPharmaCommunication WHERE CreditMemo = ? ORDER BY ItemID)"),
                      {QLatin1String(memo)})
            .toString();
    }
    // Every patient's rows of a memo number, with their figures:
    // "patient item isPosted RecordStatus returned/amount", by patient and item.
    QString everyRowOf(const char* memo)
    {
        return scalar(QStringLiteral("SELECT ifnull(group_concat(r, ','), '') FROM (SELECT IDNum || ' ' || ItemID || "
                                     "' ' || ifnull(isPosted, '') || ifnull(RecordStatus, '') || ' ' || QtyR || '/' "
                                     "|| printf('%.2f', Amount) r FROM Inventory.tbPharmaCommunication WHERE "
                                     "CreditMemo = ? ORDER BY IDNum, ItemID)"),
                      {QLatin1String(memo)})
            .toString();
    }

    QTemporaryDir folder_;
    std::shared_ptr<db::Connection> other_;
};

class WardReturnMemos : public WardReturnWindow, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        WardReturnWindow::SetUp();
        open(QString::fromLatin1(GetParam()));
    }
};

TEST_P(WardReturnMemos, EachMemoOfAnItemFromOneSlipIsCreditedWhileTheSlipHoldsIt)
{
    const double paracetamol = onHand("PAR500");
    const double omeprazole = onHand("OME20");

    onMemo(QStringLiteral("WCM-0003"), [&](frmPostReturn& f) { save(f); });
    EXPECT_EQ(credited("WCM-0003", "PAR500"), "2.0/7.00");
    EXPECT_EQ(credited("WCM-0003", "OME20"), "1.0/14.00");
    EXPECT_EQ(onHand("PAR500"), paracetamol + 2);
    EXPECT_EQ(onHand("OME20"), omeprazole + 1);
    EXPECT_EQ(rowsOf("WCM-0003"), "OME20:1C,PAR500:1C");

    // The second memo of the same tablets: credited, not taken for returned.
    onMemo(QStringLiteral("WCM-0001"), [&](frmPostReturn& f) {
        EXPECT_EQ(f.lines()[0].status(), "");
        save(f);
    });
    EXPECT_EQ(credited("WCM-0001", "PAR500"), "4.0/14.00") << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(onHand("PAR500"), paracetamol + 6);
    EXPECT_EQ(rowsOf("WCM-0001"), "PAR500:1C");

    // A third memo asks for 8 of the 6 left: refused, nothing written, the
    // ward's row kept for the pharmacist to lower or remove.
    sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, "
                       "HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) VALUES "
                       "('WCM-0009', 'PAR500', '', '2024-07-03 12:00:00', 'H0001001', '24000101', 'PC', '0000001', "
                       "12, 8, 28, 'NS001', 'unused', 0)"));
    const int cardLines = scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard")).toInt();
    onMemo(QStringLiteral("WCM-0009"), [&](frmPostReturn& f) {
        boxes.expect(QStringLiteral("Line 1: PAR500 of charge slip 0000001 holds only 6 to return.\nLower the "
                                    "returned quantity to what is left (or Remove Item), then save again."));
        save(f);
        EXPECT_TRUE(f.isLoaded());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard")).toInt(), cardLines);
    EXPECT_EQ(onHand("PAR500"), paracetamol + 6);
    EXPECT_EQ(rowsOf("WCM-0009"), "PAR500:0");
}

INSTANTIATE_TEST_SUITE_P(DefaultSiteAndTroq, WardReturnMemos, ::testing::Values("", "TROQ"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(*info.param ? info.param : "Default");
                         });

class WardMemosAtTroq : public WardReturnWindow {
protected:
    void SetUp() override
    {
        WardReturnWindow::SetUp();
        open(QStringLiteral("TROQ"));
    }
};

// The second patient's WCM-0020 is open at the other workstation when this
// one cancels the first patient's WCM-0020: only the first patient's rows
// go, and the other workstation credits its memo whole.
TEST_F(WardMemosAtTroq, CancelRequestWithdrawsOnlyThePatientsMemoOfItsNumber)
{
    EXPECT_EQ(everyRowOf("WCM-0020"), "24000101 OME20 0 1.0/14.00,24000102 PAR500 0 1.0/3.50");
    returns::WardReturnLines santos;
    atTheOtherWorkstation([&] {
        santos = meanwhile::opensWardReturn(QStringLiteral("H0001002"), QStringLiteral("24000102"),
                                            QStringLiteral("WCM-0020"));
    });
    ASSERT_EQ(santos.size(), 1u);

    onMemo(QStringLiteral("WCM-0020"), [&](frmPostReturn& f) {
        ASSERT_EQ(f.lines().size(), 1u);
        EXPECT_EQ(f.lines()[0].itemId, "OME20");
        boxes.answer(vb::vbOK); // "Cancel whole request?"
        pressAccelerator(QLatin1Char('c'));
        EXPECT_FALSE(f.isLoaded());
    });
    EXPECT_EQ(everyRowOf("WCM-0020"), "24000102 PAR500 0 1.0/3.50");
    EXPECT_EQ(listedRow(QStringLiteral("24000101"), QStringLiteral("WCM-0020")), -1);
    EXPECT_GT(listedRow(QStringLiteral("24000102"), QStringLiteral("WCM-0020")), 0);

    atTheOtherWorkstation([&] {
        meanwhile::postsWardReturn(santos, QStringLiteral("H0001002"), QStringLiteral("24000102"),
                                   QStringLiteral("WCM-0020"));
    });
    EXPECT_EQ(everyRowOf("WCM-0020"), "24000102 PAR500 1C 1.0/3.50");
    EXPECT_EQ(credited("WCM-0020", "PAR500", "0000027"), "1.0/3.50");
}

// WCM-0012 sends back the first patient's amoxicillin and names slip 0000027,
// which charged the second patient, for his paracetamol: the amoxicillin is
// credited, the paracetamol named and left on the ward's request, nothing
// taken for returned. Opened again, the paracetamol alone: Save names it and
// says nothing was saved, asks no "Save Entries?" and the form stays, the
// row kept. Cancel Request, the step the message names for a whole memo,
// then takes it off.
TEST_F(WardMemosAtTroq, ALineNamingAnotherPatientsSlipIsNamedAndStaysForTheWard)
{
    const double paracetamol = onHand("PAR500");
    onMemo(QStringLiteral("WCM-0012"), [&](frmPostReturn& f) {
        ASSERT_EQ(f.lines().size(), 2u);
        const int par = f.lines()[0].itemId == QLatin1String("PAR500") ? 1 : 2;
        EXPECT_EQ(f.flexMSEntry->textMatrix(par, frmPostReturn::Amount), "0.00");
        EXPECT_EQ(f.flexMSEntry->textMatrix(par, frmPostReturn::Status), "");
        boxes.expect(QStringLiteral("These lines cannot be credited: no charge of the item was found for this "
                                    "patient on its charge slip. They stay on the ward's request (Remove Item takes "
                                    "a line off it, Cancel Request the whole memo):\nLine %1: PAR500 of charge slip "
                                    "0000027")
                         .arg(par));
        save(f);
        EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
    });
    EXPECT_EQ(everyRowOf("WCM-0012"), "24000101 AMX500 1C 1.0/12.00,24000101 PAR500 0 1.0/3.50");
    EXPECT_EQ(credited("WCM-0012", "AMX500", "0000018"), "1.0/12.00");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = '0000027' AND "
                                    "DocumentKind = 2"))
                  .toInt(),
              0);
    EXPECT_EQ(onHand("PAR500"), paracetamol);

    onMemo(QStringLiteral("WCM-0012"), [&](frmPostReturn& f) {
        ASSERT_EQ(f.lines().size(), 1u);
        const qsizetype before = boxes.boxes().size();
        pressAccelerator(QLatin1Char('s'));
        EXPECT_EQ(boxes.boxes().size(), before + 1) << boxes.prompts().join('|').toStdString();
        boxes.expect(QStringLiteral("These lines cannot be credited: no charge of the item was found for this "
                                            "patient on its charge slip. They stay on the ward's request (Remove Item "
                                            "takes a line off it, Cancel Request the whole memo):\nLine 1: PAR500 of "
                                            "charge slip 0000027\nNo line is left to credit: nothing was saved."));
        EXPECT_TRUE(f.isLoaded()) << "closed as saved";
        EXPECT_EQ(everyRowOf("WCM-0012"), "24000101 AMX500 1C 1.0/12.00,24000101 PAR500 0 1.0/3.50");
        boxes.answer(vb::vbOK); // "Cancel whole request?"
        pressAccelerator(QLatin1Char('c'));
    });
    EXPECT_EQ(everyRowOf("WCM-0012"), "24000101 AMX500 1C 1.0/12.00");
    EXPECT_EQ(listedRow(QStringLiteral("24000101"), QStringLiteral("WCM-0012")), -1);
}

// The ward asks 3 OME20 of slip 0000001 back on WCM-0011, of the 2 the slip
// still holds; meanwhile the other workstation takes 1 back on a credit memo.
// The save names the one left, the pharmacist lowers the line to it, and the ward's row
// then reads what was credited: 1 for 14.00, as the stock card holds it.
TEST_F(WardMemosAtTroq, AReturnThePharmacistLoweredReadsOnItsRowWhatWasCredited)
{
    sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, "
                       "HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) VALUES "
                       "('WCM-0011', 'OME20', '', '2024-07-03 12:00:00', 'H0001001', '24000101', 'PC', '0000001', "
                       "4, 3, 42, 'NS001', 'discontinued', 0)"));
    onMemo(QStringLiteral("WCM-0011"), [&](frmPostReturn& f) {
        atTheOtherWorkstation([] { meanwhile::takesBack(meanwhile::omeprazoleOfFirstSlip(), QStringLiteral("1")); });
        boxes.expect(QStringLiteral("Line 1: OME20 of charge slip 0000001 holds only 1 to return.\nLower the "
                                    "returned quantity to what is left (or Remove Item), then save again."));
        save(f);
        ASSERT_TRUE(f.isLoaded());
        typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 1, frmPostReturn::Returned, QStringLiteral("1"));
        EXPECT_EQ(f.txtTotal->text(), "14.00");
        activate(f.window());
        save(f);
        EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
    });
    EXPECT_EQ(credited("WCM-0011", "OME20"), "1.0/14.00");
    EXPECT_EQ(everyRowOf("WCM-0011"), "24000101 OME20 1C 1.0/14.00");
}

} // namespace

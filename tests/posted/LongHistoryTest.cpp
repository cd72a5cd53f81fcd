// A patient with years of history: the list reads the lines behind the
// progress window, which shows within a second of the Enter that started the
// look-up, saying how far the reading has come, with Cancel. Esc there, or
// typed into the list meanwhile, stops the reading and the list stays as it
// was, with the patient it showed. Read whole, the totals show thousands
// grouped ("###,###,##0.00"). The work's clock moves a fixed step each time it
// is read: nothing waits on real time.
#include "PostedFixture.h"

#include "posted/frmListPosted.h"
#include "support/SteppingClock.h"
#include "support/WatchedProgress.h"

#include <QKeyEvent>

namespace {

using posted::frmListPosted;

class LongHistory : public PostedFixture {
protected:
    static constexpr int kLines = 3000;

    void SetUp() override
    {
        PostedFixture::SetUp();
        // The admission's losartan issue, again and again: 3,000 lines of
        // 1,379.77 each besides the four it has.
        hospital_.sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, "
            " Amount, UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, SummaryCode, "
            " SourceKind, IssuerID, VerifyID, HostID, UnitPrice, AccountNum) "
            "SELECT s.HospNum, s.IdNum, s.ItemID, s.TransDate, printf('%07d', 10000 + n.i), 10, 0, 1379.77, s.UserID, "
            " s.DosageID, s.DoctorID, s.LocationID, s.TargetLocationID, s.RoomID, s.Shift, s.RevenueID, s.SummaryCode, "
            " s.SourceKind, s.IssuerID, s.VerifyID, s.HostID, 137.977, s.AccountNum "
            "FROM n, Inventory.tbInvStockCard s WHERE s.IdNum = '24000101' AND s.RefNum = '0000903' AND s.ItemID = 'LOS50'"),
            {kLines});
    }

};

TEST_F(LongHistory, TheListShowsItsProgressWithinASecondAndEscStopsItKeepingWhatItShowed)
{
    struct Case {
        const char* what;
        std::function<void(frmListPosted&)> escape;
    };
    const Case cases[] = {
        {"Esc on the progress window", [](frmListPosted&) { testsupport::pressEscape(); }},
        {"Esc typed into the list",
         [](frmListPosted& f) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(f.flexMSHList, &esc);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmListPosted* list = nullptr;
        const testsupport::SteppingClock clock(100);
        testsupport::WatchedProgress progress;
        progress.atShow = [&] { c.escape(*list); };
        auto& f = open<frmListPosted>();
        list = &f;
        testsupport::retype(f.txtFind, QStringLiteral("24000103"));
        testsupport::clickOn(f.cmdFind);
        const QString reyes = f.lblPatInfo[1]->text();
        const int reyesRows = f.flexMSHList->rows();
        ASSERT_GT(reyesRows, 1);
        testsupport::retype(f.txtFind, QStringLiteral("24000101"));
        testsupport::pressEnter();
        EXPECT_TRUE(progress.seen.startsWith(QStringLiteral("Reading the medicines posted to 24000101\n")))
            << progress.seen.toStdString();
        EXPECT_GE(progress.shownAtMs, 500);
        EXPECT_LT(progress.shownAtMs, 1000);
        EXPECT_TRUE(f.isLoaded()) << "the list closed";
        EXPECT_TRUE(f.window()->isVisible());
        EXPECT_EQ(f.lblPatInfo[1]->text(), reyes);
        EXPECT_EQ(f.flexMSHList->rows(), reyesRows);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window stayed";
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
        f.unload();
    }
}

TEST_F(LongHistory, ReadWholeTheListShowsEveryLineAndItsTotalsGrouped)
{
    auto& f = open<frmListPosted>(QStringLiteral("24000101"));
    ASSERT_EQ(f.flexMSHList->rows(), kLines + 7);
    // 3,000 x 1,379.77 besides the 294.00 issued, 14.00 returned, 7.00 adjusted.
    EXPECT_EQ(f.lblTotalPosted->text(), "4,139,604.00");
    EXPECT_EQ(f.lblTotalReturn->text(), "14.00");
    EXPECT_EQ(f.lblAdjusted->text(), "7.00");
    EXPECT_EQ(f.lblTotal->text(), "4,139,583.00");
    EXPECT_EQ(f.lblDiscount->text(), "0.00");
}

} // namespace

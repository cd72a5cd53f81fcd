// The out-patient and cash posted lists: what they do apart from the
// in-patient list.
#include "PostedFixture.h"

#include "posted/frmListPostedCash.h"
#include "posted/frmListPostedOP.h"
#include "platform/report/Document.h"
#include "platform/vb/Money.h"
#include "reports/frmView.h"
#include "support/UserInput.h"

#include <QHash>
#include <QTest>

namespace {

using posted::frmListPostedCash;
using posted::frmListPostedOP;

using OutPatientList = PostedFixture;
using CashList = PostedFixture;

TEST_F(OutPatientList, TheAdjustedAmountComesOffThePostedTotal)
{
    auto& f = open<frmListPostedOP>("1001A");
    EXPECT_EQ(f.window()->windowTitle(), "List of Posted Medicines ( OUT-PATIENT )");
    EXPECT_EQ(f.txtFind->text(), " 1001A");
    EXPECT_EQ(f.lblPatInfo[1]->text(), " REYES, LINDA CASTRO");
    EXPECT_EQ(f.lblPatInfo[4]->text(), " F");
    EXPECT_EQ(f.lblAdjusted, nullptr);
    // Issued 157.50 + 225.00 less adjusted 75.00; returned 52.50.
    EXPECT_EQ(f.lblTotalPosted->text(), "307.50");
    EXPECT_EQ(f.lblTotalReturn->text(), "52.50");
    EXPECT_EQ(f.lblTotal->text(), "255.00");

    testsupport::clickOn(f.chkSenior); // losartan and metformin both take the discount
    EXPECT_EQ(f.lblTotal->text(), "204.00");
    EXPECT_EQ(f.lblDiscount->text(), "51.00");
    EXPECT_EQ(scalar("SELECT PharmaSeniorDiscounted FROM Patient_Data.tbOutPatient WHERE IDNum = '1001A'").toInt(), 1);

    auto viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView& v) {
        EXPECT_TRUE(v.shownDocument()->text().contains("REYES, LINDA CASTRO"));
        EXPECT_TRUE(v.shownDocument()->text().contains("Total Discount: 51.00"));
    });
    testsupport::clickOn(f.cdmPrintPosted);
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(ui::defaultForm<reports::frmView>().WhatReport, 10);
}

// With the senior box ticked the printed list is the list: each line at
// the amount the list shows, the discount the box took off it beside it,
// and the lines add up to the total printed under them.
TEST_F(OutPatientList, ThePrintedListShowsEveryLineAsTheListDoesWithTheSeniorBoxTicked)
{
    auto& f = open<frmListPostedOP>("1001A");
    const QStringList unticked = shownAmounts(f);
    const QStringList ownDiscounts = printedDiscounts(f);
    testsupport::clickOn(f.chkSenior);
    ASSERT_EQ(f.lblDiscount->text(), "51.00");
    expectPaperShowsTheList(f, unticked, ownDiscounts);
}

TEST_F(OutPatientList, AVisitWithoutLinesWhoseFlagIsSetOpensWithTheEmptyList)
{
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET PharmaSeniorDiscounted = 1 WHERE IDNum = '1002A'");
    auto& f = open<frmListPostedOP>();
    // From the menu the senior box is ready and carries the percentage.
    EXPECT_TRUE(f.chkSenior->isEnabled());
    EXPECT_EQ(f.chkSenior->text(), "&Senior Citizen ( 20 %)");
    auto picker = ModalDriver::forName("frmOPDListPicker", [](QDialog&) { testsupport::pressEscape(); });
    testsupport::retype(f.txtFind, "TAN");
    testsupport::clickOn(f.cmdFind);
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(f.txtFind->text(), "");

    testsupport::retype(f.txtFind, "1002A");
    testsupport::clickOn(f.cmdFind);
    EXPECT_TRUE(f.chkSenior->isChecked());
    EXPECT_TRUE(f.fraSC->isVisibleTo(f.window()));
    EXPECT_EQ(f.flexMSHList->rows(), 2);
    EXPECT_EQ(f.flexMSHList->textMatrix(0, 7), "Amount");
    EXPECT_EQ(f.lblTotal->text(), "0.00");
    testsupport::clickOn(f.chkSenior);
    EXPECT_EQ(scalar("SELECT PharmaSeniorDiscounted FROM Patient_Data.tbOutPatient WHERE IDNum = '1002A'").toInt(), 0);
}

TEST_F(OutPatientList, AFailedLookupIsShownAndTheListStaysOpen)
{
    hospital_.sql("ALTER TABLE Inventory.tbInvStockCard RENAME TO tbInvStockCardAway");
    auto& f = open<frmListPostedOP>("1001A");
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_EQ(boxes_.last().buttonSet(), vb::vbOKOnly);
    EXPECT_TRUE(f.isLoaded());
    EXPECT_FALSE(f.patient().has_value());
}

TEST_F(CashList, ListsThePaidPharmacyLinesOfTheInPatientWithTheirDiscount)
{
    // Not listed: another revenue code, an unpaid line, another name.
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, IdNum, "
                  "TransDate, ORNumber) VALUES "
                  "('LB1', 'SANTOS, ANA LOPEZ', 'X', 'LB', 1, 500, '24000102', '2024-07-01 10:00:00', 'OR-1'), "
                  "('PH9', 'SANTOS, ANA LOPEZ', 'PAR500', 'PH', 1, 3.5, '24000102', '2024-07-01 10:00:00', NULL), "
                  "('PH8', 'SANTOS, ANA', 'PAR500', 'PH', 1, 3.5, '24000102', '2024-07-01 10:00:00', 'OR-2')");
    auto& f = open<frmListPostedCash>();
    EXPECT_EQ(f.window()->windowTitle(), "List Posted Cash");
    EXPECT_TRUE(f.optType[1]->isChecked());
    EXPECT_FALSE(f.chkSenior->isVisibleTo(f.window()));
    EXPECT_FALSE(f.cmdDrugProfile->isVisibleTo(f.window()));
    // The admission number is typed as the list opens, as in the in-patient list.
    testsupport::showForInput(f);
    testsupport::typeKeys(QStringLiteral("24000102"));
    testsupport::pressEnter();
    EXPECT_EQ(testsupport::focusedWidget(), f.flexMSHList.data());
    ASSERT_EQ(f.flexMSHList->rows(), 3);
    EXPECT_EQ(f.flexMSHList->textMatrix(1, 1), "PH00000903");
    EXPECT_EQ(f.flexMSHList->textMatrix(2, 12), "*"); // the card discount
    EXPECT_EQ(f.lblTotalPosted->text(), "248.00"); // what was paid, the lines' sum
    EXPECT_EQ(f.lblTotal->text(), "248.00");
    EXPECT_EQ(f.lblDiscount->text(), "13.00");      // taken off the lines, paid by no one
    // The discount column adds up to that total, as it shows.
    double shownDiscounts = 0;
    for (int r = 1; r < f.flexMSHList->rows(); ++r)
        shownDiscounts += f.flexMSHList->textMatrix(r, 8).toDouble();
    EXPECT_DOUBLE_EQ(shownDiscounts, 13.0);
    EXPECT_EQ(f.flexMSHList->textMatrix(2, 8), "13.00");
    EXPECT_EQ(f.lblTotalReturn->text(), "0.00");
    EXPECT_EQ(f.lblAdjusted->text(), "0.00");

    auto viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView& v) {
        EXPECT_TRUE(v.shownDocument()->text().contains("OR-0004611")) << v.shownDocument()->text().toStdString();
    });
    testsupport::clickOn(f.cdmPrintPosted);
    EXPECT_EQ(viewer.count(), 1);
    EXPECT_EQ(ui::defaultForm<reports::frmView>().WhatReport, 94);
    EXPECT_EQ(ui::defaultForm<reports::frmView>().TotalPosted, vb::Money::fromCents(24800));
}

TEST_F(CashList, AnOutPatientsPurchaseReprintsItsAssessmentSlip)
{
    auto& f = open<frmListPostedCash>();
    testsupport::clickOn(f.optType[2]);
    testsupport::retype(f.txtFind, "1001A");
    testsupport::clickOn(f.cmdFind);
    // The purchase under the patient's full name; the one under another name is not hers to list.
    ASSERT_EQ(f.flexMSHList->rows(), 2);
    EXPECT_EQ(f.flexMSHList->textMatrix(1, 1), "PH00000904");
    EXPECT_EQ(f.lblPatInfo[3]->text(), " "); // no station for an out-patient
    testsupport::clickCell(f.flexMSHList, 1, 0);
    testsupport::clickOn(f.cmdPrint);
    ASSERT_EQ(printer_.jobs.size(), 1);
    keepPicture(printer_.jobs[0], "AssessSlip");
    EXPECT_EQ(printer_.jobs[0].name(), "AssessSlip");
    EXPECT_TRUE(printer_.jobs[0].text().contains("REYES, LINDA CASTRO"));
    // Paid: the reprint says so, with its receipt, and asks for nothing.
    EXPECT_TRUE(printer_.jobs[0].text().contains("Total Amount Paid: 60.00")) << printer_.jobs[0].text().toStdString();
    EXPECT_TRUE(printer_.jobs[0].text().contains(
        "Paid, O.R. No. " + scalar("SELECT max(ORNumber) FROM Billing.tbCashAssessment WHERE RefNum = 'PH00000904'")
                                .toString()));
    EXPECT_FALSE(printer_.jobs[0].text().contains("pay at the cashier"));
    EXPECT_EQ(count("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE UserID = 'PH002' AND IdNum = 'CASH' "
                    "AND RefNum = 'PH00000904'"),
              1);
}

// Site OBRIX stores an assessment's line at the price shown times the
// quantity (2.68 x 10 = 26.80) with the discount beside it (5.37): the list
// shows and totals what the customer paid for it, 21.43, and the reprinted
// slip asks for that.
TEST_F(CashList, AtObrixALineStoredBeforeItsDiscountShowsAndReprintsWhatWasPaid)
{
    gClientName = QStringLiteral("OBRIX");
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, UnitPrice, Amount, "
                  "Discount, DiscountName, IdNum, TransDate, ORNumber, userid) VALUES ('PH77', 'REYES, LINDA CASTRO', "
                  "'PAR500', 'PH', 10, 2.68, 26.80, 5.37, 'CF-SENIOR CITIZENS DISCOUNT', '1001A', "
                  "'2024-07-04 10:00:00', 'OR-0004777', 'PH002')");
    auto& f = open<frmListPostedCash>();
    testsupport::clickOn(f.optType[2]);
    testsupport::retype(f.txtFind, "1001A");
    testsupport::clickOn(f.cmdFind);
    ASSERT_EQ(f.flexMSHList->rows(), 3);
    EXPECT_EQ(f.flexMSHList->textMatrix(2, 1), "PH77");
    EXPECT_EQ(f.flexMSHList->textMatrix(2, 7).toDouble(), 21.43);
    EXPECT_EQ(f.lblTotal->text(), "81.43"); // 60.00 and 21.43 paid
    testsupport::clickCell(f.flexMSHList, 2, 0);
    testsupport::clickOn(f.cmdPrint);
    ASSERT_EQ(printer_.jobs.size(), 1);
    EXPECT_TRUE(printer_.jobs[0].text().contains("Total Amount Paid: 21.43")) << printer_.jobs[0].text().toStdString();
}

// Site OBRIX stores a line at its unit price times its quantity with the
// discount beside it: 14 x 3.57 = 49.98 less 9.98, 13 x 2.68 = 34.84 less
// 6.98. The customer paid 40.00 and 27.86; with the out-patient's earlier
// 60.00 the lines add up to 127.86, which "Total Posted:" and "Total:" show
// and the printed list prints under the same three lines. The 16.96
// discounted stands beside them, in no total of what was paid.
TEST_F(CashList, AtObrixTheListAndItsPaperAddUpWhatWasPaid)
{
    gClientName = QStringLiteral("OBRIX");
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, UnitPrice, Amount, "
                  "Discount, DiscountName, IdNum, TransDate, ORNumber, userid) VALUES "
                  "('PH78', 'REYES, LINDA CASTRO', 'PAR500', 'PH', 14, 3.57, 49.98, 9.98, "
                  "'CF-SENIOR CITIZENS DISCOUNT', '1001A', '2024-07-04 10:00:00', 'OR-0004778', 'PH002'), "
                  "('PH78', 'REYES, LINDA CASTRO', 'LOS50', 'PH', 13, 2.68, 34.84, 6.98, "
                  "'CF-SENIOR CITIZENS DISCOUNT', '1001A', '2024-07-04 10:01:00', 'OR-0004778', 'PH002')");
    auto& f = open<frmListPostedCash>();
    testsupport::clickOn(f.optType[2]);
    testsupport::retype(f.txtFind, "1001A");
    testsupport::pressEnter();
    ASSERT_EQ(f.flexMSHList->rows(), 4);
    QList<double> shown;
    for (int r = 1; r < 4; ++r)
        shown << f.flexMSHList->textMatrix(r, 7).toDouble();
    EXPECT_EQ(shown, (QList<double>{60, 40, 27.86}));
    EXPECT_EQ(f.lblTotalPosted->text(), "127.86");
    EXPECT_EQ(f.lblTotal->text(), "127.86");
    EXPECT_EQ(f.lblDiscount->text(), "16.96");

    auto viewer = ModalDriver::forForm<reports::frmView>([](reports::frmView&) { testsupport::pressAccelerator('p'); });
    testsupport::clickOn(f.cdmPrintPosted);
    EXPECT_EQ(viewer.count(), 1);
    ASSERT_EQ(printer_.jobs.size(), 1);
    QStringList printedAmounts;
    vb::Money printedSum;
    QHash<QString, QStringList> totals; // by the words of each total's row
    for (const report::ReportRow& row : printer_.jobs[0].document.rows()) {
        if (row.kind == report::ReportRow::Detail) {
            printedAmounts << row.cells.value(7);
            printedSum += vb::Money::fromDouble(row.values.value(7).toDouble());
        } else if (row.kind == report::ReportRow::Summary) {
            totals.insert(row.cells.value(4), row.cells.mid(7));
        }
    }
    EXPECT_EQ(printedAmounts, (QStringList{"60.00", "40.00", "27.86"}));
    EXPECT_EQ(printedSum.text(2), "127.86");
    EXPECT_EQ(totals.value("Total posted"), QStringList{"127.86"});
    EXPECT_EQ(totals.value("Total"), QStringList{"127.86"});
    EXPECT_EQ(totals.value("Total discount"), (QStringList{"", "16.96"}));
    EXPECT_FALSE(printer_.jobs[0].text().contains("49.98")) << printer_.jobs[0].text().toStdString();
}

TEST_F(CashList, EscapeClosesOnlyFromTheWindowItself)
{
    auto& f = open<frmListPostedCash>();
    f.txtFind->setFocus();
    QTest::keyClick(f.txtFind, Qt::Key_Escape);
    EXPECT_TRUE(f.isLoaded());
    f.window()->setFocus();
    QTest::keyClick(f.window(), Qt::Key_Escape);
    EXPECT_FALSE(f.isLoaded());
}

} // namespace

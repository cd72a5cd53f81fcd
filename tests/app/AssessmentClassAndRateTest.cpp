// The class and rate an assessment stores and prints are those of the figures
// it stores, whichever way it is numbered: at HUXA, whose assessments go on
// pre-printed slips, a class picked after another was applied is shown on
// the lines before anything is stored, as at every other site; at KVT the
// Others option names the discount it gives. Figures worked by hand from the
// demo's prices (100202 8.00, 100201 3.50, LOS50 15.00 with a 10 % mark-up),
// VAT 12 %, the cash discount 5 %.
#include "AssessmentAtSite.h"
#include "NewSlateForms.h"

#include "dialogs/frmDeletePassword.h"

namespace {

using namespace testsupport;
using assessment::frmCashEntry;

class AssessmentClassAndRate : public AssessmentAtSite {};

// The amounts and discounts of the lines and the two totals, as the form shows them.
QStringList figuresShown(frmCashEntry& f, int lines = 2)
{
    QStringList shown;
    for (int r = 1; r <= lines; ++r)
        shown << f.flexMSEntry->textMatrix(r, assessment::column::Amount)
              << f.flexMSEntry->textMatrix(r, assessment::column::DiscountAmount);
    return shown << f.lblTotal->text().trimmed() << f.lblDiscount->text().trimmed();
}

// HUXA, a walk-in's 100202 x 13 (104.00) and 100201 x 7 (24.50), the cash
// class applied at its 5 % (5.20 and 1.225 to 1.23 off: 122.07), then another
// class picked and not applied. Print and Save, each on its pre-printed slip,
// show the picked class on the lines first and store nothing; pressed again,
// they store and print that class over its own figures:
// - the senior's 20 % of the amount without VAT: 104.00 / 1.12 = 92.86, 18.57
//   off, 74.29; 24.50 / 1.12 = 21.875 to 21.88, 4.38 off, 17.50; 91.79;
// - the disabled person's 20 % of the amount: 20.80 and 4.90 off, 102.80.
TEST_F(AssessmentClassAndRate, AtHuxaAClassPickedAndNotAppliedIsShownBeforeItIsStoredAndPrinted)
{
    openSite("HUXA");
    ASSERT_TRUE(gPreNumberAssessment);
    struct Case {
        QChar command;
        const char* picked;
        QStringList shownAfterRefusal;
        double rate;
        QStringList storedFigures; // amount and discount of each line
        const char* slipMarker;    // the senior's mark the slip prints
    };
    const Case cases[] = {
        {u'p', "CF-SENIOR CITIZENS DISCOUNT", {"74.29", "18.57", "17.50", "4.38", "91.79", "22.95"}, 20,
         {"74.29", "18.57", "17.50", "4.38"}, "CF"},
        {u's', "PW-PERSON WITH DISABILITY", {"83.20", "20.80", "19.60", "4.90", "102.80", "25.70"}, 20,
         {"83.20", "20.80", "19.60", "4.90"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picked);
        printer.jobs.clear();
        QString slip;
        QStringList applied, refused;
        int rowsBefore = 0, rowsAfterRefusal = 0;
        inAssessment([&](frmCashEntry& f) {
            slip = f.txtRefNum->text();
            typeLine(f, QStringLiteral("100202"), QStringLiteral("13"));
            typeLine(f, QStringLiteral("100201"), QStringLiteral("7"));
            clickOn(f.chkTypeA);
            pickItem(f.cboClass, QStringLiteral("CZ-CASH DISCOUNT"));
            clickOn(f.cmdApplyA);
            applied = figuresShown(f);
            pickItem(f.cboClass, QString::fromLatin1(c.picked));
            EXPECT_EQ(f.cmbA->currentText(), "20");

            rowsBefore = assessmentRows();
            boxes.expect(notApplied());
            end(f, c.command);
            rowsAfterRefusal = assessmentRows();
            refused = figuresShown(f);
            EXPECT_EQ(f.txtRefNum->text(), slip) << "the slip is still to be used";
            end(f, c.command);
            EXPECT_NE(f.txtRefNum->text(), slip) << "the slip box moved on to the next slip";
        });
        EXPECT_EQ(applied, (QStringList{"98.80", "5.20", "23.27", "1.23", "122.07", "6.43"}));
        EXPECT_EQ(rowsAfterRefusal, rowsBefore) << "nothing stored under a class never applied";
        EXPECT_EQ(refused, c.shownAfterRefusal);

        const db::Recordset rows = rowsOf(slip);
        ASSERT_EQ(rows.recordCount(), 2) << slip.toStdString() << boxes.prompts().join('|').toStdString();
        QStringList stored;
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(rows.value(r, 4).toString(), c.picked);
            EXPECT_EQ(rows.value(r, 5).toDouble(), c.rate);
            for (int col : {3, 8})
                stored << vb::Money::fromDouble(rows.value(r, col).toDouble()).text(2);
        }
        EXPECT_EQ(stored, c.storedFigures);

        if (c.command == u'p') {
            ASSERT_EQ(printer.jobs.size(), 1);
            // The senior's mark beside the number, on the slip's first line.
            EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral("Assessment No.: ") + slip + QStringLiteral(" ")
                                                        + QString::fromLatin1(c.slipMarker) + QStringLiteral(" Page")))
                << printer.jobs[0].text().toStdString();
            const QString text = slipText(printer.jobs[0]);
            EXPECT_TRUE(text.contains(QStringLiteral("Discount: ") + QString::fromLatin1(c.picked))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("91.79"))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("122.07"))) << text.toStdString();
        } else {
            EXPECT_TRUE(printer.jobs.isEmpty());
        }
    }
}

// The Cards option (Others at KVT) with no discount type picked gives the
// cash discount, 5 %. KVT's engine takes it off each line's amount without
// the item's mark-up and adds the VAT on what is left; no type is offered to
// pick there. FES325 x 13: 33.80 without its 62.5 % mark-up is 20.80, 1.04
// off, 32.76 and its VAT 3.93, 36.69; PAR500 x 10: 30.00, 1.50 off, 28.50
// and 3.42, 31.92; CAC500 x 10 at its fixed 4.50, which Others discounts
// too: 45.00 without its 90 % mark-up is 23.68, 1.18 off, 43.82 and 5.26,
// 49.08. WIRM takes it off the amount: PAR500 x 2, 6.00, 0.30 off, 5.70.
// The rows and the slip name the cash discount.
TEST_F(AssessmentClassAndRate, CardsWithNoTypePickedStoreAndPrintTheCashDiscountTheyGive)
{
    struct Case {
        const char* site;
        QStringList lines; // code and quantity
        QStringList shown; // amount and discount of each line, the total and the discount
    };
    const Case cases[] = {
        {"KVT", {"FES325", "13", "PAR500", "10", "CAC500", "10"},
         {"36.69", "1.04", "31.92", "1.50", "49.08", "1.18", "117.69", "3.72"}},
        {"WIRM", {"PAR500", "2"}, {"5.70", "0.30", "5.70", "0.30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.site);
        openSite(c.site);
        printer.jobs.clear();
        const int lines = int(c.lines.size() / 2);
        QString number;
        QStringList shown;
        inAssessment([&](frmCashEntry& f) {
            for (int i = 0; i < lines; ++i)
                typeLine(f, c.lines[2 * i], c.lines[2 * i + 1]);
            clickOn(f.optOthers);
            EXPECT_EQ(f.cboOthers->currentText().trimmed(), "");
            shown = figuresShown(f, lines);
            const ModalDriver signIn = ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword& d) {
                activate(d.window());
                slate::signInAsSupervisor(); // KVT's saves are signed
            }).optional();
            number = end(f, u'p');
        });
        EXPECT_EQ(shown, c.shown);
        const db::Recordset rows = rowsOf(number);
        ASSERT_EQ(rows.recordCount(), lines) << boxes.prompts().join('|').toStdString();
        for (int r = 0; r < lines; ++r) {
            EXPECT_EQ(rows.value(r, 4).toString(), "CZ-CASH DISCOUNT");
            EXPECT_EQ(rows.value(r, 5).toDouble(), 5);
        }
        ASSERT_EQ(printer.jobs.size(), 1);
        const QString slip = slipText(printer.jobs[0]);
        EXPECT_TRUE(slip.contains(QStringLiteral("Discount: CZ-CASH DISCOUNT"))) << slip.toStdString();
        EXPECT_TRUE(slip.contains(c.shown[c.shown.size() - 2])) << slip.toStdString();
        TearDown();
    }
}

// WIRM, its discount cards checked: a walk-in's 100202 x 13 and 100201 x 7
// under Cards with card 1000234501 (type 1, 20 % on 100202). The option gives
// every line the cash discount, 5 % (5.20 and 1.23 off): each row stores that
// rate beside its discount, the card's 20 % only as the card's value.
TEST_F(AssessmentClassAndRate, AtWirmACardsLineStoresTheRateItsDiscountWasWorkedAt)
{
    openSite("WIRM", true);
    QString number;
    inAssessment([&](frmCashEntry& f) {
        typeLine(f, QStringLiteral("100202"), QStringLiteral("13"));
        typeLine(f, QStringLiteral("100201"), QStringLiteral("7"));
        clickOn(f.optOthers); // Cards
        retype(f.txtKemzoCard, QStringLiteral("1000234501"));
        pressEnter();
        number = end(f, u's');
    });
    const db::Recordset rows = sql(QStringLiteral("SELECT ItemID, Discount, Rate, ifnull(CardValue, 0) FROM "
                                                  "Billing.tbCashAssessment WHERE RefNum = ? ORDER BY rowid"),
                                   {number});
    ASSERT_EQ(rows.recordCount(), 2) << boxes.prompts().join('|').toStdString();
    QStringList stored;
    for (int r = 0; r < 2; ++r)
        stored << QStringLiteral("%1 %2 at %3 %, card %4")
                      .arg(rows.value(r, 0).toString(), vb::Money::fromDouble(rows.value(r, 1).toDouble()).text(2))
                      .arg(rows.value(r, 2).toDouble())
                      .arg(rows.value(r, 3).toDouble());
    EXPECT_EQ(stored.join(QStringLiteral("; ")).toStdString(), "100202 5.20 at 5 %, card 20; 100201 1.23 at 5 %, card 0");
}

// OBRIX stores a line before its discount, the discount beside it. Its
// senior's slip (the class CF at 20 % over 100201 x 7 and 100202 x 13) adds up
// on its face all the same: each line prints what it charges, its discount
// beside it, 21.88 less 4.38 is 17.50 and 92.86 less 18.57 is 74.29, and the
// total due is their sum, 91.79.
TEST_F(AssessmentClassAndRate, AtObrixTheSeniorsSlipIsTheSumOfItsPrintedLines)
{
    openSite("OBRIX");
    printer.jobs.clear();
    inAssessment([&](frmCashEntry& f) {
        typeLine(f, QStringLiteral("100201"), QStringLiteral("7"));
        typeLine(f, QStringLiteral("100202"), QStringLiteral("13"));
        clickOn(f.chkTypeA);
        pickItem(f.cboClass, QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"));
        retype(f.cmbA, QStringLiteral("20"));
        clickOn(f.cmdApplyA);
        end(f, u'p');
    });
    ASSERT_EQ(printer.jobs.size(), 1) << boxes.prompts().join('|').toStdString();
    QStringList printed;
    for (const report::ReportRow& row : printer.jobs[0].document.rows())
        if (row.kind == report::ReportRow::Detail)
            printed << row.cells.mid(row.cells.size() - 3).join(u' ').simplified();
    EXPECT_EQ(printed.join(QStringLiteral("; ")).toStdString(), "4.38 17.50; 18.57 74.29");
    EXPECT_TRUE(printer.jobs[0].text().contains(QStringLiteral("Total Amount Due: 91.79")))
        << printer.jobs[0].text().toStdString();
}

} // namespace


// The assessment from the main window at the site whose rule is met, each
// customer's purchase typed with the keys and read back from the cashier's
// rows and from the slip's PDF text: the next customer is priced and recorded
// for what that customer chose, never for the last one's class, box or
// cached price, nor for the site's hidden default; Print asks for the GSIS number as Save does; and a class
// withdrawn while the form is open is not stored.
#include "AssessmentAtSite.h"
#include "OtherWorkstation.h"

#include "platform/db/Connection.h"
#include "platform/vb/UnitPrice.h"

namespace {

using namespace testsupport;
using assessment::frmCashEntry;
namespace column = assessment::column;

class AssessmentNextCustomer : public AssessmentAtSite {};

// The class-and-percent panel: the senior's class chosen for one customer is
// gone when the next one ticks Discount (10 % without a class, as the panel
// offers it), on the screen, in the row and on the slip.
TEST_F(AssessmentNextCustomer, TheNextCustomersDiscountIsNotTheLastCustomersClass)
{
    openSite("");
    QString senior, next;
    QStringList seen;
    inAssessment([&](frmCashEntry& f) {
        typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        clickOn(f.chkTypeA);
        pickItem(f.cboClass, QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"));
        retype(f.cmbA, QStringLiteral("20"));
        clickOn(f.cmdApplyA);
        senior = end(f, u's');

        seen << f.cboClass->currentText() << f.cmbA->currentText() << (f.chkTypeA->isChecked() ? "ticked" : "");
        clickCell(f.flexMSEntry, 1, column::Code);
        typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        clickOn(f.chkTypeA);
        seen << f.cboClass->currentText() << f.cmbA->currentText();
        next = end(f, u'p');
    });
    // The opening's: no class, the first percent; ticked, 10.00 and still no class.
    EXPECT_EQ(seen, (QStringList{"", "5.00", "", "", "10.00"}));

    const db::Recordset first = rowsOf(senior);
    ASSERT_EQ(first.recordCount(), 1);
    EXPECT_EQ(first.value(0, 4).toString(), "CF-SENIOR CITIZENS DISCOUNT");
    const db::Recordset second = rowsOf(next);
    ASSERT_EQ(second.recordCount(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(second.value(0, 4).toString(), "");
    EXPECT_DOUBLE_EQ(second.value(0, 5).toDouble(), 10);
    // Without a class, 10 % of the 30.00 the line comes to, VAT included.
    EXPECT_DOUBLE_EQ(second.value(0, 3).toDouble(), 27);
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = slipText(printer.jobs[0]);
    EXPECT_TRUE(slip.contains(next)) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("27.00"))) << slip.toStdString();
    EXPECT_FALSE(slip.contains(QStringLiteral("SENIOR"), Qt::CaseInsensitive)) << slip.toStdString();
}

// TROQ: the dialysis patient's in-patient price is that patient's; after the
// save the box is clear and the next walk-in pays the out-patient price.
TEST_F(AssessmentNextCustomer, TroqsNextWalkInIsNotADialysisPatient)
{
    openSite("TROQ");
    QString dialysis, walkIn;
    QStringList seen;
    inAssessment([&](frmCashEntry& f) {
        clickOn(f.chkDialysis);
        seen << f.lblCaption->text();
        clickCell(f.flexMSEntry, 1, column::Code);
        typeLine(f, QStringLiteral("100202"), QStringLiteral("1"));
        seen << f.flexMSEntry->textMatrix(1, column::UnitPrice);
        dialysis = end(f, u's');

        seen << f.lblCaption->text() << (f.chkDialysis->isChecked() ? "ticked" : "clear");
        clickCell(f.flexMSEntry, 1, column::Code);
        typeLine(f, QStringLiteral("100202"), QStringLiteral("1"));
        seen << f.flexMSEntry->textMatrix(1, column::UnitPrice);
        walkIn = end(f, u'p');
    });
    EXPECT_EQ(seen, (QStringList{"IN-PATIENT", "9.00", "WALK-IN", "clear", "8.00"}));
    EXPECT_DOUBLE_EQ(rowsOf(dialysis).value(0, 1).toDouble(), 9);
    const db::Recordset next = rowsOf(walkIn);
    ASSERT_EQ(next.recordCount(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(next.value(0, 1).toDouble(), 8);
    EXPECT_DOUBLE_EQ(next.value(0, 3).toDouble(), 8);
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = slipText(printer.jobs[0]);
    EXPECT_TRUE(slip.contains(QStringLiteral("8.00"))) << slip.toStdString();
    EXPECT_FALSE(slip.contains(QStringLiteral("9.00"))) << slip.toStdString();
}

// WIRM (with its discount cards checked): a line typed while the default
// option had the in-patient price box ticked, then sold at the out-patient
// price once Cards cleared the box, is stored against the price it is sold
// at, its card's base price included.
TEST_F(AssessmentNextCustomer, WirmStoresACardLineAgainstThePriceItIsSoldAt)
{
    openSite("WIRM", true);
    QString number;
    QStringList seen;
    inAssessment([&](frmCashEntry& f) {
        seen << (f.chkDialysis->isChecked() ? "ticked" : "clear");
        typeLine(f, QStringLiteral("PAR500"), QStringLiteral("2"));
        seen << f.flexMSEntry->textMatrix(1, column::UnitPrice);
        clickOn(f.optOthers); // Cards
        seen << (f.chkDialysis->isChecked() ? "ticked" : "clear") << f.flexMSEntry->textMatrix(1, column::UnitPrice);
        retype(f.txtKemzoCard, QStringLiteral("2000118802")); // a Suki card: 5 % off PAR500
        pressEnter();
        seen << f.flexMSEntry->textMatrix(1, column::CardDiscountPercent);
        number = end(f, u's');
    });
    EXPECT_EQ(seen, (QStringList{"ticked", "3.50", "clear", "3.00", "5"})) << boxes.prompts().join('|').toStdString();
    const db::Recordset row = rowsOf(number);
    ASSERT_EQ(row.recordCount(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(row.value(0, 1).toDouble(), 3);
    EXPECT_DOUBLE_EQ(row.value(0, 6).toDouble(), 3) << "CardBasePrice";
}

// WIRM: the opening chooses the site's default, Employee (hidden), which
// ticks the in-patient price box. After a Print or a Clear All the next
// walk-in starts on the option the clearing chooses, Cash, which clears the
// box: 100202 x 13 at 8.00 less 5 %, 98.80, never 9.00 less 10 %, 105.30.
TEST_F(AssessmentNextCustomer, WirmsNextWalkInStartsOnCashNotOnTheHiddenDefault)
{
    openSite("WIRM");
    QStringList seen;
    QStringList stored;
    inAssessment([&](frmCashEntry& f) {
        seen << (f.optEmployee->isChecked() ? "Employee" : "not Employee")
             << (f.chkDialysis->isChecked() ? "ticked" : "clear");
        for (const QChar ending : {u'p', u'l'}) {
            typeLine(f, QStringLiteral("100202"), QStringLiteral("13"));
            end(f, ending); // Print, or Clear All
            seen << (f.optCash->isChecked() ? "Cash" : "not Cash") << (f.chkDialysis->isChecked() ? "ticked" : "clear");
            clickCell(f.flexMSEntry, 1, column::Code);
            typeLine(f, QStringLiteral("100202"), QStringLiteral("13"));
            seen << f.flexMSEntry->textMatrix(1, column::Amount);
            stored << end(f, u's');
        }
    });
    EXPECT_EQ(seen.join(u' ').toStdString(), "Employee ticked Cash clear 98.80 Cash clear 98.80")
        << boxes.prompts().join('|').toStdString();
    ASSERT_EQ(stored.size(), 2);
    for (const QString& number : stored) {
        const db::Recordset row = rowsOf(number);
        ASSERT_EQ(row.recordCount(), 1) << number.toStdString();
        EXPECT_DOUBLE_EQ(row.value(0, 1).toDouble(), 8);
        EXPECT_DOUBLE_EQ(row.value(0, 3).toDouble(), 98.8);
        EXPECT_EQ(row.value(0, 4).toString(), "CZ-CASH DISCOUNT");
    }
}

// KRB: a GSIS Dependent's assessment is stored with the member's GSIS
// number whether it is saved or printed.
TEST_F(AssessmentNextCustomer, KrbPrintAsksForTheGsisNumberAsSaveDoes)
{
    openSite("KRB");
    QString number;
    QStringList seen;
    inAssessment([&](frmCashEntry& f) {
        clickOn(f.optManu); // GSIS Dependent
        clickCell(f.flexMSEntry, 1, column::Code);
        typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        const int before = assessmentRows();
        boxes.expect(QStringLiteral("Please Enter Value for GSIS #."));
        const QString refused = end(f, u'p');
        seen << refused << (focusedWidget() == f.txtGSISNumber.data() ? "in the GSIS # box" : "elsewhere");
        EXPECT_EQ(assessmentRows(), before) << "stored without the GSIS number";
        EXPECT_TRUE(printer.jobs.isEmpty());

        typeKeys(QStringLiteral("GS-20240703"));
        number = end(f, u'p');
    });
    EXPECT_EQ(seen, (QStringList{"", "in the GSIS # box"}));
    const db::Recordset row = rowsOf(number);
    ASSERT_EQ(row.recordCount(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(row.value(0, 4).toString(), "GG-GSIS DEPENDENT");
    EXPECT_EQ(row.value(0, 7).toString(), "GS-20240703");
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = slipText(printer.jobs[0]);
    EXPECT_TRUE(slip.contains(number)) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("GSIS Dependent"))) << slip.toStdString();
}

// A class the cashier's office withdraws while the form is open is not
// stored: the save says so and nothing is written; the class leaves the
// list, and the purchase is saved under the class chosen instead.
TEST_F(AssessmentNextCustomer, AClassWithdrawnMeanwhileIsRefusedAndAnotherOneTaken)
{
    openSite("");
    QString number;
    QStringList listed;
    inAssessment([&](frmCashEntry& f) {
        typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        clickOn(f.chkTypeA);
        pickItem(f.cboClass, QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"));
        clickOn(f.cmdApplyA);
        // Elsewhere in the hospital, the class is no longer offered at the cashier.
        sql(QStringLiteral("UPDATE Build_File.tbcorevenuecode SET cashieractive = 'N' WHERE RevenueID = 'CF'"));
        const int before = assessmentRows();
        const QString counter = scalar(QStringLiteral("SELECT assessmentnum FROM Billing.tbAssessmentNum")).toString();
        boxes.expect(QStringLiteral("The discount CF-SENIOR CITIZENS DISCOUNT is no longer offered; nothing was saved. "
                                    "Please choose another Discount Type, then save again."));
        EXPECT_EQ(end(f, u's'), "");
        EXPECT_EQ(assessmentRows(), before);
        EXPECT_EQ(scalar(QStringLiteral("SELECT assessmentnum FROM Billing.tbAssessmentNum")).toString(), counter);
        for (int i = 0; i < f.cboClass->count(); ++i)
            listed << f.cboClass->itemText(i);
        EXPECT_EQ(focusedWidget(), f.cboClass.data());
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, column::Code), "PAR500") << "the purchase stays";

        pickItem(f.cboClass, QStringLiteral("PW-PERSON WITH DISABILITY"));
        clickOn(f.cmdApplyA);
        number = end(f, u's');
    });
    EXPECT_FALSE(listed.contains(QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"))) << listed.join('|').toStdString();
    const db::Recordset row = rowsOf(number);
    ASSERT_EQ(row.recordCount(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(row.value(0, 4).toString(), "PW-PERSON WITH DISABILITY");
}

// The same withdrawal after the class's percent priced the lines: the
// refusal leaves the form as it was before the class was chosen, no class and
// no percent, every line and total priced again from what is left; Save again
// stores the figures the screen shows, and the slip prints them.
TEST_F(AssessmentNextCustomer, AClassWithdrawnMeanwhileLeavesNoDiscountNobodyChose)
{
    QTemporaryDir folder;
    openSite("", false, folder.path());
    const std::shared_ptr<db::Connection> other = db::openConnection(hospital_->connectionString(QStringLiteral("WS02")));
    QString number;
    QStringList applied, refused, screen;
    const auto shown = [](frmCashEntry& f) {
        QStringList figures{f.cboClass->currentText(), f.cmbA->currentText()};
        for (int r = 1; r <= 2; ++r)
            figures << f.flexMSEntry->textMatrix(r, column::Amount);
        return figures << f.lblTotal->text().trimmed();
    };
    inAssessment([&](frmCashEntry& f) {
        typeLine(f, QStringLiteral("100202"), QStringLiteral("13"));
        typeLine(f, QStringLiteral("100201"), QStringLiteral("7"));
        clickOn(f.chkTypeA);
        pickItem(f.cboClass, QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"));
        clickOn(f.cmdApplyA);
        applied = shown(f);
        meanwhile::atTheOtherWorkstation(other, [] { meanwhile::withdrawsDiscountClass(QStringLiteral("CF")); });
        boxes.expect(QStringLiteral("The discount CF-SENIOR CITIZENS DISCOUNT is no longer offered; nothing was saved."));
        EXPECT_EQ(end(f, u's'), "");
        refused = shown(f);
        screen = refused;
        number = end(f, u'p');
    });
    EXPECT_EQ(applied.last(), "91.79");
    // As before the class: none, no percent, the lines at their own price.
    EXPECT_EQ(refused.join('|'), "||104.00|24.50|128.50");
    const db::Recordset rows = rowsOf(number);
    ASSERT_EQ(rows.recordCount(), 2) << boxes.prompts().join('|').toStdString();
    vb::Money stored;
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(rows.value(r, 4).toString(), "") << "a discount name nobody chose";
        EXPECT_EQ(vb::amountText(vb::Money::fromDouble(rows.value(r, 3).toDouble())), screen.value(2 + r));
        stored += vb::Money::fromDouble(rows.value(r, 3).toDouble());
    }
    EXPECT_EQ(vb::amountText(stored), screen.last());
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = slipText(printer.jobs[0]);
    EXPECT_TRUE(slip.contains(screen.last())) << slip.toStdString();
    EXPECT_FALSE(slip.contains(QStringLiteral("102.80"))) << slip.toStdString();
}

} // namespace

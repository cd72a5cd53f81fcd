// The company-medicine form for in-patients driven as a pharmacist drives it:
// the mark-up gate, lines priced at list cost plus the mark-up of the moment,
// and Save and Print posting every line on one slip with its company-medicine
// record, the slip printed once.
#include "company/frmEntryMarkup.h"
#include "dialogs/frmPriceInOut.h"
#include "posting/PostingFixture.h"
#include "support/FormFit.h"
#include "support/OverStockAnswers.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using company::frmEntryMarkup;

namespace {

class CompanyInpatient : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 12.5 WHERE ItemID = '10003'");
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 2 WHERE ItemID = '10001'");
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 50 WHERE ItemID = '10002'");
    }
    void TearDown() override
    {
        boxes_.clear();
        ui::defaultForm<frmEntryMarkup>().discard();
        PostingFixture::TearDown();
    }
    frmEntryMarkup& open(const QString& markUp)
    {
        auto& f = ui::defaultForm<frmEntryMarkup>();
        testsupport::showForInput(f);
        testsupport::retype(f.txtFind, QString::fromLatin1(kAdmission));
        testsupport::pressEnter();
        testsupport::retype(f.txtMarkUp, markUp);
        return f;
    }
};

// The range's word, saying what the box of five characters holds.
constexpr const char* kRange =
    "Please enter a mark-up percentage above -100, up to 500 (3 decimals at most, 5 characters in all).";

TEST_F(CompanyInpatient, NothingIsPickedOrCommittedWithoutAMarkUpThatIsANumber)
{
    auto& f = open(QString());
    ASSERT_TRUE(f.patient().accepted);
    EXPECT_EQ(f.window()->windowTitle(), "COMPANY MEDICINES (DIFFERENT MARKUP)");
    // An empty box, or a figure past what a mark-up takes: the gate says
    // why, and no line changes.
    const struct {
        const char* box;
        const char* refusal;
    } cases[] = {{"", "Please enter the mark-up percentage."},
                 {"600", kRange},
                 {"-100", kRange},
                 {"-", "Please enter a number: digits, with one decimal point at most, and a minus sign before them "
                       "for one below 0."}};
    for (const auto& c : cases) {
        boxes_.clear();
        testsupport::retype(f.txtMarkUp, QString::fromLatin1(c.box));
        commit(f, 1, 1, QStringLiteral("10003"));
        ASSERT_EQ(boxes_.boxes().size(), 1) << c.box;
        EXPECT_EQ(boxes_.last().title, "MARK-UP");
        EXPECT_EQ(boxes_.last().prompt, QString::fromLatin1(c.refusal));
        EXPECT_TRUE(f.BlankRow(1)) << c.box;
    }
    // Keys that make no figure never reach the box: "1e15" is refused at
    // its "e", and no figure but the "1" before it is kept.
    boxes_.clear();
    testsupport::retype(f.txtMarkUp, QString());
    testsupport::typeKeys(QStringLiteral("1e"));
    EXPECT_EQ(f.txtMarkUp->text(), "1");
    boxes_.expectPrompts({"Please enter a number: digits, with one decimal point at most, and a minus sign before "
                          "them for one below 0."});
    EXPECT_EQ(boxes_.last().title, "MARK-UP");
    // A sixth character is refused with the range's word, never cut unsaid.
    boxes_.clear();
    testsupport::retype(f.txtMarkUp, QString());
    testsupport::typeKeys(QStringLiteral("-99.99"));
    EXPECT_EQ(f.txtMarkUp->text(), "-99.9");
    boxes_.expectPrompts({QString::fromLatin1(kRange)});
}

TEST_F(CompanyInpatient, EachLineKeepsTheMarkUpItWasPricedWith)
{
    auto& f = open(QStringLiteral("20"));
    enterLine(f, 1, "10003", "OD", "3");
    EXPECT_EQ(cell(f, 1, 8), "15");
    EXPECT_EQ(cell(f, 1, 9), "15");
    EXPECT_EQ(cell(f, 1, 10), "20");
    EXPECT_EQ(cell(f, 1, 11), "20");
    EXPECT_EQ(cell(f, 1, 13), "12.5");
    EXPECT_EQ(cell(f, 1, 6), "45.00");

    testsupport::retype(f.txtMarkUp, QStringLiteral("10"));
    enterLine(f, 2, "10001", "OD", "4");
    EXPECT_EQ(cell(f, 2, 8), "2.2");
    EXPECT_EQ(cell(f, 2, 10), "10");
    EXPECT_EQ(cell(f, 1, 8), "15");   // placed before: its own price stays
    EXPECT_EQ(cell(f, 1, 10), "20");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

TEST_F(CompanyInpatient, AMarkDownTypedFromTheFirstKeyPricesTheLineBelowItsListCost)
{
    // "-10" typed into the empty box, the sign first; a sign anywhere else
    // is refused at its key.
    gIsHasValidation = true;
    auto& f = open(QString());
    testsupport::clickOn(f.txtMarkUp);
    testsupport::typeKeys(QStringLiteral("-10-"));
    EXPECT_EQ(f.txtMarkUp->text(), "-10");
    boxes_.expectPrompts({"Please enter a number: digits, with one decimal point at most, and a minus sign before "
                          "them for one below 0."});
    boxes_.clear();

    // The line costs 90 % of its list cost, and is saved so.
    enterLine(f, 1, "10003", "OD", "2");
    EXPECT_EQ(cell(f, 1, 8), "11.25");
    EXPECT_EQ(cell(f, 1, 10), "-10");
    EXPECT_EQ(cell(f, 1, 13), "12.5");
    EXPECT_EQ(cell(f, 1, 6), "22.50");
    testsupport::retype(f.txtDocCode, QStringLiteral("D001"));
    testsupport::clickOn(f.cmdSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    const db::Recordset meds =
        hospital_.sql("SELECT UnitPrice, Amount, MarkUp, ListCost FROM Inventory.tbPharmaCompanyMeds");
    ASSERT_EQ(meds.recordCount(), 1);
    const QVector<QVariant> saved = meds.rows().first();
    EXPECT_DOUBLE_EQ(saved[0].toDouble(), 11.25);
    EXPECT_DOUBLE_EQ(saved[1].toDouble(), 22.5);
    EXPECT_DOUBLE_EQ(saved[2].toDouble(), -10);
    EXPECT_DOUBLE_EQ(saved[3].toDouble(), 12.5);
}

TEST_F(CompanyInpatient, AtDalvoThePriceChangeFollowsTheSettingAndNoLineIsColoured)
{
    // The in-patient form's site rule and colours are not this form's: the
    // setting alone opens the price change, whatever the item.
    gClientName = QStringLiteral("DALVO");
    gAllowPriceChange = true;
    gShowColorAntibioticClass = true;
    hospital_.sql("UPDATE Inventory.tbInvMaster SET AntibioticClassID = 1 WHERE ItemID = '10003'");
    auto& f = open(QStringLiteral("20"));
    const int height = f.window()->height();
    enterLine(f, 1, "10003", "OD", "3");
    EXPECT_FALSE(f.line(1).fontColor.has_value());
    EXPECT_EQ(f.window()->height(), height);
    int shown = 0;
    const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([&](dialogs::frmPriceInOut& d) {
        ++shown;
        d.unload();
    });
    testsupport::doubleClickCell(f.flexMSEntry, 1, 6);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(gAllowPriceChange);
}

// A list cost of 2.60 at 12.5 % is priced 2.925 a unit, 8.78 for three: the
// stock card records the price the line was charged at, as the company
// record does, not 8.78 / 3.
TEST_F(CompanyInpatient, TheStockCardRecordsThePriceTheLineWasChargedAt)
{
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 2.6 WHERE ItemID = '10001'");
    gIsHasValidation = true; // no supervisor is asked on this form
    RecordingPrintSink printer;
    auto& f = open(QStringLiteral("12.5"));
    enterLine(f, 1, "10001", "OD", "3");
    testsupport::retype(f.txtDocCode, QStringLiteral("D001"));

    testsupport::clickOn(f.cmdPrintSave);

    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    const db::Recordset card = hospital_.sql(
        "SELECT s.UnitPrice, s.Amount, m.UnitPrice FROM Inventory.tbInvStockCard s JOIN Inventory.tbPharmaCompanyMeds m "
        "ON m.ChargeSlip = s.RefNum AND m.ItemID = s.ItemID WHERE s.IdNum = ?",
        {kAdmission});
    ASSERT_EQ(card.recordCount(), 1);
    EXPECT_DOUBLE_EQ(card.value(0, 0).toDouble(), 2.925);
    EXPECT_DOUBLE_EQ(card.value(0, 1).toDouble(), 8.78);
    EXPECT_DOUBLE_EQ(card.value(0, 2).toDouble(), 2.925);
}

// A price is kept to the four decimals of the money columns it is stored in,
// and the line's amount is that price times the quantity: 2.60 at 33.33 %
// is 3.4666 (not 3.46658), seven of them 24.27; 1.00 at 0.495 % is 1.0050,
// which makes 1.01 for one (1.00495 would make 1.00). The stock card, the
// company record, the slip's print row and the slip itself show the one
// price and amount: 3.4666, not 24.27 / 7 = 3.4671, and 1.005, not 1.01.
TEST_F(CompanyInpatient, ThePriceIsTheFourDecimalFigureEveryRecordAndTheSlipShow)
{
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 2.6 WHERE ItemID = '10003'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 1 WHERE ItemID = '10001'");
    gIsHasValidation = true; // no supervisor is asked on this form
    RecordingPrintSink printer;
    auto& f = open(QStringLiteral("33.33"));
    enterLine(f, 1, "10003", "OD", "7");
    testsupport::retype(f.txtMarkUp, QStringLiteral("0.495"));
    enterLine(f, 2, "10001", "OD", "1");
    testsupport::retype(f.txtDocCode, QStringLiteral("D001"));

    testsupport::clickOn(f.cmdPrintSave);

    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    const db::Recordset lines = hospital_.sql(
        "SELECT s.ItemID, s.UnitPrice, s.Amount, m.UnitPrice, m.Amount, p.UnitPrice, p.Amount "
        "FROM Inventory.tbInvStockCard s JOIN Inventory.tbPharmaCompanyMeds m ON m.ChargeSlip = s.RefNum "
        "AND m.ItemID = s.ItemID JOIN Inventory.tbPharmaChargePrint p ON p.RefNum = s.RefNum AND p.ItemID = s.ItemID "
        "WHERE s.IdNum = ? ORDER BY s.ItemID DESC",
        {kAdmission});
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.rows().at(0), (QVariantList{"10003", 3.4666, 24.27, 3.4666, 24.27, 3.4666, 24.27}));
    EXPECT_EQ(lines.rows().at(1), (QVariantList{"10001", 1.005, 1.01, 1.005, 1.01, 1.005, 1.01}));
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(QStringLiteral(" 7 3.4666 0.00 24.27"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral(" 1 1.005 0.00 1.01"))) << slip.toStdString();
}

TEST_F(CompanyInpatient, PrintPostsEveryLineOnOneSlipWithItsRecordAndPrintsItOnce)
{
    gMaximumReceiptEntry = 2;
    gIsHasValidation = true; // no supervisor is asked on this form
    RecordingPrintSink printer;
    auto& f = open(QStringLiteral("20"));
    enterLine(f, 1, "10003", "OD", "3");
    enterLine(f, 2, "10001", "TID", "9");
    testsupport::retype(f.txtMarkUp, QStringLiteral("25"));
    enterLine(f, 3, "10002", "OD", "2");
    testsupport::retype(f.txtDocCode, QStringLiteral("D001"));

    testsupport::clickOn(f.cmdPrintSave);

    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kAdmission}).toInt(), 3);
    EXPECT_EQ(scalar("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toInt(), 1);
    const db::Recordset meds = hospital_.sql(
        "SELECT m.ItemID, m.UnitPrice, m.Quantity, m.Amount, m.MarkUp, m.ListCost, m.ChargeSlip = s.RefNum, m.IdNum "
        "FROM Inventory.tbPharmaCompanyMeds m JOIN Inventory.tbInvStockCard s ON s.ItemID = m.ItemID "
        "ORDER BY m.CompanyMedsID");
    ASSERT_EQ(meds.recordCount(), 3);
    const QVector<QVariant> first = meds.rows().first();
    EXPECT_EQ(first[0].toString(), "10003");
    EXPECT_DOUBLE_EQ(first[1].toDouble(), 15); // its own price, made with 20 %
    EXPECT_DOUBLE_EQ(first[2].toDouble(), 3);
    EXPECT_DOUBLE_EQ(first[3].toDouble(), 45);
    EXPECT_DOUBLE_EQ(first[4].toDouble(), 25); // the mark-up in the box at the save
    EXPECT_DOUBLE_EQ(first[5].toDouble(), 12.5);
    EXPECT_EQ(first[6].toInt(), 1);
    EXPECT_EQ(first[7].toString(), kAdmission);
    EXPECT_DOUBLE_EQ(meds.rows().last()[4].toDouble(), 25);

    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains("CRUZ, JUAN"));
    // Issued by the pharmacist who posted its lines; the patient as the form
    // shows him: no room, station, age or sex.
    EXPECT_TRUE(slip.contains(QRegularExpression(QStringLiteral("Issued by: PH001 +Encoded by:")))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QRegularExpression(QStringLiteral("Room: +Station: +Age/Sex: *\n")))) << slip.toStdString();
    EXPECT_TRUE(f.blnPrinted);
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_TRUE(f.txtMarkUp->text().isEmpty());

    // The form is cleared, its doctor too, and Print is off. A second Print
    // for the same patient, the doctor typed again, posts and prints nothing more.
    EXPECT_TRUE(f.txtDocCode->text().isEmpty());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    testsupport::retype(f.txtDocCode, QStringLiteral("D001"));
    testsupport::clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(), 3);
    EXPECT_EQ(printer.jobs.size(), 1);
}

} // namespace

namespace {

// The figures a slip charges shown whole: the lines' total at the most a
// mark-up takes, and the most a slip of lines can total, never cut to its
// last digits ("0000002.60").
TEST_F(CompanyInpatient, TheTotalChargesShowTheirWholeFigure)
{
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 9999999 WHERE ItemID IN ('10001', '10002', '10003')");
    auto& f = open(QStringLiteral("500"));
    const ModalDriver large = overQty(true); // each line is a large amount
    enterLine(f, 1, "10001", "OD", "1");
    enterLine(f, 2, "10002", "OD", "1");
    enterLine(f, 3, "10003", "OD", "1");
    EXPECT_EQ(cell(f, 1, 6), "59999994.00");
    EXPECT_EQ(f.lblPatInfo[6]->text().trimmed(), "179999982.00");
    const auto cutTotal = [&] {
        QStringList cut;
        for (const CutText& c : cutTexts(f.window()))
            if (c.control == f.lblPatInfo[6]->objectName())
                cut << c.describe();
        return cut.join(u'|');
    };
    EXPECT_EQ(cutTotal().toStdString(), "");
    // Thirty lines of the most a line takes.
    f.lblPatInfo[6]->setText(QStringLiteral(" 2999999999.70"));
    EXPECT_EQ(cutTotal().toStdString(), "");
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
}

} // namespace

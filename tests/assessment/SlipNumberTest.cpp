// The pre-printed slip number: as typed in the change dialog, and the dialog
// refusing what cannot be used and writing the counter for what can.
#include "CashEntryFixture.h"
#include "support/UserInput.h"

#include "assessment/SlipNumberText.h"
#include "assessment/frmChangeInvoiceNumber.h"

#include <QTest>

using namespace assessment;

TEST(SlipNumberTextTest, TypedNumbersBecomeEightDigitSlips)
{
    struct Case {
        const char* typed;
        std::optional<QString> slip;
    };
    const Case cases[] = {
        {"123", "PH00000123"},
        {" PH45 ", "PH00000045"},
        {"0012", "PH00000012"},
        {"PH123456789", "PH23456789"}, // nine digits keep the last eight
        {"", std::nullopt},
        {"PH", std::nullopt},
        {"12A", std::nullopt},
        {"-5", std::nullopt},
        {"1.5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(slipNumberFromText(QString::fromLatin1(c.typed)), c.slip);
    }
    EXPECT_EQ(slipCounterValue(QStringLiteral("PH00000123")), 123);
}

class ChangeSlipNumberTest : public CashEntryFixture {};

TEST_F(ChangeSlipNumberTest, F1ChangesTheNextSlipAndRefusesAUsedOne)
{
    gPreNumberAssessment = true;
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = 7");
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID) VALUES ('PH00000050', 'PH')");
    frmCashEntry& f = open();
    QStringList opened;
    const ModalDriver dialog = ModalDriver::forForm<frmChangeInvoiceNumber>([&](frmChangeInvoiceNumber& d) {
        opened << d.txtCashNumber->text() << d.txtCashNumber->selectedText();
        d.txtCashNumber->setText(QStringLiteral("50"));
        d.cmdOK->click(); // used: refused, the dialog stays
        d.txtCashNumber->setText(QStringLiteral("12a"));
        d.cmdOK->click(); // not a number
        d.txtCashNumber->setText(QStringLiteral("123"));
        d.cmdOK->click();
    });
    testsupport::activate(f.window());
    testsupport::pressKey(Qt::Key_F1);
    EXPECT_EQ(dialog.count(), 1);
    EXPECT_EQ(opened, (QStringList{"PH00000007", "PH00000007"}));
    boxes_.expectPrompts({"Cash slip number already exists! Please check your series number.",
                          "Cash slip number is not valid. Pls Check!"});
    EXPECT_EQ(f.txtRefNum->text(), "PH00000123");
    EXPECT_EQ(hospital_.scalar("SELECT PreNumberAssessment FROM Billing.tbAssessmentNum").toLongLong(), 123);
}

// With the keys alone: the number typed over the one shown, Enter is OK. A
// number refused keeps the dialog, its text selected for the next.
TEST_F(ChangeSlipNumberTest, TheNumberIsTypedAndTakenWithEnter)
{
    gPreNumberAssessment = true;
    hospital_.sql("UPDATE Billing.tbAssessmentNum SET PreNumberAssessment = 7");
    hospital_.sql("INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID) VALUES ('PH00000050', 'PH')");
    frmCashEntry& f = open();
    QStringList refused;
    const ModalDriver dialog = ModalDriver::forForm<frmChangeInvoiceNumber>([&](frmChangeInvoiceNumber& d) {
        testsupport::typeKeys(QStringLiteral("50"));
        testsupport::pressEnter();
        refused << testsupport::focusedWidget()->objectName() << d.txtCashNumber->selectedText();
        testsupport::typeKeys(QStringLiteral("123"));
        testsupport::pressEnter();
    });
    testsupport::activate(f.window());
    testsupport::pressKey(Qt::Key_F1);
    EXPECT_EQ(dialog.count(), 1);
    boxes_.expectPrompts({"Cash slip number already exists! Please check your series number."});
    EXPECT_EQ(refused, (QStringList{"txtCashNumber", "PH00000050"}));
    EXPECT_EQ(f.txtRefNum->text(), "PH00000123");
    EXPECT_EQ(hospital_.scalar("SELECT PreNumberAssessment FROM Billing.tbAssessmentNum").toLongLong(), 123);
}

// The surcharge forms as the pharmacist drives them: NEW clicked, the price
// typed and Enter, the percent picked with the mouse, ASSESS & PRINT clicked;
// the list opened from the "&Browse" menu, and a REVOKE sending the revoke
// statement with the number bound.
#include "CashEntryFixture.h"

#include "assessment/frmChargeslip.h"
#include "assessment/frmSurcharge.h"
#include "assessment/frmSurchargeList.h"
#include "platform/db/RecordingConnection.h"
#include "platform/vb/TypedFigures.h"
#include "support/NextCode.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>
#include <QMenuBar>

using namespace assessment;
using namespace testsupport;

namespace {

class SurchargeRoad : public CashEntryFixture {
protected:
    void SetUp() override
    {
        CashEntryFixture::SetUp();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        hospital_.sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = 42");
    }
    frmSurcharge& openSurcharge()
    {
        auto& f = ui::defaultForm<frmSurcharge>();
        showForInput(f);
        return f;
    }
    // The slip-number display, closed with its OK button.
    ModalDriver numberShown()
    {
        return ModalDriver::forForm<frmChargeslip>([this](frmChargeslip& d) {
            shown << d.lblChargeslip->text();
            clickOn(d.cmdOK);
        });
    }
    qint64 counter() { return hospital_.scalar("SELECT assessmentnum FROM Billing.tbAssessmentNum").toLongLong(); }
    QStringList shown;
    RecordingPrintSink printer;
};

} // namespace

TEST_F(SurchargeRoad, AssessAndPrintWithKeysAndClicks)
{
    frmSurcharge& f = openSurcharge();
    clickOn(f.cmdNew);
    ASSERT_EQ(focusedWidget(), f.txtAmount.data());
    typeKeys(QStringLiteral("2x50")); // a key that makes no number is refused with a word
    EXPECT_EQ(f.txtAmount->text(), "250");
    boxes_.expect(vb::notAFigureMessage());
    pressEnter();
    EXPECT_EQ(focusedWidget(), f.cbPercent.data());
    pickItem(f.cbPercent, QStringLiteral("10"));
    EXPECT_EQ(f.txtTotalAmount->text(), "25");

    const ModalDriver display = numberShown();
    clickOn(f.cmdSave);
    EXPECT_EQ(shown, QStringList{"SU42"});
    EXPECT_EQ(counter(), 43);
    // One unit at the surcharge for the cashier; the slip shows the items
    // price it was figured on.
    const db::Recordset row = hospital_.sql(
        "SELECT Quantity, UnitPrice, Rate, Amount FROM Billing.tbCashAssessment WHERE RefNum = 'SU42'");
    ASSERT_EQ(row.recordCount(), 1);
    EXPECT_EQ(row.value(0, 0).toDouble(), 1);
    EXPECT_EQ(row.value(0, 1).toDouble(), 25);
    EXPECT_EQ(row.value(0, 2).toDouble(), 10);
    EXPECT_EQ(row.value(0, 3).toDouble(), 25);
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains(QStringLiteral("SU42")));
    EXPECT_TRUE(slip.contains(QStringLiteral("250.00"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("25.00"))) << slip.toStdString();
    EXPECT_FALSE(f.frameSurcharge->isEnabled());
    EXPECT_EQ(f.txtAmount->text(), "");

    // The next surcharge from the keyboard alone: Enter on NEW, then the price.
    EXPECT_EQ(focusedWidget(), f.cmdNew.data());
    pressEnter();
    EXPECT_TRUE(nextCodeArrivesWhole(f.txtAmount, QStringLiteral("120"), KeyedIn::Typed));
    EXPECT_EQ(focusedWidget(), f.cbPercent.data());
}

// A surcharge that is no whole cent is the one figure on the screen, the
// cashier's row and the slip: 5 % of 33.33 is 1.6665.
// The surcharge is shown, stored and printed as one figure, to the four
// decimals it may have, beside the items price as typed: the slip's items
// price times the percent is the surcharge it prints (12.346 at 15 % is
// 1.8519, where 12.35 would make 1.8525).
TEST_F(SurchargeRoad, ASurchargeIsShownStoredAndPrintedAsOneFigure)
{
    gClientName = QStringLiteral("ZEK");
    const struct {
        const char* price;
        const char* percent;
        const char* surcharge;
    } cases[] = {{"33.33", "5", "1.6665"}, {"12.346", "15", "1.8519"}};
    int number = 42;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        shown.clear();
        printer.jobs.clear();
        frmSurcharge& f = openSurcharge();
        clickOn(f.cmdNew);
        typeKeys(QString::fromLatin1(c.price));
        pickItem(f.cbPercent, QString::fromLatin1(c.percent));
        EXPECT_EQ(f.txtTotalAmount->text(), c.surcharge);
        const ModalDriver display = numberShown();
        clickOn(f.cmdSave);
        const QString refNum = QStringLiteral("SU%1").arg(number++);
        ASSERT_EQ(shown, QStringList{refNum});
        EXPECT_EQ(hospital_.sql("SELECT Amount, CardBasePrice FROM Billing.tbCashAssessment WHERE RefNum = ?", {refNum})
                      .rows()
                      .value(0),
                  (QVariantList{QString::fromLatin1(c.surcharge).toDouble(), QString::fromLatin1(c.price).toDouble()}));
        ASSERT_EQ(printer.jobs.size(), 1);
        const QString slip = printer.jobs[0].text();
        EXPECT_TRUE(slip.contains(QStringLiteral("Amount Due: ") + QString::fromLatin1(c.surcharge))) << slip.toStdString();
        QString line;
        for (const QString& l : slip.split(u'\n'))
            if (l.contains(QString::fromLatin1(c.price)))
                line = l.simplified();
        EXPECT_TRUE(line.endsWith(QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(c.price),
                                                                  QString::fromLatin1(c.percent),
                                                                  QString::fromLatin1(c.surcharge))))
            << line.toStdString();
    }
}

// A price past what an items price takes is refused with a message before
// a number is taken; the box keeps it, selected, for correcting.
TEST_F(SurchargeRoad, APriceBeyondTheMoneyColumnsIsRefused)
{
    frmSurcharge& f = openSurcharge();
    clickOn(f.cmdNew);
    typeKeys(QStringLiteral("100000000000000000000"));
    clickOn(f.cmdSave);
    // Its bound is written to the places it takes.
    boxes_.expect("Please enter an amount from 0 to 99,999,999.9999 (4 decimals at most).");
    EXPECT_EQ(counter(), 42);
    EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment WHERE RefNum LIKE 'SU%'").toLongLong(),
              0);
    EXPECT_EQ(focusedWidget(), f.txtAmount.data());
    EXPECT_EQ(f.txtAmount->selectedText(), "100000000000000000000");
    EXPECT_TRUE(printer.jobs.isEmpty());

    // The largest items price an amount takes passes.
    const ModalDriver display = numberShown();
    typeKeys(QStringLiteral("99999999.9999"));
    clickOn(f.cmdSave);
    EXPECT_EQ(shown, QStringList{"SU42"});
}

TEST_F(SurchargeRoad, BrowseIsAMenuAndRevokeSendsItsStatement)
{
    {
        frmSurcharge& f = openSurcharge();
        const ModalDriver display = numberShown();
        clickOn(f.cmdNew);
        typeKeys(QStringLiteral("80"));
        clickOn(f.cmdSave);
    }
    auto recording = std::make_shared<db::RecordingConnection>(sent_.connection());
    core::setSharedConnection(recording);

    frmSurcharge& f = openSurcharge();
    auto* menus = f.window()->findChild<QMenuBar*>();
    ASSERT_NE(menus, nullptr);
    ASSERT_EQ(menus->actions().size(), 1);
    EXPECT_EQ(menus->actions().first()->text(), "&Browse");
    bool allOptions = false;
    QString title;
    const ModalDriver list = ModalDriver::forForm<frmSurchargeList>([&](frmSurchargeList& l) {
        title = l.window()->windowTitle();
        allOptions = l.optSurcharge[1]->isEnabled() && l.optSurcharge[2]->isEnabled();
        ASSERT_EQ(l.fgSurchargeList->textMatrix(1, 2), "SU42");
        clickCell(l.fgSurchargeList, 1, 2);
        recording->clear();
        boxes_.answer(vb::vbOK);
        clickOn(l.cmdRevoke);
        l.hide();
    });
    pressAccelerator('b');
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(title, "Surcharge");
    EXPECT_TRUE(allOptions);
    boxes_.expectPrompts({"Revoke Chargeslip #: SU42", "Surcharge revoked."});
    const auto revoke = std::find_if(recording->recorded().begin(), recording->recorded().end(),
                                     [](const db::RecordedStatement& s) { return s.sql.startsWith("Update"); });
    ASSERT_NE(revoke, recording->recorded().end());
    EXPECT_EQ(revoke->sql, "Update billing..tbcashassessment set recordstatus = 'R' where refnum = ? ");
    EXPECT_EQ(revoke->params, QVariantList{QStringLiteral("SU42")});
    EXPECT_EQ(hospital_.scalar("SELECT RecordStatus FROM Billing.tbCashAssessment WHERE RefNum = 'SU42'").toString(),
              "R");
}

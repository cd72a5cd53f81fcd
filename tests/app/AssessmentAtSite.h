#pragma once
// The assessment form opened from the main window at a demo site, the site's
// settings read as start-up reads them, and driven with keys: lines typed
// into the grid, Save and Print by their accelerators, the cashier's rows
// and the slip's PDF text read back.
#include "assessment/frmCashEntry.h"
#include "assessment/frmChargeslip.h"
#include "core/SiteSettings.h"
#include "platform/report/PdfWriter.h"
#include "shell/MainWindowFixture.h"
#include "support/PdfPlacement.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

class AssessmentAtSite : public MainWindowFixture {
protected:
    // The refusal of a save whose discount was chosen and not applied.
    static QString notApplied() { return QStringLiteral("The discount chosen was not applied to the lines yet"); }

    // The site's settings as start-up reads them from its demo.
    void siteSettings() override
    {
        ASSERT_TRUE(core::LoadHospitalInfo());
        core::LoadDiscountTypes();
        core::LoadHospitalSettings();
        gIsValidateCardNumber = gIsValidateCardNumber || validateCards_;
    }

    // In a folder when one is given, for a second workstation.
    void openSite(const char* site, bool validateCards = false, const QString& folder = {})
    {
        validateCards_ = validateCards;
        load(QString::fromLatin1(site), false, folder);
        showWindowForInput();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    }

    // The site's main window offers the assessment: its toolbar's button,
    // whose key is Ctrl+E (no menu item opens it).
    bool assessmentOffered() const { return window->button(16)->isVisible(); }

    // The assessment opened with Ctrl+E, `act` run in it, then closed.
    void inAssessment(const std::function<void(assessment::frmCashEntry&)>& act)
    {
        using namespace testsupport;
        auto form = ModalDriver::forForm<assessment::frmCashEntry>([&](assessment::frmCashEntry& f) {
            activate(f.window());
            act(f);
            boxes.answerIfAsked(vb::vbYes); // leave what is left unsaved
            activate(f.window());
            pressEscape();
        });
        activate(window.get());
        pressKey(Qt::Key_E, Qt::ControlModifier);
        EXPECT_EQ(form.count(), 1);
    }

    // A line typed where the editor stands: the code and Enter (the drug
    // picker, if it comes, takes the first item), the quantity and Enter.
    static void typeLine(assessment::frmCashEntry& f, const QString& code, const QString& quantity)
    {
        using namespace testsupport;
        {
            const ModalDriver picker =
                ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) { chooseByKeys(QString()); })
                    .optional();
            ASSERT_EQ(focusedWidget(), f.txtEntry.data());
            typeKeys(code);
            pressEnter();
        }
        activate(f.window());
        typeKeys(quantity);
        pressEnter();
        pressEnter(); // on to the next line's code
    }

    // Save (Alt+S) or Print (Alt+P, on every discount panel): the number the
    // display shows, "" when none was.
    QString end(assessment::frmCashEntry& f, QChar accelerator)
    {
        using namespace testsupport;
        QString shown;
        auto display = ModalDriver::forForm<assessment::frmChargeslip>([&](assessment::frmChargeslip& d) {
                           shown = d.lblChargeslip->text().trimmed();
                           clickOn(d.cmdOK);
                       }).optional();
        activate(f.window());
        pressAccelerator(accelerator);
        activate(f.window());
        return shown;
    }

    db::Recordset rowsOf(const QString& number)
    {
        return sql(QStringLiteral("SELECT ItemID, UnitPrice, Quantity, Amount, ifnull(DiscountName, ''), "
                                  "ifnull(Rate, 0), ifnull(CardBasePrice, 0), ifnull(GSISNumber, ''), "
                                  "ifnull(Discount, 0) FROM Billing.tbCashAssessment WHERE RefNum = ? ORDER BY rowid"),
                   {number});
    }
    int assessmentRows() { return scalar(QStringLiteral("SELECT count(*) FROM Billing.tbCashAssessment")).toInt(); }

    // The slip as a reader of its PDF finds it.
    static QString slipText(const PrintedJob& job)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("slip.pdf"));
        EXPECT_TRUE(report::writePdf(job.document, path));
        return testsupport::pdfText(path);
    }

    RecordingPrintSink printer;

private:
    bool validateCards_ = false;
};

// The main window's report menu entries of codes 50 to 95 on the demo
// hospital: each opens its dialog, the dialog requests its code, and the
// viewer shows the report filled.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "reports/ReportDialogs.h"
#include "reports/frmItemSearch.h"
#include "reports/frmView.h"
#include "shell/ReportMenuCommands.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QDir>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ReportMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        core::setSharedConnection(h.shared());
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gLocationID = QStringLiteral("20");
        gECartLocationID = QStringLiteral("117");
        gShowColorAntibioticClass = true;
    }
    void TearDown() override
    {
        ui::resetDefaultForms();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    ScriptedMessageBoxes boxes;
    RecordingPrintSink printer;
};

const QDate kWeekAgo(2024, 6, 26);

// Acts on a dialog as the pharmacist does: the period from a week ago, then
// whatever else the entry needs, then the dialog's request button.
template <class F>
ModalDriver generate(std::function<void(F&)> act)
{
    return ModalDriver::forForm<F>([act](F& f) {
        act(f);
        f.unload();
    });
}

} // namespace

TEST_F(ReportMenus, EachEntryRequestsItsCodeAndTheViewerShowsItFilled)
{
    using namespace reports;
    const struct {
        const char* site;
        const char* menu;
        int code;
        const char* shows;
    } cases[] = {
        {"", "mnuAdmissionListDateRange", 77, "GARCIA, PEDRO"},
        {"", "mnuSeniorCash", 62, "OSCA-11872"},
        {"", "mnuAntibiotic", 63, "Restricted antibiotics"},
        {"KVT", "mnuIncomeTransIn", 54, "GARCIA, PEDRO"},
        {"", "mnuECIR", 80, "Total e-cart income: 243.00"},
        {"", "mnuFastSummary", 83, "Paracetamol"},
        {"ZEK", "mnuNotFastSummary", 89, "SLOW MOVING DRUGS"},
        {"", "mnuFastClassification", 84, "Antibiotics"},
        {"", "mnuExpriringDrugs", 90, "Emergency Cart"},
        {"SIVKA", "mnuConsReport", 91, "Morphine Sulfate"},
        {"TROQ", "mnuListOfCorrectedItems", 95, "charged twice"},
        {"", "mnuPHICList", 58, "PHIC LIST OF AVAILABLE MEDICINES"},
    };
    ModalDriver dateRange = generate<frmReportDateRange>([](frmReportDateRange& f) {
        f.dpStartDate->setValue(kWeekAgo);
        testsupport::clickOn(f.cmdGenerate);
    });
    ModalDriver eCart = generate<frmReportEcart>([](frmReportEcart& f) {
        f.dpStartDate->setValue(kWeekAgo);
        testsupport::clickOn(f.cmdGenerate);
    });
    ModalDriver location = generate<frmLocDateRange>([](frmLocDateRange& f) {
        f.dpStartdate->setValue(kWeekAgo);
        if (f.cbLocation->isEnabled()) f.cbLocation->setEditText(QStringLiteral("20"));
        if (f.chkClassification->isVisible()) {
            testsupport::clickOn(f.chkClassification);
            testsupport::retype(f.cbClassification, QStringLiteral("DD"));
        }
        if (f.ReportType == 90) f.dpEndDate->setValue(QDate(2024, 9, 30));
        testsupport::clickOn(f.control<QPushButton>(QStringLiteral("cmdOK")));
    });
    ModalDriver corrected = generate<frmReportFilter>([](frmReportFilter& f) {
        f.dpStartDate->setValue(kWeekAgo);
        testsupport::clickOn(f.control<QPushButton>(QStringLiteral("cmdOK")));
    });
    QString page;
    int shownCode = 0;
    ModalDriver viewer = ModalDriver::forForm<frmView>([&](frmView& v) {
        shownCode = v.WhatReport;
        page = v.shownDocument() ? v.shownDocument()->text() : QString();
        v.unload();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu);
        gClientName = QString::fromLatin1(c.site);
        shownCode = 0;
        page.clear();
        ASSERT_TRUE(shell::IsReportMenuShown(QString::fromLatin1(c.menu)));
        ASSERT_TRUE(shell::RunReportMenuCommand(QString::fromLatin1(c.menu), nullptr));
        auto& view = ui::defaultForm<frmView>();
        if (view.isVisible()) { // shown beside the main window
            shownCode = view.WhatReport;
            page = view.shownDocument()->text();
            view.unload();
        }
        EXPECT_EQ(shownCode, c.code);
        EXPECT_TRUE(page.contains(QString::fromLatin1(c.shows))) << page.toStdString();
    }
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join(" | ").toStdString();
}

TEST_F(ReportMenus, TheDangerousDrugReportOfADrugFoundByName)
{
    using namespace reports;
    ModalDriver search = ModalDriver::forForm<frmItemSearch>([](frmItemSearch& s) {
        testsupport::clickCell(s.fgItems, 1, 0);
        testsupport::clickOn(s.control<QPushButton>(QStringLiteral("cmdSELECT")));
    });
    ModalDriver dialog = ModalDriver::forForm<frmPDEA>([](frmPDEA& f) {
        testsupport::typeKeys(QStringLiteral("morphine")); // the box has the focus at opening
        testsupport::pressEnter();                          // searches
        f.dtStartDate->setValue(kWeekAgo);
        testsupport::activate(f.window()); // the search closed: the desktop gives the activation back
        testsupport::clickOn(f.control<QPushButton>(QStringLiteral("cmdOK")));
    });
    ASSERT_TRUE(shell::RunReportMenuCommand(QStringLiteral("mnuPDEA"), nullptr));
    auto& view = ui::defaultForm<frmView>();
    ASSERT_TRUE(view.isVisible()); // beside the main window; the dialog closed itself
    EXPECT_FALSE(ui::defaultForm<frmPDEA>().isLoaded());
    EXPECT_EQ(view.window()->windowTitle(), "Dangerous Drug Report");
    const QString page = view.shownDocument()->text();
    EXPECT_TRUE(page.contains("Morphine Sulfate 10 mg/mL ampule  (MOR10)")) << page.toStdString();
    EXPECT_TRUE(page.contains("S2-10021"));
    view.unload();
}

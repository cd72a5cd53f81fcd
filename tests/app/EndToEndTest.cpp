// A ward request travels the whole road: the program starts on the demo
// hospital, the pharmacist logs in and chooses the shift, picks the waiting
// patient on the main window, issues the request with Print/Save, and the
// stock card, the request queue and the printer show the result.
#include "app/ProgramStartup.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "core/Shell.h"
#include "homemeds/frmCommEntryPres.h"
#include "hospital/components/LoginDialog.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Widgets.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "requests/RequestGrid.h"
#include "session/frmShift.h"
#include "shell/frmPharma.h"
#include "support/ModalDriver.h"

#include <functional>
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <optional>

namespace {

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.isValid() && locks_.isValid());
        core::resetGlobals();
        hospital::createDemoDatabase(data_.path(), site_);
        const QString connection = QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS07").arg(data_.path());

        ModalDriver login = ModalDriver::forDialog<hospital::LoginDialog>([](hospital::LoginDialog& dialog) {
            using namespace testsupport;
            activate(&dialog);
            retype(dialog.findChild<QLineEdit*>(QStringLiteral("txtUserID")), QStringLiteral("PH001"));
            retype(dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword")), QStringLiteral("pharma1"));
            clickOn(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")));
        });
        startup_.emplace(locks_.path(), connection);
        ASSERT_TRUE(app::Main(*startup_)) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
        ASSERT_NE(gMainForm, nullptr);
        // The report templates of the source tree stand for the program's folder.
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));

        // The first activation asks for the shift; the pharmacist takes the
        // one the dialog offers for the hour of the server's clock.
        ModalDriver shift = ModalDriver::forForm<session::frmShift>([this](session::frmShift& f) {
            testsupport::activate(f.window());
            QRadioButton* options[] = {f.optFirst, f.optSecond, f.optThird};
            for (int k = 0; k < 3; ++k)
                if (options[k]->isVisible() && options[k]->isEnabled() && options[k]->isChecked())
                    shift_ = QString::number(k + 1);
            ASSERT_FALSE(shift_.isEmpty()) << "the dialog offers no shift";
            testsupport::clickOn(options[shift_.toInt() - 1]);
            testsupport::clickOn(f.cmdOk);
        });
        QCoreApplication::processEvents();
        ASSERT_EQ(shift.count(), 1);
        testsupport::activate(gMainForm);
    }

    void TearDown() override
    {
        delete gMainForm;
        gMainForm = nullptr;
        ui::resetDefaultForms();
        core::releaseComponents();
        gShell.reset();
        core::setSharedConnection(nullptr);
        startup_.reset();
        core::resetGlobals();
    }

    // A click on a tree node, its branch opened first, and on the
    // patient's row of the list that follows; the row's number.
    int pickPatient(const QString& node, const QString& patient)
    {
        QTreeWidgetItem* item = gMainForm->treCategory->node(node);
        EXPECT_NE(item, nullptr);
        if (!item)
            return -1;
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
        gMainForm->treCategory->scrollToItem(item);
        testsupport::clickAt(gMainForm->treCategory->viewport(), gMainForm->treCategory->visualItemRect(item).center());
        const int row = listRow(patient);
        EXPECT_GT(row, 0) << patient.toStdString();
        if (row > 0)
            testsupport::clickCell(gMainForm->flexMSHList, row, 1);
        return row;
    }

    int listRow(const QString& patient) const
    {
        const ui::FlexGrid& grid = *gMainForm->flexMSHList;
        for (int r = 1; r < grid.rows(); ++r)
            if (grid.textMatrix(r, 1).trimmed() == patient)
                return r;
        return -1;
    }

    db::Recordset sql(const QString& text, const QVariantList& params = {})
    {
        return core::SQLConnection().execute(text, params);
    }
    int count(const QString& text, const QVariantList& params) { return sql(text, params).field(0).toInt(); }
    int stockCardLines(const QString& patient)
    {
        return count(QStringLiteral("SELECT count(*) FROM Inventory..tbInvStockCard WHERE IdNum = ?"), {patient});
    }
    // A line the ward sent without a dosage gets one, typed into its cell.
    template <class F>
    static void completeDosages(F& f, const requests::RequestColumns& c)
    {
        for (int r = 1; r < f.flexMSEntry->rows(); ++r) {
            if (f.flexMSEntry->textMatrix(r, c.code).trimmed().isEmpty()
                || !f.flexMSEntry->textMatrix(r, c.dosage).trimmed().isEmpty())
                continue;
            testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), r, c.dosage, QStringLiteral("OD"));
        }
    }
    // The patient's in-patient request opened by Process Pending Requests,
    // its lines' dosages completed, then pressed as `press` does: how many of
    // its lines waited, the stock card's lines before, how often the request
    // showed and for whom.
    struct Issued {
        int waiting = 0;
        int before = 0;
        int shown = 0;
        QString shownFor;
    };
    Issued issueInPatientRequest(const QString& patient, const std::function<void(requests::frmCommEntry&)>& press)
    {
        Issued issued{pending(patient), stockCardLines(patient)};
        pickPatient(QStringLiteral("_1.1"), patient);
        ModalDriver entry = ModalDriver::forForm<requests::frmCommEntry>([&](requests::frmCommEntry& f) {
            issued.shownFor = f.PatientID;
            testsupport::activate(f.window());
            completeDosages(f, requests::kInpatientColumns);
            press(f);
        });
        testsupport::clickMenuCommand(gMainForm->action(QStringLiteral("mnuPending")));
        issued.shown = entry.count();
        return issued;
    }
    int pending(const QString& patient)
    {
        return count(QStringLiteral("SELECT count(*) FROM Station..tbNurseCommunicationFile WHERE IDNum = ? "
                                    "AND isnull(RecordStatus, '') IN ('', ' ')"),
                     {patient});
    }

    QString site_; // the demo's site code ("" for the demo's own)
    QString shift_; // the shift the pharmacist took at the first activation
    QTemporaryDir data_;
    QTemporaryDir locks_;
    std::optional<app::ProgramStartup> startup_;
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_{UnexpectedModals::FailEach};
};

TEST_F(EndToEnd, AnInPatientRequestIsIssuedFromTheMainWindow)
{
    const QString patient = QStringLiteral("24000101");
    RecordingPrintSink printer;
    const Issued issued = issueInPatientRequest(
        patient, [](requests::frmCommEntry& f) { testsupport::clickOn(f.cmdPrintSave); });
    const int waiting = issued.waiting;
    const int before = issued.before;
    ASSERT_GT(waiting, 0);
    ASSERT_EQ(issued.shown, 1);
    EXPECT_EQ(issued.shownFor, patient);
    EXPECT_TRUE(unexpected_.windows.isEmpty()) << unexpected_.windows.join('|').toStdString();
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    // Every waiting line is on the stock card, on one slip, under the
    // pharmacist and the shift chosen at the first activation.
    ASSERT_EQ(stockCardLines(patient), before + waiting);
    const db::Recordset lines = sql(QStringLiteral("SELECT RefNum, UserID, Shift FROM Inventory..tbInvStockCard "
                                                   "WHERE IdNum = ? ORDER BY StockCardID DESC"),
                                    {patient});
    const QString slip = lines.field(QStringLiteral("RefNum")).toString().trimmed();
    EXPECT_EQ(lines.field(QStringLiteral("UserID")).toString(), "PH001");
    EXPECT_EQ(lines.field(QStringLiteral("Shift")).toString(), shift_);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory..tbInvStockCard WHERE IdNum = ? AND RefNum = ?"),
                    {patient, slip}),
              waiting); // one slip
    // The request left the queue, and the window's list was reloaded without it.
    EXPECT_EQ(pending(patient), 0);
    EXPECT_EQ(listRow(patient), -1);
    ASSERT_FALSE(printer.jobs.isEmpty());
    EXPECT_TRUE(printer.jobs[0].text().contains(slip)) << qPrintable(printer.jobs[0].text());
}

// Print/Save pressed twice by an impatient hand, the second press 80 ms
// after the first: the request posts once and its form closes; the second
// press was meant for the form, and the main window's list below never takes
// it (as a double-click it would open the next patient's request).
class PrintSaveTwiceFast : public EndToEnd {
protected:
    void pressTwiceFast(const std::function<void(requests::frmCommEntry&)>& press)
    {
        const QString patient = QStringLiteral("24000101");
        RecordingPrintSink printer;
        const Issued issued = issueInPatientRequest(patient, press);
        ASSERT_GT(issued.waiting, 0);
        EXPECT_EQ(issued.shown, 1) << "a request opened by the second press";
        EXPECT_TRUE(unexpected_.windows.isEmpty()) << unexpected_.windows.join('|').toStdString();
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
        EXPECT_EQ(stockCardLines(patient), issued.before + issued.waiting);
        EXPECT_EQ(printer.jobs.size(), 1);
    }
};

TEST_F(PrintSaveTwiceFast, ClickedPostsOnceAndOpensNothingBelow)
{
    pressTwiceFast([](requests::frmCommEntry& f) { testsupport::clickTwiceFast(f.cmdPrintSave); });
}

// Enter on the focused Print/Save: the second Enter would open the row the
// main window's list stands on.
TEST_F(PrintSaveTwiceFast, ByEnterPostsOnceAndOpensNothingBelow)
{
    pressTwiceFast([](requests::frmCommEntry& f) {
        f.cmdPrintSave->setFocus();
        testsupport::pressTwiceFast(Qt::Key_Return);
    });
}

TEST_F(EndToEnd, AnOutPatientRequestIsIssuedFromTheMainWindow)
{
    const QString patient = QStringLiteral("1001A");
    const int waiting = pending(patient);
    ASSERT_GT(waiting, 0);
    const int before = stockCardLines(patient);
    const int row = pickPatient(QStringLiteral("_2.1"), patient);

    RecordingPrintSink printer;
    QString shownFor;
    ModalDriver entry = ModalDriver::forForm<requests::frmCommEntryOP>([&](requests::frmCommEntryOP& f) {
        shownFor = f.PatientID;
        testsupport::activate(f.window());
        completeDosages(f, requests::kOutpatientColumns);
        testsupport::clickOn(f.cmdPrintSave);
    });
    // A double click on the row opens the request as well.
    testsupport::doubleClickCell(gMainForm->flexMSHList, row, 1);

    ASSERT_EQ(entry.count(), 1);
    EXPECT_EQ(shownFor, patient);
    EXPECT_TRUE(unexpected_.windows.isEmpty()) << unexpected_.windows.join('|').toStdString();
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    ASSERT_EQ(stockCardLines(patient), before + waiting);
    const db::Recordset lines = sql(QStringLiteral("SELECT RefNum, PatientType, Shift FROM Inventory..tbInvStockCard "
                                                   "WHERE IdNum = ? ORDER BY StockCardID DESC"),
                                    {patient});
    EXPECT_EQ(lines.field(QStringLiteral("PatientType")).toString(), "O");
    EXPECT_EQ(lines.field(QStringLiteral("Shift")).toString(), shift_);
    const QString slip = lines.field(QStringLiteral("RefNum")).toString().trimmed();
    EXPECT_EQ(pending(patient), 0);
    EXPECT_EQ(listRow(patient), -1);
    ASSERT_FALSE(printer.jobs.isEmpty());
    const QString printed = printer.jobs[0].text();
    EXPECT_TRUE(printed.contains("OUT-PATIENT PHARMACY CHARGE SLIP")) << qPrintable(printed);
    EXPECT_TRUE(printed.contains(slip)) << qPrintable(printed);
}

// The take-home lists are a site's own.
class EndToEndAtZQ : public EndToEnd {
protected:
    EndToEndAtZQ() { site_ = QStringLiteral("ZQ"); }
};

TEST_F(EndToEndAtZQ, ATakeHomeRequestIsIssuedFromTheMainWindow)
{
    const QString patient = QStringLiteral("24000101");
    const auto waitingTakeHome = [&] {
        return count(QStringLiteral("SELECT count(*) FROM Station..tbNurseHomeMeds WHERE IdNum = ? AND isHomeMed = 1 "
                                    "AND isnull(RecordStatus, '') IN ('', ' ')"),
                     {patient});
    };
    // The demo's refill of the losartan the patient also takes home.
    const auto waitingRefills = [&] {
        return count(QStringLiteral("SELECT count(*) FROM Station..tbNurseHomeMeds WHERE IdNum = ? AND isHomeMed = 0 "
                                    "AND ItemID = 'LOS50' AND isnull(RecordStatus, '') = '' AND ReferenceNum IS NULL"),
                     {patient});
    };
    const int waiting = waitingTakeHome();
    ASSERT_GT(waiting, 0);
    ASSERT_EQ(waitingRefills(), 1);
    const int wardWaiting = pending(patient);
    const int before = stockCardLines(patient);
    const int row = pickPatient(QStringLiteral("_5.1.1"), patient);

    RecordingPrintSink printer;
    ModalDriver entry = ModalDriver::forForm<homemeds::frmCommEntryPres>([&](homemeds::frmCommEntryPres& f) {
        testsupport::activate(f.window());
        testsupport::clickOn(f.cmdPrintPrescription);
        testsupport::clickOn(f.cmdPinrtPresSave);
    });
    testsupport::doubleClickCell(gMainForm->flexMSHList, row, 1);

    ASSERT_EQ(entry.count(), 1);
    EXPECT_TRUE(unexpected_.windows.isEmpty()) << unexpected_.windows.join('|').toStdString();
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
    ASSERT_EQ(stockCardLines(patient), before + waiting);
    const QString slip = sql(QStringLiteral("SELECT RefNum FROM Inventory..tbInvStockCard WHERE IdNum = ? "
                                            "ORDER BY StockCardID DESC"),
                             {patient})
                             .field(0)
                             .toString()
                             .trimmed();
    // The take-home requests are dispensed on that slip; the ward's own
    // requests still wait.
    EXPECT_EQ(waitingTakeHome(), 0);
    EXPECT_EQ(waitingRefills(), 1); // left as it was
    EXPECT_EQ(listRow(patient), -1); // the main window reloaded its list
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Station..tbNurseHomeMeds WHERE IdNum = ? AND ReferenceNum = ? "
                                   "AND RecordStatus = 'P'"),
                    {patient, slip}),
              waiting);
    EXPECT_EQ(pending(patient), wardWaiting);
    // The prescriptions printed before the save, the charge slip, and the
    // prescriptions again after it.
    ASSERT_EQ(printer.jobs.size(), 2 * waiting + 1);
    EXPECT_TRUE(printer.jobs[waiting].text().contains(slip)) << qPrintable(printer.jobs[waiting].text());
    EXPECT_TRUE(printer.jobs.last().text().contains(QStringLiteral("Paracetamol")));
}

} // namespace

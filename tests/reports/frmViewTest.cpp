// The report viewer's steps for a code: the catalogue row's template and
// values, the database its tables use, the export offer, and the window's
// commands.
#include "ReportsFixture.h"
#include "platform/ui/LongWork.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"
#include "support/WorkbookReader.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <optional>

namespace {

// Adds nothing of its own: the tests use ReportsFixture's hospital_, boxes_, printer, request()
// and Shown.
class ReportViewer : public ReportsFixture {};

// The user's documents folder, as the desktop names it in the user's
// folder list, for as long as it lives.
class DocumentsFolder {
public:
    // Writes a user-dirs.dirs file under XDG_CONFIG_HOME whose XDG_DOCUMENTS_DIR line names the
    // path, so the desktop's documents folder becomes that path. The path need not exist, which
    // the export tests rely on. mkpath makes the config folder first, and Truncate drops any
    // entries left in an earlier file.
    explicit DocumentsFolder(const QString& path)
    {
        const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
        QDir().mkpath(config);
        file_.setFileName(QDir(config).filePath(QStringLiteral("user-dirs.dirs")));
        EXPECT_TRUE(file_.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file_.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(path) + "\"\n");
        file_.close();
    }
    // Removing the file ends the redirection when the object goes out of scope, so each test or
    // loop pass sees only its own documents folder.
    ~DocumentsFolder() { file_.remove(); }

private:
    QFile file_;
};

} // namespace

// The station census (code 32) for 2F as of the day the patient 24000101 was admitted, formatted
// MM/dd/yyyy. The page's "as of" line is compared with that same string.
TEST_F(ReportViewer, CensusByStationShowsTheStationsPatientsOnTheDayAndEnterCloses)
{
    auto& view = ui::defaultForm<reports::frmView>();
    const QDateTime admitted = hospital_.scalar(QStringLiteral("SELECT AdmDate FROM Patient_Data.tbPatient WHERE IdNum = '24000101'")).toDateTime();
    view.StartDate = admitted.date().toString(QStringLiteral("MM/dd/yyyy"));
    view.Station = QStringLiteral("2F");
    view.WhatReport = 32;
    QString caption, page;
    bool groupTree = false;
    // The body runs while Request() holds the window modal. What it sees is copied into locals
    // because Enter closes the window before Request() returns.
    ModalDriver driver = ModalDriver::forForm<reports::frmView>([&](reports::frmView& f) {
        caption = f.window()->windowTitle();
        page = f.shownDocument()->text();
        groupTree = f.viewer()->isGroupTreeVisible();
        QTest::keyClick(f.window(), Qt::Key_Return);
        EXPECT_FALSE(f.isLoaded()); // Enter closed it
    });
    ASSERT_TRUE(view.Request());
    EXPECT_EQ(driver.count(), 1);
    EXPECT_EQ(caption, "Census By Station");
    EXPECT_FALSE(groupTree); // a census without groups shows no group pane
    EXPECT_TRUE(page.contains("Demo General Hospital")) << page.toStdString();
    EXPECT_TRUE(page.contains("(2F) as of " + view.StartDate));
    EXPECT_TRUE(page.contains("CRUZ, JUAN"));
    EXPECT_EQ(view.Station, "2F"); // properties keep their values
    EXPECT_TRUE(boxes_.boxes().isEmpty()); // no export offer outside ZQ
}

// Each code goes through the fixture's request(code, false), and its caption, a piece of its page
// text and whether the group pane shows are checked. Then the catalogue rows are checked directly:
// code 18 names the Billing database, and code 32 carries the UpperOnly name rule.
TEST_F(ReportViewer, EveryCodeOfTheMainWindowShowsItsReport)
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.vlRefnum = QStringLiteral("PH00000001");
    view.StartDate = QStringLiteral("07/03/2024");
    const struct {
        int code;
        const char* caption;
        const char* text;
        bool groupTree;
    } cases[] = {
        {3, "Unit Dose Report", "PATIENTS' UNIT DOSE", true},
        {17, "Patients with Discharge Notice", "SANTOS, ANA", false},
        {18, "Verification Reference Number", "MENDOZA, CARMEN", false}, // tables on Billing
        {81, "Critical Stocks Report", "TRA50", false}, // no groups: no group pane
        {82, "Expiring Drugs Report", "EXPIRING DRUGS", true},
    };
    // Tags any failure inside the loop with the code that produced it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Shown shown = request(c.code, false);
        ASSERT_TRUE(shown.requested);
        EXPECT_EQ(shown.caption, c.caption);
        EXPECT_TRUE(shown.page.contains(QString::fromUtf8(c.text))) << shown.page.toStdString();
        EXPECT_EQ(shown.groupTree, c.groupTree);
    }
    // Checked before the next line dereferences it with ->.
    const auto verification = reports::ReportCatalogueRowFor(18);
    ASSERT_TRUE(verification);
    EXPECT_EQ(verification->database, "Billing");
    EXPECT_EQ(reports::ReportCatalogueRowFor(32)->rule, report::NameRule::UpperOnly);
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

// Codes 1 and 58 show the window without a modal loop: Request() returns with the view still
// visible, so no ModalDriver is set up. The view is unloaded by hand at the end because nothing
// else closes it.
TEST_F(ReportViewer, ModelessCodesStayOpenBesideTheRequester)
{
    auto& view = ui::defaultForm<reports::frmView>();
    for (int code : {1, 58}) {
        view.WhatReport = qint16(code);
        ASSERT_TRUE(view.Request()) << boxes_.prompts().join(" | ").toStdString();
        EXPECT_TRUE(view.isVisible());
        EXPECT_TRUE(view.shownDocument()->text().contains(code == 1 ? "CRUZ, JUAN" : "PHIC LIST"));
    }
    view.unload();
}

// At client ZQ, Request() first asks whether to export, and Yes writes a spreadsheet into the
// documents folder. The file name carries the date and time 2024.07.03.10.15 after the report's
// name. The folder does not exist beforehand, so the export must create it.
TEST_F(ReportViewer, ExportOfferAtZqWritesTheSpreadsheetIntoTheUsersDocuments)
{
    QTemporaryDir out;
    const QString folder = QDir(out.path()).filePath(QStringLiteral("Documents")); // made on the first export
    const DocumentsFolder documents(folder);
    gClientName = QStringLiteral("ZQ");
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 1;
    boxes_.answer(vb::vbYes);
    ASSERT_TRUE(view.Request());
    // Exactly two boxes: the question, then the message naming the file written.
    ASSERT_EQ(boxes_.boxes().size(), 2);
    EXPECT_EQ(boxes_.boxes()[0].prompt, "Do you want to export the file?");
    EXPECT_EQ(boxes_.boxes()[0].buttons, vb::vbYesNo | vb::vbInformation);
    boxes_.expect("Report was successfully exported to ");
    const QString prompt = boxes_.boxes()[1].prompt;
    EXPECT_EQ(boxes_.boxes()[1].title, "Information");
    ASSERT_TRUE(prompt.startsWith("Report was successfully exported to "));
    // The file's path is whatever follows the fixed prefix of the second prompt. For example,
    // "…exported to /tmp/x/Documents/AdmissionList….xls" yields
    // "/tmp/x/Documents/AdmissionList….xls".
    const QString path = prompt.mid(QStringLiteral("Report was successfully exported to ").size());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(folder).absolutePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("AdmissionList.2024.07.03.10.15."));
    EXPECT_TRUE(path.endsWith(".xls"));
    // An Excel 5.0 worksheet of the admission list.
    const testsupport::Workbook book = testsupport::readWorkbookFile(path);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    EXPECT_EQ(book.version, 5);
    const QVector<QStringList> rows = book.rows();
    // The patient's row is found by its full list of cells. Requiring it past index 0 lets the
    // next line read the ward heading one row above it.
    const qsizetype line = rows.indexOf(QStringList{"24000101", "H0001001", "CRUZ, JUAN PEREZ", "M", "201",
                                                    "06/30/2024 02:20 PM", "SANTOS, MARIA"});
    ASSERT_GT(line, 0);
    EXPECT_EQ(rows[line - 1], QStringList("Second Floor Ward"));
    // The file is removed and the view unloaded so that the No pass below starts from an empty
    // folder and a fresh window.
    QFile::remove(path);
    view.unload();

    // No: nothing written, the report still shows. Codes 81 and 82 never ask.
    boxes_.clear();
    // Answering No shows only the question box, and the report is still shown.
    boxes_.answer(vb::vbNo);
    ASSERT_TRUE(view.Request());
    EXPECT_EQ(boxes_.boxes().size(), 1);
    view.unload();
    boxes_.clear();
    // Code 81 shows modally, so a driver with an empty body is needed for Request() to come back.
    // That no box appears confirms this code is never offered the export. The last two checks show
    // that the set of sites returned by ExportOfferSites differs between codes 44 and 42.
    ModalDriver driver = ModalDriver::forForm<reports::frmView>([](reports::frmView&) {});
    view.WhatReport = 81;
    ASSERT_TRUE(view.Request());
    EXPECT_TRUE(boxes_.boxes().isEmpty());
    EXPECT_TRUE(reports::ExportOfferSites(44).contains("KRB"));
    EXPECT_FALSE(reports::ExportOfferSites(42).contains("KRB"));
}

// A plain file named notafolder sits where the documents folder's parent should be, so the folder
// cannot be created. The export fails after Yes: Request() returns false, the second box reports
// the failure, no window or document is left, and the wait cursor is restored.
TEST_F(ReportViewer, AFailedExportOfferShowsTheErrorAndNoReport)
{
    QTemporaryDir out;
    QFile blocker(QDir(out.path()).filePath(QStringLiteral("notafolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DocumentsFolder documents(QDir(blocker.fileName()).filePath(QStringLiteral("Documents")));
    gClientName = QStringLiteral("ZQ");
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 1;
    boxes_.answer(vb::vbYes);
    boxes_.expect("could not be exported");
    EXPECT_FALSE(view.Request());
    ASSERT_EQ(boxes_.boxes().size(), 2);
    EXPECT_EQ(boxes_.boxes()[0].prompt, "Do you want to export the file?");
    EXPECT_FALSE(view.isLoaded());
    EXPECT_EQ(view.shownDocument(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The save dialog opens in the documents folder, or in the home folder
// where the user has none (instead of offering "Documents" as the name).
TEST_F(ReportViewer, TheExportDialogStartsInAFolderThatExists)
{
    // Two passes: one where the documents folder exists, expecting the dialog to open in it, and
    // one where it is missing, expecting the home folder. In both passes the file-name box must
    // start empty.
    QTemporaryDir out;
    const QString existing = QDir(out.path()).filePath(QStringLiteral("Docs"));
    ASSERT_TRUE(QDir().mkpath(existing));
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 3;
    for (const auto& [documentsPath, expected] :
         {std::pair{existing, existing},
          std::pair{QDir(out.path()).filePath(QStringLiteral("Missing")), QDir::homePath()}}) {
        SCOPED_TRACE(documentsPath.toStdString());
        const DocumentsFolder documents(documentsPath);
        QString folder, name;
        // Records the dialog's folder and the text of its fileNameEdit child, then rejects it so
        // nothing is written.
        ModalDriver saveDialog = ModalDriver::forDialog<QFileDialog>([&](QFileDialog& d) {
            folder = d.directory().absolutePath();
            name = d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            static_cast<QDialog&>(d).reject();
        });
        // Clicks imgExcel directly, without opening "&More" first.
        ModalDriver driver = ModalDriver::forForm<reports::frmView>([](reports::frmView& f) {
            f.control<QToolButton>(QStringLiteral("imgExcel"))->click();
        });
        ASSERT_TRUE(view.Request());
        EXPECT_EQ(saveDialog.count(), 1);
        EXPECT_EQ(folder, QDir(expected).absolutePath());
        EXPECT_EQ(name, "");
    }
}

// In order: "&More" reveals pctMore, the print picture prints through the print dialog and keeps
// the window open, the RTF picture saves through dlgOpen, and "&Print" prints and closes. This
// yields two print jobs, the first one with its dialog.
TEST_F(ReportViewer, PrintCommandsAndExportsOfTheWindow)
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 3;
    QTemporaryDir out;
    const QString rtf = QDir(out.path()).filePath(QStringLiteral("unitdose.rtf"));
    bool openAfterPicture = false;
    ModalDriver saveDialog = ModalDriver::forDialog<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.objectName(), "dlgOpen");
        EXPECT_EQ(d.nameFilters(), QStringList("Rich Text Format (*.rtf)"));
        d.selectFile(rtf);
        static_cast<QDialog&>(d).accept();
    });
    ModalDriver driver = ModalDriver::forForm<reports::frmView>([&](reports::frmView& f) {
        f.control<QPushButton>(QStringLiteral("cmdMore"))->click();
        EXPECT_TRUE(f.control<QWidget>(QStringLiteral("pctMore"))->isVisible());
        f.control<QToolButton>(QStringLiteral("imgPrint"))->click();
        openAfterPicture = f.isLoaded();
        f.control<QToolButton>(QStringLiteral("imgRTF"))->click();
        f.control<QPushButton>(QStringLiteral("cmdPrint"))->click();
        EXPECT_FALSE(f.isLoaded()); // "&Print" prints and closes
    });
    ASSERT_TRUE(view.Request());
    EXPECT_TRUE(openAfterPicture);
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_TRUE(printer.jobs[0].job.withDialog);
    EXPECT_EQ(printer.jobs[0].name(), "ListUnitDose");
    QFile file(rtf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every RTF document begins with the "{\rtf1" header.
    EXPECT_TRUE(file.readAll().startsWith("{\\rtf1"));
}

// A print cancelled, in its dialog or on its progress, leaves the window open
// with its report, to print again: "&Print" closes it once it has printed.
TEST_F(ReportViewer, APrintCancelledLeavesTheReportShown)
{
    // A print the user stopped on its progress window.
    class StoppedOnItsWay final : public report::PrintSink {
    public:
        // Installs itself as the print sink for its lifetime and puts the previous sink back in
        // the destructor. Every print throws WorkCancelled, as when the user stops the progress
        // window.
        StoppedOnItsWay() : previous_(report::setPrintSink(this)) {}
        ~StoppedOnItsWay() override { report::setPrintSink(previous_); }
        QString print(const report::Document&, const report::PrintJob&) override { throw ui::WorkCancelled(); }

    private:
        report::PrintSink* previous_;
    };
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 3;
    // First pass: the print dialog is declined (acceptDialog false). Second pass: the dialog is
    // accepted but the print itself throws, because the throwing sink is installed.
    for (const char* how : {"in its dialog", "on its progress"}) {
        SCOPED_TRACE(how);
        printer.acceptDialog = false;
        // Held in an optional so the throwing sink exists only in the second pass, and so reset()
        // can remove it before the second Alt+P.
        std::optional<StoppedOnItsWay> stopped;
        if (std::string(how) == "on its progress")
            stopped.emplace();
        bool stayed = false;
        ModalDriver driver = ModalDriver::forForm<reports::frmView>([&](reports::frmView& f) {
            testsupport::pressAccelerator('P');
            // Staying means the window is still loaded and still holds a document with at least
            // one page.
            stayed = f.isLoaded() && f.shownDocument() && f.shownDocument()->pageCount() > 0;
            stopped.reset();
            printer.acceptDialog = true;
            testsupport::pressAccelerator('P'); // printed now: the window's work is done
            EXPECT_FALSE(f.isLoaded());
        });
        ASSERT_TRUE(view.Request());
        EXPECT_TRUE(stayed) << "the cancelled print closed the report";
        EXPECT_TRUE(boxes_.boxes().isEmpty());
    }
}

// The Excel picture under "&More" saves an Excel 8.0 worksheet where the user
// chose, and the window stays open.
TEST_F(ReportViewer, TheExcelPictureSavesAnExcel8Worksheet)
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 3;
    QTemporaryDir out;
    const QString xls = QDir(out.path()).filePath(QStringLiteral("unitdose.xls"));
    ModalDriver saveDialog = ModalDriver::forDialog<QFileDialog>([&](QFileDialog& d) {
        // The dialog must offer this exact filter text before the worksheet path is chosen.
        EXPECT_EQ(d.nameFilters(), QStringList("Microsof Excel (*.xls)"));
        d.selectFile(xls);
        static_cast<QDialog&>(d).accept();
    });
    bool openAfterExport = false;
    ModalDriver driver = ModalDriver::forForm<reports::frmView>([&](reports::frmView& f) {
        testsupport::clickOn(f.control<QPushButton>(QStringLiteral("cmdMore")));
        testsupport::clickOn(f.control<QToolButton>(QStringLiteral("imgExcel")));
        openAfterExport = f.isLoaded();
    });
    ASSERT_TRUE(view.Request());
    EXPECT_EQ(saveDialog.count(), 1);
    EXPECT_TRUE(openAfterExport);
    const testsupport::Workbook book = testsupport::readWorkbookFile(xls);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    EXPECT_EQ(book.version, 8);
    EXPECT_EQ(book.sheets.value(0).name, "ListUnitDose");
    // The rows with their groups, the quantities and amounts as numbers.
    const QVector<QStringList> rows = book.rows();
    // The unit-dose line for AMX500. Its quantity and amount sit at columns 3 and 4, counted from
    // 0, and the patient's heading sits on the row above it.
    const qsizetype line = rows.indexOf(QStringList{"AMX500", "Amoxicillin 500 mg capsule", "TID", "3", "36", "07/02/2024", ""});
    ASSERT_GT(line, 0);
    EXPECT_EQ(rows[line - 1], QStringList("CRUZ, JUAN  (24000101, room 201)"));
    // numbers holds the (row, column) pairs stored as numeric cells rather than text.
    EXPECT_TRUE(book.sheets[0].numbers.contains({int(line), 3}));
    EXPECT_TRUE(book.sheets[0].numbers.contains({int(line), 4}));
    // The total a number under the amounts it adds up, its words beside it.
    EXPECT_EQ(rows.last(), (QStringList{"", "", "", "Total:", "1351"}));
    EXPECT_TRUE(book.sheets[0].numbers.contains({int(rows.size()) - 1, 4}));
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

// Code 49 has no template, and its message names the code. Code 81 with gReportPath pointing
// nowhere names the missing PharmaCriticalStocks.rpt file. Both calls return false, leave no
// window loaded, and clear the override cursor.
TEST_F(ReportViewer, ACodeWithoutATemplateOrAMissingTemplateShowsNothingAndSaysWhy)
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 49;
    EXPECT_FALSE(view.Request());
    EXPECT_TRUE(boxes_.last().prompt.contains("49"));
    gReportPath = QStringLiteral("/nonexistent");
    view.WhatReport = 81;
    EXPECT_FALSE(view.Request());
    EXPECT_TRUE(boxes_.last().prompt.contains("PharmaCriticalStocks.rpt"));
    EXPECT_FALSE(view.isLoaded());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr); // the hourglass is gone
}

namespace {

// The program's progress window, shown at once; the user presses Esc on it
// once it says how many rows have been read.
class EscOnTheRowsRead : public ui::ProgressPresenter {
public:
    // Wraps a real progress window and installs itself as the presenter; the destructor restores
    // the previous presenter.
    EscOnTheRowsRead() : window_(ui::makeProgressWindow(0)) { previous_ = ui::setProgressPresenter(this); }
    ~EscOnTheRowsRead() override { ui::setProgressPresenter(previous_); }

    void begin(const QString& what) override { window_->begin(what); }
    // Each step goes to the real window first, and false from it means the work was already
    // cancelled. Otherwise the label of the modal progress dialog is recorded. Once a step's
    // detail mentions rows read, Esc is pressed and the step is forwarded again, so that the
    // window's reply carries the cancellation back to the report.
    bool advance(const ui::WorkStep& step, qint64 elapsedMs) override
    {
        if (!window_->advance(step, elapsedMs))
            return false;
        auto* shown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        said << (shown ? shown->labelText() : QString());
        if (!step.detail.contains(QStringLiteral("rows read")))
            return true;
        testsupport::pressEscape();
        return window_->advance(step, elapsedMs);
    }
    void end() override { window_->end(); }

    QStringList said; // what the window showed at each step
private:
    std::unique_ptr<ui::ProgressPresenter> window_;
    ui::ProgressPresenter* previous_ = nullptr;
};

} // namespace

// A report being prepared says what it does and how far it is, and Esc on
// its progress window cancels it: nothing shows and nothing is asked.
TEST_F(ReportViewer, EscOnTheProgressOfAReportCancelsItQuietly)
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.StartDate = QStringLiteral("07/03/2024");
    view.Station = QStringLiteral("2F");
    view.WhatReport = 32;
    // The window takes its events every few hundredths of a second of work:
    // each step of this clock is one.
    const testsupport::SteppingClock clock(50);
    EscOnTheRowsRead progress;
    // Records any modal window other than the progress window; after a quiet cancel the list must
    // stay empty.
    UnexpectedModals shown;
    EXPECT_FALSE(view.Request());
    EXPECT_TRUE(shown.windows.isEmpty()) << shown.windows.join('|').toStdString();
    EXPECT_FALSE(view.isLoaded());
    // At least two steps are needed: the first label read, and the rows-read step on which Esc was
    // pressed.
    ASSERT_GE(progress.said.size(), 2);
    EXPECT_EQ(progress.said[0], "Preparing the report\nReading and sorting the report's rows");
    EXPECT_TRUE(progress.said.last().startsWith("Preparing the report\n"));
    EXPECT_TRUE(progress.said.last().endsWith(" rows read")) << progress.said.last().toStdString();
    EXPECT_TRUE(boxes_.boxes().isEmpty());
    // After the cancel, no long work is left running and no progress window stays up.
    EXPECT_FALSE(ui::longWorkRunning());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window stayed";
}

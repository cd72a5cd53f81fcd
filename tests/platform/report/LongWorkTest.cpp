// Long work on a report shows its progress half a second after the key that
// started it, whatever it is doing, in words and, where the work knows its
// size, with a bar that counts: the query's own time sorting before its first
// row, the pages printed, the rows exported. Esc on the progress window stops it, and nothing of it
// is left: no rows, no file. The work's clock is a test clock that moves on
// a fixed step each time the work reads it: nothing waits on real time.
#include "platform/report/Document.h"
#include "platform/report/Export.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/ui/LongWork.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PrintQueue.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The program's progress window, showing after its second; the user reads
// it as it appears, and presses Esc there.
class EscOnceShown : public ui::ProgressPresenter {
public:
    EscOnceShown() : window_(ui::makeProgressWindow()) { previous_ = ui::setProgressPresenter(this); }
    ~EscOnceShown() override { ui::setProgressPresenter(previous_); }

    void begin(const QString& what) override { window_->begin(what); }
    bool advance(const ui::WorkStep& step, qint64 elapsedMs) override
    {
        if (!window_->advance(step, elapsedMs))
            return false;
        auto* shown = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!shown && eachStepBeforeShown)
            eachStepBeforeShown();
        if (!shown || !seen.isEmpty())
            return true;
        seen = shown->labelText();
        shownAtMs = elapsedMs;
        counts = shown->maximum() > 0;
        testsupport::pressEscape();
        return window_->advance(step, elapsedMs);
    }
    void end() override { window_->end(); }

    QString seen;          // what the window said as it first showed
    qint64 shownAtMs = -1; // how long since the key that started the work then
    bool counts = false;   // its bar counted (else a busy bar)
    std::function<void()> eachStepBeforeShown;

private:
    std::unique_ptr<ui::ProgressPresenter> window_;
    ui::ProgressPresenter* previous_ = nullptr;
};

// Every step the work says, the work let go on.
class RecordedSteps : public ui::ProgressPresenter {
public:
    RecordedSteps() : previous_(ui::setProgressPresenter(this)) {}
    ~RecordedSteps() override { ui::setProgressPresenter(previous_); }

    void begin(const QString&) override {}
    bool advance(const ui::WorkStep& step, qint64) override
    {
        steps.append(step);
        return true;
    }
    void end() override {}

    QList<ui::WorkStep> steps;

private:
    ui::ProgressPresenter* previous_;
};

// A widget that counts its paintings.
class Painted : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// A report of `rows` lines of a table of the demo's shape, its query sorting
// them by a column no index orders.
class LongWorkOnAReport : public ::testing::Test {
protected:
    void fill(int rows)
    {
        h_.sql(QStringLiteral("CREATE TABLE Inventory.tbLines (LineID INTEGER PRIMARY KEY, Ward VARCHAR(10), "
                              "ItemName VARCHAR(60), Amount MONEY)"));
        h_.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                              "INSERT INTO Inventory.tbLines SELECT i, printf('W%d', i % 7), "
                              "printf('Drug %d', (i * 7919) % 100003), i / 4.0 FROM n"),
               {rows});
    }

    std::unique_ptr<Report> report()
    {
        auto r = std::make_unique<Report>(Template::parse(QStringLiteral(
            "[report]\npage = A5\n[title]\nbold: Issued {sum:Amount}\n"
            "[columns]\nItem | ItemName | 30\nAmount | Amount | 10 | right | #,##0.00\n"
            "[group]\nby = Ward\nheader = bold: Ward {$Ward}\nfooter = right: {sum:Amount}\n"
            "[query]\nSELECT Ward, ItemName, Amount FROM Inventory..tbLines ORDER BY Ward, ItemName\n")));
        return r;
    }

    // The viewer's print dialog, answered with its PDF printer and the file
    // to print to; `meanwhile` acts while the dialog shows.
    static ModalDriver printingTo(const QString& file, std::function<void()> meanwhile = {})
    {
        return ModalDriver::forDialog<QPrintDialog>([file, meanwhile](QPrintDialog& d) {
            if (meanwhile)
                meanwhile();
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            d.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(file);
            d.accept();
        });
    }

    // The dialog answered with a printer of its list.
    static ModalDriver printingOn(const QString& printer)
    {
        return ModalDriver::forDialog<QPrintDialog>([printer](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            printers->setCurrentIndex(printers->findText(printer));
            ASSERT_EQ(printers->currentText(), printer);
            d.accept();
        });
    }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    testsupport::HospitalDb h_{true};
    ScriptedMessageBoxes boxes_; // none may show
};

} // namespace

// The sort runs before the query's first row: the window shows meanwhile,
// and Esc there stops the statement. The session goes on as before.
TEST_F(LongWorkOnAReport, TheQuerysOwnTimeShowsItsProgressAndEscStopsIt)
{
    fill(20000);
    const testsupport::SteppingClock clock(100);
    EscOnceShown progress;
    auto r = report();
    {
        const ui::LongWork work(QStringLiteral("Preparing the report"));
        EXPECT_THROW(r->run(h_.connection()), ui::WorkCancelled);
    }
    EXPECT_EQ(progress.seen, "Preparing the report\nReading and sorting the report's rows"); // no row read yet
    EXPECT_FALSE(progress.counts) << "how many rows is not known";
    EXPECT_GE(progress.shownAtMs, 500);
    EXPECT_LT(progress.shownAtMs, 700);
    EXPECT_FALSE(r->hasRun());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window stayed";
    EXPECT_EQ(h_.sql(QStringLiteral("SELECT count(*) FROM Inventory.tbLines")).value(0, 0).toInt(), 20000);
}

// The window shows half a second after the key that started the work: the
// time before the work began (its template opened, a dialog closed) is time
// the user waited too. A key long before the work did not start it.
TEST(LongWork, TheWindowShowsHalfASecondAfterTheKeyThatStartedTheWork)
{
    qint64 t = 0;
    const ui::WorkClock previous = ui::setWorkClock([&t] { return t; });
    QLineEdit box;
    box.show();
    const struct {
        const char* what;
        qint64 workBeginsAfterKey;
        qint64 shownAfterKey;
    } cases[] = {
        {"the work begins 400 ms after the key", 400, 500},
        {"the work begins 7 s after the key", 7000, 7500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        t = 1000;
        testsupport::activate(&box);
        testsupport::pressKey(Qt::Key_A);
        t += c.workBeginsAfterKey;
        EscOnceShown progress;
        {
            const ui::LongWork work(QStringLiteral("Preparing the report"));
            EXPECT_THROW(
                for (int i = 0; i < 1000; ++i) {
                    ui::reportProgress(QStringLiteral("Reading the report's rows"));
                    t += 10;
                },
                ui::WorkCancelled);
        }
        EXPECT_GE(t - 1000, c.shownAfterKey); // the last step, where Esc was pressed
        EXPECT_LT(t - 1000, c.shownAfterKey + 50);
    }
    ui::setWorkClock(previous);
}

// Printing from the viewer's print dialog into a PDF file, and exporting to
// either format: the window shows once the work has run a second, and Esc
// leaves the file as it was, with no part of the new one beside it.
TEST_F(LongWorkOnAReport, PrintingAndExportingShowTheirProgressAndEscLeavesNoFile)
{
    fill(6000); // rows enough for ten reports of the export's progress
    auto r = report();
    r->run(h_.connection());
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto& viewer = *new ReportViewer(&window);
    auto* beside = new Painted;
    beside->setMinimumSize(40, 20);
    column->addWidget(&viewer);
    column->addWidget(beside);
    viewer.setDocument(layout(*r));
    window.show();
    testsupport::activate(&window);
    ASSERT_GT(viewer.document().pageCount(), 40);
    const QTemporaryDir dir;

    struct Case {
        const char* what;
        QString file;
        std::function<void(const QString& file)> act; // the work, cancelled on the way
        const char* said;                             // what the window says as it shows,
        const char* ending;                           // with its count between
    };
    const Case cases[] = {
        {"print to a file", dir.filePath(QStringLiteral("printed.pdf")),
         [beside](const QString& file) {
             // The window under the print dialog has to paint again once
             // the dialog is gone.
             const ModalDriver dialog = printingTo(file, [beside] { beside->update(); });
             testsupport::pressKey(Qt::Key_P, Qt::ControlModifier);
         },
         "Printing the report\n", " pages"},
        {"export to a spreadsheet", dir.filePath(QStringLiteral("exported.xls")),
         [&viewer](const QString& file) { EXPECT_THROW(viewer.exportTo(ExportFormat::Excel8, file), ui::WorkCancelled); },
         "Exporting the report\n", " rows measured"}, // its first walk over the rows
        {"export to rich text", dir.filePath(QStringLiteral("exported.rtf")),
         [&viewer](const QString& file) { EXPECT_THROW(viewer.exportTo(ExportFormat::RichText, file), ui::WorkCancelled); },
         "Exporting the report\n", " rows written"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(c.file, "kept");
        const testsupport::SteppingClock clock(100);
        EscOnceShown progress;
        const int paintedBefore = beside->paints;
        int paintedBeforeShown = paintedBefore;
        progress.eachStepBeforeShown = [&] { paintedBeforeShown = beside->paints; };
        c.act(c.file);
        EXPECT_TRUE(progress.seen.startsWith(QString::fromLatin1(c.said)) && progress.seen.endsWith(QString::fromLatin1(c.ending)))
            << progress.seen.toStdString();
        EXPECT_GE(progress.shownAtMs, 500);
        EXPECT_LT(progress.shownAtMs, 700);
        EXPECT_TRUE(progress.counts) << "the bar does not count what the work knows";
        if (QString::fromLatin1(c.what).startsWith(QLatin1String("print"))) {
            EXPECT_GT(paintedBeforeShown, paintedBefore) << "the window did not paint before the progress showed";
        }
        EXPECT_EQ(readFile(c.file), "kept") << "the file lost what it held";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(c.file).fileName()})
            << "a part of the file is left";
        QFile::remove(c.file);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window stayed";
        EXPECT_FALSE(ui::longWorkRunning());
    }
}

// A workbook walks the rows twice (its columns measured, then its cells
// written): the bar counts once over both, and the words of each walk count
// up, never down.
TEST_F(LongWorkOnAReport, AnExportsProgressNeverRunsBackwards)
{
    fill(3000);
    auto r = report();
    r->run(h_.connection());
    ReportViewer viewer;
    viewer.setDocument(layout(*r));
    const QTemporaryDir dir;
    for (const ExportFormat format : {ExportFormat::Excel8, ExportFormat::RichText}) {
        RecordedSteps progress;
        viewer.exportTo(format, dir.filePath(QStringLiteral("exported")));
        QStringList said; // each walk's words, in the order they came
        qint64 shareBefore = 0;
        QHash<QString, qint64> countBefore;
        for (const ui::WorkStep& step : std::as_const(progress.steps)) {
            if (step.total <= 0)
                continue;
            const qint64 share = step.done * 1000 / step.total;
            EXPECT_GE(share, shareBefore) << step.detail.toStdString() << " runs the bar back";
            shareBefore = share;
            QString words = step.detail;
            words.remove(QRegularExpression(QStringLiteral("[0-9,]+")));
            const qint64 count = step.detail.section(u' ', 0, 0).remove(u',').toLongLong();
            EXPECT_GE(count, countBefore.value(words)) << step.detail.toStdString() << " counts down";
            countBefore[words] = count;
            if (said.isEmpty() || said.last() != words) {
                EXPECT_FALSE(said.contains(words)) << words.toStdString() << " said again after other words";
                said << words;
            }
        }
        const QStringList walks = format == ExportFormat::Excel8
                                      ? QStringList{QStringLiteral(" of  rows measured"), QStringLiteral(" of  rows written")}
                                      : QStringList{QStringLiteral(" of  rows written")};
        EXPECT_EQ(said, walks);
    }
}

// A print to a file that ends whole replaces the file, which keeps the
// rights it had.
TEST_F(LongWorkOnAReport, APrintToAFileEndsWholeWithTheRightsTheFileHad)
{
    fill(300);
    auto r = report();
    r->run(h_.connection());
    ReportViewer viewer;
    viewer.setDocument(layout(*r));
    viewer.show();
    testsupport::activate(&viewer);
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    writeFile(file, "kept");
    const QFileDevice::Permissions rights = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, rights));

    {
        const ModalDriver dialog = printingTo(file);
        EXPECT_TRUE(viewer.printReport());
    }
    EXPECT_TRUE(readFile(file).startsWith("%PDF-"));
    EXPECT_EQ(QFile::permissions(file) & 0x7077, rights); // owner, group, others
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("printed.pdf")});
}

// A PDF whose writing the user cancelled is not there, nor any part of it;
// one written whole is.
TEST_F(LongWorkOnAReport, APdfCancelledOnItsWayLeavesNothing)
{
    fill(3000);
    auto r = report();
    r->run(h_.connection());
    const Document d = layout(*r);
    ASSERT_GT(d.pageCount(), 12); // the window shows at the tenth
    const QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));

    const testsupport::SteppingClock clock(100);
    EscOnceShown progress;
    {
        const ui::LongWork work(QStringLiteral("Printing the report"));
        EXPECT_THROW(writePdf(d, pdf), ui::WorkCancelled);
    }
    EXPECT_FALSE(progress.seen.isEmpty()) << "cancelled before the window showed";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList());

    EXPECT_TRUE(writePdf(d, pdf));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.pdf")});
}

// A print to a printer cancelled on its way: the job already handed to the
// print service is cancelled there, and the user is told so. Nothing of it
// prints.
TEST_F(LongWorkOnAReport, APrintCancelledOnItsWayToAPrinterCancelsItsJobAndSaysSo)
{
    const testsupport::TestPrintQueue queue;
    if (!queue.ready()) GTEST_SKIP() << queue.whyNot().toStdString();
    fill(3000);
    auto r = report();
    r->run(h_.connection());
    ReportViewer viewer;
    viewer.setDocument(layout(*r));
    viewer.show();
    testsupport::activate(&viewer);
    ASSERT_GT(viewer.document().pageCount(), 12); // the window shows at the fifth

    const testsupport::SteppingClock clock(100);
    EscOnceShown progress;
    boxes_.expect(QStringLiteral("The print job on %1 was cancelled: nothing of it prints.").arg(queue.name()));
    {
        const ModalDriver dialog = printingOn(queue.name());
        EXPECT_FALSE(viewer.printReport());
    }
    EXPECT_TRUE(progress.seen.startsWith(QStringLiteral("Printing the report\n5 of "))) << progress.seen.toStdString();
    const QVector<testsupport::ReceivedJob> jobs = queue.jobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].state, "canceled");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the progress window stayed";
}

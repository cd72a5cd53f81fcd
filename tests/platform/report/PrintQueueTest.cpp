// Printing to a real print queue (the tests' own print service): what the
// printer received, job by job, read back as a reader of the paper would —
// the pages chosen, every word of them, every face embedded — with the
// choices of the print dialog, the printer chosen in Printer Setup or the
// default one, and the message that names a printer the service does not know.
#include "platform/report/Document.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/ReportViewer.h"
#include "platform/report/TemplateFiles.h"
#include "platform/vb/AppError.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PdfPlacement.h"
#include "support/PrintQueue.h"
#include "support/ScratchSupportLog.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <cups/ipp.h>
#include <gtest/gtest.h>

using namespace report;

namespace {

// The words of some text, sorted: a page's words whatever the order a
// reading tool takes its lines in.
QStringList wordsOf(const QString& text)
{
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

// An environment variable set for a while (unset: null), as it was after.
class Environment {
public:
    Environment(const char* name, const QByteArray& value) : name_(name), was_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull()) qunsetenv(name);
        else qputenv(name, value);
    }
    ~Environment()
    {
        if (had_) qputenv(name_, was_);
        else qunsetenv(name_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    const char* name_;
    QByteArray was_;
    bool had_;
};

// What the print dialog is told: a printer of the list, or a PDF file.
struct DialogAnswer {
    QString printer;
    QString file;
    int from = 0, to = 0; // a range of pages; 0: every page
    int copies = 1;
    bool twoSided = false;
};

ModalDriver answering(const DialogAnswer& answer)
{
    return ModalDriver::forDialog<QPrintDialog>([answer](QPrintDialog& d) {
        auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        const int row = printers->findText(answer.file.isEmpty() ? answer.printer : QStringLiteral("Print to File (PDF)"));
        ASSERT_GE(row, 0) << "the dialog does not list " << answer.printer.toStdString();
        printers->setCurrentIndex(row);
        if (!answer.file.isEmpty()) d.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(answer.file);
        if (answer.from > 0) {
            d.findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
            d.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(answer.from);
            d.findChild<QSpinBox*>(QStringLiteral("to"))->setValue(answer.to);
        }
        d.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(answer.copies);
        if (answer.twoSided) {
            auto* longEdge = d.findChild<QRadioButton*>(QStringLiteral("duplexLong"));
            ASSERT_TRUE(longEdge && longEdge->isEnabled()) << "the printer offers no two-sided printing";
            longEdge->setChecked(true);
        }
        d.accept();
    });
}

class PrintQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!queue_.ready()) GTEST_SKIP() << queue_.whyNot().toStdString();
        h_.sql(QStringLiteral("CREATE TABLE Inventory.tbLines (LineID INTEGER PRIMARY KEY, ItemName VARCHAR(60), Amount MONEY)"));
        h_.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250) "
                              "INSERT INTO Inventory.tbLines SELECT i, printf('Drug%04d Ampicillin', i), i * 1.25 FROM n"));
    }
    void TearDown() override { choosePrinter(QString()); }

    // The lines on A5 paper, upright or lying.
    Document document(bool landscape = false)
    {
        Report r(Template::parse(QStringLiteral("[report]\npage = A5\norientation = %1\n[title]\nbold: Issued lines\n"
                                                "[columns]\nItem | ItemName | 40\nAmount | Amount | 12 | right | #,##0.00\n"
                                                "[query]\nSELECT ItemName, Amount FROM Inventory..tbLines ORDER BY LineID\n")
                                     .arg(landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))));
        r.run(h_.connection());
        Document d = layout(r);
        d.name = QStringLiteral("IssuedLines");
        return d;
    }

    static QString producerOf(const QString& pdf)
    {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("/Producer <FEFF0054006F006C006200720061006E0065>")
                   ? QStringLiteral("Tolbrane")
                   : QStringLiteral("another writer");
    }

    testsupport::TestPrintQueue queue_;
    testsupport::HospitalDb h_{true};
    ScriptedMessageBoxes boxes_;
};

} // namespace

// The viewer's print dialog sends the pages chosen there, rendered once by
// the engine's writer, to the printer chosen there with its copies, its
// paper and its two-sided printing, or into the PDF file chosen there.
TEST_F(PrintQueue, ThePrintDialogsPagesGoToThePrinterOrTheFileChosenThere)
{
    const Document d = document();
    ASSERT_GE(d.pageCount(), 5);
    const QStringList chosenWords = wordsOf(d.pageText(1) + u' ' + d.pageText(2) + u' ' + d.pageText(3));
    const QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printed.pdf"));
    // The dialog offers the printer of Printer Setup with the paper the
    // pages were laid out for.
    choosePrinter(queue_.name());

    ReportViewer viewer;
    viewer.setDocument(d);
    viewer.show();
    for (const bool toFile : {false, true}) {
        SCOPED_TRACE(toFile ? "to a file" : "to the printer");
        testsupport::activate(&viewer);
        {
            const ModalDriver dialog = answering({toFile ? QString() : queue_.name(), toFile ? file : QString(), 2, 4, 2, !toFile});
            testsupport::pressKey(Qt::Key_P, Qt::ControlModifier);
            EXPECT_EQ(dialog.count(), 1);
        }
        QString received = file;
        if (!toFile) {
            const QVector<testsupport::ReceivedJob> jobs = queue_.jobs();
            ASSERT_EQ(jobs.size(), 1);
            const testsupport::ReceivedJob& job = jobs[0];
            EXPECT_EQ(job.state, "completed");
            EXPECT_EQ(job.title, "IssuedLines");
            EXPECT_EQ(job.attributes.value(QStringLiteral("copies")), "2");
            EXPECT_EQ(job.attributes.value(QStringLiteral("sides")), "two-sided-long-edge");
            EXPECT_EQ(job.attributes.value(QStringLiteral("media")), "A5");
            EXPECT_FALSE(job.attributes.contains(QStringLiteral("page-ranges"))) << "the pages were chosen twice";
            ASSERT_FALSE(job.document.isEmpty());
            received = job.document;
        }
        const QString text = testsupport::pdfText(received);
        EXPECT_EQ(text.count(u'\f'), 3);
        EXPECT_EQ(wordsOf(text), chosenWords);
        EXPECT_EQ(testsupport::facesNotEmbedded(received), QStringList());
        EXPECT_EQ(producerOf(received), "Tolbrane");
    }
}

// The printer chosen in Printer Setup takes every print made without the
// dialog: a charge slip's copies are jobs of their own, each the whole slip.
TEST_F(PrintQueue, ThePrinterChosenInPrinterSetupTakesEachCopyOfAChargeSlip)
{
    testsupport::HospitalDb demo = testsupport::HospitalDb::demo();
    for (int i = 1; i <= 3; ++i)
        demo.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, Description, Quantity, "
                                "Amount, IdNum, ItemID, UnitPrice, Discount, Dosage) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                 {QStringLiteral("WS01"), QStringLiteral("0000123"), QStringLiteral("PARACETAMOL 500MG TAB #%1").arg(i), 2,
                  7.0 * i, QStringLiteral("24000101"), QStringLiteral("PAR500"), 3.5 * i, QStringLiteral("1 TAB Q4H")});
    auto slip = Report::open(requireTemplate(
        QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS")), QStringLiteral("ChargeSlip.rpt")));
    slip->pointTablesAt(QStringLiteral("Inventory"), QStringLiteral("tbPharmaChargePrint"));
    fillByName(*slip, {{QStringLiteral("NAME"), QStringLiteral("CRUZ, JUAN")},
                       {QStringLiteral("INPUTUSERID"), QStringLiteral("WS01")},
                       {QStringLiteral("REFNUM"), QStringLiteral("0000123")}});
    slip->run(demo.connection());
    const Document d = layout(*slip);

    {
        const ModalDriver setup = ModalDriver::forDialog<QPrintDialog>([this](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            testsupport::pickItem(printers, queue_.name());
            dialog.accept();
        });
        runPrinterSetup(nullptr);
    }
    ASSERT_EQ(chosenPrinter(), queue_.name());
    EXPECT_EQ(printDirect(d, 2), QStringList(2, queue_.name()));

    const QVector<testsupport::ReceivedJob> jobs = queue_.jobs();
    ASSERT_EQ(jobs.size(), 2);
    for (const testsupport::ReceivedJob& job : jobs) {
        EXPECT_EQ(job.state, "completed");
        EXPECT_EQ(job.title, "ChargeSlip");
        EXPECT_EQ(job.attributes.value(QStringLiteral("copies"), QStringLiteral("1")), "1");
        EXPECT_EQ(job.pageCount(), 1);
        EXPECT_EQ(wordsOf(job.text()), wordsOf(d.text()));
        EXPECT_TRUE(job.text().contains("PARACETAMOL 500MG TAB #3")) << job.text().toStdString();
        EXPECT_EQ(job.facesNotEmbedded(), QStringList());
    }
}

// Without the dialog and with no printer chosen, a print goes to the
// workstation's default printer with the paper the pages were laid out for,
// and where there is none into a PDF file. A printer the print service does
// not know is named, and nothing prints.
TEST_F(PrintQueue, APrintWithoutAChoiceGoesToTheDefaultPrinterOrAFileAndAnUnknownPrinterIsNamed)
{
    const Document d = document(true);
    const QStringList everyWord = wordsOf(d.text());
    const QTemporaryDir home;
    const Environment homeOfItsOwn("HOME", QFile::encodeName(home.path()));
    {
        const Environment defaultPrinter("PRINTER", queue_.name().toUtf8());
        EXPECT_EQ(printDirect(d, 1), QStringList{queue_.name()});
    }
    const QVector<testsupport::ReceivedJob> jobs = queue_.jobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].state, "completed");
    EXPECT_EQ(jobs[0].attributes.value(QStringLiteral("media")), "A5");
    EXPECT_EQ(jobs[0].attributes.value(QStringLiteral("landscape")), "true") << jobs[0].attributes.keys().join(u' ').toStdString();
    EXPECT_EQ(wordsOf(jobs[0].text()), everyWord);

    const QStringList went = printDirect(d, 1);
    ASSERT_EQ(went.size(), 1);
    EXPECT_TRUE(went[0].startsWith(QDir(home.path()).filePath(QStringLiteral("Documents/Tolbrane Prints/")))) << went[0].toStdString();
    EXPECT_EQ(wordsOf(testsupport::pdfText(went[0])), everyWord);

    choosePrinter(QStringLiteral("Pharmacy Laser"));
    try {
        printDirect(d, 1);
        ADD_FAILURE() << "a printer the print service does not know printed";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.description(), "The printer Pharmacy Laser is not known to this workstation's print service. "
                                   "Choose a printer in Printer Setup.");
    }
    EXPECT_EQ(queue_.jobs().size(), 1);
}

// A print the print service refuses, and one for a printer it does not know,
// each leave their line in the support log: the printer, the words, and the
// print service's own number for its answer.
TEST_F(PrintQueue, AFailedPrintJobIsWrittenToTheSupportLogWithThePrintServicesAnswer)
{
    const Document d = document();
    ASSERT_TRUE(queue_.refuseJobs());
    ScratchSupportLog log;
    choosePrinter(queue_.name());
    QString refused;
    try {
        printDirect(d, 1);
        ADD_FAILURE() << "a printer that takes no jobs printed";
    } catch (const vb::AppError& e) {
        refused = e.description();
    }
    choosePrinter(QStringLiteral("Pharmacy Laser"));
    EXPECT_THROW(printDirect(d, 1), vb::AppError);

    const QStringList lines = log.linesWith(QStringLiteral("tolbrane.print"), {QStringLiteral(" WARNING ")});
    ASSERT_EQ(lines.size(), 2) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("print failed: %1 (print service job 0, status 0x%2)")
                                      .arg(refused)
                                      .arg(int(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS), 4, 16, QLatin1Char('0'))))
        << lines[0].toStdString();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("The report could not be printed on %1: ").arg(queue_.name())))
        << refused.toStdString();
    EXPECT_TRUE(lines[1].endsWith("print failed: The printer Pharmacy Laser is not known to this workstation's print "
                                  "service. Choose a printer in Printer Setup."))
        << lines[1].toStdString();
    EXPECT_TRUE(queue_.jobs().isEmpty());
}

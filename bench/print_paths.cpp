// A long report printed each way a pharmacist prints it, against the
// engine's PDF writer writing the same pages straight to a file: from the
// print dialog to a PDF file, and from the print dialog to a printer of the
// system's print service (a print service of the bench's own, started with
// scripts/print-queue.sh, whose PDF printer writes what it receives to a
// file). Each is timed from the print asked for (the dialog answered at
// once; the pages are laid out before) to the file in place or the job
// handed over, and to the printer
// having taken the whole job. The pages the printer received are read back
// (pdftotext): every word of the report must be there.
//
//   build/bench/bench_print_paths HOSPITAL [FROM TO]
//
// HOSPITAL is a hospital made with `tolbrane-db generate`; the report is the
// in-patient charges of location 20 by day, in the template the report
// viewer prints for code 43 (the monthly in-patient income report), from
// FROM to TO (mm/dd/yyyy; the whole stock card without them). `tolbrane-db generate DIR --patients 10000 --stock-card 290000`
// spreads its stock card over the month before the day it is made: the
// whole of it gives about 5,400 pages, its last 27 days about 4,800. Each way
// is timed three times, in turns; the medians are compared.
#include "Arguments.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/report/Document.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "platform/ui/ModalSeam.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "reports/ReportCatalogue.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cups/cups.h>
#include <vector>

namespace {

const char* const kPrinter = "tolbrane-pdf"; // the PDF printer of scripts/print-queue.sh
constexpr int kRounds = 3;
constexpr int kMonthlyIncomeCode = 43; // the viewer's code of the report printed

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double seconds(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e9;
}

bool runScript(const QString& action, const QString& folder)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(QStringLiteral(TOLBRANE_SOURCE_ROOT "/scripts/print-queue.sh"), {action, folder});
    return script.waitForFinished(60000) && script.exitCode() == 0;
}

// The print service of the bench's own, running while it lives.
class PrintQueue {
public:
    explicit PrintQueue(const QString& folder) : folder_(folder)
    {
        QFile server(QDir(folder).filePath(QStringLiteral("server")));
        if (!runScript(QStringLiteral("start"), folder) || !server.open(QIODevice::ReadOnly)) return;
        qputenv("CUPS_SERVER", server.readAll().trimmed());
        qunsetenv("PRINTER");
        cupsSetServer(nullptr);
        running_ = true;
    }
    ~PrintQueue() { runScript(QStringLiteral("stop"), folder_); }
    bool running() const { return running_; }
    // The document the printer received last.
    QString received() const { return QDir(folder_).filePath(QStringLiteral("out/%1.pdf").arg(QLatin1String(kPrinter))); }

private:
    QString folder_;
    bool running_ = false;
};

// Waits until the printer holds no job that has not ended.
void waitUntilPrinted()
{
    for (;;) {
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kPrinter, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if (active <= 0) return;
        QThread::msleep(5);
    }
}

// The print dialog, answered with the printer of its list named `printer`
// and, for "Print to File (PDF)", the file.
int answerDialog(const QString& printer, const QString& file)
{
    return ui::addModalDriver([](const QDialog& w) { return qobject_cast<const QPrintDialog*>(&w) != nullptr; },
                              [printer, file](QDialog& w) {
                                  auto* printers = w.findChild<QComboBox*>(QStringLiteral("printers"));
                                  printers->setCurrentIndex(printers->findText(printer));
                                  if (!file.isEmpty()) w.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(file);
                                  w.accept();
                              });
}

// Times a print from the dialog answered so; the report goes through the
// program's own print path (its print sink), as from the report viewer.
double printFromDialog(const report::Document& document, const QString& printer, const QString& file)
{
    const int driver = answerDialog(printer, file);
    QElapsedTimer t;
    t.start();
    // As the report viewer prints: with the dialog and the progress window.
    report::PrintJob job{document.name, true, nullptr};
    job.withProgress = true;
    const QString went = report::printSink().print(document, job);
    const double taken = seconds(t);
    ui::removeModalDriver(driver);
    if (went.isEmpty()) {
        std::fprintf(stderr, "the print to %s went nowhere\n", qPrintable(printer));
        std::exit(1);
    }
    return taken;
}

QStringList sortedWords(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    QStringList words = text.split(space, Qt::SkipEmptyParts);
    std::sort(words.begin(), words.end());
    return words;
}

// The words of `expected` missing from `actual` (both sorted), counted.
qsizetype missingWords(const QStringList& expected, const QStringList& actual, QStringList& some)
{
    qsizetype missing = 0;
    auto a = actual.begin();
    for (const QString& word : expected) {
        while (a != actual.end() && *a < word) ++a;
        if (a != actual.end() && *a == word) {
            ++a;
            continue;
        }
        if (some.size() < 5) some << word;
        ++missing;
    }
    return missing;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    vb::settleLocalTimeZone();
    vb::settleHeap();
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: %s HOSPITAL [FROM TO]\n", argv[0]);
        return 2;
    }
    if (!QDir(QString::fromLocal8Bit(argv[1])).exists())
        bench::stopWith(QStringLiteral("%1: no such hospital folder").arg(QString::fromLocal8Bit(argv[1])));
    QTemporaryDir dir;
    const PrintQueue queue(dir.filePath(QStringLiteral("print-queue")));
    if (!queue.running()) {
        std::fprintf(stderr, "the print service did not start (scripts/print-queue.sh said why)\n");
        return 1;
    }

    const auto connection =
        db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;HostID=BENCH").arg(QString::fromLocal8Bit(argv[1])));
    QString from = argc == 4 ? QString::fromLocal8Bit(argv[2]) : QString();
    QString to = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (from.isEmpty()) {
        const auto span = connection->execute(QStringLiteral(
            "SELECT convert(varchar(10), min(TransDate), 101), convert(varchar(10), max(TransDate), 101) "
            "FROM Inventory..tbInvStockCard"));
        from = span.value(0, 0).toString();
        to = span.value(0, 1).toString();
    }
    // The template the viewer prints for the monthly in-patient income report.
    const std::optional<reports::ReportCatalogueRow> monthly = reports::ReportCatalogueRowFor(kMonthlyIncomeCode);
    if (!monthly)
        bench::stopWith(QStringLiteral("the report catalogue has no code %1").arg(kMonthlyIncomeCode));
    auto r = report::Report::open(report::requireTemplate(QStringLiteral(TOLBRANE_SOURCE_ROOT "/REPORTS"), monthly->file));
    report::fillByName(*r, {{QStringLiteral("@STRSTARTDATE"), from},
                            {QStringLiteral("@STRENDDATE"), to},
                            {QStringLiteral("@LOCATIONID"), QStringLiteral("20")},
                            {QStringLiteral("HOSPITALNAME"), QStringLiteral("Generated Hospital")},
                            {QStringLiteral("HOSPITALADDRESS"), QStringLiteral("1 Bench Street")}});
    QElapsedTimer t;
    t.start();
    r->run(*connection);
    const report::Document document = report::layout(*r);
    std::printf("report:         %d pages, %s to %s, query and layout %.2f s\n", document.pageCount(), qPrintable(from),
                qPrintable(to), seconds(t));

    const QString direct = dir.filePath(QStringLiteral("direct.pdf"));
    const QString viaDialog = dir.filePath(QStringLiteral("dialog.pdf"));
    // Each way in turn, kRounds times, the order turned each round so that
    // none is always the first or the last; the medians are compared.
    std::vector<double> directTimes, fileTimes, handedOverTimes, printedTimes;
    for (int round = 0; round < kRounds; ++round) {
        for (int way = 0; way < 3; ++way) {
            switch ((way + round) % 3) {
            case 0:
                t.restart();
                if (!report::writePdf(document, direct)) {
                    std::fprintf(stderr, "the PDF could not be written\n");
                    return 1;
                }
                directTimes.push_back(seconds(t));
                break;
            case 1:
                fileTimes.push_back(printFromDialog(document, QStringLiteral("Print to File (PDF)"), viaDialog));
                break;
            case 2:
                t.restart();
                handedOverTimes.push_back(printFromDialog(document, QString::fromLatin1(kPrinter), QString()));
                waitUntilPrinted();
                printedTimes.push_back(seconds(t));
                break;
            }
        }
    }
    const double directTime = median(directTimes);
    const double fileTime = median(fileTimes);
    const double handedOver = median(handedOverTimes);
    const double printed = median(printedTimes);

    std::printf("medians of %d rounds\n", kRounds);
    std::printf("PDF written:    %.2f s (%.1f MB)\n", directTime, QFileInfo(direct).size() / 1e6);
    std::printf("dialog, file:   %.2f s, %.2fx (%.1f MB)\n", fileTime, fileTime / directTime,
                QFileInfo(viaDialog).size() / 1e6);
    std::printf("dialog, queue:  %.2f s to the job handed over, %.2fx; %.2f s to the printer's last byte, %.2fx\n",
                handedOver, handedOver / directTime, printed, printed / directTime);

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {queue.received(), QStringLiteral("-")});
    if (!text.waitForFinished(600000) || text.exitCode() != 0) {
        std::fprintf(stderr, "pdftotext could not read what the printer received\n");
        return 1;
    }
    const QStringList expected = sortedWords(document.text());
    const QStringList received = sortedWords(QString::fromUtf8(text.readAllStandardOutput()));
    QStringList some;
    const qsizetype missing = missingWords(expected, received, some);
    std::printf("received:       %lld of the report's %lld words%s%s\n", static_cast<long long>(expected.size() - missing),
                static_cast<long long>(expected.size()), missing ? ", missing e.g. " : "", qPrintable(some.join(u' ')));
    return missing == 0 ? 0 : 1;
}

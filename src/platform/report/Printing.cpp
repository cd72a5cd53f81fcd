#include "platform/report/Printing.h"

#include "platform/report/PdfWriter.h"
#include "platform/report/PrintService.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/ModalSeam.h"
#include "platform/vb/AppError.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/SupportLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <algorithm>
#include <optional>

namespace report {

namespace {

// A print that reached neither its printer nor its file: written to the
// support log with what the print service answered, then raised.
[[noreturn]] void raisePrintFailure(const QString& description, const QString& answered = {})
{
    if (vb::supportLogActive())
        qCWarning(vb::logPrint).noquote() << QStringLiteral("print failed: ") + description + answered;
    throw vb::AppError(err::NoPrinter, description, QStringLiteral("Report"));
}

// The print service's answer to a job: its number for the job, and its own
// for the answer (an IPP status).
QString answerTo(const PrintServiceJob& job)
{
    return QStringLiteral(" (print service job %1, status 0x%2)").arg(job.id()).arg(job.status(), 4, 16, QLatin1Char('0'));
}

QString uniquePdfPath(const QString& baseName)
{
    const QDir dir(pdfFolder());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss"));
    const QString base = (baseName.isEmpty() ? QStringLiteral("Report") : baseName) + u'.' + stamp;
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    return path;
}

// Where a print goes and what it asks of the printer.
struct PrintChoice {
    QString file;       // a PDF file chosen in the print dialog; empty for a printer
    QString printer;
    JobOptions options;
    QPageRanges pages;  // none chosen: every page
};

// The paper the document was laid out for, upright, and how it lies on it.
QPageLayout paperOf(const Document& document)
{
    const QSizeF size = document.pageSize;
    const bool landscape = size.width() > size.height();
    return QPageLayout(QPageSize(landscape ? size.transposed() : size, QPageSize::Point),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// The paper the pages were laid out for by the printer's name for it; by
// its common name where the printer names no such paper; empty (the
// printer's own paper) where it has no name.
QString mediaOn(const QPrinterInfo& printer, const Document& document)
{
    const QPageSize own = paperOf(document).pageSize();
    const QList<QPageSize> papers = printer.supportedPageSizes();
    const auto same = std::find_if(papers.begin(), papers.end(),
                                   [&](const QPageSize& size) { return size.isEquivalentTo(own); });
    if (same != papers.end()) return same->key();
    return own.id() == QPageSize::Custom ? QString() : own.key();
}

// A print without a dialog asks for the paper the pages were laid out for.
JobOptions optionsFor(const Document& document, const QString& printer)
{
    JobOptions options;
    options.media = mediaOn(QPrinterInfo::printerInfo(printer), document);
    options.landscape = paperOf(document).orientation() == QPageLayout::Landscape;
    return options;
}

QString sidesFor(QPrinter::DuplexMode duplex, bool landscape)
{
    switch (duplex) {
    case QPrinter::DuplexNone: return QStringLiteral("one-sided");
    case QPrinter::DuplexLongSide: return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide: return QStringLiteral("two-sided-short-edge");
    case QPrinter::DuplexAuto: break;
    }
    return landscape ? QStringLiteral("two-sided-short-edge") : QStringLiteral("two-sided-long-edge");
}

// The print service's own options the dialog set (its job options, the
// pages it leaves to the print service), name and value in turn.
QStringList serviceOptions(QPrinter& printer)
{
    constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
    return printer.printEngine() ? printer.printEngine()->property(kCupsOptions).toStringList() : QStringList();
}

// The print dialog, offering `printer` first (the default printer when it is
// empty), the paper the pages were laid out for and every page; nothing when
// the user cancelled it.
std::optional<PrintChoice> askInDialog(const Document& document, const QString& title, QWidget* parent,
                                       const QString& printer)
{
    QPrinter chosen(printer.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printer),
                    QPrinter::HighResolution);
    chosen.setDocName(title);
    chosen.setPageLayout(paperOf(document));
    chosen.setCopyCount(1);
    chosen.setFullPage(true);
    QPrintDialog dialog(&chosen, parent);
    dialog.setMinMax(1, std::max(document.pageCount(), 1));
    if (ui::execModal(dialog) != QDialog::Accepted) return std::nullopt;

    PrintChoice choice;
    if (chosen.printRange() == QPrinter::PageRange) choice.pages = chosen.pageRanges();
    QStringList more = serviceOptions(chosen);
    // Pages the dialog would leave to the print service are written alone:
    // the job holds only them, and the print service is not told them again.
    for (qsizetype i = 0; i + 1 < more.size(); i += 2) {
        if (more[i] != u"page-ranges") continue;
        choice.pages = QPageRanges::fromString(more[i + 1]);
        more.remove(i, 2);
        break;
    }
    if (chosen.outputFormat() == QPrinter::PdfFormat || !chosen.outputFileName().isEmpty()) {
        choice.file = chosen.outputFileName();
        return choice;
    }
    choice.printer = chosen.printerName();
    choice.options.copies = chosen.copyCount();
    choice.options.collate = chosen.collateCopies();
    const QPrinterInfo info = QPrinterInfo::printerInfo(choice.printer);
    const QPageLayout answered = chosen.pageLayout();
    // The dialog offers each printer's own paper, whatever the pages were
    // laid out for: a paper left as offered gives way to the pages' own.
    choice.options.media = answered.pageSize().isEquivalentTo(info.defaultPageSize()) ? mediaOn(info, document)
                                                                                     : answered.pageSize().key();
    choice.options.landscape = answered.orientation() == QPageLayout::Landscape;
    if (info.supportedDuplexModes().size() > 1)
        choice.options.sides = sidesFor(chosen.duplex(), choice.options.landscape);
    choice.options.more = more;
    return choice;
}

// How far a print has come: its pages, then the job handed over.
void reportPagesPrinted(int written, int pages)
{
    ui::reportProgress(QStringLiteral("%L1 of %L2 pages").arg(written).arg(pages), written, pages);
}

QString printToFile(const Document& document, const PrintChoice& choice, bool withProgress)
{
    {
        // The work's time begins once the dialog is answered.
        std::optional<ui::LongWork> work;
        if (withProgress) work.emplace(QStringLiteral("Printing the report"));
        PdfOptions options;
        options.progress = reportPagesPrinted;
        options.pages = choice.pages;
        if (writePdf(document, choice.file, options)) return choice.file;
    }
    raisePrintFailure(QStringLiteral("The report could not be written to %1.").arg(choice.file));
}

QString printToPrinter(const Document& document, const PrintChoice& choice, const QString& title, bool withProgress)
{
    PrintServiceJob job(choice.printer, title, choice.options);
    bool printed = false, cancelled = false;
    {
        std::optional<ui::LongWork> work;
        if (withProgress) work.emplace(QStringLiteral("Printing the report"));
        PdfOptions options;
        options.progress = reportPagesPrinted;
        options.pages = choice.pages;
        try {
            printed = writePdf(document, job, options);
        } catch (const ui::WorkCancelled&) {
            cancelled = true;
        }
    }
    if (cancelled) {
        // Said once the progress window is gone.
        if (job.dropped() == PrintServiceJob::Dropped::Cancelled)
            vb::MsgBox(QStringLiteral("The print job on %1 was cancelled: nothing of it prints.").arg(choice.printer),
                       vb::vbInformation, QStringLiteral("Report"));
        else if (job.dropped() == PrintServiceJob::Dropped::NotCancelled) {
            if (vb::supportLogActive())
                qCWarning(vb::logPrint).noquote() << QStringLiteral("print stopped, but its job on %1 was not cancelled: %2")
                                                         .arg(choice.printer, job.error())
                                                  << answerTo(job);
            vb::MsgBox(QStringLiteral("Printing was stopped, but the job on %1 could not be cancelled (%2). Cancel it in "
                                      "the printer's queue.")
                           .arg(choice.printer, job.error()),
                       vb::vbExclamation, QStringLiteral("Report"));
        }
        throw ui::WorkCancelled();
    }
    if (!printed)
        raisePrintFailure(QStringLiteral("The report could not be printed on %1: %2.").arg(choice.printer, job.error()),
                          answerTo(job));
    if (vb::supportLogActive())
        qCInfo(vb::logPrint).noquote() << QStringLiteral("\"%1\" handed to %2").arg(title, choice.printer) << answerTo(job);
    return choice.printer;
}

class SystemPrintSink final : public PrintSink {
public:
    QString print(const Document& document, const PrintJob& job) override
    {
        const QString title = job.documentName.isEmpty() ? document.name : job.documentName;
        if (job.withDialog) {
            const QString offered = printServiceKnows(job.printerName) ? job.printerName : QString();
            const std::optional<PrintChoice> choice = askInDialog(document, title, job.parent, offered);
            if (!choice) return {};
            return choice->file.isEmpty() ? printToPrinter(document, *choice, title, job.withProgress)
                                          : printToFile(document, *choice, job.withProgress);
        }
        const QString printer = job.printerName.isEmpty() ? defaultPrinter() : job.printerName;
        if (printer.isEmpty()) return printToPdfFolder(document, job.withProgress);
        if (!printServiceKnows(printer))
            raisePrintFailure(QStringLiteral("The printer %1 is not known to this workstation's print service. Choose "
                                             "a printer in Printer Setup.")
                                  .arg(printer));
        return printToPrinter(document, {QString(), printer, optionsFor(document, printer), {}}, title, job.withProgress);
    }

private:
    static QString printToPdfFolder(const Document& document, bool withProgress)
    {
        if (!QDir().mkpath(pdfFolder()))
            raisePrintFailure(QStringLiteral("No printer is installed and the folder %1 cannot be created.").arg(pdfFolder()));
        const QString path = uniquePdfPath(document.name);
        std::optional<ui::LongWork> work;
        if (withProgress)
            work.emplace(QStringLiteral("Printing the report"));
        if (!writePdf(document, path))
            raisePrintFailure(QStringLiteral("The report could not be written to %1.").arg(path));
        return path;
    }
};

SystemPrintSink& systemSink()
{
    static SystemPrintSink sink;
    return sink;
}

PrintSink* currentSink = nullptr;
QString chosen;

} // namespace

QString chosenPrinter()
{
    return chosen;
}

void choosePrinter(const QString& printerName)
{
    chosen = printerName;
}

void runPrinterSetup(QWidget* parent)
{
    QPrinter printer;
    const QPrinterInfo current = chosen.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(chosen);
    if (!current.isNull())
        printer.setPrinterName(current.printerName());
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("cd"));
    if (ui::execModal(dialog) == QDialog::Accepted)
        choosePrinter(printer.outputFileName().isEmpty() ? printer.printerName() : QString());
}

PrintSink& printSink()
{
    return currentSink ? *currentSink : systemSink();
}

PrintSink* setPrintSink(PrintSink* sink)
{
    PrintSink* previous = currentSink;
    currentSink = sink;
    return previous;
}

QString pdfFolder()
{
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    return QDir(documents).filePath(QStringLiteral("Tolbrane Prints"));
}

QStringList printDirect(const Document& document, int copies, bool withProgress)
{
    QStringList outputs;
    for (int i = 0; i < copies; ++i)
        outputs.append(printSink().print(document, PrintJob{document.name, false, nullptr, chosenPrinter(), withProgress}));
    return outputs;
}

} // namespace report

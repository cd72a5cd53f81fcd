#include "platform/report/Printing.h"

#include "platform/report/PdfWriter.h"
#include "platform/report/Render.h"
#include "platform/ui/ModalSeam.h"
#include "platform/vb/AppError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace report {

namespace {

QString uniquePdfPath(const QString& baseName)
{
    const QDir dir(pdfFolder());
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss"));
    const QString base = (baseName.isEmpty() ? QStringLiteral("Report") : baseName) + u'.' + stamp;
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(path); ++n) path = dir.filePath(QStringLiteral("%1-%2.pdf").arg(base).arg(n));
    return path;
}

class SystemPrintSink final : public PrintSink {
public:
    QString print(const Document& document, const PrintJob& job) override
    {
        QPrinterInfo info = job.printerName.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(job.printerName);
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        if (info.isNull() && !job.withDialog) return printToPdf(document);
        QPrinter printer(info.isNull() ? QPrinterInfo() : info, QPrinter::HighResolution);
        printer.setDocName(job.documentName.isEmpty() ? document.name : job.documentName);
        printer.setCopyCount(1);
        printer.setFullPage(true);
        if (job.withDialog) {
            QPrintDialog dialog(&printer, job.parent);
            if (dialog.exec() != QDialog::Accepted) return {};
        }
        renderDocument(printer, document);
        if (printer.printerState() == QPrinter::Error)
            throw vb::AppError(err::NoPrinter, QStringLiteral("The report could not be printed."), QStringLiteral("Report"));
        return printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    }

private:
    static QString printToPdf(const Document& document)
    {
        if (!QDir().mkpath(pdfFolder()))
            throw vb::AppError(err::NoPrinter,
                               QStringLiteral("No printer is installed and the folder %1 cannot be created.").arg(pdfFolder()),
                               QStringLiteral("Report"));
        const QString path = uniquePdfPath(document.name);
        if (!writePdf(document, path))
            throw vb::AppError(err::NoPrinter, QStringLiteral("The report could not be written to %1.").arg(path),
                               QStringLiteral("Report"));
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

QStringList printDirect(const Document& document, int copies)
{
    QStringList outputs;
    for (int i = 0; i < copies; ++i) outputs.append(printSink().print(document, PrintJob{document.name, false, nullptr, chosenPrinter()}));
    return outputs;
}

} // namespace report

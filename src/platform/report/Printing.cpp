#include "platform/report/Printing.h"

#include "platform/report/PdfWriter.h"
#include "platform/report/Render.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/ModalSeam.h"
#include "platform/vb/AppError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>
#include <sys/stat.h>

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

// A file the print dialog was told to print to is written beside its place
// under a name of its own and put there once whole: a print cancelled or
// failed halfway leaves the file as it was.
class PrintedFile {
public:
    explicit PrintedFile(QPrinter& printer) : target_(printer.outputFileName())
    {
        if (target_.isEmpty())
            return;
        QTemporaryFile beside(target_ + QStringLiteral(".XXXXXX"));
        beside.setAutoRemove(false);
        if (!beside.open())
            return; // the printer says so itself as it cannot open it either
        // The file put in place has the rights the one it replaces had, or a
        // new file's.
        if (QFileInfo::exists(target_)) {
            beside.setPermissions(QFile::permissions(target_));
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            ::fchmod(beside.handle(), 0666 & ~mask);
        }
        part_ = beside.fileName();
        printer.setOutputFileName(part_);
    }
    ~PrintedFile()
    {
        if (!part_.isEmpty())
            QFile::remove(part_);
    }
    PrintedFile(const PrintedFile&) = delete;
    PrintedFile& operator=(const PrintedFile&) = delete;

    // The whole file takes its place; false when it could not.
    bool put()
    {
        if (part_.isEmpty())
            return true;
        const bool put = std::rename(QFile::encodeName(part_).constData(), QFile::encodeName(target_).constData()) == 0;
        if (put)
            part_.clear();
        return put;
    }
    // Where the print went: the file asked for, or nothing for a printer.
    const QString& target() const { return target_; }

private:
    QString target_;
    QString part_;
};

class SystemPrintSink final : public PrintSink {
public:
    QString print(const Document& document, const PrintJob& job) override
    {
        QPrinterInfo info = job.printerName.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(job.printerName);
        if (info.isNull())
            info = QPrinterInfo::defaultPrinter();
        if (info.isNull() && !job.withDialog) return printToPdf(document, job.withProgress);
        QPrinter printer(info.isNull() ? QPrinterInfo() : info, QPrinter::HighResolution);
        printer.setDocName(job.documentName.isEmpty() ? document.name : job.documentName);
        printer.setCopyCount(1);
        printer.setFullPage(true);
        if (job.withDialog) {
            QPrintDialog dialog(&printer, job.parent);
            if (ui::execModal(dialog) != QDialog::Accepted) return {};
        }
        PrintedFile file(printer);
        {
            // The work's time begins once the dialog is answered.
            std::optional<ui::LongWork> work;
            if (job.withProgress)
                work.emplace(QStringLiteral("Printing the report"));
            renderDocument(printer, document);
        }
        if (printer.printerState() == QPrinter::Error || !file.put())
            throw vb::AppError(err::NoPrinter, QStringLiteral("The report could not be printed."), QStringLiteral("Report"));
        return file.target().isEmpty() ? printer.printerName() : file.target();
    }

private:
    static QString printToPdf(const Document& document, bool withProgress)
    {
        if (!QDir().mkpath(pdfFolder()))
            throw vb::AppError(err::NoPrinter,
                               QStringLiteral("No printer is installed and the folder %1 cannot be created.").arg(pdfFolder()),
                               QStringLiteral("Report"));
        const QString path = uniquePdfPath(document.name);
        std::optional<ui::LongWork> work;
        if (withProgress)
            work.emplace(QStringLiteral("Printing the report"));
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

QStringList printDirect(const Document& document, int copies, bool withProgress)
{
    QStringList outputs;
    for (int i = 0; i < copies; ++i)
        outputs.append(printSink().print(document, PrintJob{document.name, false, nullptr, chosenPrinter(), withProgress}));
    return outputs;
}

} // namespace report

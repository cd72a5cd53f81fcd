#pragma once
// The one way reports reach paper. Everything that prints hands a laid-out
// document to the print sink; tests replace the sink to see what would print.
#include "platform/report/Document.h"

class QWidget;

namespace report {

// The printer every print goes to, as chosen in Printer Setup for this run;
// empty means the workstation's default printer.
QString chosenPrinter();
void choosePrinter(const QString& printerName);
// The Printer Setup dialog: the printer chosen there (OK) is the one every
// later print uses.
void runPrinterSetup(QWidget* parent);

struct PrintJob {
    QString documentName; // what the print queue shows
    bool withDialog = false; // let the user choose printer and pages first
    QWidget* parent = nullptr;
    // The printer chosen in Printer Setup; empty for the default printer.
    QString printerName = chosenPrinter();
    // A report the user prints: its progress shows half a second after the key,
    // with Cancel (ui/LongWork.h); cancelled, ui::WorkCancelled is raised and
    // no file is left of it (a file printed to keeps what it held). A slip
    // printed inside a posting has none: it is not cancelled halfway.
    bool withProgress = false;
};

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // Prints one copy. Returns where it went (a printer's name, a PDF file's
    // path) or an empty text when the user cancelled the print dialog.
    // Raises vb::AppError when it cannot print, ui::WorkCancelled when the
    // user cancelled a print with progress.
    virtual QString print(const Document& document, const PrintJob& job) = 0;
};

// The sink in use; the system one prints to the job's printer (the default
// printer when none was chosen or the chosen one is gone), or, where the
// workstation has no printer, writes a PDF file into pdfFolder().
PrintSink& printSink();
// Replaces the sink (nullptr restores the system one); returns the previous.
PrintSink* setPrintSink(PrintSink* sink);

// The folder that takes the PDF files of a workstation without a printer.
QString pdfFolder();

// Prints `copies` separate one-copy jobs to the chosen printer without a
// dialog; fewer than one copy prints nothing. Returns where each job went.
QStringList printDirect(const Document& document, int copies, bool withProgress = false);

} // namespace report

#pragma once
// The one way reports reach paper. Everything that prints hands a laid-out
// document to the print sink; tests replace the sink to see what would print.
// The system's sink renders every print once, through the engine's PDF
// writer: into the PDF file chosen in the print dialog, or as a job handed
// to the workstation's print service (platform/report/PrintService.h).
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

// The sink in use. The system one prints to the job's printer, the default
// printer when none was chosen; a printer the print service does not know
// is named in the vb::AppError raised. Where the workstation has no printer,
// it writes a PDF file into pdfFolder(). With the dialog, the choices made
// there (printer or file, copies, pages, paper, orientation, two-sided
// printing where the printer offers it) go with the job; Cancel on its
// progress cancels a job already handed to the print service, and says so.
PrintSink& printSink();
// Replaces the sink (nullptr restores the system one); returns the previous.
PrintSink* setPrintSink(PrintSink* sink);

// The folder that takes the PDF files of a workstation without a printer.
QString pdfFolder();

// Prints `copies` separate one-copy jobs to the chosen printer without a
// dialog; fewer than one copy prints nothing. Returns where each job went.
QStringList printDirect(const Document& document, int copies, bool withProgress = false);

} // namespace report

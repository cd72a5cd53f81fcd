#pragma once
// The workstation's print service (CUPS): the printers it knows and the jobs
// handed to them. A hospital's printers are the system's, set up once with
// CUPS; the program names them and hands each job its PDF document.
#include "platform/report/PdfWriter.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace report {

// True when the print service knows the printer: a queue's name, or an
// instance of one ("name/instance").
bool printServiceKnows(const QString& printer);
// The workstation's default printer; empty when it has none or no print
// service answers.
QString defaultPrinter();

// What a job asks of its printer, in the print service's terms.
struct JobOptions {
    int copies = 1;
    bool collate = true;
    QString media;         // the paper ("A4", "Letter"); empty: the printer's own
    bool landscape = false;
    QString sides;         // "one-sided", "two-sided-long-edge", ...; empty: the printer's own
    QStringList more;      // further options, name and value in turn
};

// One job on a printer: its document is the PDF written into it, sent to the
// print service as it is written. The job is made when the writing opens;
// keep() hands the document over whole, drop() cancels the job (the
// printer prints nothing of it). A job neither kept nor dropped is
// cancelled when it goes.
class PrintServiceJob final : public PdfTarget {
public:
    PrintServiceJob(const QString& printer, const QString& title, JobOptions options);
    ~PrintServiceJob() override;
    PrintServiceJob(const PrintServiceJob&) = delete;
    PrintServiceJob& operator=(const PrintServiceJob&) = delete;

    QIODevice* open() override;
    bool keep() override;
    void drop() override;

    // How the last job made ended when it was dropped.
    enum class Dropped { No, Cancelled, NotCancelled };
    Dropped dropped() const { return dropped_; }
    // The print service's number of the last job made (0: none yet).
    int id() const { return id_; }
    // What the print service said when a step failed, and its number for it
    // (an IPP status; 0 where it gave none: it did not answer).
    const QString& error() const { return error_; }
    int status() const { return status_; }

private:
    class Device;
    void close();

    QString printer_, title_;
    JobOptions options_;
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::unique_ptr<Device> device_;
    int id_ = 0;
    bool open_ = false; // a job made whose document is not yet handed over
    Dropped dropped_ = Dropped::No;
    QString error_;
    int status_ = 0;
};

} // namespace report

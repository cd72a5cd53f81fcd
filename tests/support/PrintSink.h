#pragma once
// Records what would print instead of printing it. While a RecordingPrintSink
// is in scope every report print goes to it: each job keeps the laid-out
// document, so a test reads the pages as a reader of the paper would.
//
//   RecordingPrintSink printer;
//   ... print a charge slip ...
//   ASSERT_EQ(printer.jobs.size(), 2);             // two copies, two jobs
//   EXPECT_TRUE(printer.jobs[0].text().contains("PARACETAMOL"));
#include "platform/report/Printing.h"

#include <QVector>

struct PrintedJob {
    report::Document document;
    report::PrintJob job;
    QString text() const { return document.text(); }
    QString name() const { return document.name; }
    int pageCount() const { return document.pageCount(); }
};

class RecordingPrintSink final : public report::PrintSink {
public:
    RecordingPrintSink();
    ~RecordingPrintSink() override;
    RecordingPrintSink(const RecordingPrintSink&) = delete;
    RecordingPrintSink& operator=(const RecordingPrintSink&) = delete;

    QString print(const report::Document& document, const report::PrintJob& job) override;

    QVector<PrintedJob> jobs;
    // The answer to a print dialog: false cancels it (nothing is recorded).
    bool acceptDialog = true;

private:
    report::PrintSink* previous_ = nullptr;
};

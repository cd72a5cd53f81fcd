#include "support/PrintSink.h"

RecordingPrintSink::RecordingPrintSink() : previous_(report::setPrintSink(this)) {}

RecordingPrintSink::~RecordingPrintSink()
{
    report::setPrintSink(previous_);
}

QString RecordingPrintSink::print(const report::Document& document, const report::PrintJob& job)
{
    if (job.withDialog && !acceptDialog) return {};
    jobs.append({document, job});
    return QStringLiteral("test printer");
}

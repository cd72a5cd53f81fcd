#include "homemeds/TranscriptionNote.h"

#include "platform/report/ParameterMatching.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "reports/ReportLaunch.h"

namespace homemeds {

void PrintTranscriptionNote(const QString& admission, const QString& issuedBy, QWidget* parent)
{
    auto note = report::Report::open(
        report::requireTemplate(reports::ReportFolder(), QStringLiteral("TranscriptionNote.rpt")));
    report::fillByName(*note, {{QStringLiteral("@IDNUM"), admission}, {QStringLiteral("ISSUEDBY"), issuedBy}});
    note->pointTablesAt(QStringLiteral("Inventory"));
    const report::Document document = reports::PrepareDocument(*note);
    report::printSink().print(document, {document.name, true, parent});
}

} // namespace homemeds

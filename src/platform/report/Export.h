#pragma once
// Writing a report's rows to files that common office programs open: an Excel
// worksheet (ExcelWorkbook.h) of version 8.0 or 5.0, and a rich-text
// document with a table. Both keep the report's structure as rows (title,
// headings, each group's heading, details and total, the summary) and leave
// out what repeats on every page. Files are written whole or not at all.
#include "platform/report/Document.h"
#include "platform/report/ExcelWorkbook.h"

class QIODevice;

namespace report {

enum class ExportFormat { Excel8, Excel5, RichText };

// Raises vb::AppError (err::ExportFailed) when the file cannot be written.
// A long report shows its progress half a second after the key, with Cancel;
// cancelled, the file is left as it was and ui::WorkCancelled is raised.
void exportDocument(const Document& document, ExportFormat format, const QString& path);

void writeRichText(const Document& document, QIODevice& out);
QByteArray richTextBytes(const Document& document);

} // namespace report

#pragma once
// Writing a report's rows to files that common office programs open: a
// spreadsheet (XML spreadsheet, opened under the ".xls" name) and a rich-text
// document with a table. Both keep the report's structure as rows (title,
// headings, each group's heading, details and total, the summary) and leave
// out what repeats on every page. Files are written whole or not at all.
#include "platform/report/Document.h"

class QIODevice;

namespace report {

enum class ExportFormat { Spreadsheet, RichText };

// Raises vb::AppError (err::ExportFailed) when the file cannot be written.
void exportDocument(const Document& document, ExportFormat format, const QString& path);

void writeSpreadsheet(const Document& document, QIODevice& out);
void writeRichText(const Document& document, QIODevice& out);
QByteArray spreadsheetBytes(const Document& document);
QByteArray richTextBytes(const Document& document);

} // namespace report

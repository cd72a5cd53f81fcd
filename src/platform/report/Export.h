#pragma once
// Writing a report's rows and columns to files that common office programs
// open: a spreadsheet (XML spreadsheet, opened under the ".xls" name) and a
// rich-text document with a table. Files are written whole or not at all.
#include "platform/report/Document.h"

namespace report {

enum class ExportFormat { Spreadsheet, RichText };

// Raises vb::AppError (err::ExportFailed) when the file cannot be written.
void exportDocument(const Document& document, ExportFormat format, const QString& path);

QByteArray spreadsheetBytes(const Document& document);
QByteArray richTextBytes(const Document& document);

} // namespace report

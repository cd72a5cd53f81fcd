#pragma once
// A report's rows as an Excel worksheet file in the binary interchange format
// of Excel 5.0 (in the compound document's stream "Book") or of Excel 8.0,
// the format of Excel 97 to 2003 (stream "Workbook", its texts in Unicode in
// one shared table). One writer serves both versions: what differs is its
// configuration.
//
// The rows are those the exports keep (title, headings, each group's
// heading, details and total, the summary); a detail's numbers and a total's
// figures stay numbers, in their columns beside their words, and the rows
// other than details keep their bold or italic. A report longer than a worksheet
// goes on in further worksheets, and a text longer than a cell holds is cut
// at that length (255 characters in Excel 5.0, 32,767 in Excel 8.0).
#include "platform/report/Document.h"

class QIODevice;

namespace report {

enum class ExcelVersion { Excel5, Excel8 };

// Raises vb::AppError (err::ExportFailed) when the device refuses the bytes.
void writeExcelWorkbook(const Document& document, ExcelVersion version, QIODevice& out);
QByteArray workbookBytes(const Document& document, ExcelVersion version);

} // namespace report

#pragma once
// A report template: a text file in our own format (REPORTS/README.md
// describes it for whoever writes templates). It declares the report's
// parameters in order with their types, the tables it reads with their
// locations, its data query in T-SQL, and its layout: title, page header,
// detail columns, one optional grouping, summary and page footer.
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace report {

enum class ParameterType { Text, Number, Int16, Bool, Date };

struct ParameterDef {
    QString name; // as the template holds it (blanks and case kept)
    ParameterType type = ParameterType::Text;
};

struct TableDef {
    QString alias;    // the name the query uses between braces: {Lines}
    QString location; // database.owner.object: "Inventory.dbo.tbPharmaChargePrint"
};

enum class Align { Left, Center, Right };

// A picture file of the template's own folder, placed in twips (1/1440 inch):
// left from the left margin, top from where its line falls in the section.
// Its line takes top + height of the section's height.
struct PictureDef {
    QString file; // a plain file name; empty = not a picture
    QRectF twips;
};

// One piece of a layout line: "center bold 12: Charge Slip {?REFNUM}".
// A picture line ("picture 0 0 2880 720: Sign.bmp") is one segment with a picture.
// A line styled "columns" ("columns bold: Total || {sum:Qty} || {sum:Amount}")
// is a row of cells: its n-th piece prints in the n-th detail column, aligned
// as that column, and exports as that column's cell.
struct TextSegment {
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    bool inColumns = false; // a piece of a "columns" line
    double size = 0; // points; 0 = the report's base size
    QString text;    // with placeholders, expanded when the page is laid out
    PictureDef picture;
};
using TextLine = QVector<TextSegment>; // segments share one printed line

// The picture of a picture line; nullptr for a text line.
const PictureDef* linePicture(const TextLine& line);
// Whether the line is a row of cells in the detail columns.
bool isColumnsLine(const TextLine& line);

struct ColumnDef {
    QString heading;
    QString field;
    double width = 10; // relative to the other columns
    Align align = Align::Left;
    QString format; // number or date pattern ("#,##0.00", "mm/dd/yyyy"); empty = as read
};

struct GroupDef {
    QString field; // empty = no grouping
    QVector<TextLine> header;
    QVector<TextLine> footer;
};

// Rows the query returns one after another with the same values of the `by`
// fields print as one: the `sum` fields added up, every other field as the
// first of them holds it. It comes after the program's rule for a row (see
// Report::RowRule), so a report that adds up what a rule makes of stored
// lines returns the lines and folds them here, where a GROUP BY would add up
// the stored figures before the rule.
struct FoldDef {
    QStringList by;  // empty = rows are not folded
    QStringList sum;
};

struct Template {
    QString path;      // the file it was read from
    QString baseName;  // file name without folder and extension
    QString title;     // [report] title
    QSizeF pageSizeMm{210, 297};
    bool landscape = false;
    QMarginsF marginsMm{12, 12, 12, 12};
    double fontSize = 9;
    QString fontFamily = QStringLiteral("Sans Serif");

    QVector<ParameterDef> parameters;
    QVector<TableDef> tables;
    QString query;
    FoldDef fold;

    QVector<TextLine> titleLines;      // first page only
    QVector<TextLine> pageHeader;      // every page
    QVector<ColumnDef> columns;        // detail rows
    GroupDef group;
    QVector<TextLine> summary;         // after the last detail row
    QVector<TextLine> pageFooter;      // bottom of every page

    // Reads and checks a template file. Raises vb::AppError with a message
    // naming the file and line when it cannot be read or is malformed.
    static Template load(const QString& path);
    static Template parse(const QString& text, const QString& path = {});

    // The folder whose files the template's pictures name ("" when it was
    // not read from a file).
    QString folder() const;
    // Every band of text lines, in the order a page prints them: the title,
    // the page header, the group's header and footer, the summary and the
    // page footer.
    QVector<const QVector<TextLine>*> textBands() const;
};

// The template's name for a parameter type ("text", "number", ...).
QString typeName(ParameterType type);

// Error numbers the engine raises (vb::AppError), in the report runtime's range.
namespace err {
constexpr long TemplateNotFound = 20500;
constexpr long TemplateInvalid = 20501;
constexpr long BadParameterValue = 20502;
constexpr long BadTableLocation = 20503;
constexpr long NoPrinter = 20504;
constexpr long ExportFailed = 20505;
constexpr long RowsNotKept = 20506; // a long report's rows could not go to a temporary file
}

} // namespace report

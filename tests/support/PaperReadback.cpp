/*
 * Keeps each swept report's engine PDF, Qt PDF and Excel export in one temporary directory as it
 * is added, then reads them all back at the program's end, each outside reader started once over
 * every kept file. add checks the total lines against the paper's text at once and records what
 * the later runs need: the file paths, the page count, the paper's text and the worksheet rows the
 * export should give. ReadSweptPapers::TearDown runs the three later readings on the single object
 * sweptPapers returns, so every add must come before the test environment tears down.
 */
#include "support/PaperReadback.h"

#include "platform/report/Export.h"
#include "support/PdfPlacement.h"
#include "support/SpreadsheetReadback.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace testsupport {

namespace {

// A value the export writes as a number.
bool exportsAsNumber(const QVariant& v)
{
    // Only numeric types count. A NaN or infinite figure, and any string, date or other value, is
    // written from its cell text instead.
    switch (v.typeId()) {
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::UInt:
    case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Short: case QMetaType::UShort:
        return std::isfinite(v.toDouble());
    default:
        return false;
    }
}

// The worksheet's rows as a spreadsheet reads them: a blank row before the
// headings, each figure a number, no empty cells at a row's end.
QVector<QStringList> worksheetRows(const report::Document& d)
{
    QVector<QStringList> rows;
    d.forEachRow([&](const report::ReportRow& row) {
        // The blank row before each headings row is part of what the comparison expects.
        if (row.kind == report::ReportRow::Headings) rows << QStringList();
        QStringList cells;
        // A row runs to whichever is longer, its values or its cells. A finite number is printed
        // with up to 15 significant digits and no trailing zeros, so 1234.5 gives "1234.5".
        // Anything else takes the cell's text, and a missing cell gives an empty string.
        for (int c = 0; c < std::max(row.values.size(), row.cells.size()); ++c)
            cells << (c < row.values.size() && exportsAsNumber(row.values[c]) ? QString::number(row.values[c].toDouble(), 'g', 15)
                                                                       : row.cells.value(c));
        while (!cells.isEmpty() && cells.last().isEmpty()) cells.removeLast();
        rows << cells;
    });
    return rows;
}

// Joins the non-blank cells, each with its spaces collapsed, by single spaces: "Total", "  " and "
// 1 200.00 " give "Total 1 200.00".
QString cellsRead(const QStringList& cells)
{
    QStringList shown;
    for (const QString& c : cells)
        if (!c.simplified().isEmpty()) shown << c.simplified();
    return shown.join(u' ');
}

} // namespace

QStringList totalsApartFromPaper(const report::Document& d)
{
    // Lines are compared as a reader reads them: what a row's cells put
    // between the words (a blank before a comma) aside.
    auto bare = [](QString text) {
        // Both sides lose every whitespace and the " | " that joins continued rows. So the
        // export's "Total | 12.00" matches a printed "Total      12.00", both reading
        // "Total12.00".
        return text.remove(QStringLiteral(" | ")).remove(QRegularExpression(QStringLiteral("\\s")));
    };
    QSet<QString> printed;
    // Pages are split at form feeds and lines at newlines, and blank lines are left out of the
    // set.
    for (const QString& page : d.text().split(u'\f'))
        for (const QString& line : page.split(u'\n'))
            if (!line.simplified().isEmpty()) printed.insert(bare(line));
    QStringList found;
    QString reading; // the rows of the line being read, so far
    // Closes the total line being read: it is a fault only when its bare text is on no printed
    // line, and reading is cleared either way.
    auto end = [&] {
        if (!reading.isEmpty() && !printed.contains(bare(reading)))
            found << QStringLiteral("%1: the export's total '%2' is not a line of the paper").arg(d.name, reading);
        reading.clear();
    };
    for (const report::ReportRow& row : d.rows()) {
        // Any row that is neither a group total nor a summary closes a total line that was open.
        if (row.kind != report::ReportRow::GroupTotal && row.kind != report::ReportRow::Summary) {
            end();
            continue;
        }
        // A total row that does not continue the previous one starts a new line, while a continued
        // one is appended after " | ".
        if (!row.continued) end();
        reading += (reading.isEmpty() ? QString() : QStringLiteral(" | ")) + cellsRead(row.cells);
    }
    // The last line is closed here when the document ends on a total.
    end();
    return found;
}

PaperReadback::PaperReadback() = default;

PaperReadback& sweptPapers()
{
    // One object serves the whole program and is made on the first call; its temporary directory
    // lasts until the program exits.
    static PaperReadback papers;
    return papers;
}

void ReadSweptPapers::TearDown()
{
    // Each reading gets its own expectation, so a fault in one still lets the others run and
    // report.
    const QStringList byPoppler = sweptPapers().pdfsApart();
    EXPECT_TRUE(byPoppler.isEmpty()) << byPoppler.join(u'\n').toStdString();
    const QStringList byGhostscript = sweptPapers().ghostscriptApart();
    EXPECT_TRUE(byGhostscript.isEmpty()) << byGhostscript.join(u'\n').toStdString();
    const QStringList exports = sweptPapers().exportsApart();
    EXPECT_TRUE(exports.isEmpty()) << exports.join(u'\n').toStdString();
}

QStringList PaperReadback::add(const report::Document& document)
{
    Kept k;
    // Papers are numbered from 1 in the order added, three digits wide. The third paper added,
    // from a document named Invoice, is "003 Invoice", with files paper003.pdf, paper003.qt.pdf
    // and paper003.xls.
    k.name = QStringLiteral("%1 %2").arg(kept_.size() + 1, 3, 10, QChar(u'0')).arg(document.name);
    const QString base = QStringLiteral("paper%1").arg(kept_.size() + 1, 3, 10, QChar(u'0'));
    k.pdf = dir_.filePath(base + QStringLiteral(".pdf"));
    k.workbook = dir_.filePath(base + QStringLiteral(".xls"));
    k.text = document.text();
    k.pages = document.pageCount();
    k.rows = worksheetRows(document);

    k.qt = dir_.filePath(base + QStringLiteral(".qt.pdf"));
    QStringList found;
    // A paper whose engine PDF was not written is still kept, with written false, so pdfsApart
    // leaves it out.
    k.written = writeEngineAndQtPdfs(document, k.pdf, k.qt);
    if (!k.written) found << document.name + QStringLiteral(": the engine wrote no PDF file");
    found += totalsApartFromPaper(document);
    report::exportDocument(document, report::ExportFormat::Excel8, k.workbook);
    kept_ << k;
    return found;
}

QStringList PaperReadback::pdfsApart() const
{
    QVector<PaperPdfs> papers;
    for (const Kept& k : kept_)
        if (k.written) papers << PaperPdfs{k.name, k.pdf, k.qt, k.text, k.pages};
    return papersApart(papers, dir_.path());
}

QStringList PaperReadback::ghostscriptApart() const
{
    // With nothing added, Ghostscript is not started at all.
    if (kept_.isEmpty()) return {};
    const QString pages = dir_.filePath(QStringLiteral("gs"));
    QDir().mkpath(pages);
    // txtwrite writes one text file per page, numbered from 00001 across every file given, in the
    // order the files are passed. -dSAFER restricts the file access of what Ghostscript runs.
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-dNOPAUSE"), QStringLiteral("-dBATCH"),
                          QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=txtwrite"),
                          QStringLiteral("-sOutputFile=") + pages + QStringLiteral("/%05d.txt")};
    for (const Kept& k : kept_) arguments << k.pdf;
    QProcess gs;
    gs.start(QStringLiteral("gs"), arguments);
    // A run that outlasts four minutes or exits nonzero gives a single fault in place of all the
    // readings.
    if (!gs.waitForFinished(240000) || gs.exitCode() != 0)
        return {QStringLiteral("Ghostscript failed: ") + QString::fromLocal8Bit(gs.readAllStandardError())};
    // The pages of every file in one count, file after file.
    QStringList found;
    int page = 0;
    for (const Kept& k : kept_) {
        QString read;
        for (int p = 0; p < k.pages; ++p) {
            // The counter runs on from file to file: papers of 2 and 3 pages take 00001–00002 and
            // 00003–00005. A page file that cannot be opened adds nothing, so its characters show
            // up as missing.
            QFile f(QStringLiteral("%1/%2.txt").arg(pages).arg(++page, 5, 10, QChar(u'0')));
            if (f.open(QIODevice::ReadOnly)) read += QString::fromUtf8(f.readAll());
        }
        for (const QString& line : testsupport::ghostscriptApart(k.text, read))
            found << QStringLiteral("%1: Ghostscript reads %2").arg(k.name, line);
    }
    return found;
}

QStringList PaperReadback::exportsApart() const
{
    if (kept_.isEmpty()) return {};
    // Without LibreOffice the exports give one fault rather than being passed over.
    if (libreOffice().isEmpty())
        return {QStringLiteral("LibreOffice (soffice) is not installed: scripts/ensure-deps.sh installs it")};
    QStringList files;
    for (const Kept& k : kept_) files << k.workbook;
    const QString csv = dir_.filePath(QStringLiteral("csv"));
    const QString error = convertToCsv(files, csv, dir_.filePath(QStringLiteral("profile")));
    // A failed conversion stops the comparison and returns its message.
    if (!error.isEmpty()) return {error};
    QStringList found;
    const QDir out(csv);
    for (const Kept& k : kept_) {
        const QString base = QFileInfo(k.workbook).completeBaseName();
        // The CSV files of a workbook are found by its base name followed by a dash. Anything
        // other than exactly one such file is a fault for that paper.
        const QStringList sheets = out.entryList({base + QStringLiteral("-*.csv")}, QDir::Files, QDir::Name);
        if (sheets.size() != 1) {
            found << QStringLiteral("%1: LibreOffice wrote %2 worksheet(s)").arg(k.name).arg(sheets.size());
            continue;
        }
        const QVector<QStringList> read = csvRows(out.filePath(sheets.first()));
        // Rows are compared up to the longer of the two lists, and value() gives an empty row past
        // either end, so a missing or extra row is reported too. Rows are numbered from 1.
        for (int r = 0; r < std::max(read.size(), k.rows.size()); ++r)
            if (read.value(r) != k.rows.value(r))
                found << QStringLiteral("%1: row %2 reads '%3' where the report has '%4'")
                             .arg(k.name)
                             .arg(r + 1)
                             .arg(read.value(r).join(u'|'), k.rows.value(r).join(u'|'));
    }
    return found;
}

} // namespace testsupport

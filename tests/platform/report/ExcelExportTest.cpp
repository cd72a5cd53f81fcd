// The Excel worksheets of the exports: both versions read back by
// LibreOffice and by our own reader, texts of every length and script, long
// reports over several worksheets, and the compound document around them.
#include "platform/report/CompoundFile.h"
#include "platform/report/Document.h"
#include "platform/report/Export.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Report.h"
#include "platform/vb/AppError.h"
#include "support/HospitalDb.h"
#include "support/SpreadsheetReadback.h"
#include "support/WorkbookReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace report;

namespace {

// A report of wards and their patients' amounts over the rows of tbLines.
Document wardReport(testsupport::HospitalDb& h, const QString& name)
{
    Report r(Template::parse(QStringLiteral(
        "[report]\npage = A4\n[title]\ncenter bold: Census of %1\n"
        "[columns]\nPatient | Name | 40\nAmount | Amount | 12 | right | #,##0.00\n"
        "[group]\nby = Ward\nheader = bold: Ward {$Ward}\nfooter = right italic: {count} patient(s) {sum:Amount}\n"
        "[summary]\nbold: Total patients: {count}\n"
        "[query]\nSELECT Ward, Name, Amount FROM Inventory..tbLines ORDER BY Ward, LineID\n")
                                  .arg(name)));
    r.run(h.connection());
    Document d = layout(r);
    d.name = name;
    return d;
}

void createLines(testsupport::HospitalDb& h)
{
    h.sql(QStringLiteral("CREATE TABLE Inventory.tbLines (LineID INTEGER PRIMARY KEY, Ward VARCHAR(10), "
                         "Name TEXT, Amount MONEY)"));
}

// The rows of the small grouped report, as a reader of either version must
// find them (`five`: as Excel 5.0 holds the texts).
QVector<QStringList> wardRows(const QString& name, bool five)
{
    return {{"Census of " + name}, {}, {"Patient", "Amount"},
            {"Ward 2F"}, {"CRUZ, JUAN", "10.5"}, {five ? "NI\u00d1O ???" : "NI\u00d1O \u20b1\u65e5\u672c", "-2.25"},
            {"2 patient(s)", "8.25"},
            {"Ward 3F"}, {"REYES \u20ac", "1234567.89"}, {"1 patient(s)", "1234567.89"},
            {"Total patients: 3"}};
}

void fillWards(testsupport::HospitalDb& h)
{
    h.sql(QStringLiteral("INSERT INTO Inventory.tbLines VALUES (1, '2F', 'CRUZ, JUAN', 10.5), "
                         "(2, '2F', ?, -2.25), (3, '3F', ?, 1234567.89)"),
          {QStringLiteral("NI\u00d1O \u20b1\u65e5\u672c"), QStringLiteral("REYES \u20ac")});
}

// A CSV file as LibreOffice writes it: fields split at commas outside
// quotes, each row without its empty fields at the end.
void exportTo(const Document& d, ExportFormat format, const QString& path)
{
    exportDocument(d, format, path);
    ASSERT_TRUE(QFile::exists(path));
}

} // namespace

// LibreOffice opens what the picture button (Excel 8.0) and the export offer
// (Excel 5.0) write: a small workbook in the mini stream, a large one in
// sectors of its own with its texts continued over several records, and a
// report longer than an Excel 5.0 worksheet on two worksheets. One launch
// converts them all.
TEST(ExcelExport, LibreOfficeReadsBothVersionsWithTheirFiguresAndGroups)
{
    if (testsupport::libreOffice().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed, so no spreadsheet program reads the exports back; "
                        "scripts/ensure-deps.sh installs it (libreoffice-calc-nogui)";
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QDir dir(out.path());

    testsupport::HospitalDb small(true);
    createLines(small);
    fillWards(small);
    exportTo(wardReport(small, QStringLiteral("Wards")), ExportFormat::Excel8, dir.filePath("wards8.xls"));
    exportTo(wardReport(small, QStringLiteral("Wards")), ExportFormat::Excel5, dir.filePath("wards5.xls"));

    // Long texts, some in Chinese characters, and one ward longer than a
    // worksheet of Excel 5.0.
    testsupport::HospitalDb large(true);
    createLines(large);
    large.sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 16500) "
        "INSERT INTO Inventory.tbLines SELECT i, CASE WHEN i <= 200 THEN 'A' ELSE 'B' END, "
        "CASE WHEN i % 50 = 0 THEN replace(hex(zeroblob(3000 + i)), '00', 'x') || ' end' "
        "WHEN i % 7 = 0 THEN '\u8840\u538b ' || i ELSE 'PATIENT ' || i END, i / 4.0 FROM n"));
    const Document long8 = wardReport(large, QStringLiteral("Long"));
    exportTo(long8, ExportFormat::Excel8, dir.filePath("long8.xls"));
    exportTo(long8, ExportFormat::Excel5, dir.filePath("long5.xls"));

    for (const auto& [file, version] : {std::pair{"wards8.xls", 8}, std::pair{"wards5.xls", 5},
                                        std::pair{"long8.xls", 8}, std::pair{"long5.xls", 5}}) {
        const testsupport::Workbook book = testsupport::readWorkbookFile(dir.filePath(QString::fromLatin1(file)));
        EXPECT_TRUE(book.error.isEmpty()) << file << ": " << book.error.toStdString();
        EXPECT_EQ(book.version, version) << file;
    }

    const QString converted = testsupport::convertToCsv({dir.filePath("wards8.xls"), dir.filePath("wards5.xls"),
                                                         dir.filePath("long8.xls"), dir.filePath("long5.xls")},
                                                        dir.filePath("csv"), dir.filePath("profile"));
    ASSERT_TRUE(converted.isEmpty()) << converted.toStdString();
    const QDir csv(dir.filePath("csv"));
    const QStringList files = csv.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"long5-Long (2).csv", "long5-Long.csv", "long8-Long.csv", "wards5-Wards.csv",
                                  "wards8-Wards.csv"}))
        << files.join(u' ').toStdString();

    EXPECT_EQ(testsupport::csvRows(csv.filePath("wards8-Wards.csv")), wardRows(QStringLiteral("Wards"), false));
    EXPECT_EQ(testsupport::csvRows(csv.filePath("wards5-Wards.csv")), wardRows(QStringLiteral("Wards"), true));

    // The long report: every row where it belongs, Excel 5.0's texts cut at
    // 255 characters and its second worksheet going on where the first ends,
    // under the column headings again.
    QVector<QStringList> expected;
    QStringList headings;
    long8.forEachRow([&](const ReportRow& row) {
        if (row.kind == ReportRow::Headings) {
            expected << QStringList();
            headings = row.cells;
        }
        QStringList cells = row.cells;
        for (int c = 0; c < row.values.size(); ++c)
            if (row.values[c].isValid() && row.values[c].typeId() != QMetaType::QString)
                cells[c] = QString::number(row.values[c].toDouble(), 'g', 15);
        expected << cells;
    });
    ASSERT_EQ(expected.size(), 16500 + 3 + 4 + 1);
    EXPECT_EQ(testsupport::csvRows(csv.filePath("long8-Long.csv")), expected);
    QVector<QStringList> five = testsupport::csvRows(csv.filePath("long5-Long.csv"));
    ASSERT_EQ(five.size(), 16384);
    const QVector<QStringList> second = testsupport::csvRows(csv.filePath("long5-Long (2).csv"));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.first(), headings);
    five += second.mid(1);
    for (QStringList& row : expected) {
        for (QString& cell : row) {
            cell = cell.left(255);
            cell.replace(QChar(0x8840), u'?').replace(QChar(0x538b), u'?');
        }
    }
    EXPECT_EQ(five, expected);
}

// Our reader follows every rule of the format; the exports keep them at the
// sizes where the format changes its ways.
TEST(ExcelExport, TextsOfEveryLengthAndScriptReadBackWhole)
{
    testsupport::HospitalDb h(true);
    createLines(h);
    // Texts that end exactly at, just before and just after a record's end,
    // in one byte or two a character, and one spanning several records.
    QStringList texts;
    for (int length : {1, 254, 255, 256, 2000, 4111, 4112, 4113, 8000, 8219, 8220, 8221, 20000})
        for (const QChar c : {QChar(u'a'), QChar(0x00e9), QChar(0x4e2d)})
            texts << QString(length, c);
    for (int i = 0; i < texts.size(); ++i)
        h.sql(QStringLiteral("INSERT INTO Inventory.tbLines VALUES (?, 'W', ?, ?)"), {i + 1, texts[i], i});
    const Document d = wardReport(h, QStringLiteral("Texts"));
    for (const ExcelVersion version : {ExcelVersion::Excel8, ExcelVersion::Excel5}) {
        SCOPED_TRACE(version == ExcelVersion::Excel8 ? "Excel 8.0" : "Excel 5.0");
        const testsupport::Workbook book = testsupport::readWorkbook(workbookBytes(d, version));
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        EXPECT_EQ(book.stream, version == ExcelVersion::Excel8 ? "Workbook" : "Book");
        const QVector<QStringList> rows = book.rows();
        ASSERT_EQ(rows.size(), 1 + 1 + 1 + 1 + texts.size() + 1 + 1);
        for (int i = 0; i < texts.size(); ++i) {
            QString expected = texts[i];
            if (version == ExcelVersion::Excel5)
                expected = expected.left(255).replace(QChar(0x4e2d), u'?');
            ASSERT_EQ(rows[4 + i].value(0), expected) << "text " << i;
            EXPECT_EQ(rows[4 + i].value(1), QString::number(i));
        }
    }
}

TEST(ExcelExport, AReportLongerThanAWorksheetGoesOnInTheNext)
{
    testsupport::HospitalDb h(true);
    createLines(h);
    h.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 65540) "
                         "INSERT INTO Inventory.tbLines SELECT i, 'W', 'P' || i, i FROM n"));
    const Document d = wardReport(h, QStringLiteral("A name longer than a sheet's: [x]"));
    // Title, blank, headings, group heading, then the details.
    for (const auto& [version, perSheet] : {std::pair{ExcelVersion::Excel8, 65536}, std::pair{ExcelVersion::Excel5, 16384}}) {
        SCOPED_TRACE(perSheet);
        const testsupport::Workbook book = testsupport::readWorkbook(workbookBytes(d, version));
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        // Each worksheet after the first begins with the column headings.
        const int rows = 4 + 65540 + 2;
        ASSERT_EQ(book.sheets.size(), 1 + (rows - perSheet + perSheet - 2) / (perSheet - 1));
        EXPECT_EQ(book.sheets[0].name, "A name longer than a sheet's_ _");
        EXPECT_EQ(book.sheets[1].name, "A name longer than a sheet' (2)");
        for (int s = 0; s + 1 < book.sheets.size(); ++s)
            ASSERT_EQ(book.sheets[s].rows.size(), perSheet);
        for (int s = 1; s < book.sheets.size(); ++s)
            EXPECT_EQ(book.sheets[s].rows.first(), (QStringList{"Patient", "Amount"})) << s;
        // The row after the first worksheet's last follows the second's headings.
        EXPECT_EQ(book.sheets[0].rows.last(), (QStringList{QStringLiteral("P%1").arg(perSheet - 4), QString::number(perSheet - 4)}));
        EXPECT_EQ(book.sheets[1].rows.value(1), (QStringList{QStringLiteral("P%1").arg(perSheet - 3), QString::number(perSheet - 3)}));
        EXPECT_EQ(book.sheets.last().rows.last(), QStringList("Total patients: 65540"));
    }
}

// A total of the rows printed at the right edge whose figure has no column
// of its own, and a figure that totals nothing (a parameter's), put the
// figure under the last column of amounts and its words just before it, as
// the page shows them, reading leftwards from it; a total of a column keeps
// its figure there.
TEST(ExcelExport, ARightAlignedTotalEndsUnderTheLastColumn)
{
    testsupport::HospitalDb h(true);
    createLines(h);
    h.sql(QStringLiteral("INSERT INTO Inventory.tbLines VALUES (1, '2F', 'A', 10.5), (2, '2F', 'B', -2.25), "
                         "(3, '3F', 'C', 4)"));
    Report r(Template::parse(QStringLiteral(
        "[report]\npage = A4\n[parameters]\nPAID : number\n[title]\ncenter bold: Income\n"
        "[columns]\nWard | Ward | 8\nPatient | Name | 30\nAmount | Amount | 12 | right | #,##0.00\n"
        "[summary]\nright: Charges: {sum:Charges|#,##0.00}\n"
        "right: Less returns and adjustments: {sum:Credits|#,##0.00}\n"
        "right bold: Net income: {sum:Amount|#,##0.00}\n"
        "right: Paid to date: {?PAID|#,##0.00}\n"
        "[query]\nSELECT Ward, Name, Amount, CASE WHEN Amount > 0 THEN Amount ELSE 0 END AS Charges, "
        "CASE WHEN Amount < 0 THEN -Amount ELSE 0 END AS Credits FROM Inventory..tbLines ORDER BY LineID\n")));
    fillByName(r, {{QStringLiteral("PAID"), 5}});
    r.run(h.connection());
    const Document d = layout(r);
    for (const ExcelVersion version : {ExcelVersion::Excel8, ExcelVersion::Excel5}) {
        SCOPED_TRACE(version == ExcelVersion::Excel8 ? "Excel 8.0" : "Excel 5.0");
        const testsupport::Workbook book = testsupport::readWorkbook(workbookBytes(d, version));
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        const testsupport::WorkbookSheet& sheet = book.sheets[0];
        const int n = int(sheet.rows.size());
        ASSERT_GE(n, 4);
        EXPECT_EQ(sheet.rows.mid(n - 4), (QVector<QStringList>{{"", "Charges:", "14.5"},
                                                                {"", "Less returns and adjustments:", "2.25"},
                                                                {"", "Net income:", "12.25"},
                                                                {"", "Paid to date:", "5"}}));
        for (int row = n - 4; row < n; ++row) {
            EXPECT_TRUE(sheet.rightAligned.contains({row, 1})) << sheet.rows[row].join(u'|').toStdString();
            EXPECT_TRUE(sheet.numbers.contains({row, 2})) << sheet.rows[row].join(u'|').toStdString();
        }
        EXPECT_EQ(sheet.styles[n - 2], "bold");
        // The details' and headings' texts keep their alignment.
        EXPECT_FALSE(sheet.rightAligned.contains({n - 5, 1}));
    }
}

// The container at the sizes where its layout changes: the mini stream's
// limit, and past the 109 table sectors its header lists itself.
TEST(CompoundFile, AStreamOfAnySizeReadsBackWhole)
{
    for (const qint64 size : {qint64(0), qint64(1), qint64(4095), qint64(4096), qint64(4097),
                              qint64(109) * 128 * 512 + 1}) {
        SCOPED_TRACE(size);
        QByteArray stream(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            stream[i] = char((i * 7919) >> 3);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        CompoundFileWriter writer(buffer, QStringLiteral("Book"), size);
        // In uneven pieces, as the workbook's records come.
        for (qint64 at = 0; at < size; at += 1000)
            writer.write(stream.constData() + at, std::min<qint64>(1000, size - at));
        writer.finish();
        QString error;
        EXPECT_EQ(testsupport::readCompoundStream(file, QStringLiteral("Book"), &error), stream);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    }
}

TEST(CompoundFile, AStreamOfAnotherSizeThanAnnouncedIsAnError)
{
    for (const qint64 written : {99, 101}) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        CompoundFileWriter writer(buffer, QStringLiteral("Book"), 100);
        writer.write(QByteArray(written, 'x'));
        EXPECT_THROW(writer.finish(), vb::AppError) << written;
    }
}

// A long report keeps its rows compactly and, past a limit, on disk: every
// value reads back as it went in, and the report laid out from disk is the
// report laid out from memory.
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/RowStore.h"
#include "support/HospitalDb.h"

#include <QDateTime>
#include <QMap>
#include <algorithm>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Lowers the limit of the stores made while it lives.
class SmallMemory {
public:
    explicit SmallMemory(qint64 bytes) : previous_(RowStore::setDefaultMemoryLimit(bytes)) {}
    ~SmallMemory() { RowStore::setDefaultMemoryLimit(previous_); }

private:
    qint64 previous_;
};

QVector<QVariant> sampleValues()
{
    return {
        QVariant(),                                         // SQL NULL
        QVariant(QMetaType(QMetaType::QString)),            // a null of a type
        QVariant(QMetaType(QMetaType::Double)),
        true,
        false,
        42,
        qlonglong(-9007199254740993LL),
        12.75,
        -0.0,
        QStringLiteral(""),
        QStringLiteral("PARACETAMOL 500MG TAB"),
        QStringLiteral("Ñandú 漢字 \U0001F48A"),
        QString(5000, u'x'),                                // more than a block has room for yet
        QString(QChar(0xD800)),                             // half of a pair: kept as it is
        QDateTime(QDate(2024, 7, 3), QTime(10, 15, 30, 250)),
        QDateTime(QDate(2024, 7, 3), QTime(10, 15), Qt::UTC),
        QDate(1999, 12, 31),
        QByteArray("\x00\x01\xff", 3),
        QVariant::fromValue<qint16>(-7),
    };
}

bool same(const QVariant& a, const QVariant& b)
{
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull()) return false;
    if (a.typeId() == QMetaType::QDateTime)
        return a.toDateTime() == b.toDateTime() && a.toDateTime().timeSpec() == b.toDateTime().timeSpec();
    if (a.typeId() == QMetaType::Double) return std::signbit(a.toDouble()) == std::signbit(b.toDouble()) && a == b;
    return a == b;
}

// A template's report run and laid out, printed at a fixed time.
Document laidOut(testsupport::HospitalDb& h, const QString& text)
{
    Report r(Template::parse(text));
    r.run(h.connection());
    return layout(r, QDateTime(QDate(2024, 7, 3), QTime(9, 0)));
}

} // namespace

TEST(RowStore, EveryValueReadsBackAsItWentInFromMemoryAndFromDisk)
{
    const QVector<QVariant> values = sampleValues();
    const int columns = int(values.size());
    // Row r holds the values turned by r, so that each value meets every
    // column and many rows cross the blocks' edges.
    auto expected = [&](int row, int column) { return values[(row + column) % columns]; };
    const int rows = 3 * RowStore::kBlockRows + 17;
    for (const qint64 limit : {qint64(1) << 30, qint64(0)}) {
        RowStore store(columns, limit);
        for (int r = 0; r < rows; ++r) store.appendRow([&](int c) { return expected(r, c); });
        ASSERT_EQ(store.rowCount(), rows);
        EXPECT_EQ(store.inFile(), limit == 0);

        RowStore::Reader reader(store);
        for (int r = 0; r < rows; ++r) {
            ASSERT_TRUE(reader.next());
            ASSERT_EQ(reader.row(), r);
            for (int c = 0; c < columns; ++c)
                EXPECT_TRUE(same(reader.value(c), expected(r, c))) << r << "," << c;
        }
        EXPECT_FALSE(reader.next());
        // By number, from the last row back: every block is read again.
        for (int r = rows - 1; r >= 0; --r)
            for (int c = 0; c < columns; ++c)
                ASSERT_TRUE(same(store.value(r, c), expected(r, c))) << r << "," << c;
        EXPECT_FALSE(store.value(rows, 0).isValid());
        EXPECT_FALSE(store.value(0, columns).isValid());
    }
}

TEST(LongReport, LaidOutFromDiskItIsTheReportLaidOutFromMemory)
{
    testsupport::HospitalDb h(true);
    h.sql(QStringLiteral("CREATE TABLE Inventory.tbLines (LineID INTEGER PRIMARY KEY, Ward VARCHAR(10), "
                         "TransDate DATETIME, ItemName VARCHAR(60), Amount MONEY)"));
    // Wards of uneven length, one of them unnamed, and rows enough for several blocks.
    h.sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
        "INSERT INTO Inventory.tbLines SELECT i, CASE WHEN i > 1400 THEN NULL ELSE printf('W%d', i % 13 % 7) END, "
        "date('2024-01-01', '+' || (i % 90) || ' days'), 'Drug ' || i, CASE WHEN i % 9 = 0 THEN NULL ELSE i / 4.0 END "
        "FROM n"));
    const QString text = QStringLiteral(
        "[report]\npage = A5\n[title]\nbold: Issued {sum:Amount} in {count}\n"
        "[pageheader]\nright: Page {=page} of {=pages}\n"
        "[columns]\nDate | TransDate | 12 | left | mm/dd/yyyy\nItem | ItemName | 30\nAmount | Amount | 10 | right | #,##0.00\n"
        "[group]\nby = Ward\nheader = bold: Ward {$Ward}\nheader = {count} line(s)\nfooter = right: {sum:Amount}\n"
        "[summary]\nbold: Total {sum:Amount}\n"
        "[query]\nSELECT Ward, TransDate, ItemName, Amount FROM Inventory..tbLines ORDER BY Ward, LineID\n");
    const QDateTime printed(QDate(2024, 7, 3), QTime(9, 0));

    Report inMemory(Template::parse(text));
    inMemory.run(h.connection());
    ASSERT_FALSE(inMemory.data().rows->inFile());
    const Document expected = layout(inMemory, printed);

    const SmallMemory small(1000); // the rows and the groups go to disk
    Report onDisk(Template::parse(text));
    onDisk.run(h.connection());
    ASSERT_TRUE(onDisk.data().rows->inFile());
    const Document d = layout(onDisk, printed);

    ASSERT_GT(expected.pageCount(), 20);
    ASSERT_EQ(d.pageCount(), expected.pageCount());
    for (int p = 0; p < d.pageCount(); ++p) ASSERT_EQ(d.pageText(p), expected.pageText(p)) << "page " << p + 1;
    ASSERT_EQ(d.groups.size(), 8); // seven wards and the unnamed one
    for (int g = 0; g < d.groups.size(); ++g) {
        EXPECT_EQ(d.groups[g].label, expected.groups[g].label);
        EXPECT_EQ(d.groups[g].page, expected.groups[g].page);
    }
    const QVector<ReportRow> rows = d.rows(), expectedRows = expected.rows();
    ASSERT_EQ(rows.size(), expectedRows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].cells, expectedRows[i].cells) << i;
        EXPECT_EQ(rows[i].values, expectedRows[i].values) << i;
    }
}

// A page reads most values in place from the kept rows; an export reads
// them as QVariants. Each value, under each kind of pattern, prints alike.
TEST(LongReport, APagePrintsEachValueAsTheExportWritesIt)
{
    testsupport::HospitalDb h(true);
    h.sql(QStringLiteral("CREATE TABLE Inventory.tbKinds (LineID INTEGER PRIMARY KEY, T VARCHAR(40), N FLOAT, "
                         "Q INTEGER, D DATETIME)"));
    // Six kinds of row in turn, over more rows than a block holds.
    h.sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
        "INSERT INTO Inventory.tbKinds SELECT i, "
        "CASE i % 6 WHEN 0 THEN 'PARACETAMOL' WHEN 1 THEN 'Ñandú' WHEN 2 THEN '' WHEN 3 THEN NULL "
        "WHEN 4 THEN '12.5' ELSE '1,234' END, "
        "CASE i % 6 WHEN 0 THEN 1234.565 WHEN 1 THEN -0.005 WHEN 2 THEN 2.675 WHEN 3 THEN NULL "
        "WHEN 4 THEN 1e16 ELSE -7 END, "
        "CASE i % 6 WHEN 3 THEN NULL ELSE (i % 6) * 1000 - 2500 END, "
        "CASE i % 6 WHEN 0 THEN '2024-07-03 00:00:00' WHEN 1 THEN '2024-07-03 10:15:30' WHEN 2 THEN NULL "
        "WHEN 3 THEN '1999-12-31 23:59:59.250' WHEN 4 THEN '2024-02-29 00:00:00' ELSE '1753-01-01 00:00:00' END FROM n"));
    const QString text = QStringLiteral(
        "[report]\npage = A4\n[columns]\n"
        "Text | T | 16 | left\nAs number | T | 10 | right | #,##0.00\nNumber | N | 10 | right | #,##0.00\n"
        "Whole | N | 8 | right | #,##0\nPlain | N | 10 | right\nPrice | N | 8 | right | price\n"
        "Qty | Q | 8 | right | #,##0\nDate | D | 12 | left | mm/dd/yyyy\nWhen | D | 22 | left\n"
        "[query]\nSELECT T, N, Q, D FROM Inventory..tbKinds ORDER BY LineID\n");
    const Document d = laidOut(h, text);

    QStringList printed; // each detail line's texts, left to right; the headings (bold) left out
    for (int p = 0; p < d.pageCount(); ++p) {
        QVector<PageItem> items;
        for (const PageItem& item : d.page(p).items)
            if (item.kind == PageItem::Text && !item.bold) items.append(item);
        std::stable_sort(items.begin(), items.end(), [](const PageItem& a, const PageItem& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i == 0 || items[i].rect.top() != items[i - 1].rect.top()) printed.append(items[i].text);
            else printed.last() += u'|' + items[i].text;
        }
    }
    QStringList exported;
    for (const ReportRow& row : d.rows()) {
        if (row.kind != ReportRow::Detail) continue;
        QStringList cells = row.cells;
        cells.removeAll(QString());
        exported += cells.join(u'|');
    }
    ASSERT_EQ(exported.size(), 600);
    ASSERT_EQ(printed.size(), exported.size());
    for (qsizetype i = 0; i < printed.size(); ++i) EXPECT_EQ(printed[i], exported[i]) << "row " << i;
    EXPECT_FALSE(printed.join(u'\n').contains(QChar(0x2026))) << "no text cut short";
    EXPECT_TRUE(printed[1].startsWith(QStringLiteral("Ñandú|")));
}

// A cell too narrow for its text prints it whole over as many lines as it
// takes, never cut short, and a value printed again (a date, a figure, a
// text) goes over its lines alike on every row; an amount stays on its line.
TEST(LongReport, ATextTooWideForItsCellGoesOverLinesAlikeOnEveryRowAndAnAmountNever)
{
    testsupport::HospitalDb h(true);
    h.sql(QStringLiteral("CREATE TABLE Inventory.tbNarrow (LineID INTEGER PRIMARY KEY, T VARCHAR(40), N FLOAT, "
                         "D DATETIME)"));
    h.sql(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599) "
        "INSERT INTO Inventory.tbNarrow SELECT i, "
        "CASE i % 3 WHEN 0 THEN 'PARACETAMOL 500MG TABLET' WHEN 1 THEN 'Ñandú anestésico local' "
        "ELSE 'AMOXICILLIN 250MG/5ML SUSPENSION' END, "
        "CASE i % 3 WHEN 0 THEN 1234567.5 WHEN 1 THEN -98765.43 ELSE 4444444.44 END, "
        "CASE i % 3 WHEN 0 THEN '2024-07-03 00:00:00' WHEN 1 THEN '1999-12-31 23:59:59' "
        "ELSE '2024-02-29 10:15:00' END FROM n"));
    const QString text = QStringLiteral(
        "[report]\npage = A4\n[columns]\n"
        "Text | T | 6 | left\nDate | D | 5 | left | mm/dd/yyyy\nFigure | N | 6 | left | #,##0.00\n"
        "Amount | N | 3 | right | #,##0.00\nWide | T | 60 | left\n"
        "[query]\nSELECT T, N, D FROM Inventory..tbNarrow ORDER BY LineID\n");
    const Document d = laidOut(h, text);

    QVector<QStringList> exported;
    for (const ReportRow& row : d.rows())
        if (row.kind == ReportRow::Detail) exported.append(row.cells);
    ASSERT_EQ(exported.size(), 600);
    // Each detail row's cells by column, from their left edges, each cell's
    // lines in order: a row starts on the line its amount prints on.
    QVector<QVector<QStringList>> printed;
    for (int p = 0; p < d.pageCount(); ++p) {
        QMap<double, QMap<double, const PageItem*>> lines;
        const Page page = d.page(p);
        for (const PageItem& item : page.items)
            if (item.kind == PageItem::Text && !item.bold) lines[item.rect.top()][item.rect.left()] = &item;
        QList<double> lefts;
        for (const auto& line : std::as_const(lines)) {
            const bool starts = std::any_of(line.begin(), line.end(),
                                            [](const PageItem* item) { return item->align == Align::Right; });
            if (starts) {
                lefts = line.keys();
                printed.append(QVector<QStringList>(lefts.size()));
            }
            ASSERT_FALSE(printed.isEmpty());
            for (auto cell = line.begin(); cell != line.end(); ++cell)
                printed.last()[lefts.indexOf(cell.key())].append(cell.value()->text);
        }
    }
    ASSERT_EQ(printed.size(), exported.size());
    const auto whole = [](const QStringList& lines) { return lines.join(QString()).remove(u' '); };
    for (qsizetype i = 0; i < printed.size(); ++i) {
        ASSERT_EQ(printed[i].size(), 5) << "row " << i;
        for (const int c : {0, 1, 2}) {
            EXPECT_GT(printed[i][c].size(), 1) << "row " << i << " column " << c;
            EXPECT_EQ(whole(printed[i][c]), QString(exported[i][c]).remove(u' '))
                << "row " << i << " column " << c << ": " << printed[i][c].join(u'|').toStdString();
            EXPECT_EQ(printed[i][c], printed[i % 3][c]) << "row " << i << " column " << c;
        }
        EXPECT_EQ(printed[i][3], QStringList{exported[i][3]}) << "row " << i;
        EXPECT_EQ(printed[i][4], QStringList{exported[i][0]}) << "row " << i;
        for (const QStringList& cell : printed[i])
            EXPECT_FALSE(cell.join(QString()).contains(QChar(0x2026))) << "row " << i;
    }
}

// Running a report on the session: tables pointed at a database by name,
// parameter values bound (never pasted into the statement), and the pages
// laid out from the rows.
#include "platform/db/RecordingConnection.h"
#include "platform/report/Document.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/vb/AppError.h"
#include "support/HospitalDb.h"
#include "support/PdfPlacement.h"

#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <QTemporaryDir>
#include <QTextBoundaryFinder>
#include <cmath>
#include <gtest/gtest.h>

using namespace report;

TEST(ReportTables, PointingKeepsOwnerAndObjectAndTakesTheDatabase)
{
    Report r(Template::parse(QStringLiteral("[tables]\nP = Patient_Data.dbo.tbPatient\nC = Build_File.dbo.tbCoCompany\n"
                                            "X = Inventory..tbPharmaChargePrint\n")));
    r.pointTablesAt(QStringLiteral("Inventory"));
    EXPECT_EQ(r.tableLocation(0), "Inventory.dbo.tbPatient");
    EXPECT_EQ(r.tableLocation(1), "Inventory.dbo.tbCoCompany");
    EXPECT_EQ(r.tableLocation(2), "Inventory..tbPharmaChargePrint");
    r.pointTablesAt(QStringLiteral("Billing"), QStringLiteral("tbcocompany"));
    EXPECT_EQ(r.tableLocation(0), "Inventory.dbo.tbPatient"); // only the tables named move
    EXPECT_EQ(r.tableLocation(1), "Billing.dbo.tbCoCompany");
}

TEST(ReportTables, RefusesALocationWithoutDatabaseAndANameThatIsNoName)
{
    Report r(Template::parse(QStringLiteral("[tables]\nA = Inventory.dbo.tbInvMaster\nB = tbPatient\n")));
    for (const QString& database : {QStringLiteral("Inventory"), QStringLiteral("Inventory; drop table x")}) {
        try {
            r.pointTablesAt(database);
            ADD_FAILURE() << database.toStdString();
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), err::BadTableLocation);
        }
    }
    EXPECT_EQ(r.tableLocation(0), "Inventory.dbo.tbInvMaster"); // nothing half-moved
}

TEST(ReportQuery, ValuesAreBoundAndTheSessionRunsTheQuery)
{
    testsupport::HospitalDb h;
    h.drug(QStringLiteral("PAR500"), 3.5, 100, QStringLiteral("PARACETAMOL"));
    h.drug(QStringLiteral("AMX500"), 8, 100, QStringLiteral("AMOXICILLIN"));
    db::RecordingConnection recording(h.shared());
    Report r(Template::parse(QStringLiteral(
        "[parameters]\nNAME : text\nUNSET : text\n[tables]\nItems = Patient_Data.dbo.tbInvMaster\n"
        "[query]\nSELECT ItemID, ItemName FROM {Items} WHERE ItemName = {?NAME} OR ItemName = {?UNSET}\n"
        "[columns]\nCode | ItemID\nName | ItemName\n")));
    r.pointTablesAt(QStringLiteral("Inventory"));
    fillByName(r, {{QStringLiteral("NAME"), QStringLiteral("PARACETAMOL' OR '1'='1")}});
    r.run(recording);
    ASSERT_EQ(recording.recorded().size(), 1);
    EXPECT_EQ(recording.recorded()[0].sql,
              "SELECT ItemID, ItemName FROM Inventory.dbo.tbInvMaster WHERE ItemName = ? OR ItemName = ?");
    EXPECT_EQ(recording.recorded()[0].params.value(0), "PARACETAMOL' OR '1'='1");
    EXPECT_TRUE(recording.recorded()[0].params.value(1).isNull()); // no value: NULL, never a prompt
    EXPECT_EQ(r.data().rowCount(), 0);

    fillByName(r, {{QStringLiteral("NAME"), QStringLiteral("PARACETAMOL")}});
    r.run(h.connection());
    ASSERT_EQ(r.data().rowCount(), 1);
    EXPECT_EQ(r.data().value(0, 0), "PAR500");
}

TEST(ReportLayout, PagesCarryHeadersGroupsTotalsAndPageNumbers)
{
    QString text = QStringLiteral(
        "[report]\npage = A5\nmargins = 10\n[parameters]\nWHO : text\n"
        "[pageheader]\nleft: For {?WHO} || right: Page {=page} of {=pages}\n"
        "[columns]\nItem | Item | 30\nAmount | Amount | 10 | right | #,##0.00\n"
        "[group]\nby = Ward\nheader = bold: Ward {$Ward}\nfooter = right: Subtotal {sum:Amount}\n"
        "[summary]\nright: Total {sum:Amount} in {count} lines\n");
    // Rows as the query would give them, enough for several A5 pages.
    testsupport::HospitalDb h(true);
    QStringList values;
    for (int i = 0; i < 90; ++i)
        values.append(QStringLiteral("SELECT '%1' AS Ward, 'Item %2' AS Item, %3 AS Amount")
                          .arg(i < 40 ? "2F" : "3F").arg(i, 2, 10, QChar(u'0')).arg(1000.25));
    Report withRows(Template::parse(text + QStringLiteral("[query]\n") + values.join(" UNION ALL ") +
                                    QStringLiteral(" ORDER BY 1, 2\n")));
    fillByName(withRows, {{QStringLiteral("WHO"), QStringLiteral("Pharmacy")}});
    withRows.run(h.connection());
    const Document d = layout(withRows);

    ASSERT_GE(d.pageCount(), 3);
    const int n = d.pageCount();
    for (int p = 0; p < n; ++p) {
        const QString page = d.pageText(p);
        EXPECT_TRUE(page.startsWith(QStringLiteral("For Pharmacy Page %1 of %2\nItem Amount").arg(p + 1).arg(n)))
            << page.toStdString();
    }
    ASSERT_EQ(d.groups.size(), 2);
    EXPECT_EQ(d.groups[0].label, "2F");
    EXPECT_EQ(d.groups[0].page, 0);
    EXPECT_GT(d.groups[1].page, 0);
    EXPECT_TRUE(d.text().contains("Subtotal 40,010.00"));
    EXPECT_TRUE(d.text().contains("Subtotal 50,012.50"));
    EXPECT_TRUE(d.pageText(n - 1).contains("Total 90,022.50 in 90 lines"));
    EXPECT_EQ(d.detailCount(), 90);
    const QVector<ReportRow> rows = d.rows();
    const auto firstDetail = std::find_if(rows.begin(), rows.end(), [](const ReportRow& r) { return r.kind == ReportRow::Detail; });
    ASSERT_NE(firstDetail, rows.end());
    EXPECT_EQ(firstDetail->cells, QStringList({"Item 00", "1,000.25"}));
}

// A text wider than its column prints whole, on as many lines as it needs
// (between words; a word wider than the column where it must), never cut
// short; the row takes those lines and the next row prints below them, on
// the next page when they do not fit; an amount stays on its line; the
// export keeps each text in one cell.
TEST(ReportLayout, ATextWiderThanItsColumnGoesOnOverLinesOfItsOwn)
{
    testsupport::HospitalDb h(true);
    const QString name = QStringLiteral("GARCIA, PEDRO VILLA DELA CRUZ Y SANTISTEBAN");
    const QString code = QString(40, u'X');
    QStringList rows;
    for (int i = 0; i < 40; ++i)
        rows << QStringLiteral("SELECT %1 AS N, '%2' AS Customer, 'Metformin 500 mg tablet' AS Item, 126.5 AS Amount")
                    .arg(i)
                    .arg(i % 2 ? code : name);
    Report r(Template::parse(QStringLiteral("[report]\npage = A5\nmargins = 10\n[query]\n") + rows.join(" UNION ALL ")
                             + QStringLiteral(" ORDER BY 1\n[columns]\nCustomer | Customer | 12\nMedicine | Item | 20\n"
                                              "Amount | Amount | 6 | right | #,##0.00\n")));
    r.run(h.connection());
    const Document d = layout(r);
    ASSERT_GE(d.pageCount(), 2);
    // The customer column's lines, top to bottom, each row's lines joined:
    // a row starts where the amount prints.
    QStringList customers;
    for (int p = 0; p < d.pageCount(); ++p) {
        QMap<double, QString> customerAt, amountAt;
        for (const PageItem& item : d.page(p).items) {
            if (item.kind != PageItem::Text || item.text == u"Customer" || item.text == u"Amount") continue;
            EXPECT_FALSE(item.text.endsWith(QChar(0x2026))) << "cut short: " << item.text.toStdString();
            if (item.align == Align::Right) amountAt[item.rect.top()] = item.text;
            else if (item.rect.left() < 60) customerAt[item.rect.top()] = item.text;
        }
        for (auto it = customerAt.cbegin(); it != customerAt.cend(); ++it) {
            if (amountAt.contains(it.key())) {
                EXPECT_EQ(amountAt[it.key()].toStdString(), "126.50");
                customers << it.value();
            } else {
                ASSERT_FALSE(customers.isEmpty());
                customers.last() += (customers.last().startsWith(u'X') ? QString() : QStringLiteral(" ")) + it.value();
            }
        }
    }
    ASSERT_EQ(customers.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(customers[i].toStdString(), (i % 2 ? code : name).toStdString()) << i;
    const QVector<ReportRow> exported = d.rows();
    const auto first = std::find_if(exported.begin(), exported.end(), [](const ReportRow& row) {
        return row.kind == ReportRow::Detail;
    });
    ASSERT_NE(first, exported.end());
    EXPECT_EQ(first->cells.value(0).toStdString(), name.toStdString());
}

// A word wider than its column breaks into the longest pieces that print
// within the cell on their own, in every script: each piece fits, the same
// piece with the next character would not, and no piece ends inside a
// character (half of a surrogate pair, a letter parted from its marks).
TEST(ReportLayout, AWordWiderThanItsColumnBreaksIntoTheLongestPiecesThatFit)
{
    const struct {
        const char* script;
        QString letters;
    } cases[] = {
        {"Latin with kerned pairs", QStringLiteral("AVAWATToYoLTVAPAr.W,")},
        {"accented letters, composed and with marks", QStringLiteral("\u00c9e\u0301\u00f1n\u0303A\u030a")},
        {"Chinese", QStringLiteral("\u8840\u538b\u836f\u54c1\u4e2d")},
        {"Thai with its marks", QStringLiteral("\u0e01\u0e48\u0e33\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22")},
        {"beyond the first plane", QStringLiteral("\U00020BB7\U0001F48Ax\U0001D11E")},
    };
    QImage device(1, 1, QImage::Format_RGB32); // as the pages are measured: a point a unit
    device.setDotsPerMeterX(qRound(72 / 0.0254));
    device.setDotsPerMeterY(qRound(72 / 0.0254));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        QString word;
        while (word.size() < 400) word += c.letters;
        testsupport::HospitalDb h(true);
        h.sql(QStringLiteral("CREATE TABLE Inventory.tbWords (N INT, Word TEXT)"));
        h.sql(QStringLiteral("INSERT INTO Inventory.tbWords VALUES (1, ?)"), {word});
        Report r(Template::parse(QStringLiteral("[report]\npage = A5\nmargins = 10\n[columns]\nWord | Word | 9\n"
                                                "Amount | N | 9 | right | #,##0.00\n[query]\n"
                                                "SELECT N, Word FROM Inventory..tbWords\n")));
        r.run(h.connection());
        const Document d = layout(r);
        QStringList pieces;
        double width = 0;
        for (int p = 0; p < d.pageCount(); ++p)
            for (const PageItem& item : d.page(p).items)
                if (item.kind == PageItem::Text && !item.bold && item.align != Align::Right) {
                    pieces << item.text;
                    width = item.rect.width();
                }
        ASSERT_EQ(pieces.join(QString()), word);
        ASSERT_GT(pieces.size(), 4);
        QFont font(r.definition().fontFamily);
        font.setPointSizeF(r.definition().fontSize);
        const QFontMetricsF metrics(font, &device);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, word);
        qsizetype at = 0;
        for (int i = 0; i < pieces.size(); ++i) {
            at += pieces[i].size();
            characters.setPosition(at);
            EXPECT_TRUE(characters.isAtBoundary()) << "piece " << i << " ends inside a character";
            EXPECT_LE(metrics.horizontalAdvance(pieces[i]), width) << "piece " << i << " is wider than its cell";
            if (i + 1 < pieces.size()) {
                const qsizetype next = characters.toNextBoundary();
                EXPECT_GT(metrics.horizontalAdvance(pieces[i] + word.mid(at, next - at)), width)
                    << "piece " << i << " would have taken the next character";
            }
        }
    }
}

// A row taller than a page's body starts where it stands (on the next page
// when not one of its lines fits there) and goes on over the pages its lines
// need: every line of its text printed once, in order, each page under its
// headers and nothing below its body's bottom edge, every page it leaves
// filled, its other cells beside its first line, the rows and the group's
// total after it below its last. The export keeps the text whole.
TEST(ReportLayout, ARowTallerThanAPageGoesOnOverThePagesItsLinesNeed)
{
    // Lower-case letters only in the tall text: every other word of the
    // pages is in capitals or figures.
    QStringList words;
    for (int i = 0; i < 850; ++i) {
        QString word = QStringLiteral("w");
        for (const QChar digit : QString::number(i)) word += QChar(u'a' + digit.digitValue());
        words << word;
    }
    QString unbroken;
    while (unbroken.size() < 5000) unbroken += QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // A page's body holds 38 lines: the group's heading and 37 rows fill the first.
    const struct {
        const char* text;
        QString remark;
        int before; // rows before it
        int pages;
    } cases[] = {
        {"words over two pages", words.mid(0, 500).join(u' '), 1, 2},
        {"words over three pages", words.join(u' '), 1, 3},
        {"5,000 characters without a blank over four pages", unbroken.left(5000), 1, 4},
        {"words after a full page, over the next two", words.mid(0, 500).join(u' '), 37, 3},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testsupport::HospitalDb h(true);
        h.sql(QStringLiteral("CREATE TABLE Inventory.tbRemarks (N INT, Item TEXT, Remark TEXT, Amount MONEY)"));
        h.sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                             "INSERT INTO Inventory.tbRemarks SELECT i, 'PARACETAMOL', 'AS NEEDED', 10 FROM n")
                  .arg(c.before));
        h.sql(QStringLiteral("INSERT INTO Inventory.tbRemarks VALUES (1000, 'TALL ITEM', ?, 20.5), "
                             "(1001, 'ZINC', 'DAILY', 5)"),
              {c.remark});
        Report r(Template::parse(QStringLiteral(
            "[report]\npage = A5\nmargins = 10\n[pageheader]\nleft: WARD REMARKS || right: PAGE {=page} OF {=pages}\n"
            "[pagefooter]\ncenter: END OF PAGE {=page}\n"
            "[columns]\nItem | Item | 12\nRemark | Remark | 30\nAmount | Amount | 8 | right | #,##0.00\n"
            "[group]\nby = Ward\nheader = bold: WARD {$Ward}\nfooter = right: SUBTOTAL {sum:Amount}\n"
            "[query]\nSELECT '3F' AS Ward, Item, Remark, Amount FROM Inventory..tbRemarks ORDER BY N\n")));
        r.run(h.connection());
        const Document d = layout(r);
        EXPECT_EQ(d.pageCount(), c.pages);
        const QString pdf = dir.filePath(QStringLiteral("tall.pdf"));
        ASSERT_TRUE(writePdf(d, pdf));
        const QVector<testsupport::PdfPageWords> pages = testsupport::pdfWords(pdf);
        ASSERT_EQ(pages.size(), d.pageCount());

        QString printed; // the tall text's lines, page after page
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(p + 1);
            // The page's lines top to bottom, each line's words left to
            // right, the tall text's apart from the others'.
            QMap<double, QMap<double, QString>> tall, other;
            for (const testsupport::PdfWord& w : pages[p]) {
                const bool lower =
                    std::all_of(w.text.cbegin(), w.text.cend(), [](QChar ch) { return ch >= u'a' && ch <= u'z'; });
                (lower ? tall : other)[std::round(w.box.top() * 4) / 4][w.box.left()] = w.text;
            }
            QStringList lines;
            for (const auto& line : std::as_const(other)) lines << line.values().join(u' ');
            const QList<double> tops = other.keys();
            ASSERT_GE(lines.size(), 3);
            EXPECT_EQ(lines[0], QStringLiteral("WARD REMARKS PAGE %1 OF %2").arg(p + 1).arg(pages.size()));
            EXPECT_EQ(lines[1], "Item Remark Amount");
            EXPECT_EQ(lines.last(), QStringLiteral("END OF PAGE %1").arg(p + 1));
            const double footer = tops.last();
            QStringList below;
            for (const testsupport::PdfWord& w : pages[p])
                if (std::abs(w.box.top() - footer) >= 0.5 && w.box.bottom() > footer) below << w.text;
            EXPECT_TRUE(below.isEmpty()) << "drawn below the body's bottom edge: " << below.join(u' ').toStdString();
            if (tall.isEmpty()) {
                EXPECT_TRUE(printed.isEmpty()) << "a page the row goes on over prints none of its lines";
                continue;
            }
            ASSERT_GT(tall.size(), 1);
            const double first = tall.firstKey(), last = tall.lastKey(), step = tall.keys()[1] - first;
            if (p + 1 < pages.size()) {
                EXPECT_GT(last + 2 * step, footer) << "a page the row goes on from has room for another line";
            }
            // Its other cells beside its first line; the next row and the
            // group's total below its last.
            if (printed.isEmpty()) {
                EXPECT_EQ(other.value(first).values().join(u' '), "TALL ITEM 20.50");
            } else if (p + 1 < pages.size()) {
                EXPECT_EQ(lines.size(), 3) << lines.join(u'|').toStdString();
            }
            for (const auto& line : std::as_const(tall)) printed += line.values().join(QString());
            if (p + 1 == pages.size()) {
                ASSERT_GE(lines.size(), 5);
                EXPECT_EQ(lines[lines.size() - 3], "ZINC DAILY 5.00");
                EXPECT_NEAR(tops[lines.size() - 3], last + step, 0.5);
                EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("SUBTOTAL %1").arg(10.0 * c.before + 25.5, 0, 'f', 2));
            }
        }
        EXPECT_EQ(printed, QString(c.remark).remove(u' '));
        const QVector<ReportRow> rows = d.rows();
        EXPECT_TRUE(std::any_of(rows.cbegin(), rows.cend(), [&](const ReportRow& row) {
            return row.kind == ReportRow::Detail && row.cells.value(1) == c.remark;
        }));
    }
}

// A template that names a field its query does not return (a name mistyped
// or damaged in the file) is refused with the field named when its report is
// laid out, never printed with a blank or a total of 0.00 in its place; a
// field named in any case prints.
TEST(ReportLayout, AFieldTheQueryDoesNotReturnIsRefusedNamed)
{
    testsupport::HospitalDb h(true);
    const QString query = QStringLiteral("[query]\nSELECT 'OR-1' AS Receipt, 12.50 AS Amount\n");
    const struct {
        const char* layout;
        const char* missing; // nullptr: prints
    } cases[] = {
        {"[columns]\nReceipt | receipt\nAmount | AMOUNT | 10 | right | #,##0.00\n[summary]\nright: {sum:amount|#,##0.00}\n",
         nullptr},
        {"[columns]\nReceipt | Receipt\nAmount | Amount\n[summary]\nright: Total: {sum:Amout|#,##0.00}\n", "Amout"},
        {"[columns]\nReceipt | Receipt\nAmount | Amont\n", "Amont"},
        {"[title]\ncenter: Receipt {$Recipt}\n", "Recipt"},
        {"[columns]\nAmount | Amount\n[group]\nby = Ward\nheader = bold: {$Receipt}\n", "Ward"},
        {"[columns]\nAmount | Amount\n[group]\nby = Receipt\nfooter = right: {sum:Amounts}\n", "Amounts"},
        {"[pagefooter]\ncolumns: Total || {sum:Cost}\n[columns]\nReceipt | Receipt\nAmount | Amount\n", "Cost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        Report r(Template::parse(query + QString::fromLatin1(c.layout), QStringLiteral("Receipts.rpt")));
        r.run(h.connection());
        try {
            const Document d = layout(r);
            EXPECT_EQ(c.missing, nullptr) << "printed";
            EXPECT_TRUE(d.text().contains("12.50")) << d.text().toStdString();
        } catch (const vb::AppError& e) {
            ASSERT_NE(c.missing, nullptr) << e.description().toStdString();
            EXPECT_EQ(e.number(), err::TemplateInvalid);
            EXPECT_EQ(e.description(), QStringLiteral("The report Receipts names the field \"%1\", which its query does "
                                                      "not return.")
                                           .arg(QLatin1String(c.missing)));
        }
    }
}

// A rule of the program rewrites each row as it comes; the rows one after
// another with the same key then print as one, their figures added up to the
// cent and every other field as the first of them holds it. A key that
// comes back later starts a row of its own.
TEST(ReportQuery, RowsAreFoldedAfterTheProgramsRule)
{
    testsupport::HospitalDb h(true);
    Report r(Template::parse(QStringLiteral(
        "[query]\nSELECT 'OR-1' AS Receipt, 'first' AS Note, 0.10 AS Amount, 1 AS Halve UNION ALL "
        "SELECT 'OR-1', 'second', 0.20, 0 UNION ALL SELECT 'OR-2', 'third', NULL, 0 UNION ALL "
        "SELECT 'OR-2', 'fourth', 4.00, 1 UNION ALL SELECT 'OR-1', 'fifth', 1.00, 0\n"
        "[fold]\nby = Receipt\nsum = Amount\n[columns]\nReceipt | Receipt\nAmount | Amount | 10 | right | #,##0.00\n")));
    r.setRowRule([](const QStringList& columns, QVector<QVariant>& values) {
        if (values[columns.indexOf(QStringLiteral("Halve"))].toInt() == 1)
            values[2] = values[2].toDouble() / 2;
    });
    r.run(h.connection());
    ASSERT_EQ(r.data().rowCount(), 3);
    const QVector<QVector<QVariant>> expected = {
        {"OR-1", "first", 0.25}, {"OR-2", "third", 2.0}, {"OR-1", "fifth", 1.0}};
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(r.data().value(row, c).toString(), expected[row][c].toString()) << row << " " << c;

    // A fold names what its query returns, and takes both its keys and figures.
    const struct {
        const char* fold;
        bool readable;
    } refused[] = {{"by = Ward\nsum = Amount\n", true}, {"by = Receipt\n", false}, {"sum = Amount\n", false}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.fold);
        try {
            Report bad(Template::parse(QStringLiteral("[query]\nSELECT 'OR-1' AS Receipt, 1 AS Amount\n[fold]\n") +
                                       QString::fromLatin1(c.fold)));
            EXPECT_TRUE(c.readable);
            bad.run(h.connection());
            ADD_FAILURE() << "ran";
        } catch (const vb::AppError& e) {
            EXPECT_EQ(e.number(), err::TemplateInvalid);
        }
    }
}

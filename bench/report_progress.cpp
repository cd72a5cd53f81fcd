// How often a long report tells its progress window how far it is: a grouped
// report of many lines prepared (its rows read and sorted by a column no
// index orders, its pages laid out) and written to a PDF file, inside long
// work whose presenter notes the real time of every step. The window paints
// and takes Cancel only at those steps, so the longest gap between two steps
// of a phase is the longest the window goes unpainted in it: the goal is a
// quarter of a second at most on a quiet machine (half a second on a busy
// one). Prints, per phase, the steps, the longest gap and the phase's time;
// and when the window would show (half a second after the work began) and
// the first step at or after it, where it does show.
//
//   bench/bench_report_progress [lines]      e.g. 155000
#include "Arguments.h"
#include "StepTimes.h"
#include "platform/db/SqliteConnection.h"
#include "platform/report/Document.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/Dates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

const char* const kTemplate = R"(
[report]
title = Issued Medicines
page = A4
margins = 10

[title]
center bold 12: {=title}

[pageheader]
right 7: Page {=page} of {=pages}

[columns]
Date | TransDate | 16 | left | mm/dd/yyyy
Item | ItemID | 10 | left
Description | ItemName | 34 | left
Qty | Quantity | 8 | right | #,##0
Amount | Amount | 12 | right | #,##0.00

[group]
by = Ward
header = bold: Ward {$Ward}
footer = right italic: {count} line(s), {sum:Amount}

[summary]
bold: Total {sum:Amount} in {count} lines

[query]
Select Ward, TransDate, ItemID, ItemName, Quantity, Amount from Inventory..tbBenchIssue order by Ward, ItemName, LineID
)";

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vb::settleLocalTimeZone();
    const int lines = bench::countArgument(argc, argv, 1, 155000, "the lines");
    QTemporaryDir folder;
    db::SqliteConnection c(QStringLiteral("Provider=SQLite;Data Source=%1").arg(folder.path()),
                           db::SqliteConnection::OpenMode::Create);
    c.sqlite(QStringLiteral(
        "CREATE TABLE Inventory.tbBenchIssue (LineID INTEGER PRIMARY KEY, Ward VARCHAR(10) COLLATE TSQL,"
        " TransDate DATETIME, ItemID VARCHAR(10) COLLATE TSQL, ItemName VARCHAR(60) COLLATE TSQL,"
        " Quantity FLOAT, Amount MONEY)"));
    c.sqlite(QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                 "INSERT INTO Inventory.tbBenchIssue SELECT i, printf('W%02d', i % 24), "
                 "date('2024-01-01', '+' || (i % 180) || ' days') || ' 00:00:00', printf('G%05d', i % 997), "
                 "'Generated Drug ' || ((i * 7919) % 997) || ' ' || (5 * (1 + i % 100)) || ' mg tablet', 1 + i % 30, "
                 "round((1 + i % 30) * (1.25 + (i % 200) / 4.0), 2) FROM n"),
             {lines});

    std::printf("%d lines\n", lines);
    bench::StepTimes times;
    int pages = 0;
    {
        const ui::LongWork work(QStringLiteral("Preparing the report"));
        report::Report r(report::Template::parse(QString::fromLatin1(kTemplate)));
        r.run(c);
        const report::Document d = report::layout(r);
        pages = d.pageCount();
        if (!report::writePdf(d, folder.filePath(QStringLiteral("report.pdf")))) {
            std::fprintf(stderr, "the PDF file could not be written\n");
            return 1;
        }
    }
    std::printf("%d pages\n", pages);
    times.print();
    return 0;
}

// The report engine against LibreOffice on the same rows: a grouped report of
// 100,000 lines from the hospital database to a PDF file, and LibreOffice
// converting those rows (as a CSV file) to PDF. Prints both times, their
// ratio, both peaks of resident memory, and the engine's time per line at
// 10,000 and 100,000 lines (a straight line keeps them equal).
//
//   bench/bench_report_pdf [lines]
//
// Without soffice on the PATH the comparison is skipped with a note.
#include "platform/db/SqliteConnection.h"
#include "platform/report/Document.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "platform/vb/Dates.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return 0;
}

const char* const kTemplate = R"(
[report]
title = Issued Medicines
page = A4
margins = 10

[title]
center bold 12: {=title}
center bold 11: ISSUED MEDICINES BY WARD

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

[pagefooter]
left 7: Printed {=printed}
)";

struct Engine {
    double seconds = 0;
    double query = 0, layout = 0; // of seconds
    int pages = 0;
};

// Rows from the database to a PDF file, as the program prints a report
// where there is no printer.
Engine runEngine(db::SqliteConnection& c, int lines, const QString& pdf)
{
    QElapsedTimer clock;
    clock.start();
    report::Report r(report::Template::parse(QString::fromLatin1(kTemplate) + QStringLiteral(
        "[parameters]\nLINES : number\n"
        "[query]\nSelect Ward, TransDate, ItemID, ItemName, Quantity, Amount "
        "from Inventory..tbBenchIssue where LineID <= {?LINES} order by Ward, LineID\n")));
    r.setParameterValue(0, lines);
    r.run(c);
    Engine e;
    e.query = clock.nsecsElapsed() / 1e9;
    const report::Document d = report::layout(r);
    e.layout = clock.nsecsElapsed() / 1e9 - e.query;
    if (!report::writePdf(d, pdf)) std::fprintf(stderr, "the PDF file could not be written\n");
    e.seconds = clock.nsecsElapsed() / 1e9;
    e.pages = d.pageCount();
    return e;
}

void fillRows(db::SqliteConnection& c, int lines)
{
    c.sqlite(QStringLiteral(
        "CREATE TABLE Inventory.tbBenchIssue (LineID INTEGER PRIMARY KEY, Ward VARCHAR(10) COLLATE TSQL,"
        " TransDate DATETIME, ItemID VARCHAR(10) COLLATE TSQL, ItemName VARCHAR(60) COLLATE TSQL,"
        " Quantity FLOAT, Amount MONEY)"));
    c.sqlite(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
        "INSERT INTO Inventory.tbBenchIssue SELECT i, printf('W%02d', i % 24), "
        "date('2024-01-01', '+' || (i % 180) || ' days') || ' 00:00:00', printf('G%05d', i % 997), "
        "'Generated Drug ' || (i % 997) || ' ' || (5 * (1 + i % 100)) || ' mg tablet', 1 + i % 30, "
        "round((1 + i % 30) * (1.25 + (i % 200) / 4.0), 2) FROM n"),
        {lines});
}

// The same rows as LibreOffice reads them.
void writeCsv(db::SqliteConnection& c, int lines, const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    QTextStream out(&f);
    out << "Ward,Date,Item,Description,Qty,Amount\n";
    const db::Recordset rs = c.sqlite(QStringLiteral(
        "SELECT Ward, substr(TransDate, 1, 10), ItemID, ItemName, Quantity, Amount FROM Inventory.tbBenchIssue "
        "WHERE LineID <= ? ORDER BY Ward, LineID"), {lines});
    for (const auto& row : rs.rows()) {
        QStringList cells;
        for (const QVariant& v : row) cells << v.toString();
        out << cells.join(u',') << '\n';
    }
}

struct Child {
    double seconds = -1;
    long peakKb = 0;
};

// Runs soffice to convert `file` to PDF; its time and the peak resident
// memory of its processes.
Child convertWithLibreOffice(const QString& soffice, const QString& profile, const QString& file, const QString& outDir)
{
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        const QByteArray p = soffice.toLocal8Bit(), env = ("-env:UserInstallation=file://" + profile).toLocal8Bit(),
                         in = file.toLocal8Bit(), out = outDir.toLocal8Bit();
        execl(p.constData(), p.constData(), env.constData(), "--headless", "--convert-to", "pdf", "--outdir",
              out.constData(), in.constData(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Child c;
    c.seconds = clock.nsecsElapsed() / 1e9;
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children); // soffice.bin, waited for by the launcher
    c.peakKb = std::max(usage.ru_maxrss, children.ru_maxrss);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) c.seconds = -1;
    return c;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    vb::settleLocalTimeZone();
    QApplication app(argc, argv);
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("db"));
    QDir().mkpath(folder);
    db::SqliteConnection c(QStringLiteral("Provider=SQLite;Data Source=%1").arg(folder),
                           db::SqliteConnection::OpenMode::Create);
    fillRows(c, lines);
    const long baseKb = statusKb("VmRSS:");

    const Engine full = runEngine(c, lines, dir.filePath(QStringLiteral("engine.pdf")));
    const long peakKb = statusKb("VmHWM:");
    std::printf("engine:      %d lines, %d pages to PDF in %.2f s (query %.2f s, pagination %.2f s, pages %.2f s); "
                "peak resident %.1f MB (%.1f MB before)\n",
                lines, full.pages, full.seconds, full.query, full.layout, full.seconds - full.query - full.layout,
                peakKb / 1024.0, baseKb / 1024.0);

    const int tenth = lines / 10;
    const Engine small = runEngine(c, tenth, dir.filePath(QStringLiteral("small.pdf")));
    std::printf("linearity:   %.1f us a line at %d lines, %.1f us at %d lines (ratio %.2f)\n", small.seconds / tenth * 1e6,
                tenth, full.seconds / lines * 1e6, lines, (full.seconds / lines) / (small.seconds / tenth));

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("LibreOffice (soffice) is not installed: the comparison is skipped.\n");
        return 0;
    }
    const QString csv = dir.filePath(QStringLiteral("rows.csv"));
    writeCsv(c, lines, csv);
    const QString warm = dir.filePath(QStringLiteral("warm.csv"));
    writeCsv(c, 10, warm);
    const QString profile = dir.filePath(QStringLiteral("lo-profile"));
    const QString outDir = dir.filePath(QStringLiteral("lo"));
    convertWithLibreOffice(soffice, profile, warm, outDir); // its first run sets up the profile
    const Child lo = convertWithLibreOffice(soffice, profile, csv, outDir);
    if (lo.seconds < 0) {
        std::printf("LibreOffice failed to convert the rows: the comparison is skipped.\n");
        return 0;
    }
    std::printf("LibreOffice: the same rows (CSV) to PDF in %.2f s; peak resident %.1f MB\n", lo.seconds,
                lo.peakKb / 1024.0);
    std::printf("ratio:       engine / LibreOffice time %.2f (goal <= 0.35); engine peak %.1f MB (goal <= 64)\n",
                full.seconds / lo.seconds, peakKb / 1024.0);
    return 0;
}

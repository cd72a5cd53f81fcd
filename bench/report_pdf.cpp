// The report engine against two references on the same rows, each timed as
// a whole process from its start to its PDF file: a grouped report of 100,000
// lines from the hospital database to a PDF file, as the program prints where
// there is no printer; a lean writer of the same query and page plan
// (bench_report_pdf_lean, beside this program: plain C++ on SQLite and zlib,
// no Qt, the standard fonts, one operator per text, compressed pages: the
// least such a PDF costs); and LibreOffice converting those rows (as a CSV
// file) to PDF. Prints the times, both ratios to the lean writer (wall and
// processor time) and the peaks of resident memory; the engine's peak at a
// tenth of the lines, at the lines and, when asked, at more lines (it stays
// flat with length); and the engine's time per line inside its process at a
// tenth of the lines and at the lines (a straight line keeps them equal).
//
//   bench/bench_report_pdf [lines] [more-lines]      e.g. 100000 1000000
//
// Without soffice on the PATH the comparison is skipped with a note.
#include "Arguments.h"
#include "platform/db/SqliteConnection.h"
#include "platform/report/Document.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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

// A field of /proc/self/status, in kB.
long statusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return 0;
}

QString connectionString(const QString& folder)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1").arg(folder);
}

// The engine's process: rows from the database to a PDF file. Prints its
// pages and the times of its steps for the benchmark that started it, as the
// lean writer does.
int engineProcess(int argc, char** argv)
{
    QApplication app(argc, argv);
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const int lines = std::atoi(argv[3]);
    const QString pdf = QString::fromLocal8Bit(argv[4]);
    // The bench's hospital has one table: the other files stay empty.
    db::SqliteConnection c(connectionString(folder), db::SqliteConnection::OpenMode::Create);
    QElapsedTimer clock;
    clock.start();
    report::Report r(report::Template::parse(QString::fromLatin1(kTemplate) + QStringLiteral(
        "[parameters]\nLINES : number\n"
        "[query]\nSelect Ward, TransDate, ItemID, ItemName, Quantity, Amount "
        "from Inventory..tbBenchIssue where LineID <= {?LINES} order by Ward, LineID\n")));
    r.setParameterValue(0, lines);
    r.run(c);
    const double query = clock.nsecsElapsed() / 1e9;
    const report::Document d = report::layout(r);
    const double layout = clock.nsecsElapsed() / 1e9 - query;
    if (!report::writePdf(d, pdf)) {
        std::fprintf(stderr, "the PDF file could not be written\n");
        return 1;
    }
    std::printf("%d %.6f %.6f %.6f %ld\n", d.pageCount(), query, layout, clock.nsecsElapsed() / 1e9,
                statusKb("VmHWM:"));
    return 0;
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

struct Process {
    double seconds = -1; // from its start to its end; -1 when it failed
    double cpuSeconds = 0; // of the processor, on all its threads
    // The peak resident memory of it and the processes it waited for. The
    // kernel counts in what the process shared with this one before it
    // started its program: the engine reports its own peak instead.
    long peakKb = 0;
    std::string output;
};

// Runs a program to its end, reading what it prints.
Process runProcess(const QStringList& arguments)
{
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments) bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    QElapsedTimer clock;
    clock.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    Process p;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) p.output.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    p.seconds = clock.nsecsElapsed() / 1e9;
    p.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    p.peakKb = usage.ru_maxrss;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) p.seconds = -1;
    return p;
}

struct Writer {
    Process process;
    int pages = 0;
    double query = 0, layout = 0, inside = 0; // times inside the process
    long peakKb = 0;                          // its peak resident memory
};

// Runs a writer's process: the engine (this program with --engine) or the
// lean writer (its program beside this one).
Writer runWriter(bool engine, const QString& folder, int lines, const QString& pdf)
{
    Writer e;
    QStringList arguments = engine ? QStringList{QStringLiteral("/proc/self/exe"), QStringLiteral("--engine")}
                                   : QStringList{QCoreApplication::applicationDirPath() +
                                                 QStringLiteral("/bench_report_pdf_lean")};
    arguments << folder << QString::number(lines) << pdf;
    e.process = runProcess(arguments);
    if (e.process.seconds < 0 ||
        std::sscanf(e.process.output.c_str(), "%d %lf %lf %lf %ld", &e.pages, &e.query, &e.layout, &e.inside,
                    &e.peakKb) != 5) {
        std::fprintf(stderr, "the %s writer failed at %d lines\n", engine ? "engine's" : "lean", lines);
        std::exit(1);
    }
    return e;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The medians of several runs, each figure on its own.
struct Medians {
    int pages = 0;
    double seconds = 0, cpuSeconds = 0, query = 0, layout = 0, inside = 0;
    long peakKb = 0;
};

Medians medians(const std::vector<Writer>& runs)
{
    auto of = [&](auto field) {
        std::vector<double> v;
        for (const Writer& w : runs) v.push_back(field(w));
        return median(v);
    };
    Medians m;
    m.pages = runs.front().pages;
    m.seconds = of([](const Writer& w) { return w.process.seconds; });
    m.cpuSeconds = of([](const Writer& w) { return w.process.cpuSeconds; });
    m.query = of([](const Writer& w) { return w.query; });
    m.layout = of([](const Writer& w) { return w.layout; });
    m.inside = of([](const Writer& w) { return w.inside; });
    m.peakKb = long(of([](const Writer& w) { return double(w.peakKb); }));
    return m;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (argc == 5 && std::strcmp(argv[1], "--engine") == 0)
        return engineProcess(argc, argv);
    QCoreApplication app(argc, argv);
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    const int lines = bench::countArgument(argc, argv, 1, 100000, "the lines", 10);
    const int moreLines = bench::countArgument(argc, argv, 2, 0, "the more lines", 0);
    const int tenth = std::max(1, lines / 10);
    QTemporaryDir dir;
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
        dir.setAutoRemove(false);
        std::printf("files:       %s\n", qPrintable(dir.path()));
    }
    const QString folder = dir.filePath(QStringLiteral("db"));
    QDir().mkpath(folder);
    {
        db::SqliteConnection c(connectionString(folder), db::SqliteConnection::OpenMode::Create);
        fillRows(c, std::max(lines, moreLines));
    }

    // LibreOffice first, so that the peak of the processes waited for is its own.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    Process lo;
    if (!soffice.isEmpty()) {
        const QString csv = dir.filePath(QStringLiteral("rows.csv"));
        const QString warm = dir.filePath(QStringLiteral("warm.csv"));
        {
            db::SqliteConnection c(connectionString(folder), db::SqliteConnection::OpenMode::Create);
            writeCsv(c, lines, csv);
            writeCsv(c, 10, warm);
        }
        const QString profile = QStringLiteral("-env:UserInstallation=file://") + dir.filePath(QStringLiteral("lo-profile"));
        auto convert = [&](const QString& file) {
            return runProcess({soffice, profile, QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                               QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.filePath(QStringLiteral("lo")), file});
        };
        convert(warm); // its first run sets up the profile
        lo = convert(csv);
        rusage children{};
        getrusage(RUSAGE_CHILDREN, &children); // soffice.bin, waited for by its launcher
        lo.peakKb = std::max(lo.peakKb, children.ru_maxrss);
    }

    const Writer small = runWriter(true, folder, tenth, dir.filePath(QStringLiteral("small.pdf"))); // also warms the caches
    runWriter(false, folder, tenth, dir.filePath(QStringLiteral("lean.pdf")));
    // Interleaved, which goes first changing from pair to pair, so that a
    // shared machine's changing load falls on both alike.
    const int runs = qEnvironmentVariableIsSet("BENCH_RUNS") ? std::max(1, qEnvironmentVariableIntValue("BENCH_RUNS")) : 11;
    std::vector<Writer> engineRuns, leanRuns;
    for (int i = 0; i < runs; ++i) {
        for (const bool engine : {i % 2 == 0, i % 2 != 0}) {
            const QString pdf = dir.filePath(engine ? QStringLiteral("engine.pdf") : QStringLiteral("lean.pdf"));
            (engine ? engineRuns : leanRuns).push_back(runWriter(engine, folder, lines, pdf));
        }
    }
    const Medians full = medians(engineRuns), lean = medians(leanRuns);
    if (full.pages != lean.pages) {
        std::fprintf(stderr, "the lean writer planned %d pages, the engine %d: their page plans differ\n", lean.pages,
                     full.pages);
        return 1;
    }
    std::printf("engine:      %d lines, %d pages to PDF in %.3f s as a process, %.3f s of processor (medians of %d; "
                "inside it: query %.3f s, pagination %.3f s, pages %.3f s); peak resident %.1f MB; %.1f MB of PDF\n",
                lines, full.pages, full.seconds, full.cpuSeconds, runs, full.query, full.layout,
                full.inside - full.query - full.layout, full.peakKb / 1024.0,
                QFileInfo(dir.filePath(QStringLiteral("engine.pdf"))).size() / 1048576.0);
    std::printf("lean writer: the same %d pages, standard fonts, in %.3f s as a process, %.3f s of processor (medians "
                "of %d; inside it: query and plan %.3f s, pages %.3f s); %.1f MB of PDF\n",
                lean.pages, lean.seconds, lean.cpuSeconds, runs, lean.query, lean.inside - lean.query - lean.layout,
                QFileInfo(dir.filePath(QStringLiteral("lean.pdf"))).size() / 1048576.0);
    std::printf("linearity:   %.1f us a line at %d lines, %.1f us at %d lines (ratio %.2f), inside the process\n",
                small.inside / tenth * 1e6, tenth, full.inside / lines * 1e6, lines,
                (full.inside / lines) / (small.inside / tenth));
    long peakKb = std::max(small.peakKb, full.peakKb);
    std::printf("memory:      engine peak %.1f MB at %d lines, %.1f MB at %d lines", small.peakKb / 1024.0,
                tenth, full.peakKb / 1024.0, lines);
    if (moreLines > 0) {
        const Writer more = runWriter(true, folder, moreLines, dir.filePath(QStringLiteral("more.pdf")));
        peakKb = std::max(peakKb, more.peakKb);
        std::printf(", %.1f MB at %d lines (%d pages in %.2f s)", more.peakKb / 1024.0, moreLines, more.pages,
                    more.process.seconds);
    }
    std::printf(" (goal <= 64, flat)\n");
    std::printf("ratio:       engine / lean writer, both whole processes: wall time %.2f (goal <= 1.2), processor "
                "time %.2f (goal <= 1.3)\n",
                full.seconds / lean.seconds, full.cpuSeconds / lean.cpuSeconds);

    if (soffice.isEmpty()) {
        std::printf("LibreOffice (soffice) is not installed: the comparison is skipped.\n");
        return 0;
    }
    if (lo.seconds < 0) {
        std::printf("LibreOffice failed to convert the rows: the comparison is skipped.\n");
        return 0;
    }
    std::printf("LibreOffice: the same rows (CSV) to PDF in %.2f s as a process; peak resident %.1f MB\n", lo.seconds,
                lo.peakKb / 1024.0);
    std::printf("ratio:       engine / LibreOffice time %.2f (goal <= 0.35), both whole processes; "
                "engine peak %.1f MB (goal <= 64)\n",
                full.seconds / lo.seconds, peakKb / 1024.0);
    return 0;
}

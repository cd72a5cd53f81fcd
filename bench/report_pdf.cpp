// The report engine against two references on the same rows, each timed as
// a whole process from its start to its PDF file: a grouped report of 100,000
// lines from the hospital database to a PDF file, as the program prints where
// there is no printer; a minimal writer of the same query and page plan (the
// least such a PDF costs: standard fonts, one operator per text, compressed
// pages); and LibreOffice converting those rows (as a CSV file) to PDF.
// Prints the times, the ratios and the peaks of resident memory;
// the engine's peak at a tenth of the lines, at the lines and, when asked, at
// more lines (it stays flat with length); and the engine's time per line
// inside its process at a tenth of the lines and at the lines (a straight line
// keeps them equal).
//
//   bench/bench_report_pdf [lines] [more-lines]      e.g. 100000 1000000
//
// Without soffice on the PATH the comparison is skipped with a note.
#include "platform/db/SqliteConnection.h"
#include "platform/report/Document.h"
#include "platform/report/PdfObjects.h"
#include "platform/report/PdfWriter.h"
#include "platform/report/Report.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"

#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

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

// A standard font's name for a text's weight and slant.
const char* standardFont(bool bold, bool italic)
{
    static const char* const names[] = {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"};
    return names[(bold ? 1 : 0) + (italic ? 2 : 0)];
}

// The least a PDF of the engine's pages costs: the same page plan, the
// standard fonts (nothing embedded, Latin-1 texts), one operator per text,
// the pages compressed with zlib at the engine's level, on one thread. Texts
// are aligned by the report font's advances, kept per character.
class MinimalWriter {
public:
    explicit MinimalWriter(const report::Document& d) : d_(d)
    {
        device_.setDotsPerMeterX(qRound(72 / 0.0254));
        device_.setDotsPerMeterY(qRound(72 / 0.0254));
    }

    bool write(const QString& path)
    {
        file_ = std::fopen(path.toLocal8Bit().constData(), "wb");
        if (!file_) return false;
        put("%PDF-1.4\n");
        const double height = d_.pageSize.height();
        QByteArray kids;
        int next = 8; // 1 catalog, 2 pages, 3-6 fonts, 7 resources
        QByteArray content, text, packed, mediaBox = "[0 0 ";
        report::appendNumber(mediaBox, d_.pageSize.width());
        mediaBox += ' ';
        report::appendNumber(mediaBox, height);
        mediaBox += ']';
        for (int i = 0; i < d_.pageCount(); ++i) {
            content = "0.5 w\n";
            text = "BT\n";
            int font = -1;
            double size = 0;
            for (const report::PageItem& item : d_.page(i).items) {
                if (item.kind == report::PageItem::Rule) {
                    report::appendNumber(content, item.rect.left());
                    content += ' ';
                    report::appendNumber(content, height - item.rect.top());
                    content += " m ";
                    report::appendNumber(content, item.rect.right());
                    content += ' ';
                    report::appendNumber(content, height - item.rect.top());
                    content += " l S\n";
                    continue;
                }
                if (item.kind != report::PageItem::Text) continue;
                Style& s = style(item);
                const int f = (item.bold ? 1 : 0) + (item.italic ? 2 : 0);
                if (f != font || item.size != size) {
                    text += "/F";
                    text += char('1' + f);
                    text += ' ';
                    report::appendNumber(text, item.size);
                    text += " Tf\n";
                    font = f;
                    size = item.size;
                }
                double width = 0;
                for (const QChar c : item.text) {
                    const char16_t u = c.unicode();
                    width += u < 256 ? s.advance[u] : s.metrics.horizontalAdvance(c);
                }
                const QRectF& r = item.rect;
                const double x = item.align == report::Align::Right    ? r.right() - width
                                 : item.align == report::Align::Center ? r.left() + (r.width() - width) / 2
                                                                       : r.left();
                const double y = r.top() + (r.height() - s.height) / 2 + s.ascent;
                text += "1 0 0 1 ";
                report::appendNumber(text, x);
                text += ' ';
                report::appendNumber(text, height - y);
                text += " Tm (";
                for (const QChar c : item.text) {
                    const char16_t u = c.unicode();
                    const char b = u < 256 ? char(u) : '?';
                    if (b == '(' || b == ')' || b == '\\') text += '\\';
                    text += b;
                }
                text += ")Tj\n";
            }
            content += text;
            content += "ET\n";
            uLongf packedSize = compressBound(uLong(content.size()));
            if (packed.size() < qsizetype(packedSize)) packed.resize(qsizetype(packedSize));
            compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                      reinterpret_cast<const Bytef*>(content.constData()), uLong(content.size()), 6);
            const int contents = next++, page = next++;
            start(contents);
            put("<< /Length " + QByteArray::number(qulonglong(packedSize)) + " /Filter /FlateDecode >>\nstream\n");
            std::fwrite(packed.constData(), 1, packedSize, file_);
            at_ += qint64(packedSize);
            put("\nendstream\nendobj\n");
            start(page);
            put("<< /Type /Page /Parent 2 0 R /MediaBox " + mediaBox + " /Resources 7 0 R /Contents " +
                QByteArray::number(contents) + " 0 R >>\nendobj\n");
            kids += QByteArray::number(page) + " 0 R ";
        }
        for (int f = 0; f < 4; ++f) {
            start(3 + f);
            put(QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + standardFont(f & 1, f & 2) +
                " /Encoding /WinAnsiEncoding >>\nendobj\n");
        }
        start(7);
        put("<< /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >>\nendobj\n");
        start(2);
        put("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(d_.pageCount()) + " >>\nendobj\n");
        start(1);
        put("<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");
        const qint64 xref = at_;
        QByteArray table = "xref\n0 " + QByteArray::number(next) + "\n0000000000 65535 f \n";
        for (int n = 1; n < next; ++n)
            table += QByteArray::number(offsets_.value(n)).rightJustified(10, '0') + " 00000 n \n";
        put(table + "trailer\n<< /Size " + QByteArray::number(next) + " /Root 1 0 R >>\nstartxref\n" +
            QByteArray::number(xref) + "\n%%EOF\n");
        return std::fclose(file_) == 0;
    }

private:
    struct Style {
        double size;
        bool bold, italic;
        QFontMetricsF metrics;
        double ascent, height;
        std::array<double, 256> advance;
    };

    Style& style(const report::PageItem& item)
    {
        if (last_ && last_->size == item.size && last_->bold == item.bold && last_->italic == item.italic) return *last_;
        for (Style& s : styles_)
            if (s.size == item.size && s.bold == item.bold && s.italic == item.italic) return *(last_ = &s);
        QFont font(d_.fontFamily);
        font.setPointSizeF(item.size);
        font.setBold(item.bold);
        font.setItalic(item.italic);
        QFontMetricsF m(font, &device_);
        Style s{item.size, item.bold, item.italic, m, m.ascent(), m.ascent() + m.descent(), {}};
        for (int c = 0; c < 256; ++c) s.advance[size_t(c)] = m.horizontalAdvance(QChar(c));
        styles_.push_back(s);
        return *(last_ = &styles_.back());
    }

    void start(int object)
    {
        if (offsets_.size() <= object) offsets_.resize(object + 1);
        offsets_[object] = at_;
        put(QByteArray::number(object) + " 0 obj\n");
    }
    void put(const QByteArray& bytes)
    {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file_);
        at_ += bytes.size();
    }

    const report::Document& d_;
    QImage device_{1, 1, QImage::Format_RGB32};
    std::deque<Style> styles_;
    Style* last_ = nullptr;
    std::FILE* file_ = nullptr;
    qint64 at_ = 0;
    QVector<qint64> offsets_;
};

// A writer's process: rows from the database to a PDF file, by the engine
// (--engine) or by the minimal writer (--minimal). Prints its pages and the
// times of its steps for the benchmark that started it.
int writerProcess(int argc, char** argv)
{
    QApplication app(argc, argv);
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    const bool minimal = std::strcmp(argv[1], "--minimal") == 0;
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
    if (!(minimal ? MinimalWriter(d).write(pdf) : report::writePdf(d, pdf))) {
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

// Runs a writer's process: "--engine" or "--minimal".
Writer runWriter(const char* which, const QString& folder, int lines, const QString& pdf)
{
    Writer e;
    e.process = runProcess({QStringLiteral("/proc/self/exe"), QString::fromLatin1(which), folder,
                            QString::number(lines), pdf});
    if (e.process.seconds < 0 ||
        std::sscanf(e.process.output.c_str(), "%d %lf %lf %lf %ld", &e.pages, &e.query, &e.layout, &e.inside,
                    &e.peakKb) != 5) {
        std::fprintf(stderr, "the writer %s failed at %d lines\n", which, lines);
        std::exit(1);
    }
    return e;
}

// The run of median time of several.
Writer median(std::vector<Writer> runs)
{
    std::sort(runs.begin(), runs.end(),
              [](const Writer& a, const Writer& b) { return a.process.seconds < b.process.seconds; });
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    if (argc == 5 && (std::strcmp(argv[1], "--engine") == 0 || std::strcmp(argv[1], "--minimal") == 0))
        return writerProcess(argc, argv);
    QCoreApplication app(argc, argv);
    vb::settleLocalTimeZone();
    vb::settleHeap(); // the program's heap policy
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int moreLines = argc > 2 ? std::atoi(argv[2]) : 0;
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

    const Writer small = runWriter("--engine", folder, tenth, dir.filePath(QStringLiteral("small.pdf"))); // also warms the caches
    std::vector<Writer> engineRuns, minimalRuns;
    for (int i = 0; i < 3; ++i) {
        engineRuns.push_back(runWriter("--engine", folder, lines, dir.filePath(QStringLiteral("engine.pdf"))));
        minimalRuns.push_back(runWriter("--minimal", folder, lines, dir.filePath(QStringLiteral("minimal.pdf"))));
    }
    const Writer full = median(engineRuns), minimal = median(minimalRuns);
    std::printf("engine:      %d lines, %d pages to PDF in %.2f s as a process, %.2f s of processor (median of 3; "
                "inside it: query %.2f s, pagination %.2f s, pages %.2f s); peak resident %.1f MB; %.1f MB of PDF\n",
                lines, full.pages, full.process.seconds, full.process.cpuSeconds, full.query, full.layout,
                full.inside - full.query - full.layout, full.peakKb / 1024.0,
                QFileInfo(dir.filePath(QStringLiteral("engine.pdf"))).size() / 1048576.0);
    std::printf("minimal:     the same %d pages, standard fonts, in %.2f s as a process, %.2f s of processor (median "
                "of 3; pages %.2f s); %.1f MB of PDF\n",
                minimal.pages, minimal.process.seconds, minimal.process.cpuSeconds,
                minimal.inside - minimal.query - minimal.layout,
                QFileInfo(dir.filePath(QStringLiteral("minimal.pdf"))).size() / 1048576.0);
    std::printf("linearity:   %.1f us a line at %d lines, %.1f us at %d lines (ratio %.2f), inside the process\n",
                small.inside / tenth * 1e6, tenth, full.inside / lines * 1e6, lines,
                (full.inside / lines) / (small.inside / tenth));
    long peakKb = std::max(small.peakKb, full.peakKb);
    std::printf("memory:      engine peak %.1f MB at %d lines, %.1f MB at %d lines", small.peakKb / 1024.0,
                tenth, full.peakKb / 1024.0, lines);
    if (moreLines > 0) {
        const Writer more = runWriter("--engine", folder, moreLines, dir.filePath(QStringLiteral("more.pdf")));
        peakKb = std::max(peakKb, more.peakKb);
        std::printf(", %.1f MB at %d lines (%d pages in %.2f s)", more.peakKb / 1024.0, moreLines, more.pages,
                    more.process.seconds);
    }
    std::printf(" (goal <= 64, flat)\n");
    std::printf("ratio:       engine / minimal writer time %.2f (goal <= 1.5), both whole processes; processor "
                "time %.2f\n",
                full.process.seconds / minimal.process.seconds, full.process.cpuSeconds / minimal.process.cpuSeconds);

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
                full.process.seconds / lo.seconds, peakKb / 1024.0);
    return 0;
}

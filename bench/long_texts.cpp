// A report whose cells hold long texts without a blank (a pasted code, a
// remark typed without spaces), in Latin, Chinese and Thai letters, laid out
// beside the same report holding the same characters in words of eight: a
// text wider than its cell goes on over as many lines as it takes, and the
// work must grow with the text's length, not with its square. Prints, for
// each script, the layout time (the rows read and the pages planned and laid
// out, median of five) of its words and of its unbroken texts, the one over
// the other (goal: at most 2x), and the unbroken texts' time a character
// with texts four times as long over with the shorter ones (goal: at most
// 1.3x: linear); and each script's words over the Latin words (what shaping
// the script costs, which no break changes).
//
//   bench/bench_long_texts [characters]      the texts' length, e.g. 5000
#include "Arguments.h"
#include "platform/db/SqliteConnection.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/vb/Dates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRows = 40;
constexpr int kRuns = 5;

const char* const kTemplate = R"(
[report]
page = A4
margins = 10

[columns]
Line | LineID | 6 | right | #,##0
Remark | Remark | 40 | left
Item | ItemName | 30 | left

[query]
Select LineID, Remark, ItemName from Inventory..tbBenchRemark order by LineID
)";

// `length` characters drawn in turn from `letters`, a blank after every
// `word` of them (none when 0).
QString text(const QString& letters, int length, int word, int row)
{
    QString t;
    t.reserve(length);
    for (int i = 0; t.size() < length; ++i) {
        if (word > 0 && i % (word + 1) == word) t += u' ';
        else t += letters[(i * 7 + row) % letters.size()];
    }
    return t;
}

// The report's layout time in seconds (median of kRuns) on rows whose
// remarks are made by `make`.
double layoutSeconds(db::SqliteConnection& c, const std::function<QString(int row)>& make, int* pages)
{
    c.sqlite(QStringLiteral("DELETE FROM Inventory.tbBenchRemark"));
    c.beginTransaction();
    for (int row = 0; row < kRows; ++row)
        c.execute(QStringLiteral("Insert into Inventory..tbBenchRemark (LineID, Remark, ItemName) values (?, ?, ?)"),
                  {row + 1, make(row), QStringLiteral("Paracetamol 500 mg tablet")});
    c.commit();
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        report::Report r(report::Template::parse(QString::fromLatin1(kTemplate)));
        r.run(c);
        *pages = report::layout(r).pageCount();
        runs.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    vb::settleLocalTimeZone();
    const int length = bench::countArgument(argc, argv, 1, 5000, "the texts' length", 100, 1000000);
    db::SqliteConnection c(QStringLiteral("Provider=SQLite;Data Source=:memory:"));
    c.sqlite(QStringLiteral("CREATE TABLE Inventory.tbBenchRemark (LineID INTEGER PRIMARY KEY, Remark TEXT,"
                            " ItemName VARCHAR(60))"));

    const QString latin = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789AVWTYo");
    const QString chinese = QStringLiteral("\u8840\u538b\u836f\u54c1\u4e2d\u65e5\u672c\u7247\u5242\u91cf");
    const QString thai = QStringLiteral("\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22\u0e01\u0e48\u0e33");
    const struct {
        const char* name;
        QString letters;
    } scripts[] = {{"Latin letters and digits", latin}, {"Chinese characters", chinese}, {"Thai, with its marks", thai}};
    std::printf("%d rows of %d characters\n%-26s %10s %10s %12s %14s %14s\n", kRows, length, "script", "words",
                "unbroken", "/ words", "4x long / char", "words / Latin");
    double latinWords = 0;
    for (const auto& s : scripts) {
        int pages = 0;
        const double words = layoutSeconds(c, [&](int row) { return text(s.letters, length, 8, row); }, &pages);
        const double once = layoutSeconds(c, [&](int row) { return text(s.letters, length, 0, row); }, &pages);
        const double four = layoutSeconds(c, [&](int row) { return text(s.letters, 4 * length, 0, row); }, &pages);
        if (latinWords == 0) latinWords = words;
        std::printf("%-26s %8.3f s %8.3f s %11.2fx %13.2fx %13.2fx\n", s.name, words, once, once / words,
                    four / 4 / once, words / latinWords);
    }
    std::printf("goals: unbroken at most 2x the words; at most 1.3x a character with texts four times as long\n");
    return 0;
}

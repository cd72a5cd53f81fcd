// fuzz_statements: a deterministic mutation run over every statement text the
// program sends (see StatementFuzzer.h). The same seed gives the same inputs
// on every machine; a crash prints the statement that caused it.
//
//   fuzz_statements [--iterations N] [--seconds S] [--seed N] [--source DIR]
//   fuzz_statements --write-corpus DIR     the seed statements, one file each (for libFuzzer)
//   fuzz_statements FILE...                runs each file as one input (libFuzzer's form: the
//                                          first byte picks the bound values, the rest is the text)
#include "StatementFuzzer.h"

#include "platform/vb/Dates.h"
#include "platform/vb/FatalSignalLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// The input being run, kept where a crash handler can print it.
std::string gCurrent;

void printCurrentAndDie(int signal)
{
    const char header[] = "\nfuzz_statements: crashed on this statement:\n";
    ssize_t ignored = write(STDERR_FILENO, header, sizeof header - 1);
    ignored = write(STDERR_FILENO, gCurrent.data(), gCurrent.size());
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

QString shown(const QString& text, int limit = 600)
{
    QString s = text.left(limit);
    s.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    s.replace(QChar(0), QStringLiteral("\\0"));
    if (text.size() > limit)
        s += QStringLiteral("... (%1 characters)").arg(text.size());
    return s;
}

struct Options {
    long long iterations = 4000;
    double seconds = 0; // 0: no limit
    unsigned long long seed = 20240703;
    QString source;
    QString corpus;
    QStringList files;
};

bool parse(const QStringList& args, Options& o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--iterations") && hasValue)
            o.iterations = args.at(++i).toLongLong();
        else if (a == QLatin1String("--seconds") && hasValue)
            o.seconds = args.at(++i).toDouble();
        else if (a == QLatin1String("--seed") && hasValue)
            o.seed = args.at(++i).toULongLong();
        else if (a == QLatin1String("--source") && hasValue)
            o.source = args.at(++i);
        else if (a == QLatin1String("--write-corpus") && hasValue)
            o.corpus = args.at(++i);
        else if (a.startsWith(QLatin1String("--")))
            return false;
        else
            o.files << a;
    }
    return true;
}

int writeCorpus(const QStringList& seeds, const QString& folder)
{
    QDir().mkpath(folder);
    for (int i = 0; i < seeds.size(); ++i) {
        QFile f(QDir(folder).filePath(QStringLiteral("seed-%1.sql").arg(i, 4, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(QByteArray(1, char(i % 256)) + seeds.at(i).toUtf8());
    }
    std::printf("%lld seed statements written to %s\n", static_cast<long long>(seeds.size()), qPrintable(folder));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    QCoreApplication app(argc, argv);
    Options o;
    o.source = qEnvironmentVariable("TOLBRANE_SOURCE_DIR", QStringLiteral(TOLBRANE_SOURCE_ROOT));
    if (!parse(QCoreApplication::arguments().mid(1), o)) {
        std::fprintf(stderr, "usage: fuzz_statements [--iterations N] [--seconds S] [--seed N] [--source DIR] "
                             "[--write-corpus DIR] [FILE...]\n");
        return 2;
    }
    const QStringList seeds = fuzz::seedStatements(o.source);
    if (seeds.size() < 200) {
        std::fprintf(stderr, "fuzz_statements: only %lld seed statements under %s\n",
                     static_cast<long long>(seeds.size()), qPrintable(o.source));
        return 2;
    }
    if (!o.corpus.isEmpty())
        return writeCorpus(seeds, o.corpus);

    vb::handleFatalSignals(printCurrentAndDie); // on its own stack: an overflow is reported too
    fuzz::Exerciser exerciser;
    fuzz::Mutator mutator(seeds, o.seed);
    int failures = 0;
    long long runs = 0;
    long long ends[3] = {0, 0, 0};
    double slowest = 0;
    QString slowestText;
    auto runOne = [&](const QString& text, std::mt19937_64& random) {
        gCurrent = text.toStdString();
        const int count = exerciser.parameterCount(text);
        const QVariantList params = fuzz::hostileValues(random, count < 0 ? 0 : count);
        const fuzz::Outcome outcome = exerciser.run(text, params);
        ++runs;
        ++ends[int(outcome.end)];
        if (outcome.seconds > slowest) {
            slowest = outcome.seconds;
            slowestText = text;
        }
        if (!outcome.failed && !outcome.slow())
            return;
        const QString reason = outcome.failed ? outcome.reason
                                              : QStringLiteral("more than a second of the processor: %1 s").arg(outcome.seconds, 0, 'f', 2);
        if (++failures <= 10)
            std::fprintf(stderr, "FAILED (%s): %s\n", qPrintable(reason), qPrintable(shown(text)));
    };

    QElapsedTimer clock;
    clock.start();
    if (!o.files.isEmpty()) {
        for (const QString& file : o.files) {
            QFile f(file);
            const QByteArray input = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            if (input.isEmpty())
                continue;
            std::mt19937_64 random(static_cast<unsigned char>(input.at(0)));
            runOne(QString::fromUtf8(input.mid(1)), random);
        }
    } else {
        for (const QString& seed : seeds)
            runOne(seed, mutator.random());
        for (long long i = 0; i < o.iterations; ++i) {
            if (o.seconds > 0 && clock.elapsed() > o.seconds * 1000)
                break;
            runOne(mutator.next(), mutator.random());
        }
    }
    std::printf("fuzz_statements: %lld statements (%lld seeds) in %.1f s: %lld ran, %lld raised the server's error, "
                "%lld did not translate; %d failed.\nSlowest (%.3f s): %s\n",
                runs, static_cast<long long>(seeds.size()), clock.elapsed() / 1000.0, ends[0], ends[1], ends[2],
                failures, slowest, qPrintable(shown(slowestText, 160)));
    return failures == 0 ? 0 : 1;
}

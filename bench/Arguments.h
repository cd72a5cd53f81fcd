#pragma once
// What every benchmark does with what it is given: a count on the command
// line is a whole number in its range or the benchmark stops with a word
// saying so, a folder named by the environment must exist, and an error
// that leaves the benchmark (the database's, a file's) ends it with its words
// and a failing exit code rather than an abort.
#include <QDir>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace bench {

[[noreturn]] inline void stopWith(const QString& words)
{
    std::fprintf(stderr, "%s\n", qPrintable(words));
    std::exit(2);
}

// The count at argv[index], `fallback` when not given.
inline int countArgument(int argc, char** argv, int index, int fallback, const char* what, int least = 1,
                         int most = 100000000)
{
    if (argc <= index)
        return fallback;
    bool ok = false;
    const int value = QString::fromLocal8Bit(argv[index]).toInt(&ok);
    if (!ok || value < least || value > most)
        stopWith(QStringLiteral("%1: %2 must be a whole number from %3 to %4, not \"%5\"")
                     .arg(QString::fromLocal8Bit(argv[0]), QString::fromLatin1(what))
                     .arg(least)
                     .arg(most)
                     .arg(QString::fromLocal8Bit(argv[index])));
    return value;
}

// The folder the environment variable names, `fallback` when it is not set;
// one that does not exist stops the benchmark.
inline QString folderFromEnvironment(const char* variable, const QString& fallback)
{
    const QString folder = qEnvironmentVariable(variable, fallback);
    if (!QDir(folder).exists())
        stopWith(QStringLiteral("%1=%2: no such folder").arg(QString::fromLatin1(variable), folder));
    return folder;
}

namespace detail {
[[noreturn]] inline void sayWhatEnded()
{
    if (const std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "the benchmark stopped: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "the benchmark stopped on an unknown error\n");
        }
        std::_Exit(1);
    }
    std::abort();
}
// Set before main in every benchmark that includes this header.
inline const std::terminate_handler kEndsWithAWord = std::set_terminate(sayWhatEnded);
} // namespace detail

} // namespace bench

// The libFuzzer target: the same exercise as fuzz_statements, with libFuzzer
// choosing the statements. A slow statement is libFuzzer's to catch
// (-timeout=1), as the sanitizers slow everything down. The first byte picks
// the bound values; the rest is the statement's UTF-8 text.
#include "StatementFuzzer.h"

#include "platform/vb/Dates.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace {

fuzz::Exerciser* exerciser = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    vb::settleLocalTimeZone();
    static QCoreApplication app(*argc, *argv);
    exerciser = new fuzz::Exerciser();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 100000)
        return 0;
    std::mt19937_64 random(data[0]);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const int count = exerciser->parameterCount(text);
    const fuzz::Outcome outcome = exerciser->run(text, fuzz::hostileValues(random, count < 0 ? 0 : count));
    if (outcome.failed) {
        std::fprintf(stderr, "%s\n", qPrintable(outcome.reason));
        std::abort();
    }
    return 0;
}

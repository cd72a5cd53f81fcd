#include "platform/vb/FatalSignalLine.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <sys/socket.h>
#include <syslog.h>
#include <unistd.h>

namespace vb {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);
constexpr int kJournalPriority = LOG_CRIT | LOG_USER;

// Two contexts: the handler reads the one published while the next is
// written into the other.
struct Context {
    char text[480] = {};
    int length = 0;
    int offset = 0; // seconds east of UTC
};
Context contexts[2];
std::atomic<int> published{0};

std::atomic<int> logFile{-1};
std::atomic<int> runRecord{-1};
std::atomic<long long> runRecordSignalAt{0};
std::atomic<int> journal{-1};

struct sigaction previousActions[kSignalCount];
bool armed = false;
// An overflowed stack leaves none for the handler: it runs on this one.
alignas(16) char alternateStack[64 * 1024];

// A line built in a buffer of the handler's own, nothing allocated.
class Line {
public:
    void put(const char* text, int length)
    {
        const int room = int(sizeof buffer_) - length_;
        const int taken = std::min(room, length);
        std::memcpy(buffer_ + length_, text, size_t(std::max(0, taken)));
        length_ += std::max(0, taken);
    }
    void put(const char* text) { put(text, int(std::strlen(text))); }
    // A whole number, at least `width` digits.
    void number(long long value, int width = 1)
    {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long v = negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0 && n < int(sizeof digits));
        while (n < width && n < int(sizeof digits))
            digits[n++] = '0';
        if (negative)
            put("-", 1);
        while (n > 0)
            put(&digits[--n], 1);
    }
    const char* data() const { return buffer_; }
    int length() const { return length_; }

private:
    char buffer_[768];
    int length_ = 0;
};

// The date of a count of days since 1970-01-01 (the proleptic Gregorian
// calendar's arithmetic, no table and no library).
void dateOfDays(long long days, long long& year, int& month, int& day)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    day = int(dayOfYear - (153 * shifted + 2) / 5 + 1);
    month = int(shifted < 10 ? shifted + 3 : shifted - 9);
    year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// The time as the log's lines begin: 2026-06-01T10:42:03.123+08:00.
void putTime(Line& line, int offset)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const long long local = static_cast<long long>(now.tv_sec) + offset;
    long long days = local / 86400;
    long long seconds = local % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    long long year = 0;
    int month = 0, day = 0;
    dateOfDays(days, year, month, day);
    line.number(year, 4);
    line.put("-");
    line.number(month, 2);
    line.put("-");
    line.number(day, 2);
    line.put("T");
    line.number(seconds / 3600, 2);
    line.put(":");
    line.number(seconds / 60 % 60, 2);
    line.put(":");
    line.number(seconds % 60, 2);
    line.put(".");
    line.number(now.tv_nsec / 1000000, 3);
    if (offset == 0) {
        line.put("Z");
        return;
    }
    line.put(offset < 0 ? "-" : "+");
    const int east = offset < 0 ? -offset : offset;
    line.number(east / 3600, 2);
    line.put(":");
    line.number(east / 60 % 60, 2);
}

void writeWhole(int fd, const char* data, int length)
{
    while (fd >= 0 && length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        length -= int(written);
    }
}

void putTail(Line& line, int signal)
{
    line.put(" the program stopped on signal ");
    line.number(signal);
    line.put(" (");
    line.put(fatalSignalName(signal));
    line.put(")");
}

void onFatalSignal(int signal)
{
    const int savedErrno = errno;
    const Context& context = contexts[published.load()];

    Line line;
    putTime(line, context.offset);
    line.put(" FATAL ");
    line.put(context.text, context.length);
    putTail(line, signal);
    line.put("\n");
    writeWhole(logFile.load(), line.data(), line.length());

    Line record;
    record.put("signal ");
    record.number(signal);
    record.put("\n");
    // In the record's room, taken at the start: a full disk takes it too.
    if (const int fd = runRecord.load(); fd >= 0)
        while (::pwrite(fd, record.data(), size_t(record.length()), off_t(runRecordSignalAt.load())) < 0 && errno == EINTR) {
        }

    if (const int socket = journal.load(); socket >= 0) {
        Line said; // as syslog sends it: <priority>identifier[process]: text
        said.put("<");
        said.number(kJournalPriority);
        said.put(">tolbrane[");
        said.number(::getpid());
        said.put("]: ");
        said.put(context.text, context.length);
        putTail(said, signal);
        ::send(socket, said.data(), size_t(said.length()), MSG_DONTWAIT | MSG_NOSIGNAL);
    }

    // The signal ends the process as it would have without the line.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    errno = savedErrno;
    raise(signal);
}

} // namespace

const char* fatalSignalName(int signal)
{
    switch (signal) {
    case SIGSEGV: return "SIGSEGV, an invalid memory access";
    case SIGBUS: return "SIGBUS, a memory access the hardware refused";
    case SIGILL: return "SIGILL, an invalid instruction";
    case SIGFPE: return "SIGFPE, an arithmetic fault";
    case SIGABRT: return "SIGABRT, the program aborted itself";
    default: return "a fatal signal";
    }
}

void handleFatalSignals(void (*handler)(int), struct sigaction* previous)
{
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_ONSTACK;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &action, previous ? &previous[i] : nullptr);
}

void armFatalSignalLine()
{
    if (armed)
        return;
    handleFatalSignals(onFatalSignal, previousActions);
    armed = true;
}

void disarmFatalSignalLine()
{
    if (!armed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i], &previousActions[i], nullptr);
    armed = false;
}

bool fatalSignalLineArmed()
{
    return armed;
}

void setFatalSignalTargets(const FatalSignalTargets& targets)
{
    logFile = targets.logFile;
    runRecord = targets.runRecord;
    runRecordSignalAt = targets.runRecordSignalAt;
    journal = targets.journal;
}

void setFatalSignalContext(const QByteArray& context, int utcOffsetSeconds)
{
    Context& next = contexts[1 - published.load()];
    next.length = int(std::min<qsizetype>(context.size(), qsizetype(sizeof next.text)));
    std::memcpy(next.text, context.constData(), size_t(next.length));
    next.offset = utcOffsetSeconds;
    published = 1 - published.load();
}

} // namespace vb

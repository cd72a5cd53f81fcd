#include "platform/report/PdfObjects.h"

#include "platform/report/Deflate.h"

#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace report {

namespace {

// The digits of 0 to 99, two by two.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[size_t(2 * i)] = char('0' + i / 10);
        t[size_t(2 * i + 1)] = char('0' + i % 10);
    }
    return t;
}();

} // namespace

char* writeNumber(char* at, double x)
{
    const double scaled = x * 100;
    const long long hundredths = std::abs(scaled) < kExactWhole ? roundHalfAway(scaled) : std::llround(scaled);
    char* p = at;
    unsigned long long magnitude = static_cast<unsigned long long>(hundredths);
    if (hundredths < 0) {
        *p++ = '-';
        magnitude = 0 - magnitude;
    }
    // Written forwards in place: every position on a page passes here, and
    // most are under a thousand.
    unsigned fraction = 0;
    if (magnitude < 100000) {
        const unsigned small = unsigned(magnitude);
        unsigned whole = small / 100;
        fraction = small - whole * 100;
        if (whole >= 100) {
            *p++ = char('0' + whole / 100);
            whole %= 100;
            *p++ = kDigitPairs[2 * whole];
        } else if (whole >= 10) {
            *p++ = kDigitPairs[2 * whole];
        }
        *p++ = kDigitPairs[2 * whole + 1];
    } else {
        unsigned long long whole = magnitude / 100;
        fraction = unsigned(magnitude % 100);
        int digits = 1;
        for (unsigned long long rest = whole; rest >= 10; rest /= 10) ++digits;
        p += digits;
        char* digit = p;
        do {
            *--digit = char('0' + whole % 10);
            whole /= 10;
        } while (whole > 0);
    }
    if (fraction != 0) {
        *p++ = '.';
        *p++ = kDigitPairs[2 * fraction];
        if (const char hundredth = kDigitPairs[2 * fraction + 1]; hundredth != '0') *p++ = hundredth;
    }
    return p;
}

namespace {

struct PdfJob {
    int number = 0;
    bool isStream = false;
    QByteArray dictionary; // a stream's entries, or the object's body
    QByteArray data;       // a stream's data, uncompressed
};

// Pages waiting for the second thread at most: memory stays flat however
// long the report.
constexpr size_t kQueuedJobs = 16;
// The second thread is woken when this many wait and takes them all at once:
// waking it for every page cost more processor time than it saved (each
// wake is a system call on both sides and, on a virtual machine, a sleeping
// processor woken).
constexpr size_t kWakeAt = 8;

} // namespace

// Writes the objects to the file in order, compressing streams.
class PdfObjects::Writer {
public:
    Writer(QIODevice& out, int level, bool aside) : out_(out), deflater_(level)
    {
        write(QByteArray("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
        if (aside) thread_ = std::thread([this] { run(); });
    }

    ~Writer() { stop(true); }

    void add(PdfJob job)
    {
        if (!thread_.joinable()) return handle(job);
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return jobs_.size() < kQueuedJobs || failed_; });
        if (failed_) throw PdfWriteFailed();
        jobs_.push_back(std::move(job));
        if (jobs_.size() == kWakeAt) work_.notify_one();
    }

    // Waits until every object is written; the offsets are then complete.
    const std::vector<qint64>& finish()
    {
        stop(false);
        if (failed_) throw PdfWriteFailed();
        return offsets_;
    }

    void write(const QByteArray& bytes)
    {
        if (out_.write(bytes) != bytes.size()) throw PdfWriteFailed();
        at_ += bytes.size();
    }
    qint64 at() const { return at_; }

private:
    // Ends the second thread once it has written what it holds, or at once
    // when the file is abandoned.
    void stop(bool abandon)
    {
        if (!thread_.joinable()) return;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            if (abandon) {
                jobs_.clear();
                abandoned_ = true;
            }
        }
        work_.notify_one();
        thread_.join();
    }

    void run()
    {
        std::deque<PdfJob> batch;
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                work_.wait(lock, [this] { return jobs_.size() >= kWakeAt || stopping_; });
                if (jobs_.empty()) return;
                batch.swap(jobs_);
            }
            room_.notify_one();
            for (; !batch.empty(); batch.pop_front()) {
                if (abandoned_) continue;
                try {
                    if (!failed_) handle(batch.front());
                } catch (...) {
                    // Told to the layout's thread at its next page.
                    std::lock_guard lock(mutex_);
                    failed_ = true;
                    room_.notify_all();
                }
            }
        }
    }

    void handle(const PdfJob& job)
    {
        if (size_t(job.number) >= offsets_.size()) offsets_.resize(size_t(job.number) + 1, 0);
        offsets_[size_t(job.number)] = at_;
        QByteArray head = QByteArray::number(job.number) + " 0 obj\n";
        if (!job.isStream) {
            write(head + job.dictionary + "\nendobj\n");
            return;
        }
        QByteArrayView packed;
        if (!deflater_.compress(job.data, packed)) throw PdfWriteFailed();
        head += "<< /Length " + QByteArray::number(packed.size()) + " /Filter /FlateDecode";
        if (!job.dictionary.isEmpty()) head += ' ' + job.dictionary;
        head += " >>\nstream\n";
        write(head);
        if (out_.write(packed.data(), packed.size()) != packed.size())
            throw PdfWriteFailed();
        at_ += packed.size();
        write(QByteArray("\nendstream\nendobj\n"));
    }

    QIODevice& out_;
    Deflater deflater_;
    qint64 at_ = 0;
    std::vector<qint64> offsets_;

    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable work_, room_;
    std::deque<PdfJob> jobs_;
    bool stopping_ = false;
    bool failed_ = false;
    std::atomic<bool> abandoned_ = false; // read between a batch's jobs
};

PdfObjects::PdfObjects(QIODevice& out, int level, bool aside) : writer_(std::make_unique<Writer>(out, level, aside)) {}

PdfObjects::~PdfObjects() = default;

int PdfObjects::reserve()
{
    return next_++;
}

void PdfObjects::object(int number, QByteArray body)
{
    writer_->add({number, false, std::move(body), {}});
}

void PdfObjects::stream(int number, QByteArray dictionary, QByteArray data)
{
    writer_->add({number, true, std::move(dictionary), std::move(data)});
}

void PdfObjects::finish(int catalog, int info)
{
    const std::vector<qint64>& offsets = writer_->finish();
    const qint64 xref = writer_->at();
    QByteArray table = "xref\n0 " + QByteArray::number(next_) + "\n0000000000 65535 f \n";
    for (int n = 1; n < next_; ++n) {
        const qint64 at = size_t(n) < offsets.size() ? offsets[size_t(n)] : 0;
        if (at == 0) throw std::logic_error("a PDF object was reserved and never written");
        table += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    }
    table += "trailer\n<< /Size " + QByteArray::number(next_) + " /Root " + QByteArray::number(catalog) +
             " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) +
             "\n%%EOF\n";
    writer_->write(table);
}

} // namespace report

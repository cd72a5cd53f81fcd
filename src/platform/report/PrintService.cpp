/*
 * Drives print jobs on the workstation's print service through library functions looked up once.
 * open() connects, gathers the job's options, creates the job and starts a PDF document on it,
 * then returns a Device that gathers what is written into 256 KiB blocks and sends each as it
 * fills. keep() sends the last block and finishes the document; drop() cancels the job over a
 * second connection. open_ marks a job made but neither finished nor cancelled, and the destructor
 * drops such a job. The print service's words and IPP status for a failed step are kept in error_
 * and status_; where the device was refused, its reason wins over a failed cancel.
 */
#include "platform/report/PrintService.h"

#include "platform/report/CupsLibrary.h"
#include "platform/ui/LongWork.h"

#include <QIODevice>
#include <cups/cups.h>
#include <type_traits>
#include <sys/socket.h>
#include <vector>

namespace report {

namespace {

// The print service's functions the program calls (CupsLibrary.h).
struct CupsLibrary {
    // True only when every pointer below was found. The public entry points check it before
    // calling any of them.
    bool loaded = false;
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
};

const CupsLibrary& cups()
{
    // The lambda runs once, on the first call. A name not found leaves its own pointer null and
    // makes loaded false, while the pointers found stay set.
    static const CupsLibrary library = [] {
        CupsLibrary c;
        bool all = true;
        auto load = [&](auto& function, const char* name) {
            // decltype of the reference parameter is a reference to the pointer, so
            // remove_reference_t gives the pointer type itself for the lookup.
            function = cupsFunction<std::remove_reference_t<decltype(function)>>(name);
            all = all && function;
        };
        load(c.cupsAddOption, "cupsAddOption");
        load(c.cupsCancelJob2, "cupsCancelJob2");
        load(c.cupsCreateJob, "cupsCreateJob");
        load(c.cupsEncryption, "cupsEncryption");
        load(c.cupsFinishDocument, "cupsFinishDocument");
        load(c.cupsFreeDests, "cupsFreeDests");
        load(c.cupsFreeOptions, "cupsFreeOptions");
        load(c.cupsGetNamedDest, "cupsGetNamedDest");
        load(c.cupsGetOption, "cupsGetOption");
        load(c.cupsLastError, "cupsLastError");
        load(c.cupsLastErrorString, "cupsLastErrorString");
        load(c.cupsServer, "cupsServer");
        load(c.cupsStartDocument, "cupsStartDocument");
        load(c.cupsWriteRequestData, "cupsWriteRequestData");
        load(c.httpClose, "httpClose");
        load(c.httpConnect2, "httpConnect2");
        load(c.ippPort, "ippPort");
        c.loaded = all;
        return c;
    }();
    return library;
}

const QString& libraryMissing()
{
    static const QString message = QStringLiteral("the print service's library (libcups) could not be loaded");
    return message;
}

// "name/instance": the queue's name and its instance (empty for none).
std::pair<QByteArray, QByteArray> queueOf(const QString& printer)
{
    // Only the first slash splits: "office/a/b" gives "office" and "a/b", and "office" gives an
    // empty instance.
    const qsizetype slash = printer.indexOf(u'/');
    if (slash < 0) return {printer.toUtf8(), {}};
    return {printer.left(slash).toUtf8(), printer.mid(slash + 1).toUtf8()};
}

QString lastError()
{
    return QString::fromUtf8(cups().cupsLastErrorString());
}

// Its number (an IPP status) for the words above.
int lastStatus()
{
    return int(cups().cupsLastError());
}

// An answer below the redirections is a success.
bool succeeded(ipp_status_t status)
{
    // Success codes sort below the redirections and pass; client and server errors sort above them
    // and fail.
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

// Options as the print service takes them, freed with the list.
class Options {
public:
    ~Options() { cups().cupsFreeOptions(count_, options_); }
    void add(const QByteArray& name, const QByteArray& value)
    {
        // The first value given for a name wins and a later one is ignored. So the job's own
        // settings, added first in open(), override the instance's options.
        if (!cups().cupsGetOption(name.constData(), count_, options_))
            count_ = cups().cupsAddOption(name.constData(), value.constData(), count_, &options_);
    }
    int count() const { return count_; }
    cups_option_t* list() const { return options_; }

private:
    int count_ = 0;
    cups_option_t* options_ = nullptr;
};

http_t* connectToService()
{
    // Connects to the configured server, port and encryption, blocking, with a 30000 ms timeout.
    // Returns nullptr when it cannot connect.
    return cups().httpConnect2(cups().cupsServer(), cups().ippPort(), nullptr, AF_UNSPEC, cups().cupsEncryption(), 1, 30000, nullptr);
}

} // namespace

bool printServiceKnows(const QString& printer)
{
    if (printer.isEmpty() || !cups().loaded) return false;
    const auto [name, instance] = queueOf(printer);
    cups_dest_t* dest =
        cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    // The destination is only asked whether it exists, then freed. A null result frees nothing
    // (count 0).
    cups().cupsFreeDests(dest ? 1 : 0, dest);
    return dest != nullptr;
}

QString defaultPrinter()
{
    if (!cups().loaded) return {};
    cups_dest_t* dest = cups().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!dest) return {};
    QString name = QString::fromUtf8(dest->name);
    // An instance follows a slash, the form queueOf splits again.
    if (dest->instance) name += u'/' + QString::fromUtf8(dest->instance);
    cups().cupsFreeDests(1, dest);
    return name;
}

struct PrintServiceJob::Connection {
    http_t* http = nullptr;
    ~Connection()
    {
        if (http) cups().httpClose(http);
    }
};

// The job's document as it is written: gathered into blocks, each sent to
// the print service as it fills. Written from one thread at a time.
class PrintServiceJob::Device final : public QIODevice {
public:
    explicit Device(http_t* http) : http_(http) { buffer_.reserve(kBlock); }

    // Sends what is gathered; false when the print service did not take it.
    bool flush()
    {
        if (!failed() && !buffer_.isEmpty()) {
            send(buffer_.constData(), buffer_.size());
            buffer_.clear();
        }
        return !failed();
    }
    bool failed() const { return !error_.isEmpty(); }
    // What the print service said when it did not take a block, and its number.
    const QString& error() const { return error_; }
    int status() const { return status_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (failed()) return -1;
        // Example: with 200 KiB gathered, a 100 KiB write would pass 256 KiB, so the 200 KiB go
        // out first and the 100 KiB are gathered. Once a send failed, every later write returns
        // -1.
        if (buffer_.size() + size > kBlock && !flush()) return -1;
        // A write of a whole block or more skips the buffer and is sent straight after the earlier
        // bytes.
        if (size >= kBlock) return send(data, size) ? size : -1;
        buffer_.append(data, size);
        return size;
    }

private:
    // The print service's own word on a failure is kept by the thread that
    // met it: it is taken here, on the thread that wrote.
    bool send(const char* data, qint64 size)
    {
        // HTTP_STATUS_CONTINUE means the data was taken and more may follow.
        if (cups().cupsWriteRequestData(http_, data, size_t(size)) == HTTP_STATUS_CONTINUE) return true;
        error_ = lastError();
        status_ = lastStatus();
        if (error_.isEmpty()) error_ = QStringLiteral("the print service stopped taking the document");
        return false;
    }

    static constexpr qsizetype kBlock = 256 * 1024;
    http_t* http_;
    QByteArray buffer_;
    QString error_;
    int status_ = 0;
};

PrintServiceJob::PrintServiceJob(const QString& printer, const QString& title, JobOptions options)
    : printer_(printer), title_(title), options_(std::move(options))
{
}

PrintServiceJob::~PrintServiceJob()
{
    // A job made but neither kept nor dropped is cancelled before its connection closes.
    if (open_) drop();
    close();
}

void PrintServiceJob::close()
{
    device_.reset();
    connection_.reset();
}

QIODevice* PrintServiceJob::open()
{
    // A second try first cancels any unfinished job and clears the last results, so nothing of the
    // earlier try carries over.
    if (open_) drop();
    close();
    dropped_ = Dropped::No;
    error_.clear();
    status_ = 0;
    if (!cups().loaded) {
        error_ = libraryMissing();
        return nullptr;
    }
    connection_ = std::make_unique<Connection>();
    connection_->http = connectToService();
    if (!connection_->http) {
        error_ = QStringLiteral("the print service does not answer");
        return nullptr;
    }
    const auto [name, instance] = queueOf(printer_);
    Options options;
    // Copies and collation are only sent when more than one copy is asked.
    if (options_.copies > 1) {
        options.add("copies", QByteArray::number(options_.copies));
        if (options_.collate) options.add("Collate", "True");
    }
    if (!options_.media.isEmpty()) options.add("media", options_.media.toUtf8());
    if (options_.landscape) options.add("landscape", "true");
    if (!options_.sides.isEmpty()) options.add("sides", options_.sides.toUtf8());
    // more is read in pairs; a trailing name without a value is ignored.
    for (qsizetype i = 0; i + 1 < options_.more.size(); i += 2)
        options.add(options_.more[i].toUtf8(), options_.more[i + 1].toUtf8());
    // What an instance of the queue sets, where the job does not say.
    if (!instance.isEmpty()) {
        if (cups_dest_t* dest = cups().cupsGetNamedDest(connection_->http, name.constData(), instance.constData())) {
            // add keeps the first value, so these only fill names the job left unset.
            for (int i = 0; i < dest->num_options; ++i) options.add(dest->options[i].name, dest->options[i].value);
            cups().cupsFreeDests(1, dest);
        }
    }
    const QByteArray title = title_.toUtf8();
    id_ = cups().cupsCreateJob(connection_->http, name.constData(), title.constData(), options.count(), options.list());
    // 0 means no job was made.
    if (id_ == 0) {
        error_ = lastError();
        status_ = lastStatus();
        return nullptr;
    }
    // Set before the document starts, so the drop below cancels the job just made.
    open_ = true;
    if (cups().cupsStartDocument(connection_->http, name.constData(), id_, title.constData(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE) {
        // Taken before drop(), whose cancel request replaces the library's last error, and
        // restored after drop() has set its own.
        const QString refused = lastError();
        const int answered = lastStatus();
        drop();
        error_ = refused;
        status_ = answered;
        return nullptr;
    }
    device_ = std::make_unique<Device>(connection_->http);
    // Unbuffered makes QIODevice pass each write straight to writeData, which does its own
    // gathering.
    device_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return device_.get();
}

bool PrintServiceJob::keep()
{
    if (!open_) return false;
    // A refused last block cancels the job. drop() records the device's reason.
    if (!device_->flush()) {
        drop();
        return false;
    }
    ui::reportProgress(QStringLiteral("Handing the job to %1").arg(printer_));
    const auto [name, instance] = queueOf(printer_);
    const ipp_status_t status = cups().cupsFinishDocument(connection_->http, name.constData());
    // Cleared before the result is checked, so even a failed finish is not cancelled again by
    // drop() or the destructor.
    open_ = false;
    close();
    if (!succeeded(status)) {
        error_ = lastError();
        status_ = lastStatus();
        return false;
    }
    return true;
}

void PrintServiceJob::drop()
{
    // Only a job still open is cancelled; a second call does nothing.
    if (!open_) return;
    open_ = false;
    // Why the writing stopped, where the print service stopped taking it.
    const QString refused = device_ && device_->failed() ? device_->error() : QString();
    const int refusedStatus = device_ && device_->failed() ? device_->status() : 0;
    // The cancel goes on a connection of its own while the document's is
    // still open: the job ends cancelled, not cut short.
    const auto [name, instance] = queueOf(printer_);
    Connection cancel;
    cancel.http = connectToService();
    // Counts as cancelled only when the second connection opened and the cancel's answer was a
    // success.
    const bool cancelled = cancel.http && succeeded(cups().cupsCancelJob2(cancel.http, name.constData(), id_, 0));
    dropped_ = cancelled ? Dropped::Cancelled : Dropped::NotCancelled;
    // A successful cancel with no refusal leaves error_ as open() set it, which is empty for a job
    // that started.
    if (!refused.isEmpty()) {
        error_ = refused;
        status_ = refusedStatus;
    } else if (!cancelled) {
        error_ = cancel.http ? lastError() : QStringLiteral("the print service does not answer");
        status_ = cancel.http ? lastStatus() : 0;
    }
    // Closing the document's connection only now keeps it open while the cancel is sent.
    close();
}

} // namespace report

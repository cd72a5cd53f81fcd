#include "support/PrintQueue.h"

#include "platform/report/CupsLibrary.h"
#include "support/PdfPlacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cups/cups.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The print service's functions, from its library as the program loads it
// (CupsLibrary.h): a test program that prints nothing starts without it.
template <typename Function>
Function cupsCall(const char* name)
{
    const Function function = report::cupsFunction<Function>(name);
    if (!function)
        qFatal("the print service's library (libcups) or its function %s could not be loaded", name);
    return function;
}
#define CUPS(function) (cupsCall<decltype(&::function)>(#function))

QString serviceSocket()
{
    QFile server(QDir(printQueueFolder()).filePath(QStringLiteral("server")));
    if (!server.open(QIODevice::ReadOnly)) return {};
    return QString::fromLocal8Bit(server.readAll().trimmed());
}

class Connection {
public:
    Connection() : http_(CUPS(httpConnect2)(CUPS(cupsServer)(), CUPS(ippPort)(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1, 10000, nullptr)) {}
    ~Connection()
    {
        if (http_) CUPS(httpClose)(http_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    http_t* http() const { return http_; }

private:
    http_t* http_;
};

QByteArray printerUri(const QString& name)
{
    char uri[HTTP_MAX_URI];
    CUPS(httpAssembleURIf)(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                           name.toUtf8().constData());
    return uri;
}

ipp_t* requestOn(ipp_op_t operation, const QString& printer)
{
    ipp_t* request = CUPS(ippNewRequest)(operation);
    CUPS(ippAddString)(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, printerUri(printer).constData());
    CUPS(ippAddString)(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, CUPS(cupsUser)());
    return request;
}

bool succeeded()
{
    return CUPS(cupsLastError)() < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

bool ended(const ReceivedJob& job)
{
    return job.state == u"canceled" || job.state == u"aborted" || job.state == u"completed";
}

// The attributes of the response's jobs, one map each, as text.
QVector<QMap<QString, QString>> jobAttributes(ipp_t* response)
{
    QVector<QMap<QString, QString>> jobs;
    QMap<QString, QString>* job = nullptr;
    for (ipp_attribute_t* a = CUPS(ippFirstAttribute)(response); a; a = CUPS(ippNextAttribute)(response)) {
        if (CUPS(ippGetGroupTag)(a) != IPP_TAG_JOB || !CUPS(ippGetName)(a)) {
            job = nullptr;
            continue;
        }
        if (!job) job = &jobs.emplace_back();
        char text[1024];
        CUPS(ippAttributeString)(a, text, sizeof text);
        job->insert(QString::fromUtf8(CUPS(ippGetName)(a)), QString::fromUtf8(text));
    }
    return jobs;
}

ReceivedJob receivedJob(const QMap<QString, QString>& attributes)
{
    ReceivedJob job;
    job.attributes = attributes;
    job.id = attributes.value(QStringLiteral("job-id")).toInt();
    job.title = attributes.value(QStringLiteral("job-name"));
    const QString state = attributes.value(QStringLiteral("job-state"));
    job.state = state.isEmpty() ? QStringLiteral("unknown") : state;
    return job;
}

// The printer's jobs, oldest first: their numbers and states only.
QVector<ReceivedJob> listJobs(http_t* http, const QString& printer)
{
    ipp_t* request = requestOn(IPP_OP_GET_JOBS, printer);
    CUPS(ippAddString)(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    static const char* const wanted[] = {"job-id", "job-state"};
    CUPS(ippAddStrings)(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = CUPS(cupsDoRequest)(http, request, "/");
    QVector<ReceivedJob> jobs;
    if (!response) return jobs;
    for (const QMap<QString, QString>& attributes : jobAttributes(response)) jobs.append(receivedJob(attributes));
    CUPS(ippDelete)(response);
    std::sort(jobs.begin(), jobs.end(), [](const ReceivedJob& a, const ReceivedJob& b) { return a.id < b.id; });
    return jobs;
}

// Every attribute of one job. The server keeps a finished job's attributes
// on disk and may be reading them back: until it has, it answers with the
// few it holds in memory, without the job's name.
bool readJob(http_t* http, const QString& printer, ReceivedJob& job)
{
    ipp_t* request = requestOn(IPP_OP_GET_JOB_ATTRIBUTES, printer);
    CUPS(ippAddInteger)(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job.id);
    CUPS(ippAddString)(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    ipp_t* response = CUPS(cupsDoRequest)(http, request, "/");
    if (!response) return false;
    const QVector<QMap<QString, QString>> jobs = jobAttributes(response);
    CUPS(ippDelete)(response);
    if (jobs.size() != 1 || !jobs[0].contains(QStringLiteral("job-name"))) return false;
    job = receivedJob(jobs[0]);
    return true;
}

// The job's document as the printer received it, into `path`.
bool fetchDocument(http_t* http, const QString& printer, int job, const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) return false;
    ipp_t* request = requestOn(IPP_OP_CUPS_GET_DOCUMENT, printer);
    CUPS(ippAddInteger)(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    CUPS(ippAddInteger)(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "document-number", 1);
    CUPS(ippDelete)(CUPS(cupsDoIORequest)(http, request, "/", -1, fd));
    ::close(fd);
    return succeeded() && QFileInfo(path).size() > 0;
}

int counter = 0;

} // namespace

QString printQueueFolder()
{
    const QString named = qEnvironmentVariable("TOLBRANE_PRINT_QUEUE");
    if (!named.isEmpty()) return named;
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../print-queue"));
}

void useTestPrintService()
{
    QString socket = serviceSocket();
    if (socket.isEmpty()) socket = QDir(printQueueFolder()).filePath(QStringLiteral("socket/cups.sock"));
    qputenv("CUPS_SERVER", QFile::encodeName(socket));
    // Nor a printer named as the user's default outside the service.
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    // The print service's library reads the variable when it is loaded, at
    // the first print.
}

int ReceivedJob::pageCount() const
{
    return int(text().count(u'\f'));
}

QString ReceivedJob::text() const
{
    return document.isEmpty() ? QString() : pdfText(document);
}

QStringList ReceivedJob::facesNotEmbedded() const
{
    return document.isEmpty() ? QStringList{QStringLiteral("no document")} : testsupport::facesNotEmbedded(document);
}

TestPrintQueue::TestPrintQueue() : documents_(std::make_unique<QTemporaryDir>())
{
    const QString folder = printQueueFolder();
    const QString ppd = QDir(folder).filePath(QStringLiteral("tolbrane-pdf.ppd"));
    const QString notRunning = QStringLiteral("the tests' print service is not running (ctest starts it with "
                                              "scripts/print-queue.sh start %1; its output says why it could not)")
                                   .arg(folder);
    if (serviceSocket().isEmpty() || !QFileInfo::exists(ppd)) {
        whyNot_ = notRunning;
        return;
    }
    Connection service;
    if (!service.http()) {
        whyNot_ = notRunning;
        return;
    }
    name_ = QStringLiteral("tolbrane-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    const QByteArray device =
        "file://" + QFile::encodeName(QDir(folder).absoluteFilePath(QStringLiteral("out/%1.pdf").arg(name_)));
    ipp_t* request = requestOn(IPP_OP_CUPS_ADD_MODIFY_PRINTER, name_);
    CUPS(ippAddString)(request, IPP_TAG_PRINTER, IPP_TAG_URI, "device-uri", nullptr, device.constData());
    CUPS(ippAddString)(request, IPP_TAG_PRINTER, IPP_TAG_TEXT, "printer-info", nullptr, "A test's PDF printer");
    CUPS(ippAddBoolean)(request, IPP_TAG_PRINTER, "printer-is-accepting-jobs", 1);
    CUPS(ippAddInteger)(request, IPP_TAG_PRINTER, IPP_TAG_ENUM, "printer-state", IPP_PSTATE_IDLE);
    CUPS(ippDelete)(CUPS(cupsDoFileRequest)(service.http(), request, "/admin/", QFile::encodeName(ppd).constData()));
    if (!succeeded()) {
        whyNot_ = QStringLiteral("the tests' print service would not add a printer: %1").arg(QString::fromUtf8(CUPS(cupsLastErrorString)()));
        name_.clear();
    }
}

TestPrintQueue::~TestPrintQueue()
{
    if (name_.isEmpty()) return;
    Connection service;
    if (service.http()) CUPS(ippDelete)(CUPS(cupsDoRequest)(service.http(), requestOn(IPP_OP_CUPS_DELETE_PRINTER, name_), "/admin/"));
}

bool TestPrintQueue::refuseJobs()
{
    if (!ready()) return false;
    Connection service;
    if (!service.http()) return false;
    CUPS(ippDelete)(CUPS(cupsDoRequest)(service.http(), requestOn(IPP_OP_CUPS_REJECT_JOBS, name_), "/admin/"));
    return succeeded();
}

QVector<ReceivedJob> TestPrintQueue::jobs() const
{
    if (!ready()) return {};
    Connection service;
    if (!service.http()) return {};
    QVector<ReceivedJob> jobs;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        jobs = listJobs(service.http(), name_);
        if (std::all_of(jobs.begin(), jobs.end(), ended) || waited.elapsed() > 30000) break;
        QThread::msleep(20);
    }
    for (ReceivedJob& job : jobs) {
        while (!readJob(service.http(), name_, job) && waited.elapsed() < 30000) QThread::msleep(20);
        const QString path = documents_->filePath(QStringLiteral("job-%1.pdf").arg(job.id));
        if (fetchDocument(service.http(), name_, job.id, path)) job.document = path;
    }
    return jobs;
}

} // namespace testsupport

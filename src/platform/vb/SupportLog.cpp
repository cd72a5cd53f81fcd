#include "platform/vb/SupportLog.h"

#include "platform/vb/FatalSignalLine.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/LogPrivacy.h"
#include "platform/vb/RunRecord.h"
#include "platform/vb/TypedInLog.h"
#include "platform/vb/WindowInUse.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QPointer>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <syslog.h>
#include <unistd.h>

namespace vb {

namespace {

const QString kLogName = QStringLiteral("tolbrane.log");

struct SupportLogState {
    QMutex mutex;
    std::atomic<bool> active{false};
    SupportLogSettings settings;
    QString path;
    int file = -1; // opened for appending, without following a link
    qint64 size = 0;
    RunRecord run;
    int journalSocket = -1; // for the fatal signal's line
    std::atomic<QtMessageHandler> previous{nullptr};
    std::function<LogIdentity()> identity;
    // As last asked on the main thread, for lines written on others.
    LogIdentity lastIdentity;
    // The file could not be written, and that has been said: said again
    // only once it has been written since.
    bool troubleSaid = false;
    QString troubleToSay;
    std::function<void(const QString&)> noticeWatch;
    QStringList noticesWaiting;
    QPointer<QTimer> contextRefresh;
};

SupportLogState& logState()
{
    static SupportLogState state;
    return state;
}

// A line written while one is being written (a warning of the file's own)
// goes to the previous handler only.
thread_local bool writingLine = false;

void writeToSyslog(int priority, const QByteArray& line)
{
    static const bool opened = [] {
        openlog("tolbrane", LOG_PID, LOG_USER);
        return true;
    }();
    (void)opened;
    syslog(priority, "%s", line.constData());
}

int syslogPriority(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return LOG_DEBUG;
    case QtInfoMsg: return LOG_INFO;
    case QtWarningMsg: return LOG_WARNING;
    case QtCriticalMsg: return LOG_ERR;
    case QtFatalMsg: return LOG_CRIT;
    }
    return LOG_NOTICE;
}

QString logLevelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("DEBUG");
    case QtInfoMsg: return QStringLiteral("INFO");
    case QtWarningMsg: return QStringLiteral("WARNING");
    case QtCriticalMsg: return QStringLiteral("ERROR");
    case QtFatalMsg: return QStringLiteral("FATAL");
    }
    return {};
}

bool belongsInLog(QtMsgType type, const char* category)
{
    const QLatin1StringView name(category ? category : "default");
    return name.startsWith(QLatin1StringView("tolbrane.")) || (name == QLatin1StringView("default") && type != QtDebugMsg && type != QtInfoMsg);
}

bool onProgramThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// The window the user works in: the modal one on top, else the active one,
// by its object's name (never its caption: that may name a patient).
QString windowNameForLog()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return QStringLiteral("(none)");
    const QWidget* window = messageBoxOwner();
    if (!window)
        return QStringLiteral("(none)");
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

LogIdentity identityForLog(SupportLogState& state, bool mainThread)
{
    if (mainThread && state.identity)
        state.lastIdentity = state.identity();
    LogIdentity who = state.lastIdentity;
    if (who.user.isEmpty())
        who.user = QStringLiteral("(none)");
    if (who.workstation.isEmpty())
        who.workstation = QSysInfo::machineHostName();
    return who;
}

QString whoAndWhere(const LogIdentity& who, const QString& window)
{
    return QStringLiteral("user %1, workstation %2, window %3").arg(who.user, who.workstation, window);
}

// The words of the fatal signal's line written beforehand, as the other
// lines name their part, user, workstation and window.
QByteArray fatalContext(const LogIdentity& who, const QString& window)
{
    return (QStringLiteral("%1 [%2]").arg(QLatin1StringView(logRun().categoryName()), whoAndWhere(who, window)))
        .toUtf8();
}

void publishTargets(const SupportLogState& state)
{
    setFatalSignalTargets({state.file, state.run.fd, state.run.signalAt, state.journalSocket});
}

void closeFile(SupportLogState& state)
{
    if (state.file >= 0)
        ::close(state.file);
    state.file = -1;
    publishTargets(state);
}

// The log's folder, made for its owner alone when it is not there.
void makeFolder(const QString& folder)
{
    if (QFileInfo::exists(folder))
        return;
    QDir().mkpath(QFileInfo(folder).absolutePath());
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
}

// Opens the file for appending, made for its owner alone; a link in its
// place is not followed (its target is not the log's to write), nor is
// anything but a plain file written. An error: why not.
QString openFile(SupportLogState& state)
{
    makeFolder(state.settings.folder);
    const int fd = ::open(QFile::encodeName(state.path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return errno == ELOOP ? QStringLiteral("it is a symbolic link, which the log does not follow")
                              : QString::fromLocal8Bit(std::strerror(errno));
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return QStringLiteral("it is not a plain file");
    }
    // A file made readable by others before is its owner's alone again.
    if ((status.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    state.file = fd;
    state.size = status.st_size;
    publishTargets(state);
    return {};
}

// A file of the log's made its owner's alone, as the log's file is; a link
// in its place is not followed.
void keepToOwner(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    ::close(fd);
}

// The file past its limit becomes tolbrane.log.1, the older ones move on,
// the oldest goes. Each keeps to its owner, whatever an earlier version left
// readable by others.
void rotateLogFiles(SupportLogState& state)
{
    closeFile(state);
    const int older = std::max(0, state.settings.olderFiles);
    QFile::remove(state.path + QLatin1Char('.') + QString::number(older));
    for (int i = older - 1; i >= 1; --i)
        QFile::rename(state.path + QLatin1Char('.') + QString::number(i),
                      state.path + QLatin1Char('.') + QString::number(i + 1));
    if (older > 0)
        QFile::rename(state.path, state.path + QStringLiteral(".1"));
    else
        QFile::remove(state.path);
    for (int i = 1; i <= older; ++i)
        keepToOwner(state.path + QLatin1Char('.') + QString::number(i));
}

// Why the line could not be written; empty when it was.
QString writeLine(SupportLogState& state, const QByteArray& line)
{
    if (state.file >= 0 && state.size + line.size() > state.settings.fileLimit)
        rotateLogFiles(state);
    if (state.file < 0) {
        if (const QString refused = openFile(state); !refused.isEmpty())
            return refused;
        if (state.size > 0 && state.size + line.size() > state.settings.fileLimit) {
            rotateLogFiles(state);
            return writeLine(state, line);
        }
    }
    const char* data = line.constData();
    qsizetype left = line.size();
    while (left > 0) {
        const ssize_t written = ::write(state.file, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return QString::fromLocal8Bit(std::strerror(written < 0 ? errno : ENOSPC));
        state.size += written;
        data += written;
        left -= written;
    }
    return {};
}

QString cannotWrite(const SupportLogState& state, const QString& why)
{
    return QStringLiteral("The support log cannot be written (%1: %2). Until it can, its lines go to the system's "
                          "journal only: tell your administrator.")
        .arg(QDir::toNativeSeparators(state.path), why);
}

void appendToFile(SupportLogState& state, const QByteArray& line)
{
    const QString refused = writeLine(state, line);
    if (refused.isEmpty()) {
        state.troubleSaid = false;
        return;
    }
    if (!std::exchange(state.troubleSaid, true))
        state.troubleToSay = cannotWrite(state, refused);
}

// A word for whoever works at the workstation, on the program's thread.
void giveNotice(SupportLogState& state, const QString& word)
{
    if (!state.noticeWatch) {
        state.noticesWaiting << word;
        return;
    }
    QObject* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(app, [watch = state.noticeWatch, word] { watch(word); }, Qt::QueuedConnection);
}

void passToPreviousHandler(QtMessageHandler previous, QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previous)
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Said once, where the file is not: the journal, the console and to whoever
// works at the workstation. Under the lock; not through Qt's logging, which
// hands a line logged while one is being handled to its own output alone.
void sayTrouble(SupportLogState& state, const LogIdentity& who, const QString& window, const QString& trouble)
{
    const QString body =
        QStringLiteral("%1 [%2] %3").arg(QLatin1StringView(logRun().categoryName()), whoAndWhere(who, window), trouble);
    if (state.settings.journal)
        state.settings.journal(LOG_ERR, body.toUtf8());
    std::fprintf(stderr, "%s\n", qPrintable(body));
    giveNotice(state, trouble);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    SupportLogState& state = logState();
    if (!writingLine && state.active && belongsInLog(type, context.category)) {
        writingLine = true;
        const bool mainThread = onProgramThread();
        // Asked before the lock: either may meet a warning of its own.
        const QString window = mainThread ? windowNameForLog() : QStringLiteral("(background)");
        // What the user typed is known on the program's thread only.
        const QString scrubbed = scrubbedForLog(mainThread ? withoutTypedText(message) : message);
        {
            const QMutexLocker lock(&state.mutex);
            const LogIdentity who = identityForLog(state, mainThread);
            const QString body = QStringLiteral("%1 [%2] %3")
                                     .arg(QLatin1StringView(context.category ? context.category : "default"),
                                          whoAndWhere(who, window), scrubbed);
            const QDateTime now = QDateTime::currentDateTime();
            appendToFile(state, (now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs) + QLatin1Char(' ')
                                 + logLevelName(type) + QLatin1Char(' ') + body + QLatin1Char('\n'))
                                    .toUtf8());
            if (state.settings.journal)
                state.settings.journal(syslogPriority(type), body.toUtf8());
            if (mainThread)
                setFatalSignalContext(fatalContext(who, window), now.offsetFromUtc());
            if (const QString trouble = std::exchange(state.troubleToSay, QString()); !trouble.isEmpty())
                sayTrouble(state, who, window, trouble);
        }
        writingLine = false;
        // The console (which a desktop session may keep in the journal too)
        // has the scrubbed line as well.
        passToPreviousHandler(state.previous.load(), type, context, scrubbed);
        return;
    }
    passToPreviousHandler(state.previous.load(), type, context, message);
}

} // namespace

QString defaultSupportLogFolder()
{
    // The XDG base directories' state folder: what is kept between runs and
    // is worth less than data (logs, history).
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("Tolbrane"));
}

namespace {

int connectedJournal(const QString& path)
{
    sockaddr_un address{};
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
        return -1;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The words of the fatal signal's line as things stand: the user, the
// workstation and the window may change without a line written.
void refreshFatalContext()
{
    SupportLogState& state = logState();
    if (!state.active || !onProgramThread())
        return;
    const QString window = windowNameForLog();
    const QMutexLocker lock(&state.mutex);
    setFatalSignalContext(fatalContext(identityForLog(state, true), window),
                          QDateTime::currentDateTime().offsetFromUtc());
}

// How the run before ended, as the log says it and as whoever works at the
// workstation is told.
void sayAbnormalEnd(SupportLogState& state, const AbnormalEnd& end)
{
    QString when = QStringLiteral("started %1, process %2")
                       .arg(end.started.isValid() ? end.started.toString(Qt::ISODate) : QStringLiteral("at a time not kept"))
                       .arg(end.process);
    const QString how = end.signal != 0
        ? QStringLiteral("on signal %1 (%2)").arg(end.signal).arg(QLatin1StringView(fatalSignalName(end.signal)))
        : QStringLiteral("without closing (stopped from outside, or the workstation lost its power or its display)");
    qCWarning(logRun).noquote() << QStringLiteral("the run before this one (%1) ended abnormally, %2").arg(when, how);
    const QString started = end.started.isValid()
        ? QStringLiteral(" (started %1)").arg(end.started.toLocalTime().toString(QStringLiteral("MM/dd/yyyy hh:mm")))
        : QString();
    const QMutexLocker lock(&state.mutex);
    giveNotice(state, QStringLiteral("Tolbrane ended abnormally when it last ran here%1: check the work you were doing "
                                     "then, what was not saved by then was not kept. The support log says more.")
                          .arg(started));
}

} // namespace

void installSupportLog(SupportLogSettings settings)
{
    SupportLogState& state = logState();
    std::optional<AbnormalEnd> before;
    QString trouble;
    {
        const QMutexLocker lock(&state.mutex);
        if (settings.folder.isEmpty())
            settings.folder = defaultSupportLogFolder();
        const bool systemJournal = !settings.journal && settings.withJournal && QFileInfo::exists(QStringLiteral("/dev/log"));
        if (systemJournal)
            settings.journal = writeToSyslog;
        if (!settings.withJournal)
            settings.journal = nullptr;
        if (settings.journalSocket.isEmpty() && systemJournal)
            settings.journalSocket = QStringLiteral("/dev/log");
        closeFile(state);
        endRun(state.run);
        if (state.journalSocket >= 0)
            ::close(state.journalSocket);
        state.settings = std::move(settings);
        state.path = QDir(state.settings.folder).filePath(kLogName);
        state.troubleSaid = false;
        state.journalSocket = connectedJournal(state.settings.journalSocket);
        // Opened now: a fatal signal finds them open.
        makeFolder(state.settings.folder);
        state.run = beginRun(state.settings.folder);
        before = state.run.before;
        if (const QString refused = openFile(state); !refused.isEmpty()) {
            state.troubleSaid = true;
            trouble = cannotWrite(state, refused);
        }
        publishTargets(state);
        armFatalSignalLine();
        if (!state.active)
            state.previous = qInstallMessageHandler(handleMessage);
        state.active = true;
        if (QCoreApplication* app = QCoreApplication::instance(); app && onProgramThread() && !state.contextRefresh) {
            state.contextRefresh = new QTimer(app);
            QObject::connect(state.contextRefresh, &QTimer::timeout, [] { refreshFatalContext(); });
            state.contextRefresh->start(2000);
        }
    }
    refreshFatalContext();
    if (!trouble.isEmpty()) {
        const bool mainThread = onProgramThread();
        const QString window = mainThread ? windowNameForLog() : QStringLiteral("(background)");
        const QMutexLocker lock(&state.mutex);
        sayTrouble(state, identityForLog(state, mainThread), window, trouble);
    }
    if (before)
        sayAbnormalEnd(state, *before);
}

void removeSupportLog()
{
    SupportLogState& state = logState();
    const QMutexLocker lock(&state.mutex);
    if (!state.active)
        return;
    qInstallMessageHandler(state.previous);
    state.active = false;
    state.previous = nullptr;
    disarmFatalSignalLine();
    endRun(state.run);
    closeFile(state);
    if (state.journalSocket >= 0)
        ::close(state.journalSocket);
    state.journalSocket = -1;
    publishTargets(state);
    delete state.contextRefresh.data();
    state.noticeWatch = nullptr;
    state.noticesWaiting.clear();
}

void setLogNoticeWatch(std::function<void(const QString& word)> watch)
{
    SupportLogState& state = logState();
    const QMutexLocker lock(&state.mutex);
    if (!state.active)
        return; // no log, no word: nor is it kept for the next log's
    state.noticeWatch = std::move(watch);
    if (!state.noticeWatch)
        return;
    for (const QString& word : std::exchange(state.noticesWaiting, {}))
        giveNotice(state, word);
}

bool supportLogActive()
{
    return logState().active;
}

QString supportLogFile()
{
    SupportLogState& state = logState();
    const QMutexLocker lock(&state.mutex);
    return state.active ? state.path : QDir(defaultSupportLogFolder()).filePath(kLogName);
}

void setLogIdentity(std::function<LogIdentity()> identity)
{
    SupportLogState& state = logState();
    {
        const QMutexLocker lock(&state.mutex);
        state.identity = std::move(identity);
        state.lastIdentity = {};
    }
    refreshFatalContext();
}

} // namespace vb

#include "platform/vb/SupportLog.h"

#include "platform/vb/LogPrivacy.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/TypedInLog.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSysInfo>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <memory>
#include <syslog.h>

namespace vb {

namespace {

const QString kLogName = QStringLiteral("tolbrane.log");

struct SupportLogState {
    QMutex mutex;
    std::atomic<bool> active{false};
    SupportLogSettings settings;
    QString path;
    std::unique_ptr<QFile> file;
    std::atomic<QtMessageHandler> previous{nullptr};
    std::function<LogIdentity()> identity;
    // As last asked on the main thread, for lines written on others.
    LogIdentity lastIdentity;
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

// The file past its limit becomes tolbrane.log.1, the older ones move on,
// the oldest goes.
void rotateLogFiles(SupportLogState& state)
{
    state.file.reset();
    const int older = std::max(0, state.settings.olderFiles);
    QFile::remove(state.path + QLatin1Char('.') + QString::number(older));
    for (int i = older - 1; i >= 1; --i)
        QFile::rename(state.path + QLatin1Char('.') + QString::number(i),
                      state.path + QLatin1Char('.') + QString::number(i + 1));
    if (older > 0)
        QFile::rename(state.path, state.path + QStringLiteral(".1"));
    else
        QFile::remove(state.path);
}

void appendToFile(SupportLogState& state, const QByteArray& line)
{
    if (state.file && state.file->size() + line.size() > state.settings.fileLimit)
        rotateLogFiles(state);
    if (!state.file) {
        QDir().mkpath(QFileInfo(state.path).absolutePath());
        auto file = std::make_unique<QFile>(state.path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return;
        state.file = std::move(file);
        if (state.file->size() > 0 && state.file->size() + line.size() > state.settings.fileLimit) {
            rotateLogFiles(state);
            appendToFile(state, line);
            return;
        }
    }
    state.file->write(line);
    state.file->flush();
}

void passToPreviousHandler(QtMessageHandler previous, QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (previous)
        previous(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(message));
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
            const QString body = QStringLiteral("%1 [user %2, workstation %3, window %4] %5")
                                     .arg(QLatin1StringView(context.category ? context.category : "default"),
                                          who.user, who.workstation, window, scrubbed);
            const QDateTime now = QDateTime::currentDateTime();
            appendToFile(state, (now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs) + QLatin1Char(' ')
                                 + logLevelName(type) + QLatin1Char(' ') + body + QLatin1Char('\n'))
                                    .toUtf8());
            if (state.settings.journal)
                state.settings.journal(syslogPriority(type), body.toUtf8());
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

void installSupportLog(SupportLogSettings settings)
{
    SupportLogState& state = logState();
    const QMutexLocker lock(&state.mutex);
    if (settings.folder.isEmpty())
        settings.folder = defaultSupportLogFolder();
    if (!settings.journal && settings.withJournal && QFileInfo::exists(QStringLiteral("/dev/log")))
        settings.journal = writeToSyslog;
    if (!settings.withJournal)
        settings.journal = nullptr;
    state.settings = std::move(settings);
    state.path = QDir(state.settings.folder).filePath(kLogName);
    state.file.reset();
    if (!state.active)
        state.previous = qInstallMessageHandler(handleMessage);
    state.active = true;
}

void removeSupportLog()
{
    SupportLogState& state = logState();
    const QMutexLocker lock(&state.mutex);
    if (!state.active)
        return;
    qInstallMessageHandler(state.previous);
    state.active = false;
    state.file.reset();
    state.previous = nullptr;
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
    const QMutexLocker lock(&state.mutex);
    state.identity = std::move(identity);
    state.lastIdentity = {};
}

} // namespace vb

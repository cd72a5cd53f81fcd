// What the support log keeps when things go wrong: a crash writes its last
// line (to the file and the journal) and the next start says the run before
// ended abnormally, in the log and to whoever works at the workstation; a
// file that cannot be written (a link in its place, a folder that cannot be
// made, a disk that takes no more) is said once, and a link is never
// followed.
#include "platform/vb/LogCategories.h"
#include "platform/vb/SupportLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The log installed in a folder, its journal and its words to the
// workstation caught, until it is removed (as the program's end removes it)
// or forgotten unremoved (as a crash leaves it).
class LogRun {
public:
    explicit LogRun(const QString& folder, const QString& journalSocket = {})
    {
        vb::SupportLogSettings settings;
        settings.folder = folder;
        settings.journal = [this](int, const QByteArray& line) { journal << QString::fromUtf8(line); };
        settings.journalSocket = journalSocket;
        vb::installSupportLog(settings);
        vb::setLogIdentity([] { return vb::LogIdentity{QStringLiteral("PH007"), QStringLiteral("WS09")}; });
        vb::setLogNoticeWatch([this](const QString& word) { words << word; });
    }
    ~LogRun()
    {
        vb::removeSupportLog();
        vb::setLogIdentity(nullptr);
    }
    LogRun(const LogRun&) = delete;
    LogRun& operator=(const LogRun&) = delete;

    // The words given to the workstation so far (they come from the event loop).
    QStringList wordsSaid()
    {
        QCoreApplication::processEvents();
        return words;
    }
    QStringList journal;

private:
    QStringList words;
};

QStringList fileLines(const QString& folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("tolbrane.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

// A datagram socket standing for the system's journal.
class JournalSocket {
public:
    explicit JournalSocket(const QString& path)
        : path_(path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~JournalSocket() { ::close(fd_); }
    QString received() const
    {
        char buffer[2048];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        return n > 0 ? QString::fromUtf8(buffer, int(n)) : QString();
    }
    const QString& path() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

// Writes through a null pointer the compiler cannot see.
void writeThroughNull()
{
    volatile std::uintptr_t address = 0;
    *reinterpret_cast<volatile int*>(address) = 1;
}

volatile bool bottomless = true;

int deeper(int depth)
{
    volatile char frame[512];
    frame[0] = char(depth);
    return bottomless ? deeper(depth + 1) + frame[0] : 0;
}

struct Crash {
    const char* what;
    std::function<void()> act;
    int signal;
    bool writesLine; // a signal the program can write its line on
};

TEST(SupportLogFailures, ACrashWritesItsLastLineAndTheNextStartSaysTheRunEndedAbnormally)
{
    const Crash crashes[] = {
        {"a null pointer written", writeThroughNull, SIGSEGV, true},
        {"the stack overflowed", [] { deeper(0); }, SIGSEGV, true},
        {"abort", [] { std::abort(); }, SIGABRT, true},
        {"killed from outside", [] { ::raise(SIGKILL); }, SIGKILL, false},
    };
    for (const Crash& crash : crashes) {
        SCOPED_TRACE(crash.what);
        QTemporaryDir folder;
        const JournalSocket journal(folder.filePath(QStringLiteral("journal.socket")));
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit none{0, 0};
            ::setrlimit(RLIMIT_CORE, &none);
            auto* run = new LogRun(folder.path(), journal.path()); // never removed: the run does not end
            (void)run;
            qCWarning(vb::logDb) << "the last line before";
            crash.act();
            _exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), crash.signal);

        QStringList lines = fileLines(folder.path());
        ASSERT_FALSE(lines.isEmpty());
        const QString said = QStringLiteral("the program stopped on signal %1 (").arg(crash.signal);
        if (crash.writesLine) {
            static const QRegularExpression crashLine(QStringLiteral(
                "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}([+-]\\d\\d:\\d\\d|Z) FATAL tolbrane\\.run "
                "\\[user PH007, workstation WS09, window \\(none\\)\\] the program stopped on signal \\d+ \\(.+\\)$"));
            EXPECT_TRUE(crashLine.match(lines.last()).hasMatch()) << lines.last().toStdString();
            EXPECT_TRUE(lines.last().contains(said)) << lines.last().toStdString();
            const QString sent = journal.received();
            EXPECT_TRUE(sent.startsWith(QStringLiteral("<10>tolbrane[%1]: tolbrane.run [user PH007").arg(child)))
                << sent.toStdString();
            EXPECT_TRUE(sent.contains(said)) << sent.toStdString();
        } else {
            EXPECT_TRUE(lines.last().endsWith(QStringLiteral("the last line before"))) << lines.last().toStdString();
        }

        // The next start: in the log, and to whoever works there.
        {
            LogRun next(folder.path());
            lines = fileLines(folder.path());
            const QString how = crash.writesLine ? QStringLiteral("ended abnormally, on signal %1 (").arg(crash.signal)
                                                 : QStringLiteral("ended abnormally, without closing (");
            EXPECT_TRUE(lines.last().contains(QStringLiteral(" WARNING tolbrane.run ["))) << lines.last().toStdString();
            EXPECT_TRUE(lines.last().contains(QStringLiteral("the run before this one (started ")))
                << lines.last().toStdString();
            EXPECT_TRUE(lines.last().contains(QStringLiteral(", process %1) ").arg(child))) << lines.last().toStdString();
            EXPECT_TRUE(lines.last().contains(how)) << lines.last().toStdString();
            const QStringList words = next.wordsSaid();
            ASSERT_EQ(words.size(), 1) << words.join(u'|').toStdString();
            EXPECT_TRUE(words[0].startsWith(QStringLiteral("Tolbrane ended abnormally when it last ran here (started ")))
                << words[0].toStdString();
        }
        // That run ended as it should: the one after says nothing.
        LogRun after(folder.path());
        EXPECT_TRUE(after.wordsSaid().isEmpty()) << after.wordsSaid().join(u'|').toStdString();
        EXPECT_EQ(fileLines(folder.path()).filter(QStringLiteral("ended abnormally")).size(), 1);
    }
}

// A small disk of the test's own: a tmpfs mounted in a mount namespace of a
// process that holds it while it lives, reached through that process's view
// of the files (/proc/<pid>/root), so that no mount is left on the machine.
class SmallDisk {
public:
    explicit SmallDisk(const QString& size)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        const QByteArray point = QFile::encodeName(mountPoint_.path());
        const QByteArray options = "size=" + size.toLatin1() + ",mode=0700";
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        holder_ = ::fork();
        if (holder_ == 0) {
            ::close(ready[0]);
            const auto write = [](const char* file, const QByteArray& text) {
                const int fd = ::open(file, O_WRONLY);
                const bool done = fd >= 0 && ::write(fd, text.constData(), size_t(text.size())) == text.size();
                if (fd >= 0)
                    ::close(fd);
                return done;
            };
            bool own = uid == 0 ? ::unshare(CLONE_NEWNS) == 0
                                : ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && write("/proc/self/setgroups", "deny")
                                      && write("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
                                      && write("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1");
            own = own && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
                  && ::mount("tmpfs", point.constData(), "tmpfs", 0, options.constData()) == 0;
            if (own && ::write(ready[1], "y", 1) == 1)
                for (;;)
                    ::pause();
            _exit(1);
        }
        ::close(ready[1]);
        char answer = 0;
        ready_ = holder_ > 0 && ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
    }
    ~SmallDisk()
    {
        if (holder_ > 0) {
            ::kill(holder_, SIGKILL);
            ::waitpid(holder_, nullptr, 0);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return ready_; }
    QString path() const { return QStringLiteral("/proc/%1/root%2").arg(holder_).arg(mountPoint_.path()); }

    // Fills what room is left with a file of its own; false when the disk
    // did not end full.
    bool fill() const
    {
        const int fd = ::open(QFile::encodeName(filler()).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const QByteArray block(4096, 'f');
        ssize_t written = 0;
        while (fd >= 0 && (written = ::write(fd, block.constData(), size_t(block.size()))) > 0) {
        }
        const bool full = written < 0 && errno == ENOSPC;
        if (fd >= 0)
            ::close(fd);
        return full;
    }
    void makeRoom() const { QFile::remove(filler()); }

private:
    QString filler() const { return QDir(path()).filePath(QStringLiteral("filler")); }

    QTemporaryDir mountPoint_;
    pid_t holder_ = -1;
    bool ready_ = false;
};

// The log's folder with no room left for it to grow, and the room given back.
struct NoRoom {
    const char* where;
    QString folder;
    std::function<bool()> fill;       // false: the folder did not end full
    std::function<void()> inTheChild; // what the crashing run's process meets
    std::function<void()> makeRoom;
};

// A run that crashes where its log cannot grow: its start and its signal go
// into the record's room all the same, and the next start, with room again,
// says the run ended abnormally and on which signal.
void crashWithNoRoomIsSaidAtTheNextStart(const NoRoom& noRoom)
{
    SCOPED_TRACE(noRoom.where);
    {
        LogRun earlier(noRoom.folder);
        // Lines enough for the log to be longer than the record's room.
        for (int i = 0; i < 8; ++i)
            qCWarning(vb::logDb) << "a run that ends as it should, line" << i;
    }
    ASSERT_TRUE(noRoom.fill());
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit none{0, 0};
        ::setrlimit(RLIMIT_CORE, &none);
        noRoom.inTheChild();
        auto* run = new LogRun(noRoom.folder); // never removed: the run does not end
        (void)run;
        qCWarning(vb::logDb) << "a line with no room for it";
        writeThroughNull();
        _exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGSEGV);

    noRoom.makeRoom();
    LogRun next(noRoom.folder);
    const QStringList lines = fileLines(noRoom.folder);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(QStringLiteral("the run before this one (started ")))
        << lines.last().toStdString();
    EXPECT_TRUE(lines.last().contains(QStringLiteral(", process %1) ended abnormally, on signal %2 (")
                                          .arg(child)
                                          .arg(SIGSEGV)))
        << lines.last().toStdString();
    EXPECT_EQ(next.wordsSaid().filter(QStringLiteral("Tolbrane ended abnormally when it last ran here")).size(), 1)
        << next.wordsSaid().join(u'|').toStdString();
}

// A disk filled to its last block, where the machine lets a test mount one of
// its own; and, on every machine, a process whose files may grow no further
// than the record's room (a write past it fails as on a full disk).
TEST(SupportLogFailures, ACrashOnAFullDiskIsStillSaidAtTheNextStart)
{
    const SmallDisk disk(QStringLiteral("128k"));
    if (disk.ready())
        crashWithNoRoomIsSaidAtTheNextStart({"a full disk", disk.path(), [&] { return disk.fill(); }, [] {},
                                             [&] { disk.makeRoom(); }});
    else
        std::fprintf(stderr, "no tmpfs of the test's own here: the full disk is met by the size limit alone\n");

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    crashWithNoRoomIsSaidAtTheNextStart({"files that may not grow", folder.path(), [] { return true; },
                                         [] {
                                             std::signal(SIGXFSZ, SIG_IGN);
                                             const rlimit room{512, 512};
                                             ::setrlimit(RLIMIT_FSIZE, &room);
                                         },
                                         [] {}});
}


// The file is the log's own: a link in its place is not followed (its target
// keeps what it held and its mode), a file readable by others is made its
// owner's alone, and a new one is made so.
TEST(SupportLogFailures, TheFileIsNeverWrittenThroughALinkAndIsItsOwnersAlone)
{
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("elsewhere.txt"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept\n");
    }
    ::chmod(QFile::encodeName(target).constData(), 0644);
    const QString logFile = folder.filePath(QStringLiteral("tolbrane.log"));
    ASSERT_TRUE(QFile::link(target, logFile));
    {
        LogRun run(folder.path());
        qCWarning(vb::logDb) << "first";
        qCWarning(vb::logDb) << "second";
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("kept\n"));
        struct stat status {};
        ::stat(QFile::encodeName(target).constData(), &status);
        EXPECT_EQ(status.st_mode & 0777, 0644u);
        const QStringList words = run.wordsSaid();
        ASSERT_EQ(words.size(), 1) << words.join(u'|').toStdString();
        EXPECT_TRUE(words[0].contains(QStringLiteral("tolbrane.log: it is a symbolic link, which the log does not follow")))
            << words[0].toStdString();
        EXPECT_EQ(run.journal.filter(QStringLiteral("The support log cannot be written")).size(), 1);
        EXPECT_EQ(run.journal.filter(QStringLiteral("] second")).size(), 1); // the journal keeps the lines
    }
    // A file an earlier version left readable by others.
    QFile::remove(logFile);
    {
        QFile f(logFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ::chmod(QFile::encodeName(logFile).constData(), 0644);
    {
        LogRun run(folder.path());
        qCWarning(vb::logDb) << "written";
        EXPECT_TRUE(run.wordsSaid().isEmpty());
    }
    struct stat status {};
    ::stat(QFile::encodeName(logFile).constData(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(fileLines(folder.path()).last().endsWith(QStringLiteral("] written")));
}

TEST(SupportLogFailures, AFolderThatCannotBeMadeAndADiskThatTakesNoMoreAreSaidOnce)
{
    QTemporaryDir dir;
    // A file where the folder's parent should be: the folder cannot be made.
    {
        QFile blocking(dir.filePath(QStringLiteral("state")));
        ASSERT_TRUE(blocking.open(QIODevice::WriteOnly));
    }
    {
        LogRun run(dir.filePath(QStringLiteral("state/Tolbrane")));
        for (int i = 0; i < 3; ++i)
            qCWarning(vb::logDb) << "line" << i;
        const QStringList words = run.wordsSaid();
        ASSERT_EQ(words.size(), 1) << words.join(u'|').toStdString();
        EXPECT_TRUE(words[0].startsWith(QStringLiteral("The support log cannot be written (%1: ")
                                            .arg(dir.filePath(QStringLiteral("state/Tolbrane/tolbrane.log")))))
            << words[0].toStdString();
        EXPECT_EQ(run.journal.filter(QStringLiteral("The support log cannot be written")).size(), 1);
        EXPECT_EQ(run.journal.filter(QStringLiteral("] line 2")).size(), 1);
    }

    // A disk that takes no more: the process may write no further into the file.
    QTemporaryDir folder;
    LogRun run(folder.path());
    qCWarning(vb::logDb) << "before it filled";
    const qint64 size = QFileInfo(folder.filePath(QStringLiteral("tolbrane.log"))).size();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit full{rlim_t(size), limit.rlim_max};
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &full);
    for (int i = 0; i < 3; ++i)
        qCWarning(vb::logDb) << "while full" << i;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, previous);
    qCWarning(vb::logDb) << "room again";
    const QStringList words = run.wordsSaid();
    ASSERT_EQ(words.size(), 1) << words.join(u'|').toStdString();
    EXPECT_TRUE(words[0].contains(QStringLiteral("tolbrane.log: File too large"))) << words[0].toStdString();
    EXPECT_EQ(run.journal.filter(QStringLiteral("The support log cannot be written")).size(), 1)
        << run.journal.join(u'\n').toStdString();
    const QStringList lines = fileLines(folder.path());
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral("] room again"))) << lines.last().toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("while full")).isEmpty());
}

} // namespace

#pragma once
// The log for the workstation's support: what failed, when, under which user,
// on which workstation and in which window, written to the system's journal
// (identifier "tolbrane": journalctl -t tolbrane) and to a file of the user's
// own, $XDG_STATE_HOME/Tolbrane/tolbrane.log (made for its owner alone, never
// written through a link), rotated so that it and its three older files stay
// within a few megabytes.
//
// A fault that kills the program (SIGSEGV, ...) still writes its last line
// (FatalSignalLine.h), and the next start says that the run before ended
// abnormally (RunRecord.h); a file that cannot be written (its folder, the
// disk full) is said once. Both are told to whoever works at the workstation
// too (setLogNoticeWatch).
//
// The program writes through Qt's logging categories (vb/LogCategories.h);
// once installed, every message of a "tolbrane." category, and every warning
// of Qt's default one, reaches the log, scrubbed first (vb/LogPrivacy.h).
// Until then the hooks write nothing: the tools and the tests run without it.
#include <QByteArray>
#include <QString>
#include <functional>

namespace vb {

struct SupportLogSettings {
    // Where tolbrane.log lives; empty: $XDG_STATE_HOME/Tolbrane.
    QString folder;
    // The size at which the file becomes tolbrane.log.1 (the older ones move
    // on), and how many older files are kept.
    qint64 fileLimit = 1024 * 1024;
    int olderFiles = 3;
    // Receives each line with its syslog priority (LOG_ERR, LOG_WARNING, ...).
    // Empty: syslog's, identifier "tolbrane", where the system has a journal.
    std::function<void(int priority, const QByteArray& line)> journal;
    bool withJournal = true;
    // The journal's socket the fatal signal's line is sent to; empty: the
    // system's (/dev/log) where syslog's journal is used, else none.
    QString journalSocket;
};

// Who works and where: the signed-in user's code ("" before the log-in) and
// the workstation's id ("" for the machine's host name). Asked on the
// program's main thread as each line is written.
struct LogIdentity {
    QString user;
    QString workstation;
};

void installSupportLog(SupportLogSettings settings = {});
// The program ends as it should: its run recorded so, Qt's previous message
// handler and the signals' handlers put back.
void removeSupportLog();
bool supportLogActive();
// The log file now written.
QString supportLogFile();
// Where the file goes by default: $XDG_STATE_HOME/Tolbrane (~/.local/state/Tolbrane).
QString defaultSupportLogFolder();

void setLogIdentity(std::function<LogIdentity()> identity);

// A word for whoever works at the workstation, once each: the log cannot be
// written, the run before ended abnormally. Given to the watch on the
// program's thread, from its event loop; words said before there is a watch
// wait for it. Set while the log is installed (removeSupportLog forgets it).
void setLogNoticeWatch(std::function<void(const QString& word)> watch);

} // namespace vb

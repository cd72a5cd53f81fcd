#pragma once
// The log for the workstation's support: what failed, when, under which user,
// on which workstation and in which window, written to the system's journal
// (identifier "tolbrane": journalctl -t tolbrane) and to a file of the user's
// own, $XDG_STATE_HOME/Tolbrane/tolbrane.log, rotated so that it and its three
// older files stay within a few megabytes.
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
};

// Who works and where: the signed-in user's code ("" before the log-in) and
// the workstation's id ("" for the machine's host name). Asked on the
// program's main thread as each line is written.
struct LogIdentity {
    QString user;
    QString workstation;
};

void installSupportLog(SupportLogSettings settings = {});
// Puts Qt's previous message handler back (tests).
void removeSupportLog();
bool supportLogActive();
// The log file now written.
QString supportLogFile();
// Where the file goes by default: $XDG_STATE_HOME/Tolbrane (~/.local/state/Tolbrane).
QString defaultSupportLogFolder();

void setLogIdentity(std::function<LogIdentity()> identity);

} // namespace vb

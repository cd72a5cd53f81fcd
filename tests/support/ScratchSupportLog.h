#pragma once
// The support log (platform/vb/SupportLog.h) written into a folder of the
// test's own while an instance lives, its journal lines caught rather than
// sent to the machine's journal, as PH001 at WS01. Reads back what was
// written.
//
//   ScratchSupportLog log;
//   ... a failure ...
//   EXPECT_TRUE(log.has("tolbrane.db", "error 1205"));
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ScratchSupportLog {
public:
    explicit ScratchSupportLog(qint64 fileLimit = 1024 * 1024);
    ~ScratchSupportLog(); // the log removed, the words kept out of it forgotten
    ScratchSupportLog(const ScratchSupportLog&) = delete;
    ScratchSupportLog& operator=(const ScratchSupportLog&) = delete;

    QString folder() const { return dir_.path(); }
    QString file() const;
    // The lines of the file, in order.
    QStringList lines() const;
    // The journal's lines, each with its syslog priority.
    const QList<QPair<int, QString>>& journal() const { return journal_; }
    // The lines of the file of the category holding every fragment.
    QStringList linesWith(const QString& category, const QStringList& fragments = {}) const;
    // What the file and its older ones hold.
    QString files() const;
    // Everything written anywhere: the files and the journal.
    QString everything() const;

private:
    QTemporaryDir dir_;
    QList<QPair<int, QString>> journal_;
};

#pragma once
// Super-journals left behind by commits across several attached databases.
//
// Such a commit first writes "<main file>-mjXXXXXXXXX" listing the rollback
// journal of every database it changes, then points each journal at it, and
// commits by deleting it. A process killed in between leaves it behind. While
// a journal it lists still exists, it decides whether that journal rolls back
// (SQLite rolls back only journals whose super-journal still exists), so it
// must stay; once none of them exists it decides nothing and can go.
//
// The caller sweeps only while it holds every database's lock (no commit can
// be under way) and after SQLite has rolled back the journals it found hot.
#include <QString>
#include <QStringList>

namespace db {

// The super-journals of mainFile ("Session.db") in folder, as full paths.
QStringList superJournalsOf(const QString& folder, const QString& mainFile);

// True when none of the journals the super-journal lists exists, neither at
// the path it names nor under the same name in folder.
bool isStaleSuperJournal(const QString& superJournal, const QString& folder);

// Deletes the stale super-journals of mainFile; returns how many went.
int sweepStaleSuperJournals(const QString& folder, const QString& mainFile);

} // namespace db

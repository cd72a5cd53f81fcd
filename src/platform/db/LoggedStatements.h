#pragma once
// What the database's side of the program writes to the support log
// (vb/SupportLog.h): each statement the database refused, with its number,
// its words and the statement's name (never its bound values); each save
// refused because another workstation holds its document; the damage found
// in the embedded database's pages. Each statement read, as detail
// (QT_LOGGING_RULES="tolbrane.db.debug=true"). Nothing is written, and
// nothing read is looked at, until the log is installed.
#include "platform/db/Recordset.h"

#include <QString>

namespace vb {
class AppError;
}

namespace db {

// One statement sent through db::Connection, for the log. A statement a
// connection sends through another (a recording wrapper, a procedure of the
// embedded database running its own statements) is the outer one's: only
// the outermost is written, once (the names every one reads are kept out).
class LoggedStatement {
public:
    // The text is the caller's, which outlives this: a temporary would not.
    explicit LoggedStatement(const QString& statement);
    explicit LoggedStatement(const QString&& statement) = delete;
    ~LoggedStatement();
    LoggedStatement(const LoggedStatement&) = delete;
    LoggedStatement& operator=(const LoggedStatement&) = delete;

    // The rows it read: the persons' names in them are kept out of the log
    // from now on (vb::keepOutOfLog), and the statement is named as detail.
    void read(const Recordset& rows) const;
    // The database refused it: its name, the database's number and words.
    void refused(const vb::AppError& error) const;
    // Not sent through another statement: a round trip of its own.
    bool outermost() const { return outermost_; }

private:
    const QString& statement_;
    bool outermost_;
};

// A column whose texts are persons' names: a patient's, a customer's, a
// card holder's ("LastName", "PatientName", "Payee", ...), not an item's, a
// station's or a company's.
bool holdsPersonsName(const QString& column);

void logRefusedSave(long databaseNumber, const QString& refusal);
void logDamage(const QString& message);

} // namespace db

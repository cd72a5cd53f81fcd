#pragma once
// Every statement a test's session sends, held, when the test ends, against
// what a hospital's server must hold and how the statement reads:
// - each column of the six hospital databases it reads or writes is listed in
//   the server contract (hospital/components/ServerContract.h), which the
//   start-up check asks the server for;
// - it reads no table that grows with the hospital's history from end to end,
//   nor do the statements the embedded database runs for it (the bodies of
//   its procedures, which stand in for a server's own);
// - what it stored fits its columns (support/ValuesFitColumns.h);
// - on the embedded database, the books hold as an auditor reads them
//   (support/LedgerCheck.h).
// A statement that breaks either fails the test that sent it, named with what
// it touched; a finding of the books fails the test that left it. Statements are prepared (never run) on the embedded database's
// schema without statistics, as a large hospital's would be planned.
//
//   testsupport::SentStatements sent_;
//   sent_.record(hospital_.shared());            // in SetUp
//   core::setSharedConnection(sent_.connection());
#include "platform/db/RecordingConnection.h"
#include "support/LedgerCheck.h"

#include <QHash>
#include <QStringList>
#include <memory>

namespace testsupport {

class TracedRecording;

// What is wrong with one statement text.
struct StatementFindings {
    QStringList outsideContract; // "Inventory.tbInvStockCard.InvoiceNum"; a table alone when it is not listed
    QStringList wholeTableReads; // "Inventory.tbInvStockCard: SCAN s"
    bool clean() const { return outsideContract.isEmpty() && wholeTableReads.isEmpty(); }
};

// The findings for a T-SQL text as the program sends it, kept for the
// process. Procedure calls, and texts the embedded database cannot prepare
// (the test that sent them met the error), have none. The first inspection
// of the process copies the schema from session when it is the embedded
// database (quicker than making it), else makes it.
StatementFindings inspectStatement(const QString& tsql, db::Connection* session = nullptr);

// The text of a failure for one statement with findings.
QString describeFindings(const QString& tsql, const StatementFindings& findings);

class SentStatements {
public:
    SentStatements() = default;
    explicit SentStatements(std::shared_ptr<db::Connection> session) { record(std::move(session)); }
    // Fails the running test once for each statement it sent with findings.
    ~SentStatements();
    // Records what is sent on this session from now on (a fixture that
    // replaces its database in SetUp hands the new one); what was recorded
    // before is audited at the end all the same.
    void record(std::shared_ptr<db::Connection> session);
    SentStatements(const SentStatements&) = delete;
    SentStatements& operator=(const SentStatements&) = delete;

    // The session's connection, recording: hand this to the system and the components.
    std::shared_ptr<db::Connection> connection() const;

    // The books' findings so far (support/LedgerCheck.h), as a test reads
    // them between a user's actions.
    QStringList booksFindings() const;
    // Everything the end would fail the test for, one line each, taken now:
    // the end then says nothing of it (a caller that reports the findings
    // itself, e.g. the sequence explorer, which shrinks them first).
    QStringList takeFindings();

private:
    std::shared_ptr<TracedRecording> recording_;
    QStringList earlier_; // the texts recorded on sessions replaced since
    QHash<QString, QString> earlierRan_; // what the embedded database ran for them
    std::unique_ptr<LedgerWatch> ledger_; // the books of the session recorded now
    QStringList earlierLedger_;           // the findings of the sessions replaced since
};

} // namespace testsupport

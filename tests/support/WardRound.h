#pragma once
// A busy ward round on the embedded database: workstations saving at once on
// one hospital folder, each a process of its own as a workstation is, all
// started in the same instant. Each takes slip numbers (the user's counter
// advanced and read in a save of its own) and posts slips (a number taken and
// the slip's stock-card lines of one patient written in one save, which locks
// the patient's account). Every save queues for the database's one writer.
//
//   const testsupport::WardRoundResult r = testsupport::runWardRound(round, connectionFor);
//
// The caller's own connections to the folder end their reading first
// (SqliteConnection::waitForPageVerification): the processes are forked.
#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

struct WardRound {
    int workstations = 16;
    int takes = 100;     // each workstation's
    int postings = 25;   // each workstation's
    int lines = 5;       // each posting's
    QString user = QStringLiteral("PH001");  // whose slip counter every save advances
    QString patient = QStringLiteral("24000101");
    QString item = QStringLiteral("PAR500");
};

struct WardRoundResult {
    int saves = 0;            // saved
    int refused = 0;          // refused for another workstation's save (db::DocumentBusy)
    QStringList errors;       // any other error, and a workstation that did not report
    qint64 longestSaveMs = 0; // from a save's start to its commit, its wait for its turn included
    qint64 elapsedMs = 0;     // the whole round
};

// The connection string of workstation `host` ("WS01", ...).
using ConnectionFor = std::function<QString(const QString& host)>;

WardRoundResult runWardRound(const WardRound& round, const ConnectionFor& connectionFor);

} // namespace testsupport

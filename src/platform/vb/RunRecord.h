#pragma once
// A record of the program's run beside its log (tolbrane.run): written as
// the run begins, emptied as it ends as it should. Found still there at the
// next start, it says that the run before ended abnormally, and how, when a
// fatal signal ended it (FatalSignalLine.h writes the signal into it). The
// run holds a lock on it: a second program started meanwhile finds the run
// alive, not ended.
//
// The record's room is taken once and kept: each run writes over it in
// place, and its end blanks it rather than giving it back, so that a disk
// filled meanwhile (by the log, by anything) can still take the start and
// the signal.
#include <QDateTime>
#include <QString>
#include <optional>

namespace vb {

struct AbnormalEnd {
    QDateTime started;   // invalid when the record did not say
    qint64 process = 0;
    int signal = 0;      // 0: no fatal signal was written (killed, power lost)
};

struct RunRecord {
    int fd = -1;                       // open while the run lasts; -1 when not taken
    qint64 signalAt = 0;               // where in it the fatal signal is written
    std::optional<AbnormalEnd> before; // how the run before ended, when it ended abnormally
    QString error;                     // why the record could not be taken, when it could not
};

// Takes the record in folder (existing) for this run, reading first what the
// run before left.
RunRecord beginRun(const QString& folder);
// The run ends as it should: the record is blanked and let go.
void endRun(RunRecord& record);

} // namespace vb

#pragma once
// The support log's last line when the program dies of a fault of its own
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT). A signal handler may do little
// safely: it formats the time and the signal into a line whose other words
// were written beforehand, writes it with write(2) alone to files opened
// beforehand, then lets the signal end the process as it would have.
#include <QByteArray>
#include <csignal>

namespace vb {

// Where the line goes, each a file descriptor opened beforehand (-1: none).
struct FatalSignalTargets {
    int logFile = -1;   // the log's file, opened for appending
    int runRecord = -1; // the run's record (RunRecord.h): the signal, for the next start,
    long long runRecordSignalAt = 0; // written at this place of it, within the room it holds
    int journal = -1;   // a datagram socket connected to the system's journal
};

// Installs handler for the signals of a fault (those above), on a stack of
// its own for the calling thread, so that an overflowed stack is handled
// too; the actions there were before go to previous (five of them) unless
// it is null.
void handleFatalSignals(void (*handler)(int), struct sigaction* previous = nullptr);

// Installs the line's handler (handleFatalSignals) for the calling thread
// (the program's). Again after disarmFatalSignalLine.
void armFatalSignalLine();
// Puts back the handlers there were before.
void disarmFatalSignalLine();
bool fatalSignalLineArmed();

void setFatalSignalTargets(const FatalSignalTargets& targets);
// What the line says besides its time and signal, as the log's other lines
// say it ("tolbrane.run [user PH001, workstation WS01, window frmPharma]"),
// and the local time's offset from UTC in seconds. Not to be called from two
// threads at once.
void setFatalSignalContext(const QByteArray& context, int utcOffsetSeconds);

// How the log names a signal: "SIGSEGV, an invalid memory access".
const char* fatalSignalName(int signal);

} // namespace vb

#pragma once
// The round trips the program makes to its database, for the benchmarks and
// tests that count them or slow them as a distant server's network would:
// each statement and procedure call sent through a connection's public calls
// (the outermost only: the statements a procedure of the embedded database
// runs for it are the server's own), and each transaction's begin and end.
// No watcher is set in the program; without one, a statement pays one test of
// a pointer.
#include <QString>

namespace db {

class RoundTripWatcher {
public:
    virtual ~RoundTripWatcher() = default;
    // Called before the statement goes out, on the thread that sends it; it
    // may wait there as a slow network would.
    virtual void sending(const QString& statement) = 0;
    // True for a watcher that stands for a network between the program and
    // its database (a distant server's, as tests make one): the statements
    // are then round trips as on the server, each letting the windows say
    // they wait (db::Connection::statementsAreRoundTrips). A watcher that only
    // counts them leaves them as they are.
    virtual bool standsForANetwork() const { return false; }
};

// Sets the watcher (nullptr: none); returns the one it replaces.
RoundTripWatcher* watchRoundTrips(RoundTripWatcher* watcher);

namespace detail {
extern RoundTripWatcher* roundTripWatcher;
}

inline bool roundTripsCrossANetwork()
{
    return detail::roundTripWatcher && detail::roundTripWatcher->standsForANetwork();
}

inline void noteRoundTrip(const QString& statement)
{
    if (detail::roundTripWatcher) [[unlikely]]
        detail::roundTripWatcher->sending(statement);
}

} // namespace db

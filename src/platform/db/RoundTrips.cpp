#include "platform/db/RoundTrips.h"

#include <utility>

namespace db {

namespace detail {
RoundTripWatcher* roundTripWatcher = nullptr;
}

RoundTripWatcher* watchRoundTrips(RoundTripWatcher* watcher)
{
    return std::exchange(detail::roundTripWatcher, watcher);
}

} // namespace db

#pragma once
// What each test did, as it ran: with TOLBRANE_TEST_RECORDS naming a folder
// (./test.sh sets it), each test program writes there, a line a test as it
// ends,
//
//   <area>/<suite>.<case>\t<passed|failed|skipped>\t<assertions its body evaluated>
//
// (<area> from the program's name, tests_<area>; a parameterised case's name
// with its instance, "app/Sites/Target.Reads/KVT"). scripts/check-what-ran.sh
// holds them to the tests' list (tests/what-runs.txt).

namespace testsupport {

// Adds the recorder to GoogleTest's listeners, where the folder is named.
void recordEachTest();

} // namespace testsupport

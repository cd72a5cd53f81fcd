#pragma once
// The faults the explorer finds on this code that are not mended yet. A walk
// that meets one notes it and walks on, so that it can find others behind
// it; the fixed budget reports each and fails when one is no longer found.
// Once a fault is mended, its line goes (and the regression tests of
// FoundSequencesTest.cpp that met it then hold as they stand).
// TOLBRANE_EXPLORE_KNOWN=fail counts them as faults like any other, and
// TOLBRANE_EXPLORE_KNOWN=<rule> those of that rule (to shrink one, or to see
// a planted fault found: tests/explorer/plants).
#include <QString>
#include <vector>

namespace explorer {

struct ExpectedFind {
    const char* name;
    const char* rule;  // the rule it breaks (Invariants.h)
    const char* forms; // the forms it is met on, by name, separated by blanks; "*" for every form
    const char* words; // words of the fault that tell it from others of its rule ("" for any)
    bool foundByFirstPart;  // found by each part of ./test.sh's fixed budget
    bool foundBySecondPart;
};

// A list, not an array: it is empty when every find is mended.
inline const std::vector<ExpectedFind> kExpectedFinds = {};

// The expected find a fault on a form is, or null (whatever
// TOLBRANE_EXPLORE_KNOWN says).
const ExpectedFind* expectedFindOf(const QString& form, const QString& fault);
// Whether the known fault counts as a fault all the same
// (TOLBRANE_EXPLORE_KNOWN).
bool knownFaultFails(const ExpectedFind& find);

} // namespace explorer

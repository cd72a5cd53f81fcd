#pragma once
// The cost a line was sold at, kept with it: the item's average cost as the
// line was written (UnitCost of the stock card and of the cashier's
// assessments; a return's, the cost of the issue it takes back). A period's
// cost of sales reads it, never the items' average cost of today, which
// purchasing moves after the period closed.
#include "hospital/db/SqlRunner.h"

namespace hospital {

// Gives every line without its cost the item's average cost now (lines an
// earlier version wrote, the demo's); returns how many were given one.
int giveLinesTheirCost(const SqlRunner& sql);

} // namespace hospital

#pragma once
// The rows of the server contract (ServerContract.h) for the hospital's own
// tables, kept apart from the code that reads them.
#include <QString>
#include <vector>

namespace hospital::contract {

struct TableRow {
    const char* database;
    const char* table;
    const char* hospital; // the documented columns Tolbrane uses, blank-separated
    const char* assumed;  // the columns Tolbrane's components assume
    bool growsWithHistory;
};

const std::vector<TableRow>& hospitalTables();

// Whether one of the server script's tables gains rows with every day's work.
bool ownTableGrowsWithHistory(const QString& table);

} // namespace hospital::contract

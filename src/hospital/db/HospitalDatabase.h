#pragma once
// The embedded hospital database: the six databases' schema, their stored
// procedures, a demo hospital and large generated data sets. Everything here
// works on a db::SqliteConnection (SQLite text, "Inventory.tbInvMaster").
#include <QString>
#include <memory>

namespace db {
class SqliteConnection;
}

namespace hospital {

// Fills db::ProcedureRegistry::instance() with the hospital's procedures.
// Safe to call any number of times.
void registerProcedures();

// Creates every table and index that is missing (existing data is kept).
void createSchema(db::SqliteConnection& connection);

// Makes the table ("Inventory", "tbPharmaSwitch") as createSchema makes it,
// without its indexes and triggers; false when this version has no such
// table. definesTable only says whether it has.
bool createTable(db::SqliteConnection& connection, const QString& database, const QString& table);
bool definesTable(const QString& database, const QString& table);

// The demo hospital: settings, stations, items and stock, patients with
// pending requests, users with rights. siteCode "" means no site code; the
// users' passwords are enciphered with passwordKey ("" = the default key).
void loadDemoData(db::SqliteConnection& connection, const QString& siteCode = {},
                  const QString& passwordKey = {});

// Gathers the statistics the query planner reads (which index narrows a
// look-up down, which does not). Run once a database is filled.
void gatherStatistics(db::SqliteConnection& connection);

// Opens the six databases of an existing hospital database in folder, as the
// program opens them: nothing is created.
std::shared_ptr<db::SqliteConnection> openFolder(const QString& folder);

// The same, with every page of its checked files read and verified before it
// returns (the tool): damage is named before anything is written (vb::AppError).
std::shared_ptr<db::SqliteConnection> openVerifiedFolder(const QString& folder);

// A folder (made when missing) with the empty schema, or with the demo
// hospital: the files that are missing are created, the tables and indexes
// that are missing added. Both register the procedures, gather the planner's
// statistics and return the open connection.
std::shared_ptr<db::SqliteConnection> createDatabase(const QString& folder);
std::shared_ptr<db::SqliteConnection> createDemoDatabase(const QString& folder,
                                                         const QString& siteCode = {},
                                                         const QString& passwordKey = {});

// Sizes of a generated data set (benchmarks).
struct GenerateOptions {
    int patients = 1000;          // admissions; as many out-patient visits again
    int requests = 5000;          // pending ward request lines
    int items = 500;              // item master rows, each stocked at every location
    int stockCardLines = 20000;   // posted stock-card lines
    unsigned seed = 1;
    int batchRows = 100000;       // request and stock-card lines per insert, each batch committed
};

// Adds a generated hospital of the given size on top of the demo settings,
// then gathers the planner's statistics. The connection's statement time-out
// does not apply while it runs.
void generate(db::SqliteConnection& connection, const GenerateOptions& options);

} // namespace hospital

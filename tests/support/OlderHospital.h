#pragma once
// The demo hospital in a folder as an earlier version left it: files without
// page checksums (SQLite's own), no stock triggers, the demo's stated counts
// as its opening counts, a posting since that moved no stock, keys of one
// column that take NULL (the schema's own tables did not say NOT NULL), and
// no cost kept with the lines (the tables had no column for it).
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlTranslator.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

namespace testsupport {

inline void makeOlderHospital(const QString& folder)
{
    QDir().mkpath(folder);
    for (const QString& name : db::TsqlTranslator::databases()) {
        sqlite3* raw = nullptr;
        sqlite3_open(QFile::encodeName(QDir(folder).filePath(name + QStringLiteral(".db"))).constData(), &raw);
        sqlite3_exec(raw, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    }
    auto c = hospital::createDemoDatabase(folder);
    c->sqlite(QStringLiteral("DROP TRIGGER Inventory.trStockCardLineWritten; DROP TRIGGER Inventory.trStockCardLineChanged;"
                             "DROP TRIGGER Inventory.trStockCardLineRemoved;"
                             "UPDATE Inventory.tbInvent SET LastInventoryCount = OnHand;"
                             "INSERT INTO Inventory.tbInvStockCard (ItemID, Quantity, Amount, LocationID, RefNum, TransDate) "
                             "VALUES ('PAR500', 6, 21, '20', 'OLD0001', '2024-07-01 09:00:00');"
                             "ALTER TABLE Inventory.tbInvStockCard DROP COLUMN UnitCost;"
                             "ALTER TABLE Billing.tbCashAssessment DROP COLUMN UnitCost;"));
    // Taking NOT NULL away changes no row: SQLite lets it be done in place.
    QString keys = QStringLiteral("PRAGMA writable_schema = ON;");
    for (const QString& name : db::TsqlTranslator::databases())
        keys += QStringLiteral("UPDATE %1.sqlite_master SET sql = replace(replace(sql, 'TSQL NOT NULL PRIMARY KEY', "
                               "'TSQL PRIMARY KEY'), 'INT NOT NULL PRIMARY KEY', 'INT PRIMARY KEY') WHERE type = 'table';")
                    .arg(name);
    c->sqlite(keys + QStringLiteral("PRAGMA writable_schema = OFF;"));
}

} // namespace testsupport

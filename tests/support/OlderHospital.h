#pragma once
// The demo hospital in a folder as an earlier version left it: files without
// page checksums (SQLite's own), no stock triggers, the demo's stated counts
// as its opening counts, and a posting since that moved no stock.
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
                             "VALUES ('PAR500', 6, 21, '20', 'OLD0001', '2024-07-01 09:00:00')"));
}

} // namespace testsupport

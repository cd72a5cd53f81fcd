#pragma once
// The statements of the item look-up and the stock card inquiry. Values
// always go in as bound parameters.
#include "platform/db/Recordset.h"

#include <QDate>
#include <QString>
#include <optional>

namespace reports {

// Items of the item master by exact code (a numeric text) or by the beginning
// of their name; with a location only those stocked and active there. Columns:
// Code, Product Name, Description, Supplier, Status, Packing,
// ItemClassificationName.
db::Recordset SearchItemRows(const QString& searchText, const QString& locationCode);

// A stock location as the location table holds it.
struct StockLocation {
    QString id;
    QString name;
    QString inventoryType;  // "" when NULL
    bool warehouse = false; // IsWareHouse or IsDispensingArea is 0
};

// The warehouses and dispensing areas still in use (Location, LocationID), by name.
db::Recordset StockCardLocations();
std::optional<StockLocation> LocationById(const QString& locationId);
std::optional<StockLocation> LocationByName(const QString& name);

// An item's figures at a location, as the database gives them.
struct StockItemFigures {
    QString itemId;
    QString name;
    QVariant onHand;
    QVariant averageCost;
    QVariant packing;
    QVariant lastInventoryCount;
    QVariant listCost;
};
std::optional<StockItemFigures> StockItemAt(const QString& locationId, const QString& itemId);

// The item's movements at the location in the period, newest first or
// oldest first.
db::Recordset StockCardList(const QString& locationId, const QString& itemId, const QDate& start, const QDate& end,
                            bool ascending);

} // namespace reports

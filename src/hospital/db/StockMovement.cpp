#include "hospital/db/StockMovement.h"

namespace hospital::stock {

namespace {

const QStringList kTriggerNames = {QStringLiteral("trStockCardLineWritten"), QStringLiteral("trStockCardLineChanged"),
                                   QStringLiteral("trStockCardLineRemoved")};

// The stock on hand of the line of `alias` moved by sign times its movement.
// Inside a trigger the tables are named bare: they are the trigger's own
// database's.
QString moveStock(const QString& alias, const QString& sign)
{
    return QStringLiteral("UPDATE tbInvent SET OnHand = ifnull(OnHand, 0) %1 (%2) "
                          "WHERE ItemID = %3.ItemID AND LocationID = %3.LocationID;")
        .arg(sign, movement(alias), alias);
}

} // namespace

QString movement(const QString& alias)
{
    return QStringLiteral("CASE WHEN ifnull(%1.DocumentKind, 0) IN (2, 3) OR ifnull(%1.Amount, 0) < 0 "
                          "THEN abs(ifnull(%1.Quantity, 0)) ELSE -abs(ifnull(%1.Quantity, 0)) END")
        .arg(alias);
}

QStringList triggers()
{
    const QString moved = QStringLiteral("ItemID, LocationID, Quantity, Amount, DocumentKind");
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS Inventory.%1 AFTER INSERT ON tbInvStockCard BEGIN %2 END")
            .arg(kTriggerNames.at(0), moveStock(QStringLiteral("new"), QStringLiteral("+"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS Inventory.%1 AFTER UPDATE OF %2 ON tbInvStockCard BEGIN %3 %4 END")
            .arg(kTriggerNames.at(1), moved, moveStock(QStringLiteral("old"), QStringLiteral("-")),
                 moveStock(QStringLiteral("new"), QStringLiteral("+"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS Inventory.%1 AFTER DELETE ON tbInvStockCard BEGIN %2 END")
            .arg(kTriggerNames.at(2), moveStock(QStringLiteral("old"), QStringLiteral("-"))),
    };
}

void loadStatingTodaysStock(const SqlRunner& sql, const std::function<void()>& load)
{
    for (const QString& name : kTriggerNames)
        sql(QStringLiteral("DROP TRIGGER IF EXISTS Inventory.%1").arg(name), {});
    load();
    for (const QString& statement : triggers())
        sql(statement, {});
    openingCountsFromCard(sql);
}

int openingCountsFromCard(const SqlRunner& sql, const QString& itemPattern)
{
    const QString opening = QStringLiteral("ifnull(OnHand, 0) - ifnull((SELECT sum(%1) FROM Inventory.tbInvStockCard s "
                                           "WHERE s.ItemID = tbInvent.ItemID AND s.LocationID = tbInvent.LocationID), 0)")
                                .arg(movement(QStringLiteral("s")));
    return sql(QStringLiteral("UPDATE Inventory.tbInvent SET LastInventoryCount = %1 "
                              "WHERE ItemID LIKE ? AND LastInventoryCount IS NOT %1")
                   .arg(opening),
               {itemPattern})
        .recordsAffected();
}

bool followsTheCard(const SqlRunner& sql)
{
    return sql(QStringLiteral("SELECT count(*) FROM Inventory.sqlite_master WHERE type = 'trigger' AND name IN (?, ?, ?)"),
               {kTriggerNames.at(0), kTriggerNames.at(1), kTriggerNames.at(2)})
               .field(0)
               .toInt()
        == kTriggerNames.size();
}

} // namespace hospital::stock

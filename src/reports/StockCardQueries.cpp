#include "reports/StockCardQueries.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/db/LikePattern.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Text.h"

using core::SQLConnection;

namespace reports {

namespace {

std::optional<StockLocation> location(const QString& sql, const QString& value)
{
    db::Recordset rs = SQLConnection().execute(sql, {value});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    StockLocation l;
    l.id = core::field::textOr(rs, QStringLiteral("LocationID"));
    l.name = core::field::textOr(rs, QStringLiteral("Location"));
    if (rs.fieldIndex(QStringLiteral("inventorytype")) >= 0) {
        l.inventoryType = core::field::textOr(rs, QStringLiteral("inventorytype"));
        l.warehouse = !core::field::booleanOr(rs, QStringLiteral("IsWareHouse"), true) ||
                      !core::field::booleanOr(rs, QStringLiteral("IsDispensingArea"), true);
    }
    return l;
}

} // namespace

db::Recordset SearchItemRows(const QString& searchText, const QString& locationCode)
{
    const bool byCode = vb::isNumeric(searchText);
    const QString condition = byCode ? QStringLiteral(" A.ItemID = ? ") : QStringLiteral(" A.ItemName Like ? ");
    const QVariant value = byCode ? vb::trim(searchText) : db::likeBeginsWith(vb::ucase(vb::trim(searchText)));
    if (vb::trim(locationCode).isEmpty())
        return SQLConnection().execute(
            QStringLiteral("Select A.ItemID as Code, A.ItemName As [Product Name], "
                           "A.ItemDesc As Description, B.SupplierName As Supplier,"
                           "Case when A.ItemStatus = 1 then 'Inactive' Else 'Active' End  As Status, A.Packing, "
                           "C.ItemClassificationName "
                           "From Inventory..tbInvMaster A "
                           "Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID "
                           "Left Outer Join Inventory..tbInvClassification C ON A.ItemClassificationID = "
                           "C.ItemClassificationID "
                           " Where ( A.ItemStatus = 0 or A.ItemStatus is Null ) and ") +
                condition + QStringLiteral(" Order by A.ItemName, A.ItemDesc"),
            {value});
    return SQLConnection().execute(
        QStringLiteral("Select A.ItemID as Code, A.ItemName As [Product Name], "
                       "A.ItemDesc As Description, B.SupplierName As Supplier, "
                       "Case when D.ItemStatus = 1 then 'Inactive' Else 'Active' end  As Status, A.Packing,  "
                       "C.ItemClassificationName "
                       "From Inventory..tbInvMaster A "
                       "Left Outer Join Inventory..tbInvent D ON A.ItemID = D.ItemID "
                       "Left Outer Join Inventory..tbInvSupplier B ON A.SupplierID = B.SupplierID "
                       "Left Outer join Inventory..tbInvClassification C ON A.ItemClassificationID = "
                       "C.ItemClassificationID "
                       "Where D.LocationID = ? and "
                       " ((D.ItemStatus = 0 or D.ItemStatus is Null ) and (isnull(A.ItemStatus,0) = 0)) and ") +
            condition + QStringLiteral(" Order by A.ItemName, A.ItemDesc"),
        {locationCode, value});
}

db::Recordset StockCardLocations()
{
    return SQLConnection().execute(
        QStringLiteral("Select Location, LocationID From Inventory..tbInvLocation Where ( isWarehouse = 0 or "
                       "isDispensingArea = 0 ) AND ( Not Status = 'I' or Status is Null ) ORDER BY Location"));
}

std::optional<StockLocation> LocationById(const QString& locationId)
{
    return location(QStringLiteral("Select Location, LocationID From Inventory..tbInvLocation Where LocationID = ? "
                                   "ORDER BY Location"),
                    locationId);
}

std::optional<StockLocation> LocationByName(const QString& name)
{
    return location(QStringLiteral("Select * From Inventory..tbInvLocation Where Location = ?"), name);
}

std::optional<StockItemFigures> StockItemAt(const QString& locationId, const QString& itemId)
{
    db::Recordset rs = SQLConnection().execute(
        QStringLiteral("select a.ItemID,ProdName = (isnull(b.ItemName,'') + ' ' + isnull(b.itemdesc,'')), "
                       "isnull(a.OnHand,0) as Onhand,isnull(b.AverageCost,0) as AverageCost, "
                       "  case when a.Packing is null then isnull(b.Packing,1) else isnull(a.packing,1) end as "
                       "Packing, "
                       "isnull(a.LastInventoryCount,0) as LastInventoryCount, isnull(b.ListCost,0) as listcost "
                       " from inventory..tbinvent a left join inventory..tbInvMaster b on a.ItemID = b.ItemID "
                       " where a.LocationID = ?and a.itemid = ? "),
        {locationId, itemId});
    if (!core::field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    StockItemFigures f;
    f.itemId = core::field::textOr(rs, QStringLiteral("itemid"));
    f.name = core::field::textOr(rs, QStringLiteral("ProdName"));
    f.onHand = rs.field(QStringLiteral("OnHand"));
    f.averageCost = rs.field(QStringLiteral("AverageCost"));
    f.packing = rs.field(QStringLiteral("Packing"));
    f.lastInventoryCount = rs.field(QStringLiteral("LastInventoryCount"));
    f.listCost = rs.field(QStringLiteral("ListCost"));
    return f;
}

db::Recordset StockCardList(const QString& locationId, const QString& itemId, const QDate& start, const QDate& end,
                            bool ascending)
{
    const QString format = QStringLiteral("MM/dd/yyyy");
    return SQLConnection().execute(ascending ? QStringLiteral("Inventory..sp_Inv_StockCardList_ASC ?,?,?,?")
                                             : QStringLiteral("Inventory..sp_Inv_StockCardList ?,?,?,?"),
                                   {locationId, itemId, start.toString(format), end.toString(format)});
}

} // namespace reports

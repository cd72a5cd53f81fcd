// Item prices, classes and card discounts.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"
#include "platform/vb/AppError.h"

#include <QRegularExpression>

namespace hospital::proc {

namespace {

// The dangerous-drug item list as T-SQL text that the caller extends with
// " and ..." and " order by b.itemname". The location list comes as SQL text
// ("('20')"); only plain location codes are taken from it, so nothing else
// it might hold can reach the statement.
QVariant dangerousDrugSql(db::ProcedureContext&, const QVariantList& args)
{
    static const QRegularExpression code(QStringLiteral("'([A-Za-z0-9_-]{1,10})'"));
    QStringList locations;
    for (auto it = code.globalMatch(args.value(0).toString()); it.hasNext();)
        locations << QLatin1Char('\'') + it.next().captured(1) + QLatin1Char('\'');
    if (locations.isEmpty())
        throw vb::AppError(50000, QStringLiteral("No location was given for the dangerous-drug list."));
    const QString sql = QStringLiteral(
        "Select distinct b.itemid, b.ItemName, b.ItemDesc from Inventory..tbInvMaster b "
        "inner join Inventory..tbInvClassification c on b.ItemClassificationID = c.ItemClassificationID "
        "inner join Inventory..tbInvent d on d.ItemID = b.itemid "
        "where c.ItemClassificationName like '%Dangerous Drug%' and d.LocationID in (%1)")
                            .arg(locations.join(QLatin1Char(',')));
    return sql;
}

} // namespace

void registerItemProcedures()
{
    // Amount per unit charged for the item on that slip: what was charged,
    // not the price before a discount recorded beside it.
    addQuery("Inventory..Pharma_GetActualAmount", {{"@RefNum", kText}, {"@ItemID", kText}},
             "SELECT ifnull(money_quotient(Amount, Quantity, 4), 0) AS Amount "
             "FROM Inventory.tbInvStockCard WHERE RefNum = ?1 AND ItemID = ?2 AND CreditMemoNum IS NULL "
             "AND ifnull(Quantity, 0) > 0 ORDER BY StockCardID LIMIT 1");
    addQuery("Inventory..Pharma_GetGSISAmount", {{"@ItemID", kText}, {"@LocationID", kText}, {"@Option", "int"}},
             "SELECT ifnull(GSISAmount, 0) AS GSISAmount FROM Inventory.tbInvent "
             "WHERE ItemID = ?1 AND LocationID = ?2 AND ?3 = ?3");
    // Medicine charged to the account in the current year.
    addQuery("Inventory..Pharma_GetChargesAccount", {{"@AccountNum", kText}},
             "SELECT ifnull(sum(Amount), 0) AS Amount FROM Inventory.tbInvStockCard "
             "WHERE AccountNum = ?1 AND strftime('%Y', TransDate) = strftime('%Y', ?2)");
    addQuery("Inventory..Pharma_GetDiscountInfo", {{"@CardNum", kText}, {"@ItemID", kText}, {"@CardTypeID", "int"}},
             "SELECT ifnull(d.DiscountPercent, 0) AS Discount FROM Inventory.tbPharmaCardDiscount d "
             "JOIN Inventory.tbPharmaCardMaster m ON m.CardTypeID = d.CardTypeID "
             "WHERE m.CardNum = trim(?1) AND d.ItemID = ?2 AND d.CardTypeID = ?3 "
             "AND (m.ExpiryDate IS NULL OR date(m.ExpiryDate) >= date(?4))");
    // What the card may still buy this month: the monthly allowance less its
    // unrevoked assessment lines of this month (no limit set: no limit).
    addQuery("Inventory..sp_Pharma_CountPurchasedItem", {{"@CardNum", kText}, {"@ItemID", kText},
                                                         {"@CardTypeID", "int"}},
             "SELECT CASE WHEN d.MonthlyLimit IS NULL THEN 999999 ELSE max(0, d.MonthlyLimit - ifnull(("
             " SELECT sum(a.Quantity) FROM Billing.tbCashAssessment a WHERE a.CardNum = trim(?1) AND a.ItemID = ?2"
             " AND ifnull(a.RecordStatus, '') <> 'R' AND strftime('%Y-%m', a.TransDate) = strftime('%Y-%m', ?4)"
             "), 0)) END AS Quantity FROM Inventory.tbPharmaCardDiscount d WHERE d.ItemID = ?2 AND d.CardTypeID = ?3");
    addQuery("Inventory..Pharma_GetAntiBioticClass", {{"@ItemID", kText}},
             "SELECT AntibioticClassID FROM Inventory.tbInvMaster WHERE ItemID = ?1");
    addQuery("Inventory..PharmaCSR_GetPelmoraPrice", {{"@ItemID", kText}, {"@LocationID", kText}},
             "SELECT ifnull(PelmoraPrice, 0) AS PelmoraPrice FROM Inventory.tbInvent WHERE ItemID = ?1 AND LocationID = ?2");
    addQuery("Inventory..PharmaCSR_GetHMOPrice", {{"@ItemID", kText}, {"@LocationID", kText}},
             "SELECT ifnull(HMOPrice, 0) AS HMOPrice FROM Inventory.tbInvent WHERE ItemID = ?1 AND LocationID = ?2");
    addQuery("Inventory..Pharma_IsMedicareItem", {{"@ItemID", kText}},
             "SELECT ifnull(MedicareType, 'N') AS MedicareType FROM Inventory.tbInvMaster WHERE ItemID = ?1");
    addQuery("Inventory.dbo.Pharma_GetGeneric", {{"@ItemID", kText}},
             "SELECT g.GenericName AS Generic FROM Inventory.tbInvMaster m "
             "LEFT JOIN Inventory.tbInvGeneric g ON g.GenericID = m.genericid WHERE m.ItemID = ?1");
    addQuery("Inventory..Pharma_GetColorCoding", {},
             "SELECT RED, BLUE, GREEN, ORANGE FROM Inventory.tbPharmaColorLegend LIMIT 1");
    addQuery("inventory..sp_inv_PharmaExpiringDrugs", {},
             "SELECT i.ItemID, m.ItemName, m.ItemDesc, i.LocationID, i.ExpiryDate, i.OnHand "
             "FROM Inventory.tbInvent i JOIN Inventory.tbInvMaster m ON m.ItemID = i.ItemID "
             "WHERE i.ExpiryDate IS NOT NULL AND date(i.ExpiryDate) <= date(?1, '+90 days') "
             "AND ifnull(i.OnHand, 0) > 0 ORDER BY i.ExpiryDate");
    db::ProcedureRegistry::instance().addFunction({QStringLiteral("inventory.dbo.Fn_Inv_PDEASQL"), dangerousDrugSql});
}

} // namespace hospital::proc

#include "hospital/components/clsDrug.h"

#include "hospital/components/RecordValues.h"

namespace hospital {

namespace {

double number(const db::Recordset& rs, const QString& field)
{
    const QVariant v = rs.field(field);
    return v.isNull() ? 0.0 : v.toDouble();
}

// Inactive when the item or its stock row at the location says so; unknown
// when neither carries a flag.
DrugStatus statusOf(const QVariant& itemStatus, const QVariant& locationStatus)
{
    if ((!itemStatus.isNull() && itemStatus.toInt() != 0) || (!locationStatus.isNull() && locationStatus.toInt() != 0))
        return DrugStatus::Inactive;
    if (itemStatus.isNull() && locationStatus.isNull())
        return DrugStatus::Unknown;
    return DrugStatus::Active;
}

} // namespace

clsDrug::clsDrug()
    : drug_(*this)
{
}

DrugObject::DrugObject(const clsDrug& owner)
    : owner_(owner)
    , generic_(owner)
    , chargeslip_(owner)
{
}

bool DrugObject::SearchDrug(const QString& itemId, const std::optional<QString>& locationId,
                            const std::optional<QString>& patientId, const QString& stockLocation)
{
    (void)patientId;
    const QString code = itemId.trimmed();
    if (code.isEmpty())
        return false;
    const QString location = locationId ? locationId->trimmed() : QString();
    // The stock is one location's: the searched one, else the one the caller
    // issues from.
    const QString stockAt = location.isEmpty() ? stockLocation.trimmed() : location;
    db::Recordset rs = owner_.session().execute(
        QStringLiteral(
            "Select m.ItemID, m.ItemName, m.ItemDesc, g.GenericName, m.ItemStatus, i.ItemStatus LocationStatus, "
            "i.LocationID, m.IsSeniorDiscounted, m.OralOrInjectible, s.SupplierName, i.OnHand StockOnHand, "
            "m.SellingPriceIn, m.SellingPriceOut, m.MarkUpIn, m.MarkUpOut, m.RateA, m.RateB, m.AverageCost, "
            "m.Barcode, m.MacExpiry, m.MacDiscPercent, m.MacDiscAmount "
            "From Inventory..tbInvMaster m "
            "Left Join Inventory..tbInvent i On i.ItemID = m.ItemID And i.LocationID = ? "
            "Left Join Inventory..tbInvGeneric g On g.GenericID = m.genericid "
            "Left Join Inventory..tbInvSupplier s On s.SupplierID = m.SupplierID "
            "Where m.ItemID = ?"),
        {stockAt, code});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    if (!location.isEmpty() && rs.isNull(QStringLiteral("LocationID")))
        return false; // not stocked at the location
    using values::text;
    DrugItem item;
    item.DrugCode = text(rs, QStringLiteral("ItemID"));
    item.DrugName = text(rs, QStringLiteral("ItemName"));
    item.Description = text(rs, QStringLiteral("ItemDesc"));
    item.GenericName = text(rs, QStringLiteral("GenericName"));
    item.Status = statusOf(rs.field(QStringLiteral("ItemStatus")),
                           location.isEmpty() ? QVariant() : rs.field(QStringLiteral("LocationStatus")));
    item.SeniorCitizenDiscounted = values::flag(rs, QStringLiteral("IsSeniorDiscounted"));
    item.OralOrInjectible = text(rs, QStringLiteral("OralOrInjectible"));
    item.LocationID = location;
    item.Supplier.SupplierName = text(rs, QStringLiteral("SupplierName"));
    DrugInvent& invent = item.Invent;
    invent.StockOnHand = number(rs, QStringLiteral("StockOnHand"));
    invent.SellingPriceIn = number(rs, QStringLiteral("SellingPriceIn"));
    invent.SellingPriceOut = number(rs, QStringLiteral("SellingPriceOut"));
    invent.MarkupIn = number(rs, QStringLiteral("MarkUpIn"));
    invent.MarkupOut = number(rs, QStringLiteral("MarkUpOut"));
    invent.RateA = number(rs, QStringLiteral("RateA"));
    invent.RateB = number(rs, QStringLiteral("RateB"));
    invent.AverageCost = number(rs, QStringLiteral("AverageCost"));
    invent.barCode = text(rs, QStringLiteral("Barcode"));
    const QDateTime expiry = values::dateTime(rs, QStringLiteral("MacExpiry"));
    invent.MacExpiry = expiry.isValid() ? expiry.toString(QStringLiteral("MM/dd/yyyy")) : QString();
    invent.MacDiscPercent = number(rs, QStringLiteral("MacDiscPercent"));
    invent.MacDiscAmount = number(rs, QStringLiteral("MacDiscAmount"));
    item_ = item;
    return true;
}

bool DrugGeneric::search(double genericId)
{
    // Generic ids are whole numbers kept as text.
    const QString id = QString::number(genericId, 'f', 0);
    db::Recordset rs = owner_.session().execute(
        QStringLiteral("Select GenericName From Inventory..tbInvGeneric Where GenericID = ?"), {id});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    name_ = values::text(rs, QStringLiteral("GenericName"));
    return true;
}

} // namespace hospital

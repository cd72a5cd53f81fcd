#include "hospital/components/clsDrug.h"

#include "hospital/components/RecordValues.h"
#include "platform/db/BoundList.h"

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

namespace {

// The item search's statement: an item with its stock row at one location
// (its stock there) and its generic name and supplier, for the items whose
// codes the condition names.
QString itemSearch(const QString& condition)
{
    return QStringLiteral(
               "Select m.ItemID, m.ItemName, m.ItemDesc, g.GenericName, m.ItemStatus, i.ItemStatus LocationStatus, "
               "i.LocationID, m.IsSeniorDiscounted, m.OralOrInjectible, s.SupplierName, i.OnHand StockOnHand, "
               "m.SellingPriceIn, m.SellingPriceOut, m.MarkUpIn, m.MarkUpOut, m.RateA, m.RateB, m.AverageCost, "
               "m.Barcode, m.MacExpiry, m.MacDiscPercent, m.MacDiscAmount "
               "From Inventory..tbInvMaster m "
               "Left Join Inventory..tbInvent i On i.ItemID = m.ItemID And i.LocationID = ? "
               "Left Join Inventory..tbInvGeneric g On g.GenericID = m.genericid "
               "Left Join Inventory..tbInvSupplier s On s.SupplierID = m.SupplierID "
               "Where ")
        + condition;
}

// The item of the search's current row; none when a location was searched
// and the item is not stocked there.
std::optional<DrugItem> itemOfRow(const db::Recordset& rs, const QString& location, const QString& stockAt)
{
    if (!location.isEmpty() && rs.isNull(QStringLiteral("LocationID")))
        return std::nullopt;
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
    invent.StockLocationID = stockAt;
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
    return item;
}

// The codes trimmed, each once (whatever its case), blanks left out.
QStringList distinctCodes(const QStringList& itemIds)
{
    QStringList codes;
    for (const QString& itemId : itemIds) {
        const QString code = itemId.trimmed();
        if (!code.isEmpty() && !codes.contains(code, Qt::CaseInsensitive))
            codes << code;
    }
    return codes;
}

} // namespace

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
    db::Recordset rs = owner_.session().execute(itemSearch(QStringLiteral("m.ItemID = ?")), {stockAt, code});
    if (rs.recordCount() == 0)
        return false;
    rs.moveFirst();
    std::optional<DrugItem> item = itemOfRow(rs, location, stockAt);
    if (!item)
        return false; // not stocked at the location
    item_ = std::move(*item);
    return true;
}

QString DrugObject::searchKey(const QString& itemId)
{
    return itemId.trimmed().toUpper();
}

QHash<QString, DrugItem> DrugObject::SearchDrugs(const QStringList& itemIds, const std::optional<QString>& locationId,
                                                 const QString& stockLocation) const
{
    const QStringList codes = distinctCodes(itemIds);
    const QString location = locationId ? locationId->trimmed() : QString();
    const QString stockAt = location.isEmpty() ? stockLocation.trimmed() : location;
    QHash<QString, DrugItem> found;
    for (const db::BoundPart& part : db::boundParts(codes)) {
        db::Recordset rs = owner_.session().execute(itemSearch(QStringLiteral("m.ItemID in (%1)").arg(part.marks)),
                                                    QVariantList{stockAt} + part.values);
        for (rs.moveFirst(); rs.recordCount() > 0 && !rs.eof(); rs.moveNext())
            if (std::optional<DrugItem> item = itemOfRow(rs, location, stockAt))
                found.insert(searchKey(item->DrugCode), std::move(*item));
    }
    return found;
}

QHash<QString, QString> DrugObject::PrintDescriptions(const QStringList& itemIds) const
{
    const QStringList codes = distinctCodes(itemIds);
    QHash<QString, QString> found;
    for (const db::BoundPart& part : db::boundParts(codes)) {
        db::Recordset rs = owner_.session().execute(
            QStringLiteral("Select ItemID, rtrim(isnull(ItemName, '') + ' ' + isnull(ItemDesc, '')) Description "
                           "From Inventory..tbInvMaster Where ItemID in (%1)")
                .arg(part.marks),
            part.values);
        for (rs.moveFirst(); rs.recordCount() > 0 && !rs.eof(); rs.moveNext())
            found.insert(searchKey(rs.text(0)), rs.text(1));
    }
    return found;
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

#include "hospital/components/clsListDrugs.h"

#include "hospital/components/PickerDialog.h"
#include "platform/db/LikePattern.h"
#include "platform/vb/UnitPrice.h"

namespace hospital {

QString DrugPicker::ShowList(std::optional<QString> text, std::optional<QString> unused,
                             std::optional<QString> location, std::optional<QString> genericId)
{
    (void)unused;
    if (!text && !location && !genericId)
        return showOwnList();
    const QString generic = genericId ? genericId->trimmed() : QString();
    std::optional<QString> at;
    if (location && !location->trimmed().isEmpty())
        at = location->trimmed();
    return pickItem(text ? text->trimmed() : QString(), at, generic);
}

QString DrugPicker::pickSubstitute(std::optional<QString> location)
{
    std::optional<QString> at;
    if (location && !location->trimmed().isEmpty())
        at = location->trimmed();
    return pickItem({}, at, {});
}

db::Recordset DrugPicker::findItems(const QString& text, const std::optional<QString>& location,
                                    const QString& genericId)
{
    const QString typed = text.trimmed();
    const QString like = db::likeBeginsWith(typed);
    const QString generic = genericId.trimmed();
    QVariantList params;
    QString stock = QStringLiteral("Null [On Hand]");
    QString join;
    if (location) {
        stock = QStringLiteral("i.OnHand [On Hand]");
        join = QStringLiteral("Inner Join Inventory..tbInvent i On i.ItemID = m.ItemID And i.LocationID = ? ");
        params << *location;
    }
    params << generic << generic << typed << like << like << like << typed;
    return connection().execute(
        QStringLiteral("Select top 300 m.ItemID [Code], isnull(m.ItemName, '') [Brand Name], "
                       "isnull(m.ItemDesc, '') [Description], isnull(g.GenericName, '') [Generic Name], %1, "
                       "m.ItemStatus, m.IsSeniorDiscounted, m.OralOrInjectible, m.SellingPriceIn, m.SellingPriceOut, "
                       "m.MarkUpIn, m.MarkUpOut, m.RateA, m.RateB, m.AverageCost, m.Barcode, m.MacDiscPercent, "
                       "m.MacDiscAmount "
                       "From Inventory..tbInvMaster m %2"
                       "Left Join Inventory..tbInvGeneric g On g.GenericID = m.genericid "
                       "Where (? = '' Or m.genericid = ?) "
                       "And (? = '' Or m.ItemID Like ? Or m.ItemName Like ? Or g.GenericName Like ? "
                       "Or m.Barcode = ?) "
                       "Order By m.ItemName, m.ItemDesc, m.ItemID")
            .arg(stock, join),
        params);
}

DrugItem DrugPicker::itemOf(const db::Recordset& rows, int row)
{
    auto value = [&](const char* field) {
        const int column = rows.fieldIndex(QLatin1String(field));
        return column < 0 ? QVariant() : rows.value(row, column);
    };
    auto number = [&](const char* field) { return value(field).toDouble(); };
    DrugItem item;
    item.DrugCode = value("Code").toString().trimmed();
    item.DrugName = value("Brand Name").toString();
    item.Description = value("Description").toString();
    item.GenericName = value("Generic Name").toString();
    const QVariant status = value("ItemStatus");
    item.Status = status.isNull() ? DrugStatus::Unknown
                                  : (status.toInt() != 0 ? DrugStatus::Inactive : DrugStatus::Active);
    item.SeniorCitizenDiscounted = value("IsSeniorDiscounted").toBool();
    item.OralOrInjectible = value("OralOrInjectible").toString();
    item.Invent.StockOnHand = number("On Hand");
    item.Invent.SellingPriceIn = number("SellingPriceIn");
    item.Invent.SellingPriceOut = number("SellingPriceOut");
    item.Invent.MarkupIn = number("MarkUpIn");
    item.Invent.MarkupOut = number("MarkUpOut");
    item.Invent.RateA = number("RateA");
    item.Invent.RateB = number("RateB");
    item.Invent.AverageCost = number("AverageCost");
    item.Invent.barCode = value("Barcode").toString();
    item.Invent.MacDiscPercent = number("MacDiscPercent");
    item.Invent.MacDiscAmount = number("MacDiscAmount");
    return item;
}

double DrugPicker::listedPriceOf(const DrugItem& item) const
{
    return listedPrice_ ? listedPrice_(item) : item.Invent.SellingPriceIn;
}

db::Recordset DrugPicker::findGenerics(const QString& text)
{
    const QString typed = text.trimmed();
    const QString like = db::likeBeginsWith(typed);
    return connection().execute(QStringLiteral("Select top 300 g.GenericID [Generic ID], g.GenericName [Generic Name] "
                                               "From Inventory..tbInvGeneric g "
                                               "Where (? = '' Or g.GenericName Like ? Or g.GenericID Like ?) "
                                               "Order By g.GenericName, g.GenericID"),
                                {typed, like, like});
}

QString DrugPicker::pickItem(const QString& seed, const std::optional<QString>& location, const QString& genericId)
{
    connection(); // raises when not connected
    PickerSpec spec;
    spec.objectName = QStringLiteral("frmListDrugs");
    spec.searchLength = 100; // ItemName and GenericName
    spec.title = genericId.isEmpty() ? QStringLiteral("Drugs and Medicines")
                                     : QStringLiteral("Products of Generic %1").arg(genericId);
    spec.prompt = QStringLiteral("Code, brand or generic name:");
    spec.columns = {{QStringLiteral("Code"), QStringLiteral("Code"), 90},
                    {QStringLiteral("Brand Name"), QStringLiteral("Brand Name"), 180},
                    {QStringLiteral("Description"), QStringLiteral("Description"), 160},
                    {QStringLiteral("Generic Name"), QStringLiteral("Generic Name"), 160},
                    {QStringLiteral("On Hand"), QStringLiteral("On Hand"), location ? 70 : 0},
                    {QStringLiteral("Price"), QStringLiteral("Price"), 80}};
    // The price as a line shows it: to the places it was charged at.
    spec.figures = {{QStringLiteral("On Hand"), QString()},
                    {QStringLiteral("Price"), vb::kUnitPricePattern.toString().remove(u',')}};
    spec.keyField = QStringLiteral("Code");
    spec.search = [this, location, genericId](const QString& typed) { return findItems(typed, location, genericId); };
    spec.lateField = QStringLiteral("Price");
    spec.lateValue = [this](const db::Recordset& rows, int row) { return QVariant(listedPriceOf(itemOf(rows, row))); };
    return runPicker(spec, seed).key;
}

QString DrugPicker::pickGeneric(const QString& seed)
{
    connection(); // raises when not connected
    PickerSpec spec;
    spec.objectName = QStringLiteral("frmListGeneric");
    spec.searchLength = 100; // GenericName
    spec.title = QStringLiteral("Generic Names");
    spec.prompt = QStringLiteral("Generic name:");
    spec.columns = {{QStringLiteral("Generic ID"), QStringLiteral("Generic ID"), 90},
                    {QStringLiteral("Generic Name"), QStringLiteral("Generic Name"), 300}};
    spec.keyField = QStringLiteral("Generic ID");
    spec.search = [this](const QString& typed) { return findGenerics(typed); };
    return runPicker(spec, seed).key;
}

QString clsListDrugs::showOwnList()
{
    return pickItem({}, std::nullopt, {});
}

QString clsListGeneric::showOwnList()
{
    return pickGeneric({});
}

} // namespace hospital

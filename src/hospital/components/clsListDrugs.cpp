#include "hospital/components/clsListDrugs.h"

#include "hospital/components/PickerDialog.h"
#include "platform/db/LikePattern.h"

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
                       "m.%3 [Price] "
                       "From Inventory..tbInvMaster m %2"
                       "Left Join Inventory..tbInvGeneric g On g.GenericID = m.genericid "
                       "Where (? = '' Or m.genericid = ?) "
                       "And (? = '' Or m.ItemID Like ? Or m.ItemName Like ? Or g.GenericName Like ? "
                       "Or m.Barcode = ?) "
                       "Order By m.ItemName, m.ItemDesc, m.ItemID")
            .arg(stock, join,
                 listedPrice_ == ListedPrice::OutPatient ? QStringLiteral("SellingPriceOut")
                                                         : QStringLiteral("SellingPriceIn")),
        params);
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
    spec.figures = {{QStringLiteral("On Hand"), QString()}, {QStringLiteral("Price"), QStringLiteral("#,##0.00")}};
    spec.keyField = QStringLiteral("Code");
    spec.search = [this, location, genericId](const QString& typed) { return findItems(typed, location, genericId); };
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

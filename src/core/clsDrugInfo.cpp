#include "core/clsDrugInfo.h"

#include "core/FieldValues.h"
#include "core/SharedConnection.h"
#include "platform/vb/AppError.h"

namespace field = core::field;

namespace core {

namespace {
db::Recordset& sharedRecordset()
{
    static db::Recordset recordset;
    return recordset;
}
} // namespace

clsDrugInfo& gDrugInfo()
{
    static clsDrugInfo instance;
    return instance;
}

db::Recordset& gRecordset()
{
    return sharedRecordset();
}

void releaseSharedRecordset()
{
    sharedRecordset() = db::Recordset();
}

bool clsDrugInfo::search(const QString& itemId, const QString& locationId)
{
    db::Recordset& rs = gRecordset();
    try {
        if (rs.isOpen())
            rs = db::Recordset();
        rs = core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Drug_MiniInfo ?,?"), {itemId, locationId});
        bool found = false;
        if (field::hasRow(rs)) {
            rs.moveFirst();
            const auto value = [&rs](const char* name) { return rs.field(QString::fromLatin1(name)); };
            // In this order: a NULL column stops the load where it stands.
            DrugName = field::toText(value("Drug Name"));
            Description = field::toText(value("Description"));
            StockOnHand = field::toDouble(value("Stock"));
            SellingPriceIn = field::toDouble(value("IP Price"));
            SellingPriceOut = field::toDouble(value("OP Price"));
            Classification = field::toText(value("ClassID"));
            Discounted = field::toBoolean(value("Discounted"));
            UnitCost = field::toDouble(value("UnitCost"));
            MarkUpAmount = field::toDouble(value("MarkUpAmount"));
            Active = !field::booleanOr(value("Status"), false);
            found = true;
        }
        if (rs.isOpen())
            rs = db::Recordset();
        return found;
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("clsDrugInfo.Search"));
    }
}

} // namespace core

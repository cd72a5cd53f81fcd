// The cash sale's item snapshot: what a look-up keeps, that a miss leaves the
// previous item, and how a NULL value column fails.
#include "core/clsDrugInfo.h"
#include "core/SharedConnection.h"
#include "platform/db/RecordingConnection.h"
#include "platform/vb/AppError.h"
#include "support/HospitalDb.h"

#include <gtest/gtest.h>
#include <QMap>

namespace {

const QStringList kMiniInfoColumns{"Drug Name", "Description", "Stock",    "IP Price",     "OP Price",
                                   "ClassID",   "Discounted",  "UnitCost", "MarkUpAmount", "Status"};

// Answers the item-snapshot procedure from rows given per item code (the
// embedded hospital database does not hold that procedure); every other
// statement goes to the embedded database.
class MiniInfoConnection : public db::RecordingConnection {
public:
    explicit MiniInfoConnection(std::shared_ptr<db::Connection> inner) : RecordingConnection(std::move(inner)) {}

    QMap<QString, QVector<QVariant>> items; // item code -> one row
    QVector<QVariantList> calls;

    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        if (!sql.contains(QLatin1String("Drug_MiniInfo")))
            return RecordingConnection::send(sql, params);
        EXPECT_EQ(sql, QStringLiteral("Inventory.dbo.Drug_MiniInfo ?,?"));
        calls.append(params);
        const QString item = params.value(0).toString();
        QVector<QVector<QVariant>> rows;
        if (items.contains(item))
            rows.append(items.value(item));
        return db::Recordset(kMiniInfoColumns, rows);
    }
};

class DrugInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection_ = std::make_shared<MiniInfoConnection>(hospital_.shared());
        core::setSharedConnection(connection_);
        info_ = core::clsDrugInfo();
        core::releaseSharedRecordset();
    }
    void TearDown() override
    {
        core::setSharedConnection(nullptr);
        core::releaseSharedRecordset();
    }

    testsupport::HospitalDb hospital_{true};
    std::shared_ptr<MiniInfoConnection> connection_;
    core::clsDrugInfo info_;
};

TEST_F(DrugInfoTest, KeepsTheItemFoundAndNothingOnAMiss)
{
    connection_->items["PAR500"] = {"PARACETAMOL", "500MG TAB", 42.0, 3.5, 3.15, "A", 1, 2.1, 0.4, QVariant()};
    connection_->items["GAUZE"] = {"GAUZE PAD", "4X4", 7.0, 12.0, 10.8, "S", 0, 8.0, 1.0, 1};

    ASSERT_TRUE(info_.search("PAR500", "20"));
    EXPECT_EQ(info_.DrugName, "PARACETAMOL");
    EXPECT_EQ(info_.Description, "500MG TAB");
    EXPECT_DOUBLE_EQ(info_.StockOnHand, 42);
    EXPECT_DOUBLE_EQ(info_.SellingPriceIn, 3.5);
    EXPECT_DOUBLE_EQ(info_.SellingPriceOut, 3.15);
    EXPECT_EQ(info_.Classification, "A");
    EXPECT_TRUE(info_.Discounted);
    EXPECT_DOUBLE_EQ(info_.UnitCost, 2.1);
    EXPECT_DOUBLE_EQ(info_.MarkUpAmount, 0.4);
    EXPECT_TRUE(info_.Active) << "a NULL status is an active item";
    EXPECT_FALSE(core::gRecordset().isOpen()) << "a look-up leaves the shared recordset alone";

    EXPECT_FALSE(info_.search("NOSUCH", "20"));
    EXPECT_EQ(info_.DrugName, "PARACETAMOL") << "a miss leaves the previous item's values";
    EXPECT_DOUBLE_EQ(info_.SellingPriceOut, 3.15);
    EXPECT_TRUE(info_.Active);

    ASSERT_TRUE(info_.search("GAUZE", "186"));
    EXPECT_EQ(info_.DrugName, "GAUZE PAD");
    EXPECT_FALSE(info_.Discounted);
    EXPECT_FALSE(info_.Active) << "status 1 marks the item inactive";

    const QVector<QVariantList> expected{{"PAR500", "20"}, {"NOSUCH", "20"}, {"GAUZE", "186"}};
    EXPECT_EQ(connection_->calls, expected);
}

TEST_F(DrugInfoTest, ANullValueColumnRaisesWithTheClassAsSource)
{
    connection_->items["PAR500"] = {"PARACETAMOL", "500MG TAB", 42.0, 3.5, 3.15, "A", 1, 2.1, 0.4, 0};
    connection_->items["AMX500"] = {"AMOXICILLIN", "500MG CAP", 9.0, 8.5, 7.75, "B", QVariant(), 4.0, 0.9, 0};
    ASSERT_TRUE(info_.search("PAR500", "20"));
    try {
        info_.search("AMX500", "20");
        FAIL() << "a NULL Discounted must not pass as an item";
    } catch (const vb::AppError& e) {
        EXPECT_EQ(e.source(), "clsDrugInfo.Search");
        EXPECT_EQ(e.number(), 94);
    }
    // Not half of each: the columns read before the NULL one are not kept.
    EXPECT_EQ(info_.DrugName, "PARACETAMOL");
    EXPECT_EQ(info_.Classification, "A");
    EXPECT_DOUBLE_EQ(info_.StockOnHand, 42);
}

TEST(DrugInfoShared, OneInstanceForTheRun)
{
    EXPECT_EQ(&core::gDrugInfo(), &core::gDrugInfo());
}

} // namespace

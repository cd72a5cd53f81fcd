// Connection strings (reading, opening, masking the password) and the
// recording decorator the other layers' tests read.
#include "SmallSchema.h"

#include "platform/db/ConnectionString.h"
#include "platform/db/RecordingConnection.h"

namespace {

TEST(ConnectionStrings, KeysAreReadWithoutLetterCaseAndBracedValuesKeepTheirSemicolons)
{
    const db::ConnectionString cs(
        QStringLiteral(" provider = ODBC ;Driver={FreeTDS};Server=db01;PWD={a;b=c};uid=pharm; Database=Inventory"));
    EXPECT_EQ(cs.value(QStringLiteral("Provider")), QStringLiteral("ODBC"));
    EXPECT_EQ(cs.value(QStringLiteral("UID")), QStringLiteral("pharm"));
    EXPECT_EQ(cs.value(QStringLiteral("pwd")), QStringLiteral("a;b=c"));
    EXPECT_EQ(cs.value({QStringLiteral("Data Source"), QStringLiteral("Server")}), QStringLiteral("db01"));
    EXPECT_FALSE(cs.has(QStringLiteral("Port")));
    EXPECT_EQ(cs.without({QStringLiteral("Provider")}),
              QStringLiteral("Driver=FreeTDS;Server=db01;PWD={a;b=c};uid=pharm;Database=Inventory"));
}

TEST(ConnectionStrings, ThePasswordIsMaskedWhereverItStands)
{
    const struct {
        const char* text;
        const char* masked;
    } cases[] = {
        {"Provider=ODBC;Server=s;UID=u;PWD=secret", "Provider=ODBC;Server=s;UID=u;PWD=****"},
        {"Password={se;cret};Server=s", "Password=****;Server=s"},
        {"pwd = 'x y' ;uid=u", "pwd = ****;uid=u"},
        {"Provider=SQLite;Data Source=/data/hospital", "Provider=SQLite;Data Source=/data/hospital"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::ConnectionString::masked(QString::fromUtf8(c.text)).toStdString(), c.masked) << c.text;
}

TEST(ConnectionStrings, OpeningPicksTheBackendAndNeverQuotesThePassword)
{
    const auto embedded = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=WS02"));
    EXPECT_TRUE(embedded->isOpen());
    EXPECT_EQ(embedded->execute(QStringLiteral("Select Host_ID()")).field(0).toString(), QStringLiteral("WS02"));

    const vb::AppError unknown = dbtest::errorOf(
        [] { db::openConnection(QStringLiteral("Provider=Oracle;Server=s;PWD=topsecret")); });
    EXPECT_EQ(unknown.number(), 3706);
    EXPECT_FALSE(unknown.description().contains(QStringLiteral("topsecret")));

    // An ODBC data source that does not exist fails to open, without the password in the message.
    const vb::AppError odbc = dbtest::errorOf(
        [] { db::openConnection(QStringLiteral("Provider=ODBC;DSN=NoSuchSource;UID=u;PWD=topsecret")); });
    EXPECT_FALSE(odbc.description().isEmpty());
    EXPECT_FALSE(odbc.description().contains(QStringLiteral("topsecret")));
}

TEST(RecordingConnection, RecordsEveryStatementCommandAndTransactionInOrder)
{
    auto inner = std::shared_ptr<db::SqliteConnection>(dbtest::openMemory(QStringLiteral(";PWD=hidden")));
    dbtest::createSmallSchema(*inner);
    dbtest::registerEchoProcedure();
    db::RecordingConnection recording(inner);

    recording.beginTransaction();
    recording.execute(QStringLiteral("Update Inventory..tbItem set Qty = ? where ItemID = ?"), {5, QStringLiteral("A1")});
    QList<db::Parameter> params{{QStringLiteral("@a"), db::DataType::VarChar, db::Direction::Input, 10, QStringLiteral("k")}};
    const db::Recordset echoed = recording.callProcedure(QStringLiteral("Inventory..dbtest_Echo"), params);
    recording.commit();
    EXPECT_THROW(recording.execute(QStringLiteral("Inventory..NoSuch")), vb::AppError);

    EXPECT_EQ(recording.statements(),
              (QStringList{"BEGIN", "Update Inventory..tbItem set Qty = ? where ItemID = ?", "Inventory..dbtest_Echo",
                           "COMMIT", "Inventory..NoSuch"}));
    const auto& r = recording.recorded();
    EXPECT_EQ(r.at(1).params, (QVariantList{5, QStringLiteral("A1")}));
    EXPECT_TRUE(r.at(2).isCommand);
    EXPECT_EQ(r.at(2).params, QVariantList{QStringLiteral("k")});
    // What the inner connection did and gave passes through unchanged.
    EXPECT_EQ(echoed.field(0).toString(), QStringLiteral("k"));
    EXPECT_EQ(dbtest::rowsText(inner->execute(QStringLiteral("Select Qty from Inventory..tbItem where ItemID = 'A1'"))),
              QStringLiteral("5"));
    EXPECT_FALSE(recording.describe().contains(QStringLiteral("hidden")));
    recording.clear();
    EXPECT_TRUE(recording.recorded().isEmpty());
}

} // namespace

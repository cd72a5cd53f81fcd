// The ODBC backend's plumbing, run against Debian's SQLite ODBC driver since
// no SQL Server is at hand: statements pass through unchanged, values are
// bound, NULLs and errors come back, transactions hold.
#include "DbTestSupport.h"

#include "platform/db/OdbcConnection.h"

#include <QTemporaryDir>

namespace {

// Fixture that gives each test a fresh SQLite file in its own temporary folder, opened through the
// ODBC backend, with one row, A1, in tbItem.
class OdbcConnection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // The PWD value gives the later tests something to look for in connectionString() and to
        // find absent from describe() and from driver errors.
        const QString cs = QStringLiteral("Provider=ODBC;Driver=SQLite3;Database=%1;PWD=not-shown")
                               .arg(dir_.filePath(QStringLiteral("odbc.db")));
        try {
            // If openConnection throws vb::AppError, as when the driver is missing, the test is
            // skipped rather than failed. GTEST_SKIP returns from SetUp, so the table is never
            // created.
            connection_ = db::openConnection(cs);
        } catch (const vb::AppError& e) {
            GTEST_SKIP() << "The SQLite ODBC driver is not installed: " << e.description().toStdString();
        }
        connection_->execute(QStringLiteral(
            "CREATE TABLE tbItem (ItemID VARCHAR(10) PRIMARY KEY, ItemName VARCHAR(50), Price FLOAT, Qty INT)"));
        // Every test starts from this single row, so the row counts below begin at 1.
        connection_->execute(QStringLiteral("INSERT INTO tbItem VALUES ('A1', 'Paracetamol', 12.5, 10)"));
    }

    // Runs sql and flattens the rows: cells are joined by '|', rows by ';', and NULL is spelled
    // out. For example, Price 12.5 and Qty 10 give "12.5|10", and no rows give an empty string.
    QString rows(const QString& sql, const QVariantList& params = {})
    {
        QStringList out;
        const db::Recordset rs = connection_->execute(sql, params);
        for (const auto& row : rs.rows()) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char(';'));
    }

    QTemporaryDir dir_;
    std::shared_ptr<db::Connection> connection_;
};

TEST_F(OdbcConnection, BindsValuesAndReadsRowsWithNulls)
{
    // The quotes and semicolon in the bound values must be stored as plain data. Pasted into the
    // SQL text instead, they would break the insert or drop the table.
    const db::Recordset inserted = connection_->execute(
        QStringLiteral("INSERT INTO tbItem (ItemID, ItemName, Price, Qty) VALUES (?, ?, ?, ?)"),
        {QStringLiteral("B'2"), QStringLiteral("O'Brien's; DROP TABLE tbItem"), QVariant(), 0});
    // A statement that returns no rows yields a closed recordset that still reports how many rows
    // it affected.
    EXPECT_FALSE(inserted.isOpen());
    EXPECT_EQ(inserted.recordsAffected(), 1);

    const db::Recordset rs = connection_->execute(
        QStringLiteral("SELECT ItemID, ItemName, Price, Qty FROM tbItem WHERE ItemID = ?"), {QStringLiteral("B'2")});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.columns(), (QStringList{"ItemID", "ItemName", "Price", "Qty"}));
    // Lookup by name ignores case here: "itemname" finds the ItemName column.
    EXPECT_EQ(rs.field(QStringLiteral("itemname")).toString(), QStringLiteral("O'Brien's; DROP TABLE tbItem"));
    // Price was bound as an invalid QVariant and must read back as NULL, while Qty, bound as 0,
    // must stay 0 and not become NULL.
    EXPECT_TRUE(rs.field(2).isNull());
    EXPECT_EQ(rs.field(3).toLongLong(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT Price, Qty FROM tbItem WHERE ItemID = 'A1'")), QStringLiteral("12.5|10"));
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tbItem")), QStringLiteral("2"));
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID FROM tbItem WHERE 1 = 0")), QString());
}

TEST_F(OdbcConnection, ErrorsCarryTheDriversMessage)
{
    // errorOf runs the lambda and returns the AppError that it throws.
    const vb::AppError missing = dbtest::errorOf(
        [&] { connection_->execute(QStringLiteral("SELECT * FROM tbNoSuchTable")); });
    EXPECT_TRUE(missing.description().contains(QStringLiteral("tbNoSuchTable"))) << missing.description().toStdString();
    const vb::AppError duplicate = dbtest::errorOf(
        [&] { connection_->execute(QStringLiteral("INSERT INTO tbItem (ItemID) VALUES (?)"), {QStringLiteral("A1")}); });
    EXPECT_FALSE(duplicate.description().isEmpty());
    // The driver's message about the duplicate key must not carry the connection's password.
    EXPECT_FALSE(duplicate.description().contains(QStringLiteral("not-shown")));
    // The failed insert left nothing behind, so A1 is still the only row.
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tbItem")), QStringLiteral("1"));
}

TEST_F(OdbcConnection, TransactionsNestAndRollBack)
{
    const QString insert = QStringLiteral("INSERT INTO tbItem (ItemID) VALUES (?)");
    // Each nested beginTransaction raises the depth, and one rollback at depth 2 undoes both
    // inserts and brings the depth back to 0.
    connection_->beginTransaction();
    connection_->execute(insert, {QStringLiteral("N1")});
    connection_->beginTransaction();
    connection_->execute(insert, {QStringLiteral("N2")});
    connection_->rollback();
    EXPECT_EQ(connection_->transactionDepth(), 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tbItem")), QStringLiteral("1"));

    connection_->beginTransaction();
    connection_->execute(insert, {QStringLiteral("N1")});
    connection_->beginTransaction();
    connection_->execute(insert, {QStringLiteral("N2")});
    // Two commits match the two begins; after them both rows are stored, so A1, N1 and N2 give a
    // count of 3.
    connection_->commit();
    connection_->commit();
    EXPECT_EQ(rows(QStringLiteral("SELECT count(*) FROM tbItem")), QStringLiteral("3"));
    // A commit with no transaction open throws, with error number 3902.
    EXPECT_EQ(dbtest::errorOf([&] { connection_->commit(); }).number(), 3902);
}

TEST_F(OdbcConnection, KeepsTheTimeoutAndHidesThePassword)
{
    // The timeout reads back as set, and statements still run with it in place.
    connection_->setCommandTimeout(240);
    EXPECT_EQ(connection_->commandTimeout(), 240);
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemID FROM tbItem")), QStringLiteral("A1"));
    // describe() masks the password as ****, while connectionString() keeps it exactly as given.
    EXPECT_TRUE(connection_->describe().contains(QStringLiteral("PWD=****")));
    EXPECT_FALSE(connection_->describe().contains(QStringLiteral("not-shown")));
    EXPECT_TRUE(connection_->connectionString().contains(QStringLiteral("not-shown")));
}

TEST_F(OdbcConnection, AForwardReadHandsTheRowsOverInBatches)
{
    connection_->execute(QStringLiteral("INSERT INTO tbItem (ItemID) VALUES ('B2'), ('C3'), ('D4'), ('E5')"));
    const struct {
        const char* where;
        QVector<long> batches;
    } cases[] = {{"1 = 0", {0}}, {"ItemID <> 'A1'", {2, 2}}, {"1 = 1", {2, 2, 1}}};
    for (const auto& c : cases) {
        const QString sql = QStringLiteral("SELECT ItemID, Qty FROM tbItem WHERE %1 ORDER BY ItemID").arg(QLatin1String(c.where));
        QVector<long> batches;
        QStringList read;
        // The callback gets each batch in turn, and every batch, including an empty one, carries
        // the column names.
        connection_->executeForward(sql, {}, 2, [&](const db::Recordset& batch) {
            EXPECT_EQ(batch.columns(), (QStringList{"ItemID", "Qty"}));
            batches.append(batch.recordCount());
            for (const auto& row : batch.rows())
                read << row.value(0).toString() + u'|' + (row.value(1).isNull() ? QStringLiteral("NULL") : row.value(1).toString());
        });
        EXPECT_EQ(batches, c.batches) << c.where;
        // The batches joined together must equal the same query read whole, in the same order.
        EXPECT_EQ(read.join(u';'), rows(sql)) << c.where;
    }
}

} // namespace

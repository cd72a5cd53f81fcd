// The rows a save leaves a line each, gathered and written together at its
// commit: one statement for them all (as many as the server's limits ask),
// in the order given, every value bound; read inside the save as if written
// at once; gone with a rollback; a failure of their write is the save's.
#include "SmallSchema.h"

#include "platform/db/RoundTrips.h"

#include <QStringList>

namespace {

// Records every statement sent while it lives: it installs itself through db::watchRoundTrips,
// keeps the watcher that call returned, and hands that watcher back in its destructor.
class Sent final : public db::RoundTripWatcher {
public:
    Sent() : before_(db::watchRoundTrips(this)) {}
    ~Sent() override { db::watchRoundTrips(before_); }
    // simplified() folds line breaks and runs of spaces, so a sent statement can be compared with
    // one-line expected text.
    void sending(const QString& statement) override { statements << statement.simplified(); }
    // The filter is case-sensitive, so only texts spelled exactly "Insert Into Inventory..tbItem"
    // count as writes of the gathered rows.
    QStringList inserts() const { return statements.filter(QStringLiteral("Insert Into Inventory..tbItem")); }
    QStringList statements;

private:
    db::RoundTripWatcher* before_;
};

const QString kTable = QStringLiteral("Inventory..tbItem");
const QStringList kColumns{QStringLiteral("ItemID"), QStringLiteral("ItemName"), QStringLiteral("Price")};

class RowsAtCommit : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection_ = dbtest::openMemory();
        dbtest::createSmallSchema(*connection_);
    }

    // Row i gets ItemID prefix+i, a name holding an apostrophe so that only bound values can carry
    // it, and price i + 0.25. For example, gather(3) gives G1/"it's 1"/1.25 through G3/"it's
    // 3"/3.25. Every prefix used starts with G, so the 'G%' queries see all of them.
    void gather(int rows, const QString& prefix = QStringLiteral("G"))
    {
        for (int i = 1; i <= rows; ++i)
            connection_->insertAtCommit(kTable, kColumns,
                                        {QStringLiteral("%1%2").arg(prefix).arg(i), QStringLiteral("it's %1").arg(i),
                                         i + 0.25});
    }
    // The gathered items as stored, in the order stored.
    QString stored()
    {
        // Ordering by name matches numeric order only up to nine rows, since "it's 10" sorts
        // before "it's 2".
        return dbtest::rowsText(connection_->execute(
            QStringLiteral("Select ItemID, ItemName, Price from Inventory..tbItem where ItemID like 'G%' "
                           "order by ItemName")));
    }
    // Reads through raw SQLite by rowid, so it shows the order in which rows were actually
    // written, such as "G1,G2"; with no matching rows the result is an empty string.
    QString storedOrder()
    {
        const db::Recordset rs = connection_->sqlite(
            QStringLiteral("SELECT group_concat(ItemID, ',') FROM (SELECT ItemID FROM Inventory.tbItem WHERE ItemID "
                           "LIKE 'G%' ORDER BY rowid)"));
        return rs.rows().isEmpty() ? QString() : rs.rows().first().value(0).toString();
    }

    std::unique_ptr<db::SqliteConnection> connection_;
};

TEST_F(RowsAtCommit, ASavesRowsGoOutInOneStatementAtItsCommitInTheirOrder)
{
    Sent sent;
    connection_->beginTransaction();
    connection_->beginTransaction(); // a line's own transaction, inside the save's
    gather(3);
    connection_->commit();
    EXPECT_TRUE(sent.inserts().isEmpty()) << "an inner commit writes nothing yet";
    // Only the outermost commit writes the gathered rows, in a single statement with one
    // placeholder group per row.
    connection_->commit();
    ASSERT_EQ(sent.inserts().size(), 1);
    EXPECT_EQ(sent.inserts().first(), QStringLiteral("Insert Into Inventory..tbItem (ItemID, ItemName, Price) Values "
                                                     "(?, ?, ?), (?, ?, ?), (?, ?, ?)"));
    EXPECT_EQ(storedOrder(), QStringLiteral("G1,G2,G3"));
    EXPECT_EQ(stored(), QStringLiteral("G1|it's 1|1.25;G2|it's 2|2.25;G3|it's 3|3.25"));
}

TEST_F(RowsAtCommit, AStatementOnTheirTableOrAProcedureFindsThemWrittenAndARollbackDropsThem)
{
    Sent sent;
    connection_->beginTransaction();
    gather(2);
    connection_->execute(QStringLiteral("Select count(*) from Patient_Data..tbPatient"));
    EXPECT_TRUE(sent.inserts().isEmpty()) << "a statement on another table leaves them gathered";
    // A statement on their own table first writes the gathered rows, so this count sees both while
    // the transaction is still open.
    EXPECT_EQ(dbtest::rowsText(connection_->execute(
                  QStringLiteral("Select count(*) from Inventory..tbItem where ItemID like 'G%'"))),
              QStringLiteral("2"));
    gather(2, QStringLiteral("GP"));
    dbtest::registerEchoProcedure();
    QList<db::Parameter> echo{{QStringLiteral("@a"), db::DataType::VarChar, db::Direction::Input, 10,
                               QStringLiteral("a")}};
    // Calling a procedure writes the two GP rows gathered since, as the second insert statement.
    connection_->callProcedure(QStringLiteral("Inventory..dbtest_Echo"), echo);
    EXPECT_EQ(sent.inserts().size(), 2) << "a procedure may read any table";
    gather(1, QStringLiteral("GR"));
    // The rollback drops the still-gathered GR row and also undoes the two writes already made
    // inside the transaction, so no G row remains.
    connection_->rollback();
    connection_->beginTransaction();
    // An empty transaction commits with nothing to write, so no third insert goes out.
    connection_->commit();
    EXPECT_EQ(storedOrder(), QString());
    EXPECT_EQ(sent.inserts().size(), 2) << "a rollback drops what was gathered";

    // Outside a transaction a row is written at once.
    gather(1);
    EXPECT_EQ(storedOrder(), QStringLiteral("G1"));
}

TEST_F(RowsAtCommit, ManyRowsTakeAsFewStatementsAsTheServersLimitsAllow)
{
    // At most 2,000 bound values a statement (the server takes 2,100): 666
    // rows of three columns, then the rest.
    Sent sent;
    connection_->beginTransaction();
    // 666 rows use 1,998 bound values; the remaining 34 rows make up the second statement.
    gather(700);
    connection_->commit();
    EXPECT_EQ(sent.inserts().size(), 2);
    EXPECT_EQ(dbtest::rowsText(connection_->execute(
                  QStringLiteral("Select count(*) from Inventory..tbItem where ItemID like 'G%'"))),
              QStringLiteral("700"));
}

TEST_F(RowsAtCommit, AFailingWriteOfTheRowsUndoesTheSave)
{
    connection_->beginTransaction();
    connection_->execute(QStringLiteral("Insert into Inventory..tbItem (ItemID) values ('N1')"));
    // The 60-character name exceeds ItemName's VARCHAR(50), so the write at commit fails.
    connection_->insertAtCommit(kTable, kColumns, {QStringLiteral("G1"), QString(60, QLatin1Char('x')), 1.0});
    EXPECT_THROW(connection_->commit(), vb::AppError) << "a name longer than its column";
    // The failed commit leaves no transaction open, and the direct N1 insert is undone along with
    // the gathered G1.
    EXPECT_EQ(connection_->transactionDepth(), 0);
    EXPECT_EQ(dbtest::rowsText(connection_->execute(
                  QStringLiteral("Select count(*) from Inventory..tbItem where ItemID in ('N1', 'G1')"))),
              QStringLiteral("0"));
}

} // namespace

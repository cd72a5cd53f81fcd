// Values through the embedded connection: what is bound comes back unchanged,
// stored datetime texts read as local datetimes, and a statement run again
// sees only its new values.
#include "SmallSchema.h"

#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Money.h"

namespace {

class ValueRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection_ = dbtest::openMemory();
        dbtest::createSmallSchema(*connection_);
    }

    QVariant expiryOf(const QString& id)
    {
        return connection_->execute(QStringLiteral("Select Expiry from Inventory..tbItem where ItemID = ?"), {id})
            .field(0);
    }

    std::unique_ptr<db::SqliteConnection> connection_;
};

TEST_F(ValueRoundTrip, BoundValuesComeBackUnchanged)
{
    const QString longAscii(700, QLatin1Char('x'));
    const QString accented = QStringLiteral("Ñandú café 'ó'");
    const struct {
        QVariant value;
        QVariant expected;
    } cases[] = {
        {QStringLiteral("Paracetamol"), QStringLiteral("Paracetamol")},
        {QString(), QString()},
        {accented, accented},
        {longAscii, longAscii},
        {42, qlonglong(42)},
        {qlonglong(1) << 40, qlonglong(1) << 40},
        {12.75, 12.75},
        {true, qlonglong(1)},
        {QByteArray("\x00\x01\xff", 3), QByteArray("\x00\x01\xff", 3)},
        {QVariant(), QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant back = connection_->execute(QStringLiteral("Select ?"), {c.value}).field(0);
        EXPECT_EQ(back, c.expected) << c.value.toString().left(40).toStdString();
        EXPECT_EQ(back.typeId(), c.expected.typeId()) << c.value.toString().left(40).toStdString();
    }
    // Many texts in one statement, more than fit the short-text buffer together.
    const QString a(300, QLatin1Char('a')), b(300, QLatin1Char('b')), c(300, QLatin1Char('c'));
    const db::Recordset rs = connection_->execute(QStringLiteral("Select ?, ?, ?, ?"), {a, accented, b, c});
    EXPECT_EQ(rs.field(0), QVariant(a));
    EXPECT_EQ(rs.field(1), QVariant(accented));
    EXPECT_EQ(rs.field(2), QVariant(b));
    EXPECT_EQ(rs.field(3), QVariant(c));
}

// A value of a type with no text of its own (a Money put in a QVariant as
// it is) is refused with a message, never sent as empty text.
// A text read back is told ASCII or not by its bytes, a short one a few
// bytes at a time: one letter beyond ASCII, at any place of a text of any
// length, still reads back as that letter.
TEST_F(ValueRoundTrip, ALetterBeyondAsciiAnywhereInATextReadsBackWhole)
{
    for (int length = 1; length <= 24; ++length) {
        for (int at = 0; at < length; ++at) {
            QString text(length, QLatin1Char('a'));
            text[at] = QChar(0x00f1);
            const QVariant back = connection_->execute(QStringLiteral("Select ?"), {text}).field(0);
            EXPECT_EQ(back.toString(), text) << "length " << length << ", at " << at;
        }
    }
}

TEST_F(ValueRoundTrip, AValueOfATypeWithoutTextIsRefusedNotSentEmpty)
{
    try {
        connection_->execute(QStringLiteral("Select ?"), {QVariant::fromValue(vb::Money::fromDouble(12.75))});
        ADD_FAILURE() << "a Money was sent as it is";
    } catch (const vb::AppError& e) {
        EXPECT_TRUE(e.description().startsWith(QLatin1String("A value of type "))) << e.description().toStdString();
    }
}

TEST_F(ValueRoundTrip, AStatementRunAgainSeesOnlyItsNewValues)
{
    const QString insert = QStringLiteral("Insert into Inventory..tbItem (ItemID, ItemName) values (?, ?)");
    connection_->execute(insert, {QStringLiteral("R1"), QStringLiteral("A rather long item name")});
    connection_->execute(insert, {QStringLiteral("R2"), QStringLiteral("Short")});
    connection_->execute(insert, {QStringLiteral("R3"), QVariant()});
    EXPECT_EQ(dbtest::rowsText(connection_->execute(QStringLiteral(
                  "Select ItemID, ItemName from Inventory..tbItem where ItemID like 'R%' order by ItemID"))),
              QStringLiteral("R1|A rather long item name;R2|Short;R3|NULL"));
    // A failed run leaves the statement ready for the next one.
    const QString converted = QStringLiteral("Select convert(int, ?)");
    EXPECT_THROW(connection_->execute(converted, {QStringLiteral("twelve")}), vb::AppError);
    EXPECT_EQ(dbtest::rowsText(connection_->execute(converted, {QStringLiteral("12")})), QStringLiteral("12"));
}

// A look-up is read into the rows of the last small result once nothing
// holds that result: a result still held, or a copy of one, keeps its own
// rows, and each look-up reads its own columns' kinds (a text where the
// result before had a date).
TEST_F(ValueRoundTrip, AResultStillHeldKeepsItsRowsWhileOthersAreRead)
{
    const QString dateFirst = QStringLiteral("Select Expiry, ItemName from Inventory..tbItem where ItemID = ?");
    const QString nameFirst = QStringLiteral("Select ItemName, Expiry from Inventory..tbItem where ItemID = ?");
    const QDateTime a1Expiry(QDate(2024, 7, 10), QTime(0, 0));
    const db::Recordset held = connection_->execute(dateFirst, {QStringLiteral("A1")});
    db::Recordset copy;
    {
        const db::Recordset original = connection_->execute(nameFirst, {QStringLiteral("b2")});
        copy = original;
    }
    for (int round = 0; round < 3; ++round) {
        const db::Recordset byDate = connection_->execute(dateFirst, {QStringLiteral("A1")});
        EXPECT_EQ(byDate.field(0), QVariant(a1Expiry)) << round;
        EXPECT_EQ(byDate.field(1), QVariant(QStringLiteral("Paracetamol 500"))) << round;
        const QVariant name = connection_->execute(nameFirst, {QStringLiteral("A1")}).field(0);
        EXPECT_EQ(name, QVariant(QStringLiteral("Paracetamol 500"))) << round;
        EXPECT_EQ(name.typeId(), QMetaType::QString) << round;
        EXPECT_EQ(connection_->execute(nameFirst, {QStringLiteral("C3 ")}).field(1), QVariant()) << round;
    }
    EXPECT_EQ(held.field(0), QVariant(a1Expiry));
    EXPECT_EQ(held.field(1), QVariant(QStringLiteral("Paracetamol 500")));
    EXPECT_EQ(copy.field(0), QVariant(QStringLiteral("amoxicillin")));
    EXPECT_EQ(copy.field(1), QVariant(QDateTime(QDate(2024, 6, 30), QTime(8, 0))));
}

TEST_F(ValueRoundTrip, StoredDateTimeTextsReadAsTheDateParserReadsThem)
{
    const QStringList texts = {
        QStringLiteral("2024-07-03 10:15:00"),     QStringLiteral("2024-07-03 10:15:00.123"),
        QStringLiteral("2024-07-03"),              QStringLiteral("2024-07-03T10:15:00"),
        QStringLiteral("07/03/2024 10:15 AM"),     QStringLiteral("2024-02-30 00:00:00"),
        QStringLiteral("2024-07-03 24:00:00"),     QStringLiteral("2024-07-03 10:15:00.1"),
        QStringLiteral("2024-07-03 10:15:0x"),     QStringLiteral("not a date"),
        // Read after the valid datetime their parts would alias if taken as they stand.
        QStringLiteral("2025-01-01 00:00:00"),     QStringLiteral("2024-17-01 00:00:00"),
        QStringLiteral("2024-07-04 01:00:00"),     QStringLiteral("2024-07-03 33:00:00"),
    };
    for (int i = 0; i < texts.size(); ++i) {
        const QString id = QStringLiteral("D%1").arg(i);
        // As another program may have left them: this connection would store
        // none but the first two as they stand.
        dbtest::writeAroundRules(*connection_,
                                 QStringLiteral("INSERT INTO Inventory.tbItem (ItemID, Expiry) VALUES ('%1', '%2')")
                                     .arg(id, texts.at(i)));
        const auto parsed = db::tsql::parseDateTime(texts.at(i));
        const QVariant expected = parsed ? QVariant(*parsed) : QVariant(texts.at(i));
        const QVariant back = expiryOf(id);
        EXPECT_EQ(back, expected) << texts.at(i).toStdString();
        EXPECT_EQ(back.typeId(), expected.typeId()) << texts.at(i).toStdString();
    }
    // A computed column reads as a datetime only in the stored form.
    const db::Recordset rs = connection_->execute(QStringLiteral("Select '2024-07-03 10:15:00', '2024-07-03'"));
    EXPECT_EQ(rs.field(0), QVariant(QDateTime(QDate(2024, 7, 3), QTime(10, 15))));
    EXPECT_EQ(rs.field(1), QVariant(QStringLiteral("2024-07-03")));
}

TEST_F(ValueRoundTrip, ManyDistinctDateTimesEachReadBackAsThemselves)
{
    // More values than the connection keeps built, so kept ones are replaced.
    const QDateTime first(QDate(2023, 1, 1), QTime(6, 30));
    connection_->beginTransaction();
    for (int i = 0; i < 3000; ++i)
        connection_->execute(QStringLiteral("Insert into Inventory..tbItem (ItemID, Expiry) values (?, ?)"),
                             {QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')), first.addSecs(qint64(i) * 3607)});
    connection_->commit();
    for (int pass = 0; pass < 2; ++pass) {
        db::Recordset rs = connection_->execute(
            QStringLiteral("Select ItemID, Expiry from Inventory..tbItem where ItemID like 'M%' order by ItemID"));
        ASSERT_EQ(rs.recordCount(), 3000);
        int wrong = 0;
        for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
            if (rs.field(1) != QVariant(first.addSecs(qint64(i) * 3607)))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "pass " << pass;
    }
}

TEST_F(ValueRoundTrip, FieldsAreFoundByNameInAnyLetterCase)
{
    const db::Recordset rs =
        connection_->execute(QStringLiteral("Select 1 as Qty, 2 as Lot, 3 as Bin, 4 as QTY"));
    const struct {
        const char* name;
        int index;
    } cases[] = {{"qty", 0}, {"lot", 1}, {"BIN", 2}, {"QTY", 0}, {"Lot", 1}, {"bin", 2}, {"Bins", -1}, {"", -1}};
    // Texts made anew each time, as long as the one asked before: the memory
    // of one may be reused by the next.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            const QString name = QString::fromLatin1(c.name);
            EXPECT_EQ(rs.fieldIndex(name), c.index) << c.name;
        }
    }
    EXPECT_EQ(rs.field(QStringLiteral("bin")).toInt(), 3);
    EXPECT_EQ(rs.field(QStringLiteral("qTy")).toInt(), 1); // the first of two spellings
}

} // namespace

// A result is kept as read and its values made when asked for: reading a
// field, a row and column, or every row at once gives the same values, and a
// recordset outlives the statement and the connection that read it.
TEST_F(ValueRoundTrip, ValuesReadOneByOneMatchTheRowsReadWhole)
{
    // A date in a short text column, as another program may leave it.
    dbtest::writeAroundRules(*connection_, QStringLiteral("UPDATE Inventory.tbItem SET RefNum = X'00FF' WHERE ItemID = 'A1'; "
                                       "UPDATE Inventory.tbItem SET Status = '2024-02-30' WHERE ItemID = 'b2'"));
    db::Recordset rs = connection_->execute(QStringLiteral(
        "Select ItemID, ItemName, Price, Qty, Status, Expiry, Discount, RefNum, getdate() Now "
        "from Inventory..tbItem order by ItemName"));
    connection_.reset();
    ASSERT_EQ(rs.recordCount(), 3);
    db::Recordset whole = rs; // rows() on a copy leaves rs reading as it read
    const QVector<QVector<QVariant>> rows = whole.rows();
    for (long r = 0; r < rs.recordCount(); ++r, rs.moveNext())
        for (int c = 0; c < rs.fieldCount(); ++c) {
            EXPECT_EQ(rs.field(c), rows[r][c]) << r << "," << c;
            EXPECT_EQ(rs.field(c).typeId(), rows[r][c].typeId()) << r << "," << c;
            EXPECT_EQ(rs.value(r, c), rows[r][c]);
        }
    // Read as a type, straight from the stored rows or from rows made whole:
    // as the QVariant converts.
    for (db::Recordset* read : {&rs, &whole}) {
        read->moveFirst();
        for (long r = 0; r < read->recordCount(); ++r, read->moveNext())
            for (int c = 0; c < read->fieldCount(); ++c) {
                const QVariant& v = rows[r][c];
                EXPECT_EQ(read->text(c), v.toString()) << r << "," << c;
                EXPECT_EQ(read->text(c).isNull(), v.toString().isNull()) << r << "," << c;
                EXPECT_EQ(read->number(c), v.toDouble()) << r << "," << c;
                EXPECT_EQ(read->dateTime(c), v.toDateTime()) << r << "," << c;
                EXPECT_EQ(read->isNull(c), v.isNull()) << r << "," << c;
                EXPECT_EQ(read->typeId(c), v.typeId()) << r << "," << c;
            }
    }
    // A name or a row that is not there is the same error as for field().
    rs.moveFirst();
    EXPECT_THROW(rs.text(QStringLiteral("NoSuchField")), vb::AppError);
    EXPECT_THROW(rs.number(99), vb::AppError);
    rs.moveLast();
    rs.moveNext();
    EXPECT_THROW(rs.text(0), vb::AppError);
    EXPECT_THROW(rs.isNull(QStringLiteral("ItemID")), vb::AppError);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("amoxicillin"));
    EXPECT_EQ(rows[0][4], QStringLiteral("2024-02-30")); // no date: stays text
    EXPECT_EQ(rows[0][5].typeId(), QMetaType::QDateTime);
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("Ñandu syrup"));
    EXPECT_TRUE(rows[1][2].isNull());
    EXPECT_EQ(rows[2][7].toByteArray(), QByteArray("\x00\xFF", 2));
    EXPECT_EQ(rows[0][8].typeId(), QMetaType::QDateTime);
    EXPECT_TRUE(rs.value(3, 0).isNull());

    rs.moveFirst();
    rs.setField(QStringLiteral("Qty"), 7);
    EXPECT_EQ(rs.field(QStringLiteral("Qty")).toInt(), 7);
    EXPECT_EQ(rs.rows()[0][3].toInt(), 7);
}

// The hospital procedures' own statements round and divide money as the
// program does: halves away from zero on the decimal figure (1.005 is stored
// just below 1.005), a quotient exact until it is rounded once.
TEST_F(ValueRoundTrip, TheProceduresMoneyRoundsAsTheProgramDoes)
{
    const struct {
        const char* sql;
        QVariant expected;
    } cases[] = {
        {"SELECT money_round(1.005, 2)", 1.01},
        {"SELECT money_round(-1.005, 2)", -1.01},
        {"SELECT money_round(2.66665, 4)", 2.6667},
        {"SELECT money_quotient(8.51, 3, 4)", 2.8367},
        {"SELECT money_quotient(29.925, 1, 2)", 29.93},
        {"SELECT money_quotient(10, 0, 4)", QVariant()},
        {"SELECT money_round(NULL, 2)", QVariant()},
    };
    for (const auto& c : cases) {
        const QVariant got = connection_->sqlite(QString::fromLatin1(c.sql)).rows().first().first();
        EXPECT_EQ(got.isNull(), c.expected.isNull()) << c.sql;
        if (!c.expected.isNull()) {
            EXPECT_DOUBLE_EQ(got.toDouble(), c.expected.toDouble()) << c.sql;
        }
    }
    EXPECT_THROW(connection_->sqlite(QStringLiteral("SELECT money_round(1, 3)")), vb::AppError);
}

// The built-in procedures keep the server's column rules: each takes its
// arguments as the server converts them to the types it declares, and what
// it writes keeps its columns' rules (widths, types, ranges, money to four
// decimals, dates within the server's range). Each case runs on a fresh copy
// of the demo and reads back what it stored; a refused call stores nothing.
#include "support/HospitalDb.h"
#include "support/ValuesFitColumns.h"

#include "hospital/db/HospitalDatabase.h"
#include "platform/db/Parameter.h"
#include "platform/db/Procedures.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/AppError.h"

#include <QCryptographicHash>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using testsupport::HospitalDb;

// A database copied page by page into a new connection: quicker than making
// it again, and each case starts from the same one.
std::unique_ptr<db::SqliteConnection> copyOf(db::SqliteConnection& source)
{
    auto copy = std::make_unique<db::SqliteConnection>(
        QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=%1;FixedTime=%2")
            .arg(QLatin1String(HospitalDb::kHostId), QLatin1String(HospitalDb::kServerNow)),
        db::SqliteConnection::OpenMode::Create);
    for (const QString& name : db::TsqlTranslator::databases()) {
        const QByteArray database = name.toUtf8();
        sqlite3_backup* backup =
            sqlite3_backup_init(copy->handle(), database.constData(), source.handle(), database.constData());
        EXPECT_NE(backup, nullptr);
        if (!backup)
            break;
        EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
        sqlite3_backup_finish(backup);
    }
    copy->keepColumnRules();
    return copy;
}

db::SqliteConnection& demo()
{
    static HospitalDb made = HospitalDb::demo();
    return made.connection();
}

QString rowsText(const db::Recordset& rs)
{
    QStringList rows;
    for (const auto& row : rs.rows()) {
        QStringList cells;
        for (const QVariant& v : row)
            cells << (v.isNull() ? QStringLiteral("NULL")
                      : v.typeId() == QMetaType::QDateTime
                          ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                             : v.toString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char(';'));
}

// The 33 values of a cash-sale line, as the cash sale sends them, with one
// replaced ("v5" the date, "v7" the receipt, ...).
QString cashLine(const char* replaced = nullptr, const QString& value = {})
{
    QStringList values = {"'PH'", "'CASH'", "'CASH'", "'PAR500'", "'07/03/2024'", "'PH'", "'PH0009999'", "1", "1",
                          "1.6", "'PH001'", "''", "'*'", "'D'", "'PH001'", "'20'", "'20'", "'OP'", "''", "''", "'O'",
                          "0", "1", "''", "0", "'WALK IN'", "'INV900'", "'07/03/2024'", "1", "0", "'0'", "''", "''"};
    if (replaced)
        values[QString::fromLatin1(replaced).mid(1).toInt() - 1] = value;
    return QStringLiteral("exec Inventory.dbo.Drug_AddStockCard ") + values.join(QStringLiteral(", "));
}

TEST(ProcedureColumnRules, EachCallStoresWhatTheServerStoresOrIsRefusedWithItsNumber)
{
    hospital::registerProcedures();
    const QString surcharge = QStringLiteral("exec Inventory..sp_Pharma_SaveSurcharge @RefNum = 'SU900', "
                                             "@ItemsPrice = 100, @Percent = 10, @Surcharge = %1, @UserID = 'PH001'");
    const QString card = QStringLiteral("exec Inventory..sp_Pharma_SaveCardMaster @CardNum = 'C900', "
                                        "@LastName = 'CRUZ', @FirstName = 'ANA', @MiddleName = '', "
                                        "@CardTypeID = %1, @ExpiryDate = %2");
    // An untyped integer parameter takes a decimal cut toward zero, as the server converts it to int.
    const QString memo = QStringLiteral("exec Inventory..Pharma_AppendCM 'WS01', 'CM900', 'X', -2, 10, 'C900', %1, "
                                        "'24000101'");
    const char* readMemo = "select QtyIssued from Inventory..tbPharmaCMPrint where RefNum = 'CM900'";
    // The memo's quantity comes as a double, whatever its name says: a decimal is kept.
    const QString memoQuantity = QStringLiteral("exec Inventory..Pharma_AppendCM 'WS01', 'CM900', 'X', %1, 10, "
                                                "'C900', 1, '24000101'");
    const char* readMemoQuantity = "select Quantity from Inventory..tbPharmaCMPrint where RefNum = 'CM900'";
    const char* readSurcharge = "select UnitPrice, Amount from Billing..tbCashAssessment where RefNum = 'SU900'";
    const char* readCard = "select CardTypeID, ExpiryDate from Inventory..tbPharmaCardMaster where CardNum = 'C900'";
    const char* readCashLine = "select RevenueID, RefNum, Shift, TransDate, len(Remarks), Amount "
                               "from Inventory..tbInvStockCard where InvoiceNum = 'INV900'";
    const struct {
        QString tsql;
        const char* read;
        const char* stored; // what the read gives after the call, or the server's error
    } cases[] = {
        {surcharge.arg(QStringLiteral("1.23456")), readSurcharge, "1.2346|1.2346"},
        {surcharge.arg(QStringLiteral("1e20")), readSurcharge, "error 8115"},
        {surcharge.arg(QStringLiteral("'12,345.678915'")), readSurcharge, "12345.6789|12345.6789"},
        {card.arg(QStringLiteral("1"), QStringLiteral("'notadate'")), readCard, "error 241"},
        {card.arg(QStringLiteral("1"), QStringLiteral("'1700-01-01'")), readCard, "error 242"},
        {card.arg(QStringLiteral("1.5"), QStringLiteral("'12/31/2026'")), readCard, "1|2026-12-31 00:00:00"},
        // A date with its month named, either way round.
        {card.arg(QStringLiteral("1"), QStringLiteral("'31 Dec 2026'")), readCard, "1|2026-12-31 00:00:00"},
        {card.arg(QStringLiteral("1"), QStringLiteral("'Dec 31 2026'")), readCard, "1|2026-12-31 00:00:00"},
        {card.arg(QStringLiteral("2"), QStringLiteral("NULL")), readCard, "2|NULL"},
        {card.arg(QStringLiteral("3000000000"), QStringLiteral("NULL")), readCard, "error 8115"},
        {memo.arg(QStringLiteral("2.7")), readMemo, "2"},
        {memo.arg(QStringLiteral("-2.7")), readMemo, "-2"},
        {memo.arg(QStringLiteral("-2147483648.9")), readMemo, "-2147483648"},
        {memo.arg(QStringLiteral("2147483648")), readMemo, "error 8115"},
        // ... and a text only of a whole number: 8114 for any other.
        {memo.arg(QStringLiteral("'1,234'")), readMemo, "error 8114"},
        {memo.arg(QStringLiteral("'2.7'")), readMemo, "error 8114"},
        {memo.arg(QStringLiteral("' 12 '")), readMemo, "12"},
        {memoQuantity.arg(QStringLiteral("2.7")), readMemoQuantity, "2.7"},
        {memoQuantity.arg(QStringLiteral("'1,234'")), readMemoQuantity, "error 8114"},
        {memoQuantity.arg(QStringLiteral("'-3'")), readMemoQuantity, "-3"},
        // Money one past either end, judged on its digits whatever path it takes.
        {QStringLiteral("exec Inventory.dbo.Pharma_AppendCharge 'PH001','CS9','desc',1,922337203685477.5808,"
                        "'24000101','PAR500',1.00,0,'','','','',0"),
         "select str(Amount,30,4) from Inventory..tbPharmaChargePrint where RefNum = 'CS9'", "error 8115"},
        {QStringLiteral(" Inventory.dbo.Pharma_AppendCharge 'PH001' ,'CS9',  'desc', '1',  '-922337203685477.68', "
                        "'24000101', 'PAR500',  '1.00', '0', '',  '', '' , '', '0'"),
         "select str(Amount,30,4) from Inventory..tbPharmaChargePrint where RefNum = 'CS9'", "error 8115"},
        {QStringLiteral("exec Inventory.dbo.Pharma_AppendCharge 'PH001','CS9','desc',1,922337203685477.5807,"
                        "'24000101','PAR500',1.00,0,'','','','',0"),
         "select convert(varchar(30), Amount, 2) from Inventory..tbPharmaChargePrint where RefNum = 'CS9'",
         "922337203685477.5807"},
        {surcharge.arg(QStringLiteral("922337203685477.65")), readSurcharge, "error 8115"},
        {surcharge.arg(QStringLiteral("-922337203685477.5809")), readSurcharge, "error 8115"},
        {cashLine(), readCashLine, "PH|PH0009999|1|2024-07-03 10:15:00|0|1.6"},
        {cashLine("v1", QStringLiteral("'PHX'")), readCashLine, "error 8152"},
        {cashLine("v12", QStringLiteral("'%1'").arg(QString(300, QLatin1Char('r')))), readCashLine, "error 8152"},
        {cashLine("v7", QStringLiteral("'PH0000000000009999'")), readCashLine, "error 8152"},
        {cashLine("v29", QStringLiteral("40000")), readCashLine, "error 220"},
        {cashLine("v5", QStringLiteral("'1700-01-01'")), readCashLine, "error 242"},
        {cashLine("v5", QStringLiteral("'notadate'")), readCashLine, "error 241"},
        {cashLine("v10", QStringLiteral("1.59996")), readCashLine, "PH|PH0009999|1|2024-07-03 10:15:00|0|1.6"},
        {QStringLiteral("exec Inventory..sp_Pharma_Insert_CompanyMeds 'C9000001', 'H1', '24000101', 'PAR500', "
                        "1.59996, 1, 1.59996, 33.33, 1.2"),
         "select UnitPrice, Amount, MarkUp from Inventory..tbPharmaCompanyMeds where ChargeSlip = 'C9000001'",
         "1.6|1.6|33.33"},
        {QStringLiteral("exec Inventory..sp_Pharma_Insert_CompanyMeds 'C9000001', 'H1', '24000101', 'PAR500', "
                        "1, 1, 1, 0, -922337203685477.5809"),
         "select ListCost from Inventory..tbPharmaCompanyMeds where ChargeSlip = 'C9000001'", "error 8115"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tsql.left(160).toStdString());
        const auto fresh = copyOf(demo());
        const QString read = QString::fromLatin1(c.read);
        const QString before = rowsText(fresh->execute(read));
        QString stored;
        try {
            fresh->execute(c.tsql);
            stored = rowsText(fresh->execute(read));
        } catch (const vb::AppError& e) {
            stored = QStringLiteral("error %1").arg(e.number());
            EXPECT_EQ(rowsText(fresh->execute(read)), before) << "a refused call stored something";
        }
        EXPECT_EQ(stored.toStdString(), c.stored);
    }
}

// Every table's rows in one digest: what a refused call must leave as it was.
QByteArray contents(db::SqliteConnection& c)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (const QString& database : db::TsqlTranslator::databases()) {
        const db::Recordset tables = c.sqlite(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = "
                                                             "'table' AND name NOT LIKE 'sqlite_%' ORDER BY name")
                                                  .arg(database));
        for (const auto& table : tables.rows()) {
            hash.addData(table.at(0).toString().toUtf8());
            const db::Recordset rows =
                c.sqlite(QStringLiteral("SELECT * FROM \"%1\".\"%2\"").arg(database, table.at(0).toString()));
            for (const auto& row : rows.rows())
                for (const QVariant& v : row)
                    hash.addData((v.isNull() ? QStringLiteral("\x01") : v.toString() + QLatin1Char('\x02')).toUtf8());
        }
    }
    return hash.result();
}

// A value past the rule of a declared type, and the server's answer to it.
struct PastTheRule {
    QVariant value;
    long number;
};

std::optional<PastTheRule> pastTheRule(const QString& type)
{
    if (type == QLatin1String("datetime"))
        return PastTheRule{QStringLiteral("1700-01-01"), 242};
    if (type == QLatin1String("int"))
        return PastTheRule{1e10, 232};
    if (type == QLatin1String("smallint"))
        return PastTheRule{40000, 220};
    if (type == QLatin1String("money"))
        return PastTheRule{1e20, 8115};
    if (type == QLatin1String("float"))
        return PastTheRule{QStringLiteral("lots"), 8114};
    if (type == QLatin1String("bit"))
        return PastTheRule{QStringLiteral("yes"), 245};
    return std::nullopt;
}

// A value of the declared type's, or a short text for an untyped parameter.
QVariant fitting(const QString& type)
{
    if (type == QLatin1String("datetime"))
        return QStringLiteral("07/03/2024");
    if (type.isEmpty() || type.startsWith(QLatin1String("varchar")))
        return QStringLiteral("1");
    return 1;
}

db::Parameter argument(const QString& name, const QVariant& value)
{
    const db::DataType type = value.typeId() == QMetaType::Double ? db::DataType::Double
        : value.typeId() == QMetaType::Int                         ? db::DataType::Integer
                                                                   : db::DataType::VarChar;
    return {name, type, db::Direction::Input, 0, value};
}

// Every built-in procedure that may write, every parameter it declares a
// type for: the argument past the type's rule is refused with the server's
// number before anything runs. Every other parameter is given a text far
// longer than any column, a text that is no date and a number past money:
// whatever the procedure then stores fits its columns, and a refused call
// leaves every table as it was. Each call is rolled back after it is read.
TEST(ProcedureColumnRules, EveryWritingProcedureRefusesAnArgumentPastItsRuleAndStoresNothing)
{
    hospital::registerProcedures();
    HospitalDb small;
    small.drug(QStringLiteral("1"), 3.5);
    small.admit(QStringLiteral("1"));
    db::SqliteConnection& c = small.connection();
    const QByteArray before = contents(c);
    int typed = 0;
    int calls = 0;
    const auto& registry = db::ProcedureRegistry::instance();
    for (const QString& name : registry.names()) {
        const db::ProcedureDefinition* definition = registry.find(name);
        if (!definition || definition->readsOnly)
            continue;
        const auto& parameters = definition->parameters;
        for (int p = 0; p < parameters.size(); ++p) {
            QVector<QVariant> hostile;
            std::optional<PastTheRule> rule = pastTheRule(parameters.at(p).type);
            if (rule)
                hostile << rule->value;
            else
                hostile << QString(9000, QLatin1Char('x')) << QStringLiteral("notadate") << 1e20;
            for (const QVariant& value : std::as_const(hostile)) {
                SCOPED_TRACE((name + QLatin1Char(' ') + parameters.at(p).name + QLatin1Char(' ')
                              + value.toString().left(20))
                                 .toStdString());
                QList<db::Parameter> arguments;
                for (int i = 0; i < parameters.size(); ++i)
                    arguments << argument(parameters.at(i).name, i == p ? value : fitting(parameters.at(i).type));
                c.beginTransaction();
                long refused = 0;
                try {
                    c.callProcedure(name, arguments);
                } catch (const vb::AppError& e) {
                    refused = e.number();
                }
                ++calls;
                if (rule) {
                    ++typed;
                    EXPECT_EQ(refused, rule->number);
                }
                if (refused != 0)
                    EXPECT_EQ(contents(c), before) << "refused " << refused << " yet something was stored";
                else
                    EXPECT_EQ(testsupport::valuesThatDoNotFitTheirColumns(c), QStringList());
                if (c.transactionDepth() > 0)
                    c.rollback();
            }
        }
    }
    EXPECT_GT(calls, 300); // every writing procedure's parameters, not a few
    EXPECT_GT(typed, 10);
}

// One past either end of money, and a little further: their nearest doubles
// are the ends' own (922337203685477.625), so only their digits tell them.
const char* const kPastMoney[] = {"922337203685477.5808", "922337203685477.65", "-922337203685477.5809",
                                  "-922337203685477.68"};

bool isMoney(const QString& type)
{
    return type == QLatin1String("money") || type == QLatin1String("smallmoney");
}

// A literal of a parameter's declared type, as a call's text writes it.
QString literalFor(const QString& type)
{
    if (type == QLatin1String("datetime"))
        return QStringLiteral("'07/03/2024'");
    if (type.isEmpty() || type.startsWith(QLatin1String("varchar")))
        return QStringLiteral("'1'");
    return QStringLiteral("1");
}

// The money columns of every table holding a value at either end of money:
// where a double that stood for a figure past it would be stored.
QStringList moneyAtItsEnds(db::SqliteConnection& c)
{
    QStringList found;
    for (const QString& database : db::TsqlTranslator::databases()) {
        const db::Recordset tables = c.sqlite(QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = "
                                                             "'table' AND name NOT LIKE 'sqlite_%'")
                                                  .arg(database));
        for (const auto& table : tables.rows()) {
            const QString name = table.at(0).toString();
            const db::Recordset columns = c.sqlite(QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(database, name));
            for (const auto& column : columns.rows()) {
                if (!column.at(2).toString().endsWith(QLatin1String("MONEY"), Qt::CaseInsensitive))
                    continue;
                const QString col = column.at(1).toString();
                if (c.sqlite(QStringLiteral("SELECT count(*) FROM \"%1\".\"%2\" WHERE abs(\"%3\") >= 922337203685477.5")
                                 .arg(database, name, col))
                        .field(0)
                        .toInt()
                    > 0)
                    found << database + QLatin1Char('.') + name + QLatin1Char('.') + col;
            }
        }
    }
    return found;
}

// Every parameter of every writing procedure that the procedure table
// declares money refuses a figure past money's range, 8115 and nothing
// stored, however it comes: written as a number, as a text, or bound as
// text. Every other parameter given such a figure stores nothing at money's
// ends: a parameter whose value reaches a money column is declared money,
// so that its range is judged on the digits before any double holds them.
TEST(ProcedureColumnRules, MoneyPastItsRangeIsRefusedByEveryMoneyParameterOnEveryPath)
{
    hospital::registerProcedures();
    HospitalDb small;
    small.drug(QStringLiteral("1"), 3.5);
    small.admit(QStringLiteral("1"));
    db::SqliteConnection& c = small.connection();
    const QByteArray before = contents(c);
    int moneyParameters = 0;
    QStringList reached;
    const auto& registry = db::ProcedureRegistry::instance();
    for (const QString& name : registry.names()) {
        const db::ProcedureDefinition* definition = registry.find(name);
        if (!definition || definition->readsOnly)
            continue;
        const auto& parameters = definition->parameters;
        // exec <name> @a = ..., @b = ... with parameter p given `value`.
        const auto call = [&](int p, const QString& value) {
            QStringList arguments;
            for (int i = 0; i < parameters.size(); ++i)
                arguments << parameters.at(i).name + QStringLiteral(" = ")
                        + (i == p ? value : literalFor(parameters.at(i).type));
            return QStringLiteral("exec %1 %2").arg(name, arguments.join(QStringLiteral(", ")));
        };
        const auto refusal = [&](const std::function<void()>& work) {
            c.beginTransaction();
            long refused = 0;
            try {
                work();
            } catch (const vb::AppError& e) {
                refused = e.number();
            }
            return refused;
        };
        const auto rollBack = [&] {
            if (c.transactionDepth() > 0)
                c.rollback();
        };
        for (int p = 0; p < parameters.size(); ++p) {
            SCOPED_TRACE((name + QLatin1Char(' ') + parameters.at(p).name).toStdString());
            if (!isMoney(parameters.at(p).type)) {
                const long refused = refusal([&] { c.execute(call(p, QString::fromLatin1(kPastMoney[0]))); });
                if (refused == 0 && !moneyAtItsEnds(c).isEmpty())
                    reached << name + QLatin1Char(' ') + parameters.at(p).name + QStringLiteral(" -> ")
                            + moneyAtItsEnds(c).join(QLatin1Char(' '));
                rollBack();
                continue;
            }
            ++moneyParameters;
            for (const char* past : kPastMoney) {
                const QString figure = QString::fromLatin1(past);
                SCOPED_TRACE(past);
                const std::function<void()> ways[] = {
                    [&] { c.execute(call(p, figure)); },
                    [&] { c.execute(call(p, QLatin1Char('\'') + figure + QLatin1Char('\''))); },
                    [&] {
                        QList<db::Parameter> bound;
                        for (int i = 0; i < parameters.size(); ++i)
                            bound << (i == p ? db::Parameter{parameters.at(i).name, db::DataType::Money,
                                                             db::Direction::Input, 0, figure}
                                             : argument(parameters.at(i).name, fitting(parameters.at(i).type)));
                        c.callProcedure(name, bound);
                    },
                };
                for (const auto& way : ways) {
                    EXPECT_EQ(refusal(way), 8115);
                    EXPECT_EQ(contents(c), before) << "refused yet something was stored";
                    rollBack();
                }
            }
        }
    }
    EXPECT_TRUE(reached.isEmpty()) << "parameters whose value reaches a money column undeclared as money:\n"
                                   << reached.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(moneyParameters, 5);
}

} // namespace

namespace {

// A write outside any transaction whose value its column refuses once the
// write is stored again as the column keeps it leaves nothing behind.
TEST(ProcedureColumnRules, AWriteOutsideATransactionRefusedByItsColumnLeavesNothing)
{
    const std::unique_ptr<db::SqliteConnection> c = copyOf(demo());
    const auto stored = [&] {
        return c->sqlite(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ItemID = 'ZZ-NOTE'"))
            .field(0)
            .toInt();
    };
    for (const char* value : {"notadate", "2026-02-30", "1752-01-01"}) {
        SCOPED_TRACE(value);
        EXPECT_THROW(c->sqlite(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (ItemID, Quantity, TransDate) "
                                              "SELECT 'ZZ-NOTE', 1, ?"),
                               {QString::fromLatin1(value)}),
                     vb::AppError);
        EXPECT_EQ(stored(), 0);
    }
}

// What stores no rows runs as it is, outside any transaction, whatever stands
// before its first word; a row write behind a comment is still watched.
TEST(ProcedureColumnRules, AStatementThatStoresNoRowsRunsOutsideATransaction)
{
    const std::unique_ptr<db::SqliteConnection> c = copyOf(demo());
    for (const char* sql : {"VACUUM", "vacuum Inventory", "-- compact\n/* the file */ VACUUM Billing",
                            "PRAGMA Inventory.user_version = 7", "ANALYZE Inventory", "REINDEX TSQL"}) {
        SCOPED_TRACE(sql);
        EXPECT_NO_THROW(c->sqlite(QString::fromLatin1(sql)));
    }
    EXPECT_EQ(c->sqlite(QStringLiteral("PRAGMA Inventory.user_version")).field(0).toInt(), 7);
    EXPECT_THROW(c->sqlite(QStringLiteral("/* a note */ -- and another\n INSERT INTO Inventory.tbInvStockCard "
                                          "(ItemID, Quantity, TransDate) VALUES ('ZZ-NOTE', 1, 'notadate')")),
                 vb::AppError);
    EXPECT_EQ(c->sqlite(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ItemID = 'ZZ-NOTE'"))
                  .field(0)
                  .toInt(),
              0);
}

} // namespace

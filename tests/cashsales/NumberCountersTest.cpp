// Every counter the program advances hands out 1 when it has not been started
// (NULL or 0) and then holds 2, and moves past numbers already used when it
// has fallen behind them: the assessments' and surcharges' shared counter,
// the pre-numbered assessment slips, the credit advices and the per-user
// charge slips.
#include "assessment/AssessmentSaving.h"
#include "cashsales/CashSaleQueries.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "support/HospitalDb.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

using testsupport::HospitalDb;

struct Counter {
    const char* name;
    QString table;  // the counter's column, as SQLite names it
    QString column;
    std::function<void(HospitalDb&, qint64)> used; // stores a number as used
    std::function<QString()> take;                 // takes a number in a save's transaction
    std::function<QString(qint64)> text;           // a number as the document carries it
};

QString taken(const std::function<QString()>& take)
{
    db::TransactionScope save(core::SQLConnection());
    const QString number = take();
    save.commit();
    return number;
}

const Counter kCounters[] = {
    {"assessment", "Billing.tbAssessmentNum", "assessmentnum",
     [](HospitalDb& h, qint64 n) {
         h.sql("INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID) VALUES (?, 'PH')",
               {QStringLiteral("PH%1").arg(n)});
     },
     [] { return assessment::takeAssessmentNumber(QStringLiteral("PH")); },
     [](qint64 n) { return QStringLiteral("PH%1").arg(n); }},
    // Surcharges count in the assessments' sequence: an assessment's number is used.
    {"surcharge", "Billing.tbAssessmentNum", "assessmentnum",
     [](HospitalDb& h, qint64 n) {
         h.sql("INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID) VALUES (?, 'PH')",
               {QStringLiteral("PH%1").arg(n)});
     },
     [] { return assessment::takeAssessmentNumber(QStringLiteral("SU")); },
     [](qint64 n) { return QStringLiteral("SU%1").arg(n); }},
    {"pre-numbered assessment", "Billing.tbAssessmentNum", "PreNumberAssessment",
     [](HospitalDb& h, qint64 n) {
         h.sql("INSERT INTO Billing.tbCashAssessment (RefNum, RevenueID) VALUES (?, 'PH')",
               {assessment::preNumberedSlip(n)});
     },
     [] {
         assessment::SaveRequest r;
         r.mode = assessment::SaveMode::Save;
         r.source = assessment::NumberSource::PreNumberCounter;
         return assessment::saveAssessment(r).refNum;
     },
     [](qint64 n) { return assessment::preNumberedSlip(n); }},
    {"credit advice", "Billing.tbAssessmentNum", "CMAdviseNum",
     [](HospitalDb& h, qint64 n) {
         h.sql("INSERT INTO Billing.tbCashCreditAdvise (RevenueID, ORNumber, AdviseNo, ItemID) "
               "VALUES ('PH', 'OR-1', ?, 'PAR500')",
               {QStringLiteral("PH%1").arg(n)});
     },
     [] { return cashsales::TakeCreditAdviceNumber(); }, [](qint64 n) { return QStringLiteral("PH%1").arg(n); }},
    {"per-user charge slip", "Inventory.tbChargeSlipTerminal", "ChargeSlip",
     [](HospitalDb& h, qint64 n) {
         h.sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, RefNum) VALUES ('1001', 'PAR500', ?)",
               {core::perUserSlipText(n)});
     },
     [] { return TakeUserChargeSlip(); }, [](qint64 n) { return core::perUserSlipText(n); }},
};

TEST(NumberCounters, StartAtOneAndSkipNumbersAlreadyUsed)
{
    struct State {
        const char* name;
        QVariant counter;
        QList<qint64> used;
        qint64 number;    // the number taken
        qint64 afterward; // the counter then
    };
    const State states[] = {
        {"NULL", QVariant(), {}, 1, 2},
        {"0", 0, {}, 1, 2},
        {"behind two used numbers", 5, {5, 6}, 7, 8},
    };
    for (const Counter& c : kCounters) {
        for (const State& s : states) {
            SCOPED_TRACE(std::string(c.name) + ", counter " + s.name);
            HospitalDb h;
            core::setSharedConnection(h.shared());
            core::resetGlobals();
            gEmployeeCode = QStringLiteral("PH001");
            h.sql("INSERT OR IGNORE INTO Inventory.tbChargeSlipTerminal (UserID) VALUES ('PH001')");
            h.sql(QStringLiteral("UPDATE %1 SET %2 = ?").arg(c.table, c.column), {s.counter});
            for (qint64 n : s.used)
                c.used(h, n);
            EXPECT_EQ(taken(c.take), c.text(s.number));
            EXPECT_EQ(h.scalar(QStringLiteral("SELECT %1 FROM %2").arg(c.column, c.table)).toLongLong(), s.afterward);
            core::setSharedConnection(nullptr);
        }
    }
    core::resetGlobals();
}

} // namespace

// Drug.Chargeslip: the three counters of the drug component.
#include "hospital/components/NumberCounters.h"
#include "hospital/components/clsDrug.h"

namespace hospital {

namespace {

const counters::CounterKind kChargeSlip{QStringLiteral("ChargeSlip"), QString(), 7};
const counters::CounterKind kCreditMemo{QStringLiteral("CreditMemo"), QStringLiteral("CM"), 7};
const counters::CounterKind kAdjustmentSlip{QStringLiteral("AdjustmentSlip"), QStringLiteral("AJ"), 7};

// A number is used once a stock-card line carries it: a charge slip as the
// line's RefNum, a memo or adjustment slip as its CreditMemoNum.
std::function<bool(const QString&)> usedOnStockCard(db::Connection& connection, const QString& column)
{
    return [&connection, column](const QString& number) {
        return connection
                   .execute(QStringLiteral("Select top 1 ItemID From Inventory..tbInvStockCard Where %1 = ?").arg(column),
                            {number})
                   .recordCount()
            > 0;
    };
}

} // namespace

QString DrugChargeslip::CurrentDispensingChargeSlip() const
{
    return counters::nextText(owner_.session(), kChargeSlip);
}

void DrugChargeslip::UpdateDispensingChargeSlip()
{
    counters::advance(owner_.session(), kChargeSlip);
}

QString DrugChargeslip::CurrentCreditMemo() const
{
    return counters::nextText(owner_.session(), kCreditMemo);
}

void DrugChargeslip::UpdateCreditMemo()
{
    counters::advance(owner_.session(), kCreditMemo);
}

QString DrugChargeslip::CurrentAdjustmentSlip() const
{
    return counters::nextText(owner_.session(), kAdjustmentSlip);
}

void DrugChargeslip::UpdateAdjustmentSlip()
{
    counters::advance(owner_.session(), kAdjustmentSlip);
}

QString DrugChargeslip::TakeDispensingChargeSlip()
{
    db::Connection& c = owner_.session();
    return counters::take(c, kChargeSlip, QStringLiteral("charge slip"), usedOnStockCard(c, QStringLiteral("RefNum")));
}

QString DrugChargeslip::TakeCreditMemo()
{
    db::Connection& c = owner_.session();
    return counters::take(c, kCreditMemo, QStringLiteral("credit memo"),
                          usedOnStockCard(c, QStringLiteral("CreditMemoNum")));
}

QString DrugChargeslip::TakeAdjustmentSlip()
{
    db::Connection& c = owner_.session();
    return counters::take(c, kAdjustmentSlip, QStringLiteral("adjustment slip"),
                          usedOnStockCard(c, QStringLiteral("CreditMemoNum")));
}

} // namespace hospital

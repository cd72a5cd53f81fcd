/*
 * Implements the cash sale's date and numbering components on the shared session. Three counters
 * (cash slip, drug invoice and non-drug invoice) are read, advanced and taken through the counters
 * helpers. A slip prints as "PH" with eight zero-padded digits, a drug invoice as "PH" plus the
 * number and a non-drug invoice as "SC" plus the number. The "used" checks look in the stock cards
 * for a number a saved sale carries, and UpdateNumberGroup and the Take methods use them to skip
 * such numbers.
 */
#include "hospital/components/CashComponents.h"

#include "hospital/components/NumberCounters.h"
#include "hospital/components/RecordValues.h"

#include <algorithm>
#include <iterator>

namespace hospital {

namespace {

const counters::CounterKind kCashSlip{QStringLiteral("CashSlip"), QString(), 0};
const counters::CounterKind kDrugInvoice{QStringLiteral("CashDrugInvoice"), QString(), 0};
const counters::CounterKind kNonDrugInvoice{QStringLiteral("CashNonDrugInvoice"), QString(), 0};

const QString kDrugPrefix = QStringLiteral("PH");
const QString kNonDrugPrefix = QStringLiteral("SC");

} // namespace

void CashDate::GetReportStatus()
{
    db::Recordset rs = connection().execute(QStringLiteral("Select getdate() Today"));
    rs.moveFirst();
    reportDate_ = values::toDateTime(rs.field(0)).date();
}

QString CashNumbers::slipText(double cashNumber)
{
    // The double is truncated to an integer first; for example, 1234 gives "PH00001234".
    return kDrugPrefix + QStringLiteral("%1").arg(qint64(cashNumber), 8, 10, QLatin1Char('0'));
}

void CashNumbers::GetNumbers()
{
    // One call reads all three counters, and the returned list follows the order of the kinds
    // passed.
    const QList<qint64> next = counters::nextValues(connection(), {kCashSlip, kDrugInvoice, kNonDrugInvoice});
    cash_ = double(next[0]);
    drug_ = double(next[1]);
    nonDrug_ = double(next[2]);
}

void CashNumbers::UpdateCashNumbers(int kind)
{
    db::Connection& c = connection();
    // Any other kind returns before a transaction is opened.
    if (kind != 1 && kind != 2 && kind != 4)
        return;
    db::TransactionScope transaction(c);
    // The slip counter moves for every accepted kind, and kind 4 moves only the slip counter.
    counters::advance(c, kCashSlip);
    if (kind == 1)
        counters::advance(c, kDrugInvoice);
    else if (kind == 2)
        counters::advance(c, kNonDrugInvoice);
    transaction.commit();
}

bool CashNumbers::slipUsed(const QString& slip)
{
    // The hospital marks every cash slip written, by any of its programs, in
    // the cash stock card.
    return connection()
               .execute(QStringLiteral("Select CISlip from Inventory.dbo.tbPharmaCashStockCard Where CISlip = ?"),
                        {slip.trimmed()})
               .recordCount()
        > 0;
}

bool CashNumbers::invoiceUsed(const QString& invoice)
{
    return connection()
               .execute(QStringLiteral("Select top 1 ItemID From Inventory..tbInvStockCard Where InvoiceNum = ?"),
                        {invoice.trimmed()})
               .recordCount()
        > 0;
}

bool CashNumbers::anyUsed(const QString& slip, const QString& drugInvoice, const QString& nonDrugInvoice)
{
    // An empty number stands for one not asked about: no saved sale carries it.
    db::Recordset rs = connection().execute(
        QStringLiteral("Select case when exists (Select CISlip from Inventory.dbo.tbPharmaCashStockCard "
                       "Where CISlip = ? And CISlip <> '') then 1 else 0 end SlipUsed, "
                       "case when exists (Select ItemID From Inventory..tbInvStockCard Where InvoiceNum = ? "
                       "And InvoiceNum <> '') then 1 else 0 end DrugInvoiceUsed, "
                       "case when exists (Select ItemID From Inventory..tbInvStockCard Where InvoiceNum = ? "
                       "And InvoiceNum <> '') then 1 else 0 end NonDrugInvoiceUsed"),
        {slip.trimmed(), drugInvoice.trimmed(), nonDrugInvoice.trimmed()});
    rs.moveFirst();
    return rs.field(0).toInt() != 0 || rs.field(1).toInt() != 0 || rs.field(2).toInt() != 0;
}

void CashNumbers::UpdateNumberGroup(const QString& slip, const QString& drugInvoice, const QString& nonDrugInvoice,
                                    const QString& reportDate)
{
    (void)reportDate;
    db::Connection& c = connection();
    struct Group {
        const counters::CounterKind& kind;
        QString shown;
        std::function<QString(qint64)> text;
        std::function<bool(const QString&)> used;
    };
    const Group groups[] = {
        {kCashSlip, slip, [](qint64 n) { return slipText(double(n)); }, [this](const QString& s) { return slipUsed(s); }},
        {kDrugInvoice, drugInvoice, [](qint64 n) { return kDrugPrefix + QString::number(n); },
         [this](const QString& s) { return invoiceUsed(s); }},
        {kNonDrugInvoice, nonDrugInvoice, [](qint64 n) { return kNonDrugPrefix + QString::number(n); },
         [this](const QString& s) { return invoiceUsed(s); }},
    };
    // Only the number still current, and already carried by a saved sale,
    // is moved on; a shown number the counter has passed needs nothing.
    const auto toMove = [&c](const Group& g) {
        // Formats the counter's present value the way the form shows it and compares it with the
        // shown number. Only a match that a saved sale already carries needs moving.
        const QString current = g.text(counters::nextValue(c, g.kind));
        return current == g.shown.trimmed() && g.used(current);
    };
    // Read first, the three counters and then the numbers still current in
    // one statement each: the form opens with free numbers nearly always, and
    // then nothing is written, no file locked and nothing synced to the disk.
    const QList<qint64> next = counters::nextValues(c, {kCashSlip, kDrugInvoice, kNonDrugInvoice});
    // An entry holds text only when its counter still matches the shown number, and "" otherwise,
    // which anyUsed treats as not asked. For example, shown "PH00000010" with the counter at 10
    // gives "PH00000010"; with the counter already at 11 it gives "".
    QString current[3];
    for (int i = 0; i < 3; ++i) {
        const QString text = groups[i].text(next[i]);
        if (text == groups[i].shown.trimmed())
            current[i] = text;
    }
    // Returns with no transaction when no shown number is current or none of them is used.
    if (std::all_of(std::begin(current), std::end(current), [](const QString& n) { return n.isEmpty(); })
        || !anyUsed(current[0], current[1], current[2]))
        return;
    db::TransactionScope transaction(c);
    for (const Group& g : groups) {
        // Asked again inside the transaction: another workstation may have
        // moved the counter meanwhile.
        if (!toMove(g))
            continue;
        // Advances while the counter's number is carried by a saved sale, at most
        // kMaxUsedNumbersSkipped times, so a long run of used numbers cannot keep the loop going.
        for (int i = 0; i < counters::kMaxUsedNumbersSkipped && g.used(g.text(counters::nextValue(c, g.kind))); ++i)
            counters::advance(c, g.kind);
    }
    transaction.commit();
}

QString CashNumbers::TakeCashSlip()
{
    db::Connection& c = connection();
    // The take helper passes the raw counter text, so the check formats it as a slip before
    // looking it up. The taken number is formatted the same way before it is returned.
    const QString number = counters::take(c, kCashSlip, QStringLiteral("cash slip"), [this](const QString& n) {
        return slipUsed(slipText(n.toDouble()));
    });
    return slipText(number.toDouble());
}

QString CashNumbers::TakeDrugInvoice()
{
    const QString number = counters::take(connection(), kDrugInvoice, QStringLiteral("drug invoice"),
                                          [this](const QString& n) { return invoiceUsed(kDrugPrefix + n); });
    return kDrugPrefix + number;
}

QString CashNumbers::TakeNonDrugInvoice()
{
    const QString number = counters::take(connection(), kNonDrugInvoice, QStringLiteral("non-drug invoice"),
                                          [this](const QString& n) { return invoiceUsed(kNonDrugPrefix + n); });
    return kNonDrugPrefix + number;
}

} // namespace hospital

#pragma once
// The numbers the components hand out (charge slips, credit memos,
// adjustment slips, cash slips and invoices), kept one row per kind in
// Inventory..tbPharmaCounter. Reading never advances; taking a number
// advances its counter in the same transaction, so two workstations can never
// be handed the same number.
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <functional>

namespace hospital::counters {

// How many numbers already in use a take skips before it gives up.
inline constexpr int kMaxUsedNumbersSkipped = 1000;

// How a kind of number is written when its row is first made.
struct CounterKind {
    QString name;   // CounterName
    QString prefix; // "CM"
    int digits = 0; // zero-padded width of the number; 0 = as is
};

// The number the next take of kind will give, as a number and as text.
qint64 nextValue(db::Connection& connection, const CounterKind& kind);
QString nextText(db::Connection& connection, const CounterKind& kind);
// The next values of several kinds, in the order given, read in one statement.
QList<qint64> nextValues(db::Connection& connection, const QList<CounterKind>& kinds);

// Moves the counter on by one.
void advance(db::Connection& connection, const CounterKind& kind);

// Takes the counter's number and advances past it in one step. A number for
// which isUsed answers true is skipped; after kMaxUsedNumbersSkipped skips
// the take fails with vb::AppError naming the kind ("charge slip").
QString take(db::Connection& connection, const CounterKind& kind, const QString& what,
             const std::function<bool(const QString&)>& isUsed);

} // namespace hospital::counters

/*
 * Hands out document numbers from Inventory..tbPharmaCounter, one row per CounterName holding the
 * next number with its prefix, suffix and zero-padded width. The read calls (nextValue, nextText,
 * nextValues) only select, and they report 1 for a kind that has no row. advance and take make a
 * missing row with ensureRow and then increment it. take works inside a transaction: it moves the
 * counter and reads it back in one UPDATE ... OUTPUT, formats the number just passed, and repeats
 * while isUsed reports that number as taken.
 */
#include "hospital/components/NumberCounters.h"

#include "platform/vb/AppError.h"

#include <optional>

namespace hospital::counters {

namespace {

// One counter row as read. next is the number the next take will hand out, and digits 0 leaves the
// number unpadded.
struct CounterRow {
    qint64 next = 1;
    QString prefix;
    QString suffix;
    int digits = 0;
};

// Declared here because readRow and moveRow, defined before it, both call it.
CounterRow rowOf(db::Recordset& rs);

// The counter row exists from the first use on, so that every advance is a
// single UPDATE of one row.
void ensureRow(db::Connection& connection, const CounterKind& kind)
{
    // The Where Not Exists test makes a repeat call for the same kind do nothing. A new row starts
    // at 1, with an empty suffix and the kind's prefix and width.
    connection.execute(
        QStringLiteral("Insert Into Inventory..tbPharmaCounter (CounterName, NextNumber, Prefix, Suffix, Digits) "
                       "Select ?, 1, ?, '', ? Where Not Exists "
                       "(Select 1 From Inventory..tbPharmaCounter Where CounterName = ?)"),
        {kind.name, kind.prefix, kind.digits, kind.name});
}

CounterRow readRow(db::Connection& connection, const CounterKind& kind)
{
    db::Recordset rs = connection.execute(
        QStringLiteral("Select NextNumber, isnull(Prefix, '') Prefix, isnull(Suffix, '') Suffix, "
                       "isnull(Digits, 0) Digits From Inventory..tbPharmaCounter Where CounterName = ?"),
        {kind.name});
    // A kind never taken starts at 1; its row is made by the first take, so
    // that reading writes nothing.
    if (rs.recordCount() == 0)
        return {1, kind.prefix, {}, kind.digits};
    return rowOf(rs);
}

// Moves the counter on and reads it as moved, in one statement: the update's
// lock on the row keeps every other workstation's take waiting until the
// transaction ends. Nothing when the kind has no row yet.
std::optional<CounterRow> moveRow(db::Connection& connection, const CounterKind& kind)
{
    db::Recordset rs = connection.execute(
        QStringLiteral("Update Inventory..tbPharmaCounter Set NextNumber = NextNumber + 1 Output "
                       "inserted.NextNumber, inserted.Prefix, inserted.Suffix, inserted.Digits Where CounterName = ?"),
        {kind.name});
    if (rs.recordCount() == 0)
        return std::nullopt;
    return rowOf(rs);
}

CounterRow rowOf(db::Recordset& rs)
{
    // Only the first record is read.
    rs.moveFirst();
    CounterRow row;
    row.next = rs.field(QStringLiteral("NextNumber")).toLongLong();
    // Prefix and suffix are trimmed, so any padding stored in the columns never appears in a
    // number.
    row.prefix = rs.text(QStringLiteral("Prefix")).trimmed();
    row.suffix = rs.text(QStringLiteral("Suffix")).trimmed();
    row.digits = rs.field(QStringLiteral("Digits")).toInt();
    return row;
}

QString format(const CounterRow& row, qint64 value)
{
    // Prefix "CM", digits 6, value 42 and an empty suffix give "CM000042". A value wider than
    // digits is written in full, because arg pads but never cuts.
    return row.prefix + QStringLiteral("%1").arg(value, row.digits, 10, QLatin1Char('0')) + row.suffix;
}

} // namespace

qint64 nextValue(db::Connection& connection, const CounterKind& kind)
{
    return readRow(connection, kind).next;
}

QList<qint64> nextValues(db::Connection& connection, const QList<CounterKind>& kinds)
{
    QStringList marks;
    QVariantList names;
    for (const CounterKind& kind : kinds) {
        marks << QStringLiteral("?");
        names << kind.name;
    }
    QList<qint64> values(kinds.size(), 1); // a kind never taken starts at 1
    // An empty list returns before any query, since an "in ()" with no markers would not be valid
    // SQL.
    if (kinds.isEmpty())
        return values;
    db::Recordset rs = connection.execute(
        QStringLiteral("Select CounterName, NextNumber From Inventory..tbPharmaCounter Where CounterName in (%1)")
            .arg(marks.join(QStringLiteral(", "))),
        names);
    for (rs.moveFirst(); rs.recordCount() > 0 && !rs.eof(); rs.moveNext()) {
        const QString name = rs.text(QStringLiteral("CounterName")).trimmed();
        // Names match without regard to case, and a kind listed twice gets the same value in both
        // places. Kinds with no row keep 1.
        for (qsizetype i = 0; i < kinds.size(); ++i)
            if (kinds[i].name.compare(name, Qt::CaseInsensitive) == 0)
                values[i] = rs.field(QStringLiteral("NextNumber")).toLongLong();
    }
    return values;
}

QString nextText(db::Connection& connection, const CounterKind& kind)
{
    const CounterRow row = readRow(connection, kind);
    return format(row, row.next);
}

void advance(db::Connection& connection, const CounterKind& kind)
{
    // ensureRow runs first, so advancing a kind never taken makes its row at 1 and moves it to 2.
    ensureRow(connection, kind);
    connection.execute(
        QStringLiteral("Update Inventory..tbPharmaCounter Set NextNumber = NextNumber + 1 Where CounterName = ?"),
        {kind.name});
}

QString take(db::Connection& connection, const CounterKind& kind, const QString& what,
             const std::function<bool(const QString&)>& isUsed)
{
    // commit is reached only when a free number is returned; any throw, including one from isUsed,
    // skips it.
    db::TransactionScope transaction(connection);
    for (int skipped = 0;; ++skipped) {
        // The first attempt skips ensureRow, so an existing row needs a single statement; only a
        // missing row costs the insert and a second move.
        std::optional<CounterRow> row = moveRow(connection, kind);
        if (!row) {
            ensureRow(connection, kind);
            row = moveRow(connection, kind);
        }
        if (!row)
            throw vb::AppError(50000, QStringLiteral("The %1 counter is missing.").arg(what));
        // OUTPUT returns the value after the increment, so the number handed out is one less. A
        // row holding 5 is moved to 6 and yields 5.
        const QString candidate = format(*row, row->next - 1);
        // Without an isUsed callback, every number counts as free.
        if (!isUsed || !isUsed(candidate)) {
            transaction.commit();
            return candidate;
        }
        // skipped starts at 0, so with a limit of 1000 the take throws after the thousandth used
        // candidate, by which point the counter has moved 1000 times.
        if (skipped + 1 >= kMaxUsedNumbersSkipped)
            throw vb::AppError(vb::err::InvalidProcedureCall,
                               QStringLiteral("No free %1 number was found: %2 numbers in a row are already used. "
                                              "Please check the %1 counter.")
                                   .arg(what)
                                   .arg(kMaxUsedNumbersSkipped));
    }
}

} // namespace hospital::counters

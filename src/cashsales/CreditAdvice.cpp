/*
 * Checks and saves a credit advice that refunds lines of paid cash receipts. The line checks
 * decide what can be saved, and refundFor works out what share of a receipt line's remaining
 * payment a quantity gives back. saveCreditAdvice locks and holds each refunded receipt and takes
 * one advice number for all lines. It then rereads the receipts and writes a line only when it
 * still stands as shown. If any line changed, nothing is committed and the changed row numbers are
 * returned.
 */
#include "cashsales/CreditAdvice.h"

#include "cashsales/CashSaleQueries.h"

#include "core/SharedConnection.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/Connection.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace cashsales {

namespace {

// The receipts the advice refunds: each one's lock.
QList<db::DocumentKey> receiptsOf(const CreditAdviceLines& lines)
{
    QList<db::DocumentKey> receipts;
    // Only saveable lines add a lock, so blank or refused lines lock no receipt; a receipt named
    // on several lines is added once for each.
    for (const CreditAdviceLine& line : lines)
        if (canSaveAdviceLine(line))
            receipts << hospital::receiptKey(line.orNumber);
    return receipts;
}

struct ChangedMeanwhile {};

// The receipt line as it stands now (`lines`, its receipt's lines), when it
// is still what the pharmacist saw: its quantity left to take back and the
// refund it gives.
std::optional<ReceiptLineBalance> standingAsShown(const CreditAdviceLine& line,
                                                  const QHash<QString, ReceiptLineBalance>& lines)
{
    const auto now = lines.constFind(line.itemId.trimmed());
    // A line passes only when its quantity is within what is left to take back and the refund
    // worked out now equals, to the cent, the amount the pharmacist was shown. An item the receipt
    // no longer lists fails.
    if (now != lines.cend() && line.quantity <= now->paidQuantity - now->returnedQuantity
        && refundFor(*now, line.quantity) == line.amount)
        return *now;
    return std::nullopt;
}

// Each receipt's lines as they stand, read once for all its lines; read
// again for a line whose item this advice has refunded already.
class ReceiptsNow {
public:
    const QHash<QString, ReceiptLineBalance>& of(const CreditAdviceLine& line)
    {
        const QString receipt = line.orNumber.trimmed();
        auto it = lines_.find(receipt);
        // A receipt is read once. After one of its lines is refunded in this advice, it is read
        // again so that the new advice row counts. The receipt's refunded marks are then cleared,
        // because the fresh read already includes them.
        if (it == lines_.end() || refunded_.contains(key(line))) {
            it = lines_.insert(receipt, ReceiptLinesNow(receipt));
            refunded_.removeIf([&](const QString& k) { return k.startsWith(receipt + QLatin1Char('\n')); });
        }
        return *it;
    }
    void refunded(const CreditAdviceLine& line) { refunded_.insert(key(line)); }

private:
    static QString key(const CreditAdviceLine& line)
    {
        // A newline joins receipt and item so that the removal above can find every key of a
        // receipt by its prefix.
        return line.orNumber.trimmed() + QLatin1Char('\n') + line.itemId.trimmed();
    }
    QHash<QString, QHash<QString, ReceiptLineBalance>> lines_;
    QSet<QString> refunded_;
};

} // namespace

bool canSaveAdviceLine(const CreditAdviceLine& line)
{
    return !line.isBlank() && !line.itemId.trimmed().isEmpty() && !line.orNumber.trimmed().isEmpty()
        && line.quantity > 0 && line.quantity <= line.allowed();
}

bool canSaveAdvice(const CreditAdviceLines& lines)
{
    // Blank lines are skipped, but at least one line must remain and every other line must be
    // saveable.
    bool any = false;
    for (const CreditAdviceLine& line : lines) {
        if (line.isBlank())
            continue;
        if (!canSaveAdviceLine(line))
            return false;
        any = true;
    }
    return any;
}

QString adviceNoSaveRows(const CreditAdviceLines& lines)
{
    QStringList rows;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].isBlank() && !canSaveAdviceLine(lines[i]))
            rows << QStringLiteral(" ") + QString::number(i + 1);
    return rows.join(QStringLiteral(", "));
}

vb::Money adviceTotal(const CreditAdviceLines& lines)
{
    vb::Money total;
    for (const CreditAdviceLine& line : lines)
        total += line.amount;
    return total;
}

double balanceTotal(const CreditAdviceLines& lines)
{
    double total = 0;
    for (const CreditAdviceLine& line : lines)
        total += vb::val(line.balance);
    return total;
}

QString quantityRefusal(const CreditAdviceLine& line, double quantity)
{
    if (quantity > line.allowed())
        return QStringLiteral("Qty returned should be less than or equal to ") + vb::cstr(line.allowed());
    if (quantity <= 0)
        return QStringLiteral("Quantity 0 is not allowed.");
    return {};
}

vb::Money refundable(const ReceiptLineBalance& balance)
{
    const vb::Money left = balance.paidAmount.cents() - balance.returnedAmount.cents();
    // Nothing is refundable when no units or no money are left.
    return balance.paidQuantity - balance.returnedQuantity > 0 && left > vb::Money() ? left : vb::Money();
}

vb::Money refundFor(const ReceiptLineBalance& balance, double quantity)
{
    const double quantityLeft = balance.paidQuantity - balance.returnedQuantity;
    const vb::Money left = refundable(balance);
    if (quantity <= 0 || left.isZero())
        return {};
    // Taking back all that is left, or more, refunds the whole remainder, so no cent is stranded.
    // Example: 3 units paid 150.00 with 1 unit and 50.00 returned leaves 100.00 over 2 units; 1
    // unit refunds 50.00 and 2 units refund 100.00.
    if (quantity >= quantityLeft)
        return left;
    return (left * quantity / quantityLeft).cents();
}

CreditAdviceOutcome saveCreditAdvice(const CreditAdviceLines& lines, const QString& payee, const QString& userId)
{
    CreditAdviceOutcome outcome;
    db::Connection& connection = core::SQLConnection();
    try {
        db::SaveTransaction save(connection, receiptsOf(lines));
        // The receipts are held first, as a replacement holds them, so that
        // neither sees the other's lines half written.
        QStringList held;
        for (const CreditAdviceLine& line : lines) {
            if (canSaveAdviceLine(line) && !held.contains(line.orNumber.trimmed())) {
                held << line.orNumber.trimmed();
                HoldReceipt(held.last());
            }
        }
        // One number serves every line of the advice, and it is taken only after the receipts are
        // held.
        const QString number = TakeCreditAdviceNumber();
        ReceiptsNow receipts;
        for (int i = 0; i < int(lines.size()); ++i) {
            const CreditAdviceLine& line = lines[i];
            if (!canSaveAdviceLine(line))
                continue;
            const std::optional<ReceiptLineBalance> now = standingAsShown(line, receipts.of(line));
            if (!now) {
                // Row numbers are 1-based, as adviceNoSaveRows gives them; the loop goes on so
                // that every changed line is reported.
                outcome.changed.append(i + 1);
                continue;
            }
            // The unit price the customer paid beside the share of the payment refunded.
            SaveCMAdvise({number, line.orNumber.trimmed(), payee, line.itemId.trimmed(), now->unitPrice, line.quantity,
                          line.amount, userId});
            receipts.refunded(line);
        }
        // Throwing before the commit leaves every line written so far uncommitted, and the catch
        // returns the outcome with no advice number.
        if (!outcome.changed.isEmpty())
            throw ChangedMeanwhile{};
        save.commit();
        outcome.adviceNumber = number;
    } catch (const ChangedMeanwhile&) {
    }
    return outcome;
}

} // namespace cashsales

#include "cashsales/CreditAdvice.h"

#include "cashsales/CashSaleQueries.h"

#include "core/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

#include <QStringList>
#include <cmath>

namespace cashsales {

namespace {

struct OverCredited {};

} // namespace

bool canSaveAdviceLine(const CreditAdviceLine& line)
{
    return !line.isBlank() && !line.itemId.trimmed().isEmpty() && !line.orNumber.trimmed().isEmpty()
        && line.quantity > 0 && line.quantity <= line.allowed();
}

bool canSaveAdvice(const CreditAdviceLines& lines)
{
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

double adviceTotal(const CreditAdviceLines& lines)
{
    double total = 0;
    for (const CreditAdviceLine& line : lines)
        total += line.amount;
    return std::round(total * 100) / 100;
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

CreditAdviceOutcome saveCreditAdvice(const CreditAdviceLines& lines, const QString& payee, const QString& userId)
{
    CreditAdviceOutcome outcome;
    db::Connection& connection = core::SQLConnection();
    try {
        db::TransactionScope save(connection);
        const QString number = TakeCreditAdviceNumber();
        for (int i = 0; i < int(lines.size()); ++i) {
            const CreditAdviceLine& line = lines[i];
            if (!canSaveAdviceLine(line))
                continue;
            if (ReturnedQuantity(line.orNumber, line.itemId) + line.quantity > line.issued)
                outcome.overCredited.append(i + 1);
            SaveCMAdvise({number, line.orNumber.trimmed(), payee, line.itemId.trimmed(), line.unitPrice,
                          line.quantity, line.amount, userId});
        }
        if (!outcome.overCredited.isEmpty())
            throw OverCredited{};
        save.commit();
        outcome.adviceNumber = number;
    } catch (const OverCredited&) {
    }
    return outcome;
}

} // namespace cashsales

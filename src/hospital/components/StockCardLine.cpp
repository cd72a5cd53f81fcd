#include "hospital/components/StockCardLine.h"

#include "platform/db/TextValues.h"

namespace hospital {

vb::Money slot25Discount(const StockCardLine& line)
{
    if (!line.slot25 || line.documentKind || line.sourceKind)
        return {};
    const auto value = db::numberFromText(QString(line.slot25->trimmed()).remove(QLatin1Char(',')));
    return value ? vb::Money::fromDouble(*value) : vb::Money();
}

bool recordChargedPrice(StockCardLine& line, const vb::MoneyFigure& price)
{
    return recordChargedPrice(line, price, slot25Discount(line));
}

bool recordChargedPrice(StockCardLine& line, const vb::MoneyFigure& price, vb::Money discount)
{
    if (!line.quantity || !line.amount)
        return false;
    const vb::Money kept = price.units();
    if ((vb::MoneyFigure(kept) * *line.quantity).cents() - discount != *line.amount)
        return false;
    line.unitPrice = kept;
    return true;
}

bool writesPrintRow(const StockCardLine& line)
{
    return line.documentKind
        || line.patientType.value_or(QString()).trimmed().compare(QLatin1String("O"), Qt::CaseInsensitive) != 0;
}

} // namespace hospital

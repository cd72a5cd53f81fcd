#include "core/SeniorListDiscount.h"

#include "core/FieldValues.h"
#include "core/Globals.h"

#include <cmath>

namespace core {

namespace {

int fieldNamed(const QStringList& columns, const char* name)
{
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

} // namespace

vb::Money seniorListAmount(vb::Money amount, double percent)
{
    return (vb::MoneyFigure(amount) - amount.percent(percent)).cents();
}

void seniorListRow(const QStringList& columns, QVector<QVariant>& values)
{
    const int senior = fieldNamed(columns, "SeniorCitizen"), item = fieldNamed(columns, "SeniorItem"),
              amount = fieldNamed(columns, "Amount"), discount = fieldNamed(columns, "Discount");
    if (senior < 0 || item < 0 || amount < 0 || values.at(amount).isNull())
        return;
    if (!field::booleanOr(values.at(senior)) || !field::booleanOr(values.at(item)))
        return;
    const double stored = values.at(amount).toDouble();
    const vb::Money whole = vb::Money::fromDouble(std::abs(stored));
    const vb::Money shown = seniorListAmount(whole, gOptionsSeniorDiscount);
    // What the line showed less what it shows, as the list counts it.
    const vb::Money off = whole.cents() - shown;
    const bool negative = stored < 0;
    values[amount] = (negative ? -shown : shown).toDouble();
    if (discount >= 0) {
        const vb::Money before = vb::Money::fromDouble(values.at(discount).toDouble());
        values[discount] = (negative ? before - off : before + off).toDouble();
    }
}

} // namespace core

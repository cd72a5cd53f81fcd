#include "entry/ShownNumber.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

namespace entry {

ShownNumber ShownNumber::formatted(double number, QStringView pattern)
{
    return fromText(vb::format(number, pattern));
}

ShownNumber ShownNumber::plain(double number)
{
    return fromText(vb::cstr(number));
}

ShownNumber ShownNumber::money(double number)
{
    return fromText(vb::amountText(number));
}

ShownNumber ShownNumber::fromText(const QString& text)
{
    return {text, vb::val(text)};
}

bool ShownNumber::isNumber() const
{
    return vb::isNumeric(text);
}

} // namespace entry

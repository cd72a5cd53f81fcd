#include "assessment/CardRecords.h"

#include "assessment/CardQueries.h"
#include "core/Globals.h"
#include "dialogs/frmLookup.h"
#include "platform/vb/Conversions.h"

namespace assessment {

bool clsCardType::LoadCardType(qint16 code)
{
    if (code == Code)
        return true;
    if (code == 0) {
        *this = clsCardType();
        return true;
    }
    const std::optional<cards::CardTypeRow> row = cards::cardType(code);
    if (!row) {
        *this = clsCardType();
        return false;
    }
    Code = row->code;
    Description = row->name;
    return true;
}

bool clsCardType::SearchCardType(const QString& text)
{
    if (!dialogs::LookupCode(dialogs::frmLookup::CardType, text))
        return false;
    return LoadCardType(qint16(vb::val(gLookupValue.toString())));
}

bool clsCardNumber::LoadCardNum(const QString& number, const QString& typeId)
{
    if (number == Code)
        return true;
    if (number.isEmpty()) {
        *this = clsCardNumber();
        return true;
    }
    const std::optional<cards::CardInfoRow> row = cards::cardInfo(number, typeId);
    if (!row) {
        *this = clsCardNumber();
        return false;
    }
    Code = row->number;
    Description = row->holder;
    CardTypeID = row->typeId;
    CardTypeName = row->typeName;
    return true;
}

bool clsCardNumber::SearchCardType(const QString& text)
{
    if (!dialogs::LookupCode(dialogs::frmLookup::CardNumber, text))
        return false;
    return LoadCardNum(gLookupValue.toString(), ui::defaultForm<dialogs::frmLookup>().CardTypeID);
}

} // namespace assessment

#include "assessment/CardQueries.h"

#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "core/SharedConnection.h"

namespace assessment::cards {

namespace field = core::field;

using core::query::textOf;

std::optional<CardTypeRow> cardType(qint16 code)
{
    db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select * From Inventory..tbPharmaCardType Where CardTypeID = ?"), {int(code)});
    if (!field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    return CardTypeRow{qint16(field::doubleOr(rs, QStringLiteral("CardTypeID"))), textOf(rs, "CardTypeName")};
}

std::optional<CardInfoRow> cardInfo(const QString& number, const QString& typeId)
{
    db::Recordset rs = core::SQLConnection().execute(QStringLiteral("Pharma_LoadCardInfo ?, ?"),
                                                     {number.trimmed(), typeId.trimmed()});
    if (!field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    return CardInfoRow{textOf(rs, "CardNum"), textOf(rs, "CardHolder"), textOf(rs, "CardTypeID"),
                       textOf(rs, "CardTypeName")};
}

std::optional<CardMasterRow> cardMaster(const QString& number)
{
    db::Recordset rs =
        core::SQLConnection().execute(QStringLiteral("sp_Pharma_LoadCardMaster ?"), {number.trimmed()});
    if (!field::hasRow(rs))
        return std::nullopt;
    rs.moveFirst();
    const QVariant expiry = rs.field(QStringLiteral("ExpiryDate"));
    return CardMasterRow{textOf(rs, "CardNum"),   textOf(rs, "LastName"),   textOf(rs, "FirstName"),
                         textOf(rs, "MiddleName"), textOf(rs, "CardTypeID"), textOf(rs, "CardType"),
                         expiry.isNull() ? QDate() : field::toDateTime(expiry).date()};
}

void saveCardMaster(const CardMasterRow& card)
{
    core::SQLConnection().execute(QStringLiteral("Inventory..sp_Pharma_SaveCardMaster ?, ?, ?, ?, ?, ?"),
                                  {card.number, card.lastName, card.firstName, card.middleName, card.typeId,
                                   // A card without an expiry is saved without one.
                                   card.expiry.isValid() ? QVariant(card.expiry.toString(QStringLiteral("MM/dd/yyyy")))
                                                         : QVariant()});
}

bool isCardRegistered(const QString& number, const QString& typeId)
{
    return field::hasRow(core::SQLConnection().execute(
        QStringLiteral("Select * from Inventory..tbPharmaCardMaster where CardNum = ? and CardTypeID = ?"),
        {number.trimmed(), typeId.trimmed()}));
}

} // namespace assessment::cards

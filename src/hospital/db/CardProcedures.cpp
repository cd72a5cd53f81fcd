// Discount cards: loading one card for the assessment, loading one for the
// registration dialog, and registering (or correcting) a card.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"

#include "platform/vb/AppError.h"

namespace hospital::proc {

namespace {

const char* const kHolderName =
    "ifnull(m.LastName, '') || ', ' || ifnull(m.FirstName, '') || ' ' || ifnull(m.MiddleName, '')";

// One card per number and type: the unique index on the pair makes the
// insert-or-update a single atomic step, so two workstations registering the
// same card at once leave one row with the later names.
db::Recordset saveCardMaster(db::ProcedureContext& ctx, db::ProcedureCall& c)
{
    const QString number = cut(text(c, 0).trimmed(), 30);
    if (number.isEmpty())
        throw vb::AppError(vb::err::InvalidProcedureCall, QStringLiteral("A card needs its number."));
    const std::optional<QDateTime> expiry = dateArgument(c, 5);
    ctx.sqlite(QStringLiteral("INSERT INTO Inventory.tbPharmaCardMaster "
                              "(CardNum, LastName, FirstName, MiddleName, CardTypeID, ExpiryDate) "
                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6) "
                              "ON CONFLICT (CardNum, CardTypeID) DO UPDATE SET LastName = excluded.LastName, "
                              "FirstName = excluded.FirstName, MiddleName = excluded.MiddleName, "
                              "ExpiryDate = excluded.ExpiryDate"),
               {number, cut(text(c, 1), 60), cut(text(c, 2), 60), cut(text(c, 3), 60), integer(c, 4),
                expiry ? QVariant(expiry->toString(QStringLiteral("yyyy-MM-dd 00:00:00"))) : QVariant()});
    return {};
}

} // namespace

void registerCardProcedures()
{
    addQuery("Inventory..Pharma_LoadCardInfo", {{"@CardNum", kText}, {"@CardTypeID", "int"}},
             QStringLiteral("SELECT m.CardNum, %1 AS CardHolder, m.CardTypeID, ifnull(t.CardTypeName, '') AS CardTypeName "
                            "FROM Inventory.tbPharmaCardMaster m "
                            "LEFT JOIN Inventory.tbPharmaCardType t ON t.CardTypeID = m.CardTypeID "
                            "WHERE m.CardNum = trim(?1) AND m.CardTypeID = trim(?2)")
                 .arg(QLatin1String(kHolderName)));
    // The first of the card's types when the number is registered under several.
    addQuery("Inventory..sp_Pharma_LoadCardMaster", {{"@CardNum", kText}},
             "SELECT m.CardNum, m.LastName, m.FirstName, m.MiddleName, m.CardTypeID, "
             "ifnull(t.CardTypeName, '') AS CardType, m.ExpiryDate "
             "FROM Inventory.tbPharmaCardMaster m "
             "LEFT JOIN Inventory.tbPharmaCardType t ON t.CardTypeID = m.CardTypeID "
             "WHERE m.CardNum = trim(?1) ORDER BY m.CardTypeID LIMIT 1");
    add("Inventory..sp_Pharma_SaveCardMaster",
        required({{"@CardNum", kText}, {"@LastName", kText}, {"@FirstName", kText}, {"@MiddleName", kText},
                  {"@CardTypeID", "int"}, {"@ExpiryDate", "datetime"}}),
        saveCardMaster);
}

} // namespace hospital::proc

#pragma once
// The discount cards' statements: one card type, one card with its holder and
// type, the card as the registration dialog edits it, the registration, and
// whether a number is registered under a type. Database errors reach the
// caller: a card that cannot be read is not a card that does not exist.
#include <QDate>
#include <QString>
#include <optional>

namespace assessment::cards {

struct CardTypeRow {
    qint16 code = 0;
    QString name;
};

struct CardInfoRow {
    QString number;
    QString holder;     // "Last, First Middle"
    QString typeId;
    QString typeName;
};

struct CardMasterRow {
    QString number;
    QString lastName;
    QString firstName;
    QString middleName;
    QString typeId;
    QString typeName;
    QDate expiry;
};

std::optional<CardTypeRow> cardType(qint16 code);
std::optional<CardInfoRow> cardInfo(const QString& number, const QString& typeId);
std::optional<CardMasterRow> cardMaster(const QString& number);
// Adds the card, or updates the holder and expiry of the number under that type.
void saveCardMaster(const CardMasterRow& card);
bool isCardRegistered(const QString& number, const QString& typeId);

} // namespace assessment::cards

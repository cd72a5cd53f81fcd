#pragma once
// One card type and one discount card, found through the shared look-up
// (one match is taken at once, otherwise the user picks or cancels) and
// loaded from the card tables. A search returns false when nothing was
// chosen or the chosen code is not (or no longer) in the tables; a database
// error is thrown, never read as "not found".
#include <QString>

namespace assessment {

class clsCardType {
public:
    qint16 Code = 0;
    QString Description;

    // Loads the type with that code; code 0 empties the record.
    bool LoadCardType(qint16 code);
    // Looks a type up by id (numeric text) or the start of its name.
    bool SearchCardType(const QString& text);
};

class clsCardNumber {
public:
    QString Code;          // card number
    QString Description;   // holder's name
    QString CardTypeID;
    QString CardTypeName;

    // Loads the card of that number and type; an empty number empties the record.
    bool LoadCardNum(const QString& number, const QString& typeId);
    // Looks a card up by number (first two characters numeric) or by the
    // start of the holder's last name.
    bool SearchCardType(const QString& text);
};

} // namespace assessment

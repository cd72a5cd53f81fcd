#pragma once
// One line of the unit-dose list as the form computes with it: the order it
// came from, the item, dosage, quantity, stock, prices and the line's state.
// The form keeps its lines in a vector (index 0 is grid row 1); the grid only
// shows them (UnitDoseGrid.h), the rules read them (UnitDoseRules.h).
#include <QString>
#include <optional>

namespace unitdose {

// The status words and fillers the grid shows.
inline const QString kNotCharged = QStringLiteral("XXX");
inline const QString kByPassed = QStringLiteral("BYPASSED");
inline const QString kDiscontinued = QStringLiteral("DISCONTINUED");
inline const QString kDiscontinuedFiller = QStringLiteral("!!!");
inline const QString kIssuedRemark = QStringLiteral("--Issued--");
inline const QString kDiscontinuedRemark = QStringLiteral("--Discontinued--");

enum class LineState {
    Open,         // an order to issue (also one issued today, when its values show)
    NotCharged,   // issued today and not of the listed kind: "XXX", never posted
    ByPassed,     // set aside for today: nothing is written for it
    Discontinued, // the order was closed: no dose, the pharmacy's order is closed at save
};

struct UnitDoseLine {
    int number = 0;           // the line number shown
    QString orderItem;        // the item the ward ordered (the order's key)
    QString code;             // the item to issue (a substitute may replace the ordered one)
    QString description;
    QString dosage;
    std::optional<int> requested; // the dosage's usual quantity, once a dosage was picked
    QString quantityText;     // the quantity as loaded or typed
    double quantity = 0;      // its number
    double stock = 0;
    QString amountText;       // the amount as shown
    double amount = 0;        // its number
    double unitPrice = 0;     // the item's in-patient selling price
    QString remarks;          // the order's remark, or "--Issued--"
    QString requestNumber;    // none on unit doses; posted empty
    bool issuedToday = false;
    LineState state = LineState::Open;
    bool posted = false;      // its stock-card line is committed

    bool isOpen() const { return state == LineState::Open; }
    bool operator==(const UnitDoseLine&) const = default;
    // What the dosage column shows: the dosage, or the status word or filler.
    QString shownDosage() const;
    // What the remarks column shows.
    QString shownRemarks() const;
};

// The quantity as typed (or loaded), worth its leading number.
void setQuantity(UnitDoseLine& line, const QString& text);
// The amount in a number pattern ("######0.00" as the order gives it,
// "######.00" once the form computes it).
void setAmount(UnitDoseLine& line, double amount, const QString& pattern);

// Sets the line aside for today.
void byPass(UnitDoseLine& line);
// Marks the line's order discontinued.
void discontinue(UnitDoseLine& line);

} // namespace unitdose

#pragma once
// What a save stores for each line of an assessment: the values of its
// cashier's row and of its slip's print row, worked out from the lines and the
// discount chosen. Pure: the saving writes these as they are.
#include "assessment/AssessmentLine.h"
#include "assessment/DiscountChoice.h"

#include <QList>
#include <QString>

namespace assessment {

// A regular save takes its number from the counter; a pre-numbered one stores
// the lines under the slip in hand and records them as the form shows them.
enum class Numbering { Regular, PreNumbered };

struct RowContext {
    DiscountSettings settings;
    DiscountChoice choice;
    Numbering numbering = Numbering::Regular;
    bool typeAVisible = false; // the Discount box shows (the class-and-percent panel)
    bool inPatient = false;    // chkInPatient
    QString cardNumber;        // txtKemzoCard, trimmed
    QString cardTypeId;        // lblCardTypeID, trimmed
};

struct StoredRow {
    QString code;     // as typed (untrimmed)
    QString label;    // code trimmed, " - ", description
    QString quantity; // the cell's text
    // What the customer is charged for the line: the amount the grid shows.
    // The row's amount less its discount is this figure at every site, so
    // the slip's total due, read back from the rows, is the grid's total.
    vb::Money charged;
    // The amount stored: the charge; at site OBRIX the amount before the
    // line's discount (the engine's base), the discount beside it.
    vb::Money amount;
    // The unit price, to the four decimals the column keeps: the grid shows
    // it to the cent, and the line adds up on it.
    vb::Money price;
    vb::Money discount;
    QString rate;
    QString discountName;
    QString discountCode; // two letters; "" on the class panel and pre-numbered slips
    QString cardNumber;
    QString cardType;
    double cardValue = 0;
    double cardBasePrice = 0;
    double fixedPrice = 0;

    // The print row's figures.
    vb::Money printPrice;
    QString printDiscountType;
    double printRate = 0;
};

// The discount class the lines are discounted by, as picked from a list:
// the class panel's class while Discount is ticked (a list of the cashier's
// classes), the option panel's discount type under Others and Cards (the
// pharmacy's); none otherwise.
struct PickedClass {
    QString entry; // "CF-SENIOR CITIZENS DISCOUNT"; "" for none
    bool pharmacyList = false;
};
PickedClass pickedClass(const DiscountSettings& settings, const DiscountChoice& choice);

// The rows of the lines with a code, in grid order.
QList<StoredRow> storedRows(const AssessmentLines& lines, const RowContext& context);

// The discount name the slip prints, the discount the lines were given: on
// the option panel the option's caption ("None", "Cash", ... as the form
// shows it), the discount type of Others, the cash discount of Cards; on the class-and-percent
// panel the class while the Discount box is ticked ("20% discount" without
// a class); "None" without a discount.
QString slipDiscountName(const DiscountSettings& settings, const DiscountChoice& choice,
                         const QString& optionCaption);

} // namespace assessment

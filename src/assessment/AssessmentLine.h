#pragma once
// One line of a cash assessment: the item, its prices for each kind of
// customer, the quantity and amounts, the discount the engines put on it and
// the manufacturer's, card and mark-up group figures they work from.
//
// The form keeps its 30 lines in AssessmentLines and the grid only shows
// them: every field below stands behind one grid column (column::...), and a
// LineNumber keeps how the grid writes its number ("55.00", "125.5" or blank),
// so what the pharmacist sees is what the engines computed. A blank number
// reads 0, as an empty cell does.
#include "platform/vb/Money.h"

#include <QString>
#include <QStringView>
#include <array>

namespace assessment {

// The grid: a header row and 30 lines, 35 columns (0 is the row mark).
inline constexpr int kGridRows = 31;
inline constexpr int kGridCols = 35;
inline constexpr int kLineCount = kGridRows - 1;

namespace column {
inline constexpr int RowMark = 0;
inline constexpr int Code = 1;
inline constexpr int Description = 2;
inline constexpr int UnitPrice = 3;
inline constexpr int Quantity = 4;
inline constexpr int Stock = 5;
inline constexpr int Amount = 6;
inline constexpr int Spare = 7;
inline constexpr int BasePrice = 8;
inline constexpr int DiscountMark = 9;
inline constexpr int DiscountAmount = 10;
inline constexpr int GrossAmount = 11;
inline constexpr int InPatientPrice = 12;
inline constexpr int OutPatientPrice = 13;
inline constexpr int InPatientAmount = 14;
inline constexpr int OutPatientAmount = 15;
inline constexpr int MarkupIn = 16;
inline constexpr int MarkupOut = 17;
inline constexpr int ManuDiscountPercent = 18;
inline constexpr int ManuDiscountAmount = 19;
inline constexpr int ManuDiscountExpiry = 20;
inline constexpr int CashPrice = 21;
inline constexpr int FixedPrice = 22;
inline constexpr int RemainingCardQuantity = 23;
inline constexpr int RateA = 24;
inline constexpr int CardDiscountPercent = 25;
inline constexpr int MdrpFlag = 26;
inline constexpr int CardPrice = 27;
inline constexpr int CardPrice2 = 28;
inline constexpr int GroupCashRate = 29;
inline constexpr int GroupEmployeeRate = 30;
inline constexpr int GroupSeniorInRate = 31;
inline constexpr int GroupSeniorOutRate = 32;
inline constexpr int GroupVatRate = 33;
inline constexpr int SeniorDiscountable = 34;
} // namespace column

// A number of a line and the way the grid writes it. Money is figured in
// vb::Money and rounded once where the line writes it: an amount to the
// cent, a unit price that comes of a division to the four decimals its
// money column keeps (the grid and the slips show it to the cent).
class LineNumber {
public:
    enum class Style {
        Blank, // an empty cell; reads 0
        Cents, // two decimals, at least one integer digit, no grouping: "0.50", "1234.50"
        Price, // kept to four decimals, shown as Cents: 2.6786 shows "2.68"
        Plain, // the shortest form: "10", "12.5" (15 significant digits)
    };

    LineNumber() = default;
    // The figure rounded once to the cent, halves away from zero; the value
    // is the rounded one, as reading the cell back would give.
    static LineNumber cents(const vb::MoneyFigure& x);
    // A unit price kept to four decimals, shown to the cent.
    static LineNumber price(const vb::MoneyFigure& x);
    // The number as it is (what the grid would read back from its text).
    static LineNumber plain(double x);
    // A money figure written plain, to the four decimals a money column keeps.
    static LineNumber plain(const vb::MoneyFigure& x);
    // Text typed into the grid: blank stays blank, anything else is its
    // leading number (Val), written plain.
    static LineNumber fromText(QStringView text);

    double value() const { return value_; }
    // The value as money (four decimals).
    vb::Money money() const { return vb::Money::fromDouble(value_); }
    // What reading the cell's text back gives: a price kept to four decimals
    // reads to the cent.
    double shown() const;
    bool isBlank() const { return style_ == Style::Blank; }
    Style style() const { return style_; }
    // What the grid shows.
    QString text() const;

    friend bool operator==(const LineNumber& a, const LineNumber& b) = default;

private:
    LineNumber(double value, Style style) : value_(value), style_(style) {}
    double value_ = 0;
    Style style_ = Style::Blank;
};

// The "1"/"0" flags of a line; blank until item entry writes them.
enum class LineFlag { Blank, No, Yes };

// Column 9. Set by the discount engines; the insurer pricing of site KRB
// marks a line with its out-patient price instead of "*".
enum class DiscountMark {
    None,            // ""
    Discounted,      // "*"
    OutPatientPrice, // the text of the line's out-patient price
};

struct AssessmentLine {
    QString code;                        // 1: the item (ItemID)
    QString description;                 // 2: name and description
    LineNumber unitPrice;                // 3: price per unit charged
    LineNumber quantity;                 // 4
    LineNumber stock;                    // 5: on hand at the dispensing location
    LineNumber amount;                   // 6: net amount
    LineNumber basePrice;                // 8: undiscounted unit price
    DiscountMark discountMark = DiscountMark::None; // 9
    LineNumber discountAmount;           // 10
    LineNumber grossAmount;              // 11: amount before any discount
    LineNumber inPatientPrice;           // 12
    LineNumber outPatientPrice;          // 13
    LineNumber inPatientAmount;          // 14
    LineNumber outPatientAmount;         // 15
    LineNumber markupIn;                 // 16: percent
    LineNumber markupOut;                // 17: percent
    LineNumber manuDiscountPercent;      // 18
    LineNumber manuDiscountAmount;       // 19
    QString manuDiscountExpiry;          // 20: copied as the drug gives it
    LineNumber cashPrice;                // 21
    LineNumber fixedPrice;               // 22: 0 when the item has none
    LineNumber remainingCardQuantity;    // 23: what the card may still buy this month
    LineNumber rateA;                    // 24
    LineNumber cardDiscountPercent;      // 25
    LineFlag mdrp = LineFlag::Blank;     // 26
    LineNumber cardPrice;                // 27: reserved, never written (reads 0)
    LineNumber cardPrice2;               // 28: reserved, never written (reads 0)
    LineNumber groupCashRate;            // 29: mark-up group rates (gIsMarkUpGroup)
    LineNumber groupEmployeeRate;        // 30
    LineNumber groupSeniorInRate;        // 31
    LineNumber groupSeniorOutRate;       // 32
    LineNumber groupVatRate;             // 33
    LineFlag seniorDiscountable = LineFlag::Blank; // 34
    // Not shown: the base price before the pharmacist overrode it, which the
    // override dialog keeps offering as the actual price; blank until then.
    LineNumber regularPrice;
    // Not shown: the line's own unit price, the one its amount before any
    // discount is priced at (item entry's, the override's or the dialysis
    // repricing's). A quantity commit prices from it and every discount run
    // starts the line from it, whatever an earlier run made of the unit price.
    LineNumber ownPrice;
    // Not shown: the percent the line's discount was worked at, of the
    // amount it came off (the option's, the class's, the manufacturer's, the
    // senior's); a discount that is no one percent (a group's or an insurer's
    // price, a manufacturer's amount, site KVT's cash rate and manufacturer's
    // share together) the percent it comes to (discountPercentOf). 0 beside
    // no discount. The engine that writes the discount writes it.
    double discountRate = 0;
    // Not shown: a price the pharmacist typed over the item's at a site that
    // adds the VAT to it (ZANTO), before that VAT; blank otherwise. The line
    // sells at its own price, the typed price with its VAT.
    LineNumber priceBeforeVat;

    // The unit price the line sells at before any discount: its own price
    // (the unit price itself while none is recorded).
    const LineNumber& ownUnitPrice() const { return ownPrice.isBlank() ? unitPrice : ownPrice; }
    // The unit price the grid shows, the line is stored at and its slip
    // prints: the price typed before the VAT the site adds, while the line
    // sells at its own price (the VAT it adds is then a figure of its own:
    // 3.33 x 7 - 2.61 + 2.80 = 23.50); else the unit price.
    const LineNumber& shownPrice() const
    {
        return !priceBeforeVat.isBlank() && unitPrice == ownPrice ? priceBeforeVat : unitPrice;
    }
    bool isMdrp() const { return mdrp == LineFlag::Yes; }
    bool takesSeniorDiscount() const { return seniorDiscountable == LineFlag::Yes; }
    bool hasFixedPrice() const { return fixedPrice.value() != 0; }
    // The price a quantity is charged at before any discount: a fixed price,
    // else the line's own unit price.
    const LineNumber& chargedPrice() const { return hasFixedPrice() ? fixedPrice : ownUnitPrice(); }
    // The code trimmed is not empty.
    bool hasCode() const;
    // The leading number of the code, as the engines test it (Val: "A12" is 0).
    double codeValue() const;

    // Every column from 1 on shows nothing (trimmed).
    bool isBlank() const;
    // Not blank, with a code and a quantity above 0: a line the save stores.
    bool isComplete() const;

    // The text the grid shows in a column (0 and 7 are always "").
    QString cellText(int col) const;

    friend bool operator==(const AssessmentLine& a, const AssessmentLine& b) = default;
};

// The 30 lines of the form, addressed by grid row (1 to 30). Lines fill the
// grid from row 1 down; the row count never changes.
class AssessmentLines {
public:
    static constexpr int firstRow() { return 1; }
    static constexpr int lastRow() { return kLineCount; }
    // The grid's row count, header included (Rows).
    static constexpr int rows() { return kGridRows; }

    AssessmentLine& at(int row);
    const AssessmentLine& at(int row) const;
    AssessmentLine& operator[](int row) { return at(row); }
    const AssessmentLine& operator[](int row) const { return at(row); }

    // Every line blank.
    void clear();
    // The lines below row move up one; the last line becomes blank.
    void deleteRow(int row);

    // True when a line other than exceptRow holds the code (both trimmed).
    bool holdsCode(const QString& code, int exceptRow) const;

    // The line checks the save, the editor and the closing question ask.
    bool BlankRow(int row) const { return at(row).isBlank(); }
    int BlankRows() const;
    bool CanSaveRow(int row) const { return at(row).isComplete(); }
    // At least one complete line.
    bool canSave() const;
    // The incomplete lines (neither blank nor complete), each with a leading
    // blank, joined by ", ": " 2,  5"; "" when there are none.
    QString NoSaveRows() const;

    vb::Money totalAmount() const;   // the sum of the amounts
    vb::Money totalDiscount() const; // the sum of the discount amounts
    // The totals labels' texts, "##,###,##0.00". The discount shows "0.00"
    // when the option panel's None is chosen, whatever the lines still hold.
    QString TotalCharges() const;
    QString TotalDiscount(bool noneChosenOnOptionPanel) const;

private:
    std::array<AssessmentLine, kLineCount> lines_{};
};

} // namespace assessment

#pragma once
// The out-patient discounts of types A and B: type A takes one rate from a
// list, type B two rates applied one after the other. The manual posting,
// company, employee and cash forms all compute with this one engine; what
// differs between them is a set of rules (TypeABRules), never a copy.
//
// Rates come as the list texts the panel shows ("10%", "12.5%"): the number
// before the "%" is the rate. Every run starts again from the line's amount
// before discount, so applying twice never compounds.
#include "platform/vb/Money.h"

#include <QString>
#include <optional>

namespace entry {

enum class DiscountType { None, A, B };

// What the form's panel has chosen: the type and the texts of the three lists.
struct DiscountChoice {
    DiscountType type = DiscountType::None;
    QString rateA;  // cmbA
    QString rateB1; // cmbB1
    QString rateB2; // cmbB2
};

struct TypeABRules {
    // Type A: a rate of exactly 20 is a percentage and any other rate a
    // divisor (1.12 on 112.00 gives 12.00), or every rate a plain percentage.
    enum class TypeAFormula { TwentyOrDivisor, Percentage };
    TypeAFormula typeA = TypeAFormula::TwentyOrDivisor;
    // Every rate read as a whole percent, halves to the even number (12.5 is
    // 12). The second type B rate is always read so, in every form.
    bool wholeRates = false;
    // The net is the amount less the discount rounded to cents; otherwise
    // less the unrounded discount.
    bool netFromRoundedDiscount = true;
    // The discount is taken of the amount divided by this (1.12: of the
    // amount without VAT); the net still starts from the whole amount.
    double discountBaseDivisor = 1.0;
};

// The out-patient manual posting and company forms (the type A divisor rule).
inline constexpr TypeABRules kOutpatientDiscountRules{};
// The employee form: plain percentages (at site DALVO of the amount / 1.12).
inline constexpr TypeABRules kEmployeeDiscountRules{TypeABRules::TypeAFormula::Percentage, false, true, 1.0};
// The cash sale: whole percentages, the net from the unrounded discount.
inline constexpr TypeABRules kCashSaleDiscountRules{TypeABRules::TypeAFormula::Percentage, true, false, 1.0};

// The rate a list text stands for: its leading number once every "%" is
// removed (0 when there is none), rounded to a whole number (halves to even)
// when whole is set.
double discountRate(const QString& listText, bool whole);

// One line's discount, as the forms write it: both to cents.
struct LineDiscountFigures {
    vb::Money discount; // the line's discount (column "discount"): base - net
    vb::Money net;      // the amount after the discount
};

class TypeABDiscount {
public:
    TypeABDiscount(DiscountChoice choice, TypeABRules rules) : choice_(std::move(choice)), rules_(rules) {}

    const DiscountChoice& choice() const { return choice_; }
    const TypeABRules& rules() const { return rules_; }

    // False when no type is chosen, or when the type A rate is a divisor of
    // 0 (an empty list reads as 0): such a discount cannot be computed, and
    // Apply is refused instead.
    bool canApply() const;

    // ComputeDiscount: the discount of one amount, exact until rounded. Only
    // when canApply().
    vb::MoneyFigure ComputeDiscount(const vb::MoneyFigure& amount) const;

    // The figures of a line whose amount before discount is base; none when
    // base is 0 or less (such a line is left as it is) or !canApply().
    std::optional<LineDiscountFigures> onLine(vb::Money base) const;

private:
    DiscountChoice choice_;
    TypeABRules rules_;
};

// The discount box of the panel: percent of the gross total, to cents
// ("&Discount" box and the gross label). A box that is empty reads 0.
vb::Money percentOfGross(const QString& percentText, vb::Money gross);

} // namespace entry

#pragma once
// What the discount engines read besides the lines: the site's discount
// settings (read once at start-up) and the discount the pharmacist has chosen
// on the form (the option or the class-and-percent panel, with their texts).
// The form fills both from its globals and controls before each run; the
// engines themselves touch neither.
#include "assessment/AssessmentLayout.h"
#include "platform/vb/Money.h"

#include <QString>
#include <optional>

namespace assessment {

struct DiscountSettings {
    QString site;                   // gClientName, compared exactly
    bool optionPanel = false;       // gIsPharmaOptDiscountType
    double vatRate = 0;             // gVATRate, percent
    bool vatExempt = false;         // gIsVatExempt
    bool exDiscCashSupply = false;  // gExDiscCashSupply
    double seniorDiscount = 0;      // gSeniorCitizenDiscount
    double cashDiscount = 0;        // gCashDiscount
    double employeeDiscount = 0;    // gEmployeeDiscount
    double gsisMember = 0;          // gGSISMember
    double gsisDependent = 0;       // gGSISDependent
    bool validateCardNumber = false; // gIsValidateCardNumber

    bool atSite(const char* code) const { return site == QLatin1String(code); }
};

struct DiscountChoice {
    std::optional<DiscountOption> option; // the option chosen; none when no button is
    QString othersText;  // cboOthers: the "Others" discount type, "PW-..."
    QString rateText;    // txtDscRate: that type's percent
    QString classText;   // cboClass: the class of the class-and-percent panel
    QString percentText; // cmbA: its percent, a typed figure
    bool typeA = false;     // chkTypeA ticked
    bool dialysis = false;  // chkDialysis ticked
    QString cardNumber;  // txtKemzoCard
    QString editorText;  // txtEntry: the quantity still being typed

    bool is(DiscountOption o) const { return option == o; }
    // Senior Citizen, or Others with a discount type coded "PW".
    bool seniorType() const;
    // The first two characters of the class, the code of the class-and-percent discount.
    QString classCode() const { return classText.left(2); }
};

// The percent ComputeDiscount applies for this choice and site.
double discountRate(const DiscountSettings& settings, const DiscountChoice& choice);
// rate / 100 x amount, rounded once to the cent.
vb::Money computeDiscount(const DiscountSettings& settings, const DiscountChoice& choice, vb::Money amount);
// The percent a discount worked at no one rate comes to of the amount it
// came off, to the fewest places (six at most) that make it again to the
// cent (0 for none).
double discountPercentOf(vb::Money discount, vb::Money base);

} // namespace assessment

#pragma once
// How the assessment form lays out for its site and settings, as data: a
// table of rules (a condition on the settings and the changes it makes to
// named controls) that the form's load reads in one routine, the grid's
// column widths per site, and the discount option chosen at load and after
// clearing.
#include "assessment/AssessmentLine.h"

#include <QList>
#include <QString>
#include <array>

namespace assessment {

// What the layout depends on, read once at load.
struct LayoutSettings {
    QString site;                       // gClientName, compared exactly
    bool mdrpPricing = false;           // switch SwitchMdrpPricing
    bool validateCardNumber = false;    // gIsValidateCardNumber
    bool preNumberAssessment = false;   // gPreNumberAssessment
    bool pharmaOptDiscountType = false; // gIsPharmaOptDiscountType
    bool pelmora = false;               // gIsPelmora
};

// The options panel (seven options) rather than the class-and-percent panel.
bool usesOptionPanel(const QString& site, bool pharmaOptDiscountType);
inline bool usesOptionPanel(const LayoutSettings& s)
{
    return usesOptionPanel(s.site, s.pharmaOptDiscountType);
}

enum class LayoutChange { Show, Hide, Enable, Disable, Caption, Width, Height, Top };

// One change to one control; sizes in twips.
struct LayoutStep {
    QString control; // the control's name ("Label2(4)" for a member of a control array)
    LayoutChange change = LayoutChange::Show;
    int twips = 0;
    QString caption;

    friend bool operator==(const LayoutStep&, const LayoutStep&) = default;
};

// The load runs its layout in two stretches around the grid set-up and the
// lists: the changes before (load steps 1 to 7) and those after (16 to 18).
enum class LayoutStage { BeforeLines, AfterLines };

// The changes for these settings, in the order the load makes them.
QList<LayoutStep> layoutSteps(const LayoutSettings& settings, LayoutStage stage);

// The grid's header and alignment format (columns 0 to 25).
QString entryGridFormat();
// Column widths in twips for a grid gridWidth twips wide (0 hides a column).
std::array<int, kGridCols> entryGridWidths(const QString& site, int gridWidth);

// The discount options, by their controls: optOthers is captioned "Cards"
// ("Others" at site KVT) and optManual "Others".
enum class DiscountOption { optNone, optCash, optSeniorCitizen, optManu, optOthers, optEmployee, optManual };
QString optionControlName(DiscountOption option);

// The option the load selects on the option panel from gDefaultDiscount.
DiscountOption defaultDiscountOption(const QString& site, int defaultDiscount);
// The option clearing selects (on either panel).
DiscountOption clearedDiscountOption(const QString& site);

} // namespace assessment

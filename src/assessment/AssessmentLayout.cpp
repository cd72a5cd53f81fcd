/*
 * Turns the site and its settings into the assessment form's layout. A static table of rules, each
 * a stage, a condition and its control changes, is filtered per stage by layoutSteps in table
 * order. Separate functions give the grid's format and per-site column widths, and pick the
 * discount option for load and for clearing from the site code and the default-discount setting.
 */
#include "assessment/AssessmentLayout.h"

#include "platform/vb/Conversions.h"

#include <functional>

namespace assessment {

namespace {

using Condition = std::function<bool(const LayoutSettings&)>;

// One row of the table: its steps are added only at its stage and only when applies returns true
// for the settings.
struct LayoutRule {
    LayoutStage stage;
    Condition applies;
    QList<LayoutStep> steps;
};

// Each helper fills only the field its change uses, leaving twips 0 and caption empty, so equal
// steps compare equal.
LayoutStep show(const QString& control) { return {control, LayoutChange::Show, 0, {}}; }
LayoutStep hide(const QString& control) { return {control, LayoutChange::Hide, 0, {}}; }
LayoutStep disable(const QString& control) { return {control, LayoutChange::Disable, 0, {}}; }
LayoutStep caption(const QString& control, const QString& text) { return {control, LayoutChange::Caption, 0, text}; }
LayoutStep width(const QString& control, int twips) { return {control, LayoutChange::Width, twips, {}}; }
LayoutStep height(const QString& control, int twips) { return {control, LayoutChange::Height, twips, {}}; }
LayoutStep top(const QString& control, int twips) { return {control, LayoutChange::Top, twips, {}}; }

// The code is converted once when the table is built; the match against the site is exact and
// case-sensitive.
Condition site(const char* code)
{
    return [code = QString::fromLatin1(code)](const LayoutSettings& s) { return s.site == code; };
}

const QList<LayoutRule>& layoutRules()
{
    using S = LayoutSettings;
    // Built once on first call. The two usesOptionPanel rules exclude each other, so exactly one
    // panel's controls are set; KVT also takes the option panel whatever its flag.
    static const QList<LayoutRule> rules = {
        {LayoutStage::BeforeLines, site("OBRIX"),
         {hide("optCash"), hide("optManu"), hide("optOthers")}},
        {LayoutStage::BeforeLines, [](const S& s) { return s.mdrpPricing; }, {show("Label5")}},
        // Without discount cards the lines take the card frame's room.
        {LayoutStage::BeforeLines, [](const S& s) { return !s.validateCardNumber; },
         {disable("cmdSearchCard"), disable("txtCardHolder"), disable("cmdCard"), disable("txtKemzoCard"),
          hide("Frame5"), hide("lblCardType"), hide("lblCardTypeID"), height("Frame4", 1650),
          height("Frame1", 4095), top("Frame1", 1680), height("flexMSEntry", 3705)}},
        {LayoutStage::BeforeLines, [](const S& s) { return s.preNumberAssessment; },
         {width("txtPatName", 4995), show("Label2(4)"), show("txtRefNum"), show("mnuMenu")}},
        {LayoutStage::BeforeLines, [](const S& s) { return !usesOptionPanel(s); },
         {hide("TypeB"), show("chkTypeA"), show("TypeA"), hide("lblLegend"), hide("Label3"), hide("Label4")}},
        {LayoutStage::BeforeLines, [](const S& s) { return usesOptionPanel(s); },
         {show("TypeB"), hide("chkTypeA"), hide("TypeA"), show("cboOthers"), show("Label1(4)")}},
        {LayoutStage::BeforeLines, [](const S& s) { return usesOptionPanel(s) && s.site != QLatin1String("KVT"); },
         {show("optManual"), show("txtDscRate"), show("cmdComputeDisc"), hide("cboPercent")}},
        {LayoutStage::BeforeLines, site("KVT"), {caption("optOthers", QStringLiteral("Others")), width("TypeB", 6885)}},
        {LayoutStage::BeforeLines, site("TROQ"),
         {show("chkDialysis"), caption("chkDialysis", QStringLiteral("Dialysis Patient / Senior Citizen"))}},
        {LayoutStage::BeforeLines, site("WIRM"),
         {show("chkDialysis"), caption("chkDialysis", QStringLiteral("In-Patient Price"))}},
        {LayoutStage::AfterLines, [](const S& s) { return s.pelmora; }, {show("chkPelmora")}},
        {LayoutStage::AfterLines, site("KRB"),
         {caption("optEmployee", QStringLiteral("GSIS Member")), caption("optManu", QStringLiteral("GSIS Dependent")),
          hide("optOthers"), width("optManu", 1900)}}, // the longer caption takes the hidden option's room
        // The checker is then the shift's and cannot be changed.
        {LayoutStage::AfterLines, site("VELSKA"), {hide("Frame2")}},
    };
    return rules;
}

int wholeTwips(double twips)
{
    return vb::clng(twips);
}

} // namespace

bool usesOptionPanel(const QString& site, bool pharmaOptDiscountType)
{
    // KVT uses the option panel even when the flag is off.
    return site == QLatin1String("KVT") || pharmaOptDiscountType;
}

QList<LayoutStep> layoutSteps(const LayoutSettings& settings, LayoutStage stage)
{
    QList<LayoutStep> steps;
    // Every rule is checked on each call; steps append in table order, so for TROQ chkDialysis is
    // shown and then captioned.
    for (const LayoutRule& rule : layoutRules()) {
        if (rule.stage == stage && rule.applies(settings))
            steps += rule.steps;
    }
    return steps;
}

QString entryGridFormat()
{
    return QStringLiteral("<# |<Code |<Product Description |>Unit Price |>Quantity |>Stock |>Amount |<|< |< |< "
                          "|<|<|<|<|< |< |< |< |< |< |< Cash Price |< Fixed Price |< |< |< %");
}

// Example, gridWidth 9000 at a non-KVT site: the base width is 600, description 2700, unit price,
// quantity, stock and amount 1200 each, and the code column clng(529.41) + 400 = 929.
std::array<int, kGridCols> entryGridWidths(const QString& site, int gridWidth)
{
    const bool kvt = site == QLatin1String("KVT");
    // Value-initialised to zero, so any column not set below stays hidden.
    std::array<int, kGridCols> w{}; // hidden unless set below
    w[column::RowMark] = 400;
    // Fifteenths of the grid at most sites, eighteenths at KVT, where the cash-price and
    // card-percent columns are also shown.
    const int code = wholeTwips(gridWidth / (kvt ? 18.0 : 15.0));
    w[column::Description] = 4 * code + (kvt ? 400 : 300);
    w[column::UnitPrice] = 2 * code;
    w[column::Quantity] = w[column::Stock] = w[column::Amount] = w[column::UnitPrice];
    w[column::Code] = wholeTwips(gridWidth / 17.0) + w[column::RowMark];
    w[column::CashPrice] = kvt ? 1100 : 0;
    w[column::CardDiscountPercent] = kvt ? 500 : 0;
    w[column::MdrpFlag] = 500;
    w[column::CardPrice] = w[column::CardPrice2] = 1000;
    // Sets every column index from GroupCashRate through SeniorDiscountable to 500, whatever
    // columns lie between.
    for (int col = column::GroupCashRate; col <= column::SeniorDiscountable; ++col)
        w[size_t(col)] = 500;
    return w;
}

QString optionControlName(DiscountOption option)
{
    switch (option) {
    case DiscountOption::optNone:
        return QStringLiteral("optNone");
    case DiscountOption::optCash:
        return QStringLiteral("optCash");
    case DiscountOption::optSeniorCitizen:
        return QStringLiteral("optSeniorCitizen");
    case DiscountOption::optManu:
        return QStringLiteral("optManu");
    case DiscountOption::optOthers:
        return QStringLiteral("optOthers");
    case DiscountOption::optEmployee:
        return QStringLiteral("optEmployee");
    case DiscountOption::optManual:
        return QStringLiteral("optManual");
    }
    // Reached only for a value outside the enumerators; gives an empty name.
    return {};
}

// FELQ always gets optNone; elsewhere 0 gives optNone, 2 optEmployee, 3 optSeniorCitizen, and any
// other value, 1 or 7 alike, optCash.
DiscountOption defaultDiscountOption(const QString& site, int defaultDiscount)
{
    if (site == QLatin1String("FELQ") || defaultDiscount == 0)
        return DiscountOption::optNone;
    if (defaultDiscount == 2)
        return DiscountOption::optEmployee;
    if (defaultDiscount == 3)
        return DiscountOption::optSeniorCitizen;
    return DiscountOption::optCash;
}

// KRB and FELQ clear to optNone, every other site to optCash.
DiscountOption clearedDiscountOption(const QString& site)
{
    if (site == QLatin1String("KRB") || site == QLatin1String("FELQ"))
        return DiscountOption::optNone;
    return DiscountOption::optCash;
}

} // namespace assessment

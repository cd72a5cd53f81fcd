// The employee form's lines: the employee price of an item (fixed employee
// price, MDRP price, the mark-up group's figures), the discounts (type A as
// plain percentages, the employee discount of site KVT, the price basis of
// site VELSKA) and the totals.
#include "company/EmployeeDiscounts.h"
#include "company/frmEmployee.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/SiteSettings.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Money.h"
#include "platform/vb/Text.h"
#include "platform/vb/UnitPrice.h"

namespace company {

namespace {

// A total label's text: the figure as every money label shows it.
void showFigure(QLabel* label, vb::Money value)
{
    label->setText(QStringLiteral(" ") + vb::amountText(value));
}

} // namespace

EmployeePriceSettings frmEmployee::priceSettings() const
{
    return {gClientName, gIsMarkUpGroup, gIsEmpOutPrice};
}

double frmEmployee::discountPercent() const
{
    return vb::val(txtDiscount->text());
}

entry::ItemPickRules frmEmployee::pickRules() const
{
    entry::ItemPickRules rules;
    rules.inactiveMessage = QStringLiteral("The drug was set to inactive.");
    rules.searchAtLocation = false; // an employee's medicine is found by its code
    return rules;
}

entry::QuantityCheckRules frmEmployee::quantityRules() const
{
    entry::QuantityCheckRules rules;
    rules.stockRefusal = entry::QuantityCheckRules::StockRefusal::AtKVTWhileAllowZeroOnHand;
    rules.searchAtLocation = false;
    rules.substituteTakesQuantity = false;
    return rules;
}

void frmEmployee::priceItem(posting::ManualLine& l, const hospital::DrugItem& item, bool substitute)
{
    // A substitute is priced from its own sources, as a picked item is.
    const QString code = vb::trim(item.DrugCode);
    const auto money = [](double column) { return vb::Money::fromDouble(column); };
    const EmployeeItemFacts facts{money(item.Invent.SellingPriceIn), money(item.Invent.SellingPriceOut),
                                  money(item.Invent.RateA),          item.Invent.RateB,
                                  item.Invent.MarkupOut,             item.SeniorCitizenDiscounted,
                                  money(core::GetFixedEmpPrice(code))};
    const EmployeePriceSettings settings = priceSettings();
    const EmployeeUnitPrice price = substitute ? employeeSubstitutePrice(facts, settings, discountPercent())
                                               : employeePickPrice(facts, settings, discountPercent());
    l.unitPrice = price.unitPrice;
    // The employee selling price the posted line's discount is taken of.
    l.regularPrice = settings.employeeOutPrice ? facts.sellingPriceOut : facts.sellingPriceIn;
    l.gsisAmount = price.unitDiscount ? price.unitDiscount->units() : vb::Money();
    l.fixedCharge = facts.fixedEmployeePrice;
    l.markupIn = item.Invent.MarkupIn;
    l.markupOut = item.Invent.MarkupOut;
    l.listCost = money(item.Invent.AverageCost); // the unit cost of the price basis
    l.mdrp = false;
    l.priceMark = facts.fixedEmployeePrice.isZero() ? entry::PriceMark::Regular : entry::PriceMark::FixedCharge;
    if (core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable) && core::IsMDRPItem(code) == 1) {
        l.unitPrice = money(core::GetMDRPDrugPrice(code));
        l.mdrp = true;
        l.priceMark = entry::PriceMark::Mdrp;
    }
    if (price.markUpGroup)
        groupFigures_.insert(code, *price.markUpGroup);
    else
        groupFigures_.remove(code);
    if (price.undiscountedPrice && !l.mdrp && facts.fixedEmployeePrice.isZero())
        undiscountedPrices_.insert(code, *price.undiscountedPrice);
    else
        undiscountedPrices_.remove(code);
}

EmployeeCardFigures frmEmployee::cardFigures(const posting::ManualLine& l) const
{
    const QString code = vb::trim(l.code);
    const auto group = groupFigures_.constFind(code);
    const auto undiscounted = undiscountedPrices_.constFind(code);
    EmployeeLineFigures figures;
    figures.chargedPrice = l.chargedPrice();
    if (undiscounted != undiscountedPrices_.constEnd())
        figures.undiscountedPrice = *undiscounted;
    if (group != groupFigures_.constEnd())
        figures.groupOutPrice = group->outPriceAtRateA;
    figures.quantity = l.qty();
    figures.amountBeforeDiscount = l.amountBeforeDiscount.value_or(l.value());
    figures.discount = l.discounted ? l.discount : vb::Money();
    return employeeCardFigures(figures);
}

void frmEmployee::computeKvtDiscounts()
{
    for (int row = 1; row <= posting::kManualLineCount; ++row) {
        posting::ManualLine& l = lines_[row - 1];
        if (l.posted)
            continue;
        const auto group = groupFigures_.constFind(vb::trim(l.code));
        const vb::Money atOutPrice =
            group != groupFigures_.constEnd() ? (group->outPriceAtRateA * l.qty()).cents() : l.value();
        const auto discount = kvtEmployeeDiscount(
            {l.value(), l.amountBeforeDiscount.value_or(vb::Money()), atOutPrice, l.markupOut, l.fixedCharge},
            gIsMarkUpGroup, gEmployeeDiscount, gVATRate);
        if (!discount)
            continue;
        l.discount = discount->discount;
        l.discounted = true;
        if (discount->net)
            l.amount = *discount->net;
        showRow(row);
    }
}

void frmEmployee::applyTypeA()
{
    const entry::TypeABDiscount discount(discountPanel->choice(), employeeTypeARules(gClientName));
    if (!discount.canApply()) {
        vb::MsgBox(QStringLiteral("The chosen discount rate cannot be applied."), vb::vbExclamation);
        return;
    }
    // Every line takes the rate once, of its own price: a line whose price
    // already holds the last rate applied takes it again from that price.
    restoreRegularPrices();
    // MDRP-priced lines take no discount.
    applyDiscounts(discount, [](const posting::ManualLine& l) { return l.mdrp; });
    txtDiscount->setText(vb::cstr(entry::discountRate(discountPanel->choice().rateA, false)));
    priceLinesAwaitingQuantity();
}

void frmEmployee::priceLinesAwaitingQuantity()
{
    // A senior citizen's item with no quantity yet takes no discount from
    // Apply (it has no amount): it is priced as a pick at the rate now
    // applied would price it, so that its quantity is charged less the rate
    // once, like every other line's.
    for (int row = 1; row <= posting::kManualLineCount; ++row) {
        posting::ManualLine& l = lines_[row - 1];
        const auto undiscounted = undiscountedPrices_.constFind(vb::trim(l.code));
        if (l.posted || l.mdrp || l.qty() > 0 || undiscounted == undiscountedPrices_.constEnd())
            continue;
        const EmployeeUnitPrice price = employeePriceLessRate(*undiscounted, discountPercent());
        l.unitPrice = price.unitPrice;
        l.gsisAmount = price.unitDiscount ? price.unitDiscount->units() : vb::Money();
        showRow(row);
    }
}

void frmEmployee::removeTypeA()
{
    restoreRegularPrices();
    removeDiscounts();
    txtDiscount->setText(QStringLiteral("0"));
}

void frmEmployee::restoreRegularPrices()
{
    for (int row = 1; row <= posting::kManualLineCount; ++row) {
        posting::ManualLine& l = lines_[row - 1];
        const auto undiscounted = undiscountedPrices_.constFind(vb::trim(l.code));
        if (l.posted || l.mdrp || undiscounted == undiscountedPrices_.constEnd())
            continue;
        l.unitPrice = vb::MoneyFigure(*undiscounted);
        l.gsisAmount = vb::Money();
        if (l.quantity)
            l.chargeQuantity(*l.quantity);
        showRow(row);
    }
}

void frmEmployee::reapplyTypeA()
{
    const double rate = discountPercent();
    if (!discountPanel->chkTypeA->isChecked() || rate <= 0)
        return;
    const entry::TypeABDiscount discount({entry::DiscountType::A, vb::cstr(rate) + QLatin1Char('%'), {}, {}},
                                         employeeTypeARules(gClientName));
    for (int index : std::as_const(discountedLines_)) {
        const posting::ManualLine& l = lines_[index];
        if (!l.posted && !l.discounted && !l.mdrp)
            discountLine(index + 1, discount);
    }
}

void frmEmployee::ApplyPrice()
{
    const bool unitCost = optUnitCost->isChecked();
    // Type A belongs to the selling price; unticking it takes its discounts off.
    discountPanel->chkTypeA->setChecked(false);
    discountPanel->chkTypeA->setVisible(!unitCost);
    discountPanel->TypeA->setVisible(!unitCost);
    txtDiscount->setText(QStringLiteral("0"));
    for (int row = 1; row <= posting::kManualLineCount; ++row) {
        posting::ManualLine& l = lines_[row - 1];
        if (l.posted || l.qty() == 0 || vb::trim(l.code).isEmpty())
            continue;
        // At unit cost the line is charged its cost, and what its selling
        // amount leaves above that is its discount: the one figure the
        // totals show, the stock card records and the slip prints.
        const vb::Money selling = (l.chargedPrice() * l.qty()).cents();
        l.amount = unitCost ? (vb::MoneyFigure(l.listCost.value_or(vb::Money())) * l.qty()).cents() : selling;
        l.amountBeforeDiscount = selling;
        l.discount = selling - l.value();
        l.discounted = !l.discount.isZero();
        showRow(row);
    }
    showHiddenColumns();
    discountedLines_.clear();
    const Totals t = totals();
    showFigure(lblDiscount, t.discount);
    showFigure(lblNet, t.net);
}

bool frmEmployee::savesLine(const posting::ManualLine& l) const
{
    // Charged, whatever its discount: a line its discount leaves at nothing
    // still shows in the totals, and the save's zero check says why it is not
    // posted. A quantity its dosage proposed is not charged until it is taken.
    return !posting::isBlank(l) && l.qty() > 0 && l.amountBeforeDiscount.value_or(l.value()) > vb::Money()
        && !l.dosage.trimmed().isEmpty() && !l.code.trimmed().isEmpty();
}

vb::Money frmEmployee::netAmount() const
{
    vb::Money net;
    for (const posting::ManualLine& l : lines_)
        if (savesLine(l))
            net += l.value();
    return net.cents();
}

void frmEmployee::showHiddenColumns()
{
    for (int row = 1; row <= posting::kManualLineCount; ++row) {
        const posting::ManualLine& l = lines_[row - 1];
        const auto group = groupFigures_.constFind(vb::trim(l.code));
        const bool grouped = !l.code.isEmpty() && group != groupFigures_.constEnd();
        flexMSEntry->setTextMatrix(row, 16, grouped && group->ratesShown ? group->rateA.toString() : QString());
        flexMSEntry->setTextMatrix(row, 17, grouped && group->ratesShown ? vb::cstr(group->rateB) : QString());
        flexMSEntry->setTextMatrix(row, 18, grouped ? group->outPriceAtRateA.text(2) : QString());
        flexMSEntry->setTextMatrix(row, 19, grouped ? (group->outPriceAtRateA * l.qty()).cents().text(2)
                                                    : posting::amountText(l.amount));
    }
}

frmEmployee::Totals frmEmployee::totals() const
{
    // Each line's discount as its stock-card line and the slip record it:
    // a price less the discount box's rate carries its share too.
    vb::Money discount;
    for (const posting::ManualLine& l : lines_)
        if (savesLine(l))
            discount += cardFigures(l).discount;
    const vb::Money net = netAmount();
    return {net + discount, discount, net};
}

void frmEmployee::showTotal(TotalEvent event)
{
    const bool kvt = core::atSite({"KVT"});
    if (event == TotalEvent::Commit) {
        if (kvt)
            computeKvtDiscounts();
        else
            reapplyTypeA();
    }
    showHiddenColumns();
    discountedLines_.clear();
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].discounted)
            discountedLines_.insert(i);
    // The figures always agree: the net is what the save posts, the gross
    // that net with the discounts added back.
    const Totals t = totals();
    showFigure(lblGross, t.gross);
    showFigure(lblDiscount, t.discount);
    showFigure(lblNet, t.net);
}

void frmEmployee::clearLine(int row)
{
    lines_.remove(row - 1);
    lines_.append(posting::ManualLine{});
    // The lines that moved show their code on the plain colour.
    for (int i = row - 1; i < lines_.size(); ++i)
        lines_[i].priceMark = entry::PriceMark::Regular;
    showAllRows();
}

void frmEmployee::placeCursorAfterClear()
{
    flexMSEntry->setCurrentCellRC(1, 1);
}

} // namespace company

#include "assessment/StandardDiscount.h"

#include "platform/vb/UnitPrice.h"


namespace assessment {

namespace {

using vb::Money;
using vb::MoneyFigure;

enum class Path { Supply, Manufacturer, VatExempt, Ordinary };

// The fixed divisor of the VAT-exempt path, whatever the VAT rate is.
constexpr double kExemptVatFactor = 1.12;

struct Run {
    const DiscountSettings& settings;
    const DiscountChoice& choice;
    const ItemDiscountFacts& facts;
    bool senior = false;

    double vatFactor() const { return 1 + settings.vatRate / 100; }

    Path pathOf(const AssessmentLine& line) const
    {
        if (settings.exDiscCashSupply && facts.isSupply && facts.isSupply(line.code))
            return Path::Supply;
        if (takesManufacturersDiscount(line, settings, choice))
            return Path::Manufacturer;
        if (settings.vatExempt && ((choice.typeA && choice.classCode() == QLatin1String("CF")) || senior))
            return Path::VatExempt;
        return Path::Ordinary;
    }

    // Each figure rounded once, as the grid writes it, with the percent the
    // discount was worked at (none beside no discount).
    static void write(AssessmentLine& line, const MoneyFigure& net, const MoneyFigure& discount, double rate)
    {
        line.amount = LineNumber::cents(net);
        line.discountAmount = LineNumber::cents(discount);
        line.discountMark = DiscountMark::Discounted;
        line.discountRate = line.discountAmount.money().isZero() ? 0 : rate;
    }

    // Where the VAT comes off a line, so does it off its unit price: the
    // line's own price without VAT (the figure the VAT came off, over the
    // quantity), kept to four decimals so that the price times the quantity
    // is the base the line is charged, the amount and the discount the engine
    // wrote: 15.00 x 33 without VAT is 441.96, and 13.392857 a unit is kept
    // as 13.3928 (13.3929 x 33 would make 441.97). The line then adds up as
    // stored, shown and printed. A line without a quantity keeps its unit
    // price, and so does a fixed-price line at site KRB: its slip prints the
    // fixed price, and the grid and the cashier's row hold the price it prints.
    void sellWithoutVat(AssessmentLine& line, const MoneyFigure& withoutVat) const
    {
        const double quantity = line.quantity.value();
        if (quantity != 0 && !(settings.atSite("KRB") && line.hasFixedPrice()))
            line.unitPrice = LineNumber::price(vb::priceMakingAmount(
                line.amount.money() + line.discountAmount.money(), quantity, withoutVat / quantity));
    }

    // Supply and manufacturer lines: the discount off the amount without
    // VAT, the VAT added back on what is left. The line keeps its own price.
    void vatAddedBack(AssessmentLine& line, Money base, const MoneyFigure& discount, double rate) const
    {
        const Money vat = (MoneyFigure(base) - discount).percent(settings.vatRate).cents();
        write(line, base - discount.cents() + vat, discount, rate);
    }

    // The manufacturer's discount comes off the amount without VAT, so the
    // line sells at its price without VAT (to the four places that make that
    // base), the VAT on what is left added as a figure of its own: 6.70 -
    // 0.67 + 0.72 = 6.75 for 3 at 2.50. Its price x quantity - discount + VAT
    // is its amount on the grid, the row and the slip, and the VAT beside it
    // is the VAT charged; a fixed price at site KRB too, whose slip prints
    // the price the line sells at.
    void manufacturer(AssessmentLine& line, Money base) const
    {
        const double percent = line.manuDiscountPercent.value();
        // A percent is rounded to the cent; an amount is taken as it reads.
        const Money discount = percent != 0 ? base.percent(percent).cents() : line.manuDiscountAmount.money();
        vatAddedBack(line, base, discount, percent != 0 ? percent : discountPercentOf(discount, base));
        const double quantity = line.quantity.value();
        if (quantity != 0)
            line.unitPrice = LineNumber::price(
                vb::priceMakingAmount(base, quantity, line.grossAmount.money() / vatFactor() / quantity));
    }

    void vatExempt(AssessmentLine& line) const
    {
        const Money gross = line.grossAmount.money();
        const Money base = (gross / kExemptVatFactor).cents();
        if (base <= Money())
            return;
        const Money discount = line.takesSeniorDiscount() ? computeDiscount(settings, choice, base) : Money();
        write(line, base - discount, discount, discountRate(settings, choice));
        sellWithoutVat(line, gross / kExemptVatFactor);
    }

    void ordinary(AssessmentLine& line) const
    {
        const Money gross = line.grossAmount.money();
        const bool vatOff = choice.classCode() == QLatin1String("CF");
        const Money base = vatOff ? (gross / vatFactor()).cents() : gross.cents();
        if (base <= Money())
            return;
        const bool fixedNotSenior = !senior && line.hasFixedPrice();
        MoneyFigure discount = computeDiscount(settings, choice, base);
        double rate = discountRate(settings, choice);
        if (settings.atSite("KRB") && choice.is(DiscountOption::optCash)) {
            // Site KRB's cash sells at the line's own price: its discount is
            // what that price takes off the amount, no one percent.
            discount = fixedNotSenior ? MoneyFigure(Money()) : line.unitPrice.money() * line.quantity.value() - base;
            rate = discountPercentOf(discount.cents(), base);
        }
        if (fixedNotSenior)
            discount = Money();
        if (settings.atSite("OBRIX") && choice.is(DiscountOption::optManual)
            && choice.othersText.contains(QLatin1String("CASH DISCOUNT")) && facts.isPharmaDiscountItem
            && !facts.isPharmaDiscountItem(line.code))
            discount = Money();
        if (senior) {
            // Every senior line takes the senior percent of its VAT-exclusive
            // amount; the two are rounded each from its own figure.
            const MoneyFigure exclusive = MoneyFigure(base) / vatFactor();
            const MoneyFigure seniorDiscount = exclusive.percent(settings.seniorDiscount);
            write(line, exclusive - seniorDiscount, seniorDiscount, settings.seniorDiscount);
            sellWithoutVat(line, exclusive);
            return;
        }
        write(line, base - discount.cents(), discount, rate);
        if (vatOff)
            sellWithoutVat(line, gross / vatFactor());
    }

    void price(AssessmentLine& line) const
    {
        if (facts.mdrpPricing && line.isMdrp())
            return;
        // Every path leaves a line without a positive amount untouched.
        if (line.grossAmount.value() <= 0)
            return;
        // The run starts the line from its own price, whatever an earlier
        // run made of its unit price.
        line.unitPrice = line.ownUnitPrice();
        switch (pathOf(line)) {
        case Path::Supply: {
            const Money base = (line.grossAmount.money() / vatFactor()).cents();
            if (base > Money())
                vatAddedBack(line, base, Money(), 0);
            return;
        }
        case Path::Manufacturer: {
            // A fixed-price line too: its discount is recorded without its
            // VAT share, as every manufacturer's discount is.
            const Money base = (line.grossAmount.money() / vatFactor()).cents();
            if (base > Money())
                manufacturer(line, base);
            return;
        }
        case Path::VatExempt:
            vatExempt(line);
            return;
        case Path::Ordinary:
            ordinary(line);
            return;
        }
    }
};

} // namespace

bool takesManufacturersDiscount(const AssessmentLine& line, const DiscountSettings& settings,
                                const DiscountChoice& choice)
{
    return settings.optionPanel && choice.is(DiscountOption::optManu)
        && (line.manuDiscountPercent.value() != 0 || line.manuDiscountAmount.value() != 0);
}

void computeAllDiscounts(AssessmentLines& lines, const DiscountSettings& settings, const DiscountChoice& choice,
                         const ItemDiscountFacts& facts)
{
    const Run run{settings, choice, facts, choice.seniorType()};
    // Priced on a copy: a failing item question leaves every line as it was.
    AssessmentLines priced = lines;
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row)
        run.price(priced[row]);
    lines = priced;
}

void removeDiscounts(AssessmentLines& lines, bool dialysis)
{
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row) {
        AssessmentLine& line = lines[row];
        // Every line a run priced goes back to its own price, also one whose
        // discount came out 0 while its VAT came off.
        if (line.discountMark == DiscountMark::None && line.discountAmount.value() <= 0)
            continue;
        // Gross Amount is the line's priced amount (fixed, plan, MDRP and
        // overridden prices included); the out-patient price is not.
        line.amount = dialysis ? line.inPatientAmount : line.grossAmount;
        line.unitPrice = line.ownUnitPrice();
        line.discountMark = DiscountMark::None;
        line.discountAmount = LineNumber();
        line.discountRate = 0;
    }
}

} // namespace assessment

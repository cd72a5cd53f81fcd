#include "assessment/KvtDiscount.h"

#include "assessment/FixedPriceDiscount.h"
#include "platform/vb/Conversions.h"

#include <functional>

namespace assessment {

namespace {

using vb::Money;
using vb::MoneyFigure;

enum class Rule { Cash, Employee, Senior, Manufacturer, Others, None };

Rule ruleOf(const DiscountChoice& c, KvtPricing pricing)
{
    using enum DiscountOption;
    if (c.is(optCash))
        return Rule::Cash;
    if (c.is(optEmployee))
        return Rule::Employee;
    // The mark-up engine knows no senior rule: Senior Citizen runs the standard engine.
    if (c.is(optSeniorCitizen) && pricing == KvtPricing::Percent)
        return Rule::Senior;
    if (c.is(optManu))
        return Rule::Manufacturer;
    if (c.is(optOthers))
        return Rule::Others;
    return Rule::None;
}

struct Frame {
    const DiscountSettings& settings;
    const DiscountChoice& choice;
    KvtPricing pricing;
    Rule rule;

    bool markUp() const { return pricing == KvtPricing::MarkUpGroup; }

    static double q1(const AssessmentLine& line)
    {
        const double q = line.quantity.value();
        return q != 0 ? q : 1;
    }
    double q2(const AssessmentLine& line) const
    {
        const double q = line.quantity.value();
        return q != 0 ? q : vb::val(choice.editorText);
    }

    // A line whose card discount the card engine prices; the rules leave it alone.
    bool isCardLine(const AssessmentLine& line) const
    {
        return !choice.cardNumber.isEmpty() && settings.validateCardNumber
            && line.cardDiscountPercent.value() != 0 && !line.isMdrp();
    }

    // Percent pricing: the option's discount off the gross amount without
    // the item's out-patient mark-up, to the cent.
    static Money percentBase(const AssessmentLine& line)
    {
        return (line.grossAmount.money() / (1 + line.markupOut.value() / 100)).cents();
    }
    Money percentDiscount(const AssessmentLine& line) const
    {
        return computeDiscount(settings, choice, percentBase(line));
    }

    static void writeResult(AssessmentLine& line, const MoneyFigure& net, const MoneyFigure& discount, double rate)
    {
        line.amount = LineNumber::cents(net);
        line.discountAmount = LineNumber::cents(discount);
        line.discountMark = DiscountMark::Discounted;
        line.discountRate = line.discountAmount.money().isZero() ? 0 : rate;
    }
    // The percent engine charges the VAT on what is left of the gross
    // amount after the discount, on top of it; a manufacturer's share (a
    // percent of that, or an amount per unit) comes off the result and is
    // recorded with the discount.
    void sellWithVatOnTop(AssessmentLine& line, Money discount,
                          const std::function<MoneyFigure(Money)>& manufacturers) const
    {
        const Money gross = line.grossAmount.money();
        const Money tax = MoneyFigure(gross - discount).percent(settings.vatRate).cents();
        const Money net = gross - discount + tax;
        const MoneyFigure manu = manufacturers ? manufacturers(net) : MoneyFigure(Money());
        // The option's percent; with a manufacturer's share beside it, no one
        // percent of the amount without the mark-up.
        const Money written = (manu + discount).cents();
        writeResult(line, MoneyFigure(net) - manu, manu + discount,
                    written == discount ? discountRate(settings, choice) : discountPercentOf(written, percentBase(line)));
    }

    // Every run starts again from the line as it was priced, whatever an
    // earlier run of any option made of it: its own unit price, its amount
    // before discount, no discount, no mark. A fixed-price line does so
    // whatever its code reads as a number (the fixed-price rules below pass
    // over a code such as "CAC500" and leave it at its own price).
    static void startAgain(AssessmentLine& line)
    {
        line.unitPrice = line.ownUnitPrice();
        if (line.hasCode() && line.hasFixedPrice()) {
            line.amount = LineNumber::cents(line.fixedPrice.money() * q1(line));
        } else if (line.grossAmount.value() > 0) {
            line.amount = LineNumber::cents(line.grossAmount.money());
        } else {
            return;
        }
        line.discountAmount = LineNumber::cents(Money());
        line.discountMark = DiscountMark::None;
        line.discountRate = 0;
    }
    // The mark-up engine's discount is what the group price takes off the
    // gross amount: no one percent of it.
    static void writeMarkUp(AssessmentLine& line, const MoneyFigure& net)
    {
        const Money gross = line.grossAmount.money();
        line.amount = LineNumber::cents(net);
        line.discountAmount = LineNumber::cents(MoneyFigure(gross) - net);
        line.discountMark = DiscountMark::Discounted;
        line.discountRate = discountPercentOf(line.discountAmount.money(), gross);
    }

    static void fixedAmountNoDiscount(AssessmentLine& line)
    {
        line.amount = LineNumber::cents(line.fixedPrice.money() * q1(line));
        line.discountAmount = LineNumber::cents(Money());
        line.discountRate = 0;
    }

    void cashOrEmployee(AssessmentLine& line) const
    {
        const double gross = line.grossAmount.value();
        if (markUp()) {
            if (line.hasCode() && !line.hasFixedPrice()) {
                const double rate = rule == Rule::Cash ? line.groupCashRate.value() : line.groupEmployeeRate.value();
                if (gross > 0)
                    writeMarkUp(line, groupPrice(line, rate, q1(line)));
            } else if (line.hasCode() && (rule == Rule::Cash || line.codeValue() != 0)) {
                fixedAmountNoDiscount(line);
            }
            return;
        }
        if (rule == Rule::Employee)
            return; // the percent engine prices no line for Employee
        if (!line.hasFixedPrice()) {
            if (gross > 0)
                sellWithVatOnTop(line, percentDiscount(line), {});
        } else if (line.codeValue() != 0) {
            fixedAmountNoDiscount(line);
        }
    }

    void manufacturer(AssessmentLine& line) const
    {
        if (isCardLine(line))
            return;
        const double gross = line.grossAmount.value();
        if (line.hasCode() && !line.hasFixedPrice()) {
            if (gross <= 0)
                return;
            const double percent = line.manuDiscountPercent.value();
            const double perUnit = line.manuDiscountAmount.value();
            const auto manufacturers = [&](Money amount) {
                return percent != 0 ? amount.percent(percent)
                       : perUnit != 0 ? line.manuDiscountAmount.money() * q2(line)
                                      : MoneyFigure(Money());
            };
            if (markUp()) {
                const Money price = groupPrice(line, line.groupCashRate.value(), q2(line));
                writeMarkUp(line, MoneyFigure(price) - manufacturers(price));
                return;
            }
            sellWithVatOnTop(line, percentDiscount(line), manufacturers);
            return;
        }
        if (line.isMdrp()) {
            line.amount = LineNumber::cents(line.grossAmount.money());
            return;
        }
        applyFixedPriceLessManuDiscount(line, q1(line));
    }

    void others(AssessmentLine& line) const
    {
        if (isCardLine(line))
            return;
        const double gross = line.grossAmount.value();
        if (line.isMdrp()) {
            line.amount = LineNumber::cents(line.grossAmount.money());
            return;
        }
        if (gross <= 0)
            return;
        if (markUp()) {
            writeMarkUp(line, groupPrice(line, line.groupCashRate.value(), q2(line)));
            return;
        }
        sellWithVatOnTop(line, percentDiscount(line), {});
    }

    void price(AssessmentLine& line) const
    {
        // Senior Citizen and Employee leave every line as it is (their
        // option runs another engine, or none); card lines are the card's.
        if (rule == Rule::Senior || (rule == Rule::Employee && !markUp()))
            return;
        if ((rule == Rule::Manufacturer || rule == Rule::Others) && isCardLine(line))
            return;
        startAgain(line);
        switch (rule) {
        case Rule::Cash:
        case Rule::Employee:
            cashOrEmployee(line);
            return;
        case Rule::Senior:
            return;
        case Rule::Manufacturer:
            manufacturer(line);
            return;
        case Rule::Others:
            others(line);
            return;
        case Rule::None:
            return; // the line as it was priced
        }
    }
};

} // namespace

vb::Money groupPrice(const AssessmentLine& line, double markupPercent, double quantity)
{
    const double vat = line.groupVatRate.value();
    const MoneyFigure net = line.rateA.money() / (1 + vat / 100);
    const MoneyFigure markedUp = net + net.percent(markupPercent);
    return ((markedUp + markedUp.percent(vat)) * quantity).cents();
}

void computeKvtDiscounts(AssessmentLines& lines, const DiscountSettings& settings, const DiscountChoice& choice,
                         KvtPricing pricing)
{
    const Frame frame{settings, choice, pricing, ruleOf(choice, pricing)};
    for (int row = AssessmentLines::firstRow(); row <= AssessmentLines::lastRow(); ++row)
        frame.price(lines[row]);
}

} // namespace assessment

#include "assessment/AssessmentRows.h"

#include "assessment/StandardDiscount.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

namespace assessment {

namespace {

const QString kEmployeeName = QStringLiteral("EF-EMPLOYEES` DISCOUNT- RANK & FILE");
const QString kManufacturerName = QStringLiteral("MA-MANUFACTURER`S DISCOUNT");
const QString kCashName = QStringLiteral("CZ-CASH DISCOUNT");

struct NameRule {
    QString name;
    QString rate;
    QString code;
};

QString percentText(double percent)
{
    return vb::cstr(percent);
}

// The Cards option (Others at site KVT) with no discount type chosen: every
// engine gives it the cash discount.
bool cashDiscountOfCards(const DiscountChoice& c)
{
    return c.is(DiscountOption::optOthers) && c.othersText.trimmed().isEmpty();
}

NameRule optionRule(const AssessmentLine& line, const RowContext& ctx)
{
    using enum DiscountOption;
    const DiscountSettings& s = ctx.settings;
    const DiscountChoice& c = ctx.choice;
    const bool preNumbered = ctx.numbering == Numbering::PreNumbered;
    const bool krb = s.atSite("KRB");
    const QString cardPercent = line.cardDiscountPercent.text();
    if (c.is(optCash))
        return {kCashName, percentText(s.cashDiscount), QStringLiteral("CZ")};
    if (c.is(optEmployee)) {
        if (krb)
            return {preNumbered ? QStringLiteral("GSIS MEMBER") : QStringLiteral("DG-GSIS MEMBER"),
                    percentText(s.gsisMember), QStringLiteral("DG")};
        return {kEmployeeName, percentText(s.employeeDiscount), QStringLiteral("EF")};
    }
    if (c.is(optSeniorCitizen))
        return {QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"), percentText(s.seniorDiscount), QStringLiteral("CF")};
    if (c.is(optManu)) {
        if (krb)
            return {preNumbered ? QStringLiteral("GSIS DEPENDENT") : QStringLiteral("GG-GSIS DEPENDENT"),
                    percentText(s.gsisDependent), QStringLiteral("GG")};
        return {kManufacturerName, cardPercent, QStringLiteral("MA")};
    }
    // The Others discount is stored under its type and rate whichever way
    // the assessment is numbered: its lines carry that type's discount.
    if (c.is(optManual)) {
        const QString type = c.othersText.trimmed();
        return {type, percentText(vb::val(c.rateText.trimmed())), type.left(2)};
    }
    if (c.is(optOthers)) {
        // Without a type chosen (site KVT offers none) the option gives the
        // lines the cash discount: they are stored under its name and rate.
        // A card's line is the card's, at the card's percent.
        if (cashDiscountOfCards(c) && line.cardDiscountPercent.value() == 0)
            return {kCashName, percentText(s.cashDiscount), QStringLiteral("OT")};
        return {c.othersText, cardPercent, QStringLiteral("OT")};
    }
    if (c.is(optNone) && !krb && !preNumbered)
        return {QString(), QStringLiteral("0"), QString()};
    return {};
}

NameRule nameRule(const AssessmentLine& line, const RowContext& ctx)
{
    NameRule rule;
    if (!ctx.settings.atSite("KVT") && !ctx.settings.optionPanel) {
        // The rate is the percent the lines were discounted by, as the
        // engine read the box: a text it could not read gave them none.
        if (ctx.choice.typeA)
            rule = {ctx.choice.classText, percentText(discountRate(ctx.settings, ctx.choice)), QString()};
    } else {
        rule = optionRule(line, ctx);
    }
    if (ctx.numbering == Numbering::PreNumbered) {
        rule.code.clear();
        rule.rate = vb::cstr(vb::val(rule.rate));
    } else if (ctx.settings.atSite("KRB") && line.hasFixedPrice() && !ctx.choice.is(DiscountOption::optSeniorCitizen)) {
        rule.rate = QStringLiteral("0");
    }
    return rule;
}

} // namespace

QList<StoredRow> storedRows(const AssessmentLines& lines, const RowContext& ctx)
{
    using enum DiscountOption;
    const DiscountSettings& s = ctx.settings;
    const DiscountChoice& c = ctx.choice;
    const bool regular = ctx.numbering == Numbering::Regular;
    const bool optionLayout = s.atSite("KVT") || s.optionPanel;
    QList<StoredRow> rows;
    for (int r = AssessmentLines::firstRow(); r <= AssessmentLines::lastRow(); ++r) {
        const AssessmentLine& line = lines.at(r);
        if (!line.hasCode())
            continue;
        StoredRow row;
        row.code = line.code;
        row.label = line.code.trimmed() + QStringLiteral(" - ") + line.description;
        row.quantity = line.quantity.text();
        // Site OBRIX stores a line before its discount, the discount beside
        // it. Both are the engine's figures: the discount it wrote, and the
        // base it took that discount off (the charge and the discount back
        // on it), so the books hold the line's own figures to the cent: 15.00
        // x 33 without VAT is 441.96 less the senior's 88.39, the 353.57
        // charged. The unit price the engine keeps makes that base (13.3928 x
        // 33 = 441.96), so the row adds up as its layout reads it: the price
        // times the quantity is the amount. Every other site stores the
        // amount after the discount.
        const bool obrix = regular && s.atSite("OBRIX");
        row.charged = line.amount.money();
        // An in-patient senior at site KVT is recorded at the in-patient price.
        const bool inPatientPrice = s.atSite("KVT") && c.is(optSeniorCitizen) && ctx.inPatient;
        row.price = inPatientPrice ? line.inPatientPrice.money() : line.shownPrice().money();
        if (obrix) {
            row.discount = line.discountAmount.money();
            row.amount = row.charged + row.discount;
        } else {
            row.amount = row.charged;
            row.discount = regular && ctx.typeAVisible && !c.typeA ? vb::Money() : line.discountAmount.money();
        }

        const NameRule rule = nameRule(line, ctx);
        row.discountName = rule.name;
        row.rate = rule.rate;
        row.discountCode = rule.code;

        const bool cardOption = c.is(optOthers) || c.is(optManu);
        if (line.cardDiscountPercent.value() != 0 && cardOption)
            row.cardValue = line.cardDiscountPercent.value();
        else if (line.manuDiscountPercent.value() != 0)
            row.cardValue = line.manuDiscountPercent.value();
        else if (line.manuDiscountAmount.value() != 0)
            row.cardValue = line.manuDiscountAmount.value();
        if (row.cardValue != 0) {
            row.cardNumber = ctx.cardNumber;
            row.cardType = ctx.cardTypeId;
        }
        if (optionLayout && line.cardDiscountPercent.value() != 0 && cardOption)
            row.cardBasePrice = vb::val(vb::format(line.cashPrice.value(), QStringLiteral("######0.00")));
        row.fixedPrice = line.fixedPrice.value();

        // The print row: at site KRB a fixed-price line prints its fixed
        // price, which it sells at; one the manufacturer's discount sells at
        // its price without VAT prints that price, beside the VAT it charges.
        const bool krbFixed = regular && s.atSite("KRB") && row.fixedPrice > 0
                              && !takesManufacturersDiscount(line, s, ctx.choice);
        row.printPrice = krbFixed ? vb::Money::fromDouble(row.fixedPrice) : row.price;
        const bool nyve = regular && s.atSite("NYVE");
        row.printDiscountType = regular && !nyve ? row.discountName.left(2) : vb::cstr(vb::val(row.rate));
        row.printRate = !regular || nyve || krbFixed ? 0 : vb::val(row.rate);
        rows.append(row);
    }
    return rows;
}

QString cardsOptionName(const DiscountChoice& choice)
{
    return cashDiscountOfCards(choice) ? kCashName : choice.othersText;
}

PickedClass pickedClass(const DiscountSettings& settings, const DiscountChoice& choice)
{
    using enum DiscountOption;
    if (!settings.atSite("KVT") && !settings.optionPanel)
        return {choice.typeA ? choice.classText.trimmed() : QString(), false};
    if (choice.is(optManual) || choice.is(optOthers))
        return {choice.othersText.trimmed(), true};
    return {};
}

QString slipDiscountName(const DiscountSettings& settings, const DiscountChoice& choice, const QString& optionCaption)
{
    using enum DiscountOption;
    // The class-and-percent panel hides the options: while Discount is ticked
    // the class is the discount given, or without a class its percent.
    if (!settings.atSite("KVT") && !settings.optionPanel) {
        if (!choice.typeA)
            return QStringLiteral("None");
        if (!choice.classText.trimmed().isEmpty())
            return choice.classText;
        const double percent = discountRate(settings, choice);
        return percent != 0 ? vb::cstr(percent) + QStringLiteral("% discount") : QStringLiteral("None");
    }
    if (choice.is(optManual))
        return choice.othersText;
    if (choice.is(optOthers))
        return cardsOptionName(choice);
    if (!choice.option)
        return QStringLiteral("None");
    return optionCaption;
}

} // namespace assessment

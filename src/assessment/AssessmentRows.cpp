#include "assessment/AssessmentRows.h"

#include "assessment/StandardDiscount.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

namespace assessment {

namespace {

const QString kEmployeeName = QStringLiteral("EF-EMPLOYEES` DISCOUNT- RANK & FILE");
const QString kManufacturerName = QStringLiteral("MA-MANUFACTURER`S DISCOUNT");
const QString kCashName = QStringLiteral("CZ-CASH DISCOUNT");

// The name and code a line's discount is stored under.
struct NameRule {
    QString name;
    QString code;
};

NameRule optionRule(const AssessmentLine& line, const RowContext& ctx)
{
    using enum DiscountOption;
    const DiscountSettings& s = ctx.settings;
    const DiscountChoice& c = ctx.choice;
    const bool preNumbered = ctx.numbering == Numbering::PreNumbered;
    const bool krb = s.atSite("KRB");
    if (c.is(optCash))
        return {kCashName, QStringLiteral("CZ")};
    if (c.is(optEmployee)) {
        if (krb)
            return {preNumbered ? QStringLiteral("GSIS MEMBER") : QStringLiteral("DG-GSIS MEMBER"), QStringLiteral("DG")};
        return {kEmployeeName, QStringLiteral("EF")};
    }
    if (c.is(optSeniorCitizen))
        return {QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"), QStringLiteral("CF")};
    if (c.is(optManu)) {
        if (krb)
            return {preNumbered ? QStringLiteral("GSIS DEPENDENT") : QStringLiteral("GG-GSIS DEPENDENT"),
                    QStringLiteral("GG")};
        return {kManufacturerName, QStringLiteral("MA")};
    }
    // The Others discount is stored under its type whichever way the
    // assessment is numbered: its lines carry that type's discount.
    if (c.is(optManual)) {
        const QString type = c.othersText.trimmed();
        return {type, type.left(2)};
    }
    if (c.is(optOthers)) {
        // The option gives the lines the cash discount, whatever type is left
        // picked in its list (site KVT offers none): they are stored under
        // its name. A card's line is the card's.
        if (line.cardDiscountPercent.value() == 0)
            return {kCashName, QStringLiteral("OT")};
        return {c.othersText, QStringLiteral("OT")};
    }
    return {};
}

NameRule nameRule(const AssessmentLine& line, const RowContext& ctx)
{
    NameRule rule;
    if (!ctx.settings.atSite("KVT") && !ctx.settings.optionPanel) {
        if (ctx.choice.typeA)
            rule = {ctx.choice.classText, QString()};
    } else {
        rule = optionRule(line, ctx);
    }
    if (ctx.numbering == Numbering::PreNumbered)
        rule.code.clear();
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
        row.discountCode = rule.code;
        // The rate its discount was worked at, whatever the option's or the
        // card's percent (the card's stays in its value); none beside none.
        row.rate = vb::cstr(row.discount.isZero() ? 0.0 : line.discountRate);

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
        return kCashName; // the Cards option's, whatever type is left picked
    if (!choice.option)
        return QStringLiteral("None");
    return optionCaption;
}

} // namespace assessment

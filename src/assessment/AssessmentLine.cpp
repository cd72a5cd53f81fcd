/*
 * Holds one grid row of an assessment as typed fields, and the fixed set of rows as an array.
 * LineNumber keeps a value with a display style, so cellText can render each column's text. The
 * blank, complete and saveable checks and the totals all walk either the rows from firstRow to
 * lastRow or every stored line.
 */
#include "assessment/AssessmentLine.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <QStringList>
#include <stdexcept>

namespace assessment {

namespace {

QString flagText(LineFlag flag)
{
    switch (flag) {
    case LineFlag::Blank:
        return {};
    case LineFlag::No:
        return QStringLiteral("0");
    case LineFlag::Yes:
        return QStringLiteral("1");
    }
    return {};
}

} // namespace

// Cents and Price both keep a double from the money figure and print through money() with two
// decimals; Cents stores the cents value, Price the units.
LineNumber LineNumber::cents(const vb::MoneyFigure& x)
{
    return {x.cents().toDouble(), Style::Cents};
}

LineNumber LineNumber::price(const vb::MoneyFigure& x)
{
    return {x.units().toDouble(), Style::Price};
}

LineNumber LineNumber::plain(double x)
{
    // What the grid would read back from the number's text (15 digits).
    return {vb::val(vb::cstr(x)), Style::Plain};
}

LineNumber LineNumber::plain(const vb::MoneyFigure& x)
{
    return {x.units().toDouble(), Style::Plain};
}

// Whitespace-only text gives a default LineNumber rather than plain(0); other text is parsed by
// vb::val and stored as Plain.
LineNumber LineNumber::fromText(QStringView text)
{
    if (text.trimmed().isEmpty())
        return {};
    return plain(vb::val(text));
}

double LineNumber::shown() const
{
    // A Price number reports money() in cents; every other style reports its stored value
    // unchanged.
    return style_ == Style::Price ? money().cents().toDouble() : value_;
}

QString LineNumber::text() const
{
    switch (style_) {
    case Style::Blank:
        return {};
    case Style::Cents:
    case Style::Price:
        return money().text(2);
    case Style::Plain:
        return vb::cstr(value_);
    }
    return {};
}

bool AssessmentLine::hasCode() const
{
    return !code.trimmed().isEmpty();
}

double AssessmentLine::codeValue() const
{
    return vb::val(code);
}

bool AssessmentLine::isBlank() const
{
    // Starts at the Code column, so the row-mark column never makes a row non-blank; any non-space
    // cell text does.
    for (int col = column::Code; col < kGridCols; ++col) {
        if (!cellText(col).trimmed().isEmpty())
            return false;
    }
    return true;
}

bool AssessmentLine::isComplete() const
{
    // Needs some cell text, a quantity above zero and a non-space code; a row with quantity 0 is
    // never complete.
    return !isBlank() && quantity.value() > 0 && hasCode();
}

QString AssessmentLine::cellText(int col) const
{
    // Columns not named here, the row mark among them, read as empty.
    switch (col) {
    case column::Code:
        return code;
    case column::Description:
        return description;
    case column::UnitPrice:
        return shownPrice().text();
    case column::Quantity:
        return quantity.text();
    case column::Stock:
        return stock.text();
    case column::Amount:
        return amount.text();
    case column::BasePrice:
        return basePrice.text();
    case column::DiscountMark:
        // This cell shows "*" for a discounted line, the out-patient price for an
        // out-patient-priced line, and nothing otherwise.
        switch (discountMark) {
        case DiscountMark::None:
            return {};
        case DiscountMark::Discounted:
            return QStringLiteral("*");
        case DiscountMark::OutPatientPrice:
            return outPatientPrice.text();
        }
        return {};
    case column::DiscountAmount:
        return discountAmount.text();
    case column::GrossAmount:
        return grossAmount.text();
    case column::InPatientPrice:
        return inPatientPrice.text();
    case column::OutPatientPrice:
        return outPatientPrice.text();
    case column::InPatientAmount:
        return inPatientAmount.text();
    case column::OutPatientAmount:
        return outPatientAmount.text();
    case column::MarkupIn:
        return markupIn.text();
    case column::MarkupOut:
        return markupOut.text();
    case column::ManuDiscountPercent:
        return manuDiscountPercent.text();
    case column::ManuDiscountAmount:
        return manuDiscountAmount.text();
    case column::ManuDiscountExpiry:
        return manuDiscountExpiry;
    case column::CashPrice:
        return cashPrice.text();
    case column::FixedPrice:
        return fixedPrice.text();
    case column::RemainingCardQuantity:
        return remainingCardQuantity.text();
    case column::RateA:
        return rateA.text();
    case column::CardDiscountPercent:
        return cardDiscountPercent.text();
    case column::MdrpFlag:
        return flagText(mdrp);
    case column::CardPrice:
        return cardPrice.text();
    case column::CardPrice2:
        return cardPrice2.text();
    case column::GroupCashRate:
        return groupCashRate.text();
    case column::GroupEmployeeRate:
        return groupEmployeeRate.text();
    case column::GroupSeniorInRate:
        return groupSeniorInRate.text();
    case column::GroupSeniorOutRate:
        return groupSeniorOutRate.text();
    case column::GroupVatRate:
        return groupVatRate.text();
    case column::SeniorDiscountable:
        return flagText(seniorDiscountable);
    default:
        return {};
    }
}

AssessmentLine& AssessmentLines::at(int row)
{
    // Rows are numbered from firstRow to lastRow and stored at row - 1; anything outside throws
    // std::out_of_range.
    if (row < firstRow() || row > lastRow())
        throw std::out_of_range("assessment line row");
    return lines_[size_t(row - 1)];
}

const AssessmentLine& AssessmentLines::at(int row) const
{
    if (row < firstRow() || row > lastRow())
        throw std::out_of_range("assessment line row");
    return lines_[size_t(row - 1)];
}

void AssessmentLines::clear()
{
    lines_.fill(AssessmentLine{});
}

void AssessmentLines::deleteRow(int row)
{
    // Each later line moves up one and the last is blanked: if lastRow were 5, deleting 2 copies 3
    // to 2, 4 to 3 and 5 to 4, then clears 5.
    for (int i = row; i < lastRow(); ++i)
        at(i) = at(i + 1);
    at(lastRow()) = AssessmentLine{};
}

bool AssessmentLines::holdsCode(const QString& code, int exceptRow) const
{
    // Both sides are trimmed; exceptRow lets the row being edited skip itself, and a blank code
    // matches any row whose code is blank.
    const QString wanted = code.trimmed();
    for (int row = firstRow(); row <= lastRow(); ++row) {
        if (row != exceptRow && at(row).code.trimmed() == wanted)
            return true;
    }
    return false;
}

int AssessmentLines::BlankRows() const
{
    int blank = 0;
    for (int row = firstRow(); row <= lastRow(); ++row)
        blank += BlankRow(row) ? 1 : 0;
    return blank;
}

bool AssessmentLines::canSave() const
{
    // True as soon as one row can be saved; false when no row can.
    for (int row = firstRow(); row <= lastRow(); ++row) {
        if (CanSaveRow(row))
            return true;
    }
    return false;
}

QString AssessmentLines::NoSaveRows() const
{
    QStringList incomplete;
    for (int row = firstRow(); row <= lastRow(); ++row) {
        // Only rows with content that cannot be saved are listed, each as vb::str gives it, joined
        // by ", "; none gives an empty string.
        if (!BlankRow(row) && !CanSaveRow(row))
            incomplete << vb::str(row);
    }
    return incomplete.join(QStringLiteral(", "));
}

vb::Money AssessmentLines::totalAmount() const
{
    vb::Money sum;
    // Adds each stored line's amount, blank lines included.
    for (const AssessmentLine& line : lines_)
        sum += line.amount.money();
    return sum;
}

vb::Money AssessmentLines::totalDiscount() const
{
    vb::Money sum;
    for (const AssessmentLine& line : lines_)
        sum += line.discountAmount.money();
    return sum;
}

QString AssessmentLines::TotalCharges() const
{
    return vb::amountText(totalAmount());
}

QString AssessmentLines::TotalDiscount(bool noneChosenOnOptionPanel) const
{
    // With none chosen on the option panel the shown discount is zero, whatever the lines hold.
    if (noneChosenOnOptionPanel)
        return vb::amountText(vb::Money());
    return vb::amountText(totalDiscount());
}

} // namespace assessment

#include "core/ChargedAmounts.h"

#include "core/FieldValues.h"
#include "core/QueryHelpers.h"
#include "core/SiteSettings.h"

#include <algorithm>

namespace core {

namespace {

QList<StoredCharge> chargesOf(db::Recordset rs)
{
    QList<StoredCharge> lines;
    if (!field::hasRow(rs))
        return lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        StoredCharge line;
        line.unitPrice = vb::Money::fromDouble(query::numberOf(rs, "UnitPrice"));
        line.quantity = query::numberOf(rs, "Quantity");
        line.discount = vb::Money::fromDouble(query::numberOf(rs, "Discount"));
        line.amount = vb::Money::fromDouble(query::numberOf(rs, "Amount"));
        lines.append(line);
    }
    return lines;
}

} // namespace

vb::Money chargedOn(const StoredCharge& line)
{
    // Such a line's amount is its price times its quantity, to the cent: the
    // price kept to four decimals stands for any price within half a unit of
    // its fourth decimal, and one of those makes the amount.
    const vb::MoneyFigure half = vb::MoneyFigure(vb::Money::fromUnits(1)) / 2.0;
    const vb::Money low = ((vb::MoneyFigure(line.unitPrice) - half) * line.quantity).cents();
    const vb::Money high = ((vb::MoneyFigure(line.unitPrice) + half) * line.quantity).cents();
    const bool priceTimesQuantity = std::min(low, high) <= line.amount && line.amount <= std::max(low, high);
    const bool beforeDiscount = atSite({"OBRIX"}) && !line.discount.isZero() && priceTimesQuantity;
    return beforeDiscount ? line.amount - line.discount : line.amount;
}

vb::Money totalCharged(const QList<StoredCharge>& lines)
{
    vb::Money total;
    for (const StoredCharge& line : lines)
        total += chargedOn(line);
    return total;
}

namespace {

int columnNamed(const QStringList& columns, const QString& name)
{
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void chargeRow(const QStringList& columns, QVector<QVariant>& values, const QStringList& carriers)
{
    const int price = columnNamed(columns, QStringLiteral("UnitPrice")),
              quantity = columnNamed(columns, QStringLiteral("Quantity")),
              discount = columnNamed(columns, QStringLiteral("Discount")),
              amount = columnNamed(columns, QStringLiteral("Amount"));
    if (price < 0 || quantity < 0 || discount < 0 || amount < 0 || values.at(amount).isNull())
        return;
    const StoredCharge line{vb::Money::fromDouble(values.at(price).toDouble()), values.at(quantity).toDouble(),
                            vb::Money::fromDouble(values.at(discount).toDouble()),
                            vb::Money::fromDouble(values.at(amount).toDouble())};
    const vb::Money charged = chargedOn(line);
    if (charged == line.amount)
        return;
    values[amount] = charged.toDouble();
    for (const QString& carrier : carriers) {
        const int c = columnNamed(columns, carrier);
        if (c >= 0 && !values.at(c).isNull())
            values[c] = (vb::Money::fromDouble(values.at(c).toDouble()) + charged - line.amount).toDouble();
    }
}

} // namespace

void chargeReportRow(const QStringList& columns, QVector<QVariant>& values)
{
    chargeRow(columns, values, {});
}

ReportRowRule chargeReportRowMoving(const QStringList& carriers)
{
    return [carriers](const QStringList& columns, QVector<QVariant>& values) { chargeRow(columns, values, carriers); };
}

vb::Money vatOn(const StoredCharge& line)
{
    // To the cent each figure is printed at: an amount kept to four places
    // (16.005 for 2 at 8.0025) holds no VAT its price times its quantity
    // does not.
    return chargedOn(line).cents() + line.discount.cents() - (line.unitPrice * line.quantity).cents();
}

void printedVatRow(const QStringList& columns, QVector<QVariant>& values)
{
    const int vat = columnNamed(columns, QStringLiteral("Vat"));
    const int price = columnNamed(columns, QStringLiteral("UnitPrice")),
              quantity = columnNamed(columns, QStringLiteral("Quantity")),
              discount = columnNamed(columns, QStringLiteral("Discount")),
              amount = columnNamed(columns, QStringLiteral("Amount"));
    if (vat < 0 || price < 0 || quantity < 0 || amount < 0 || values.at(amount).isNull() || values.at(price).isNull())
        return;
    const StoredCharge line{vb::Money::fromDouble(values.at(price).toDouble()), values.at(quantity).toDouble(),
                            discount < 0 ? vb::Money() : vb::Money::fromDouble(values.at(discount).toDouble()),
                            vb::Money::fromDouble(values.at(amount).toDouble())};
    const vb::Money figure = vatOn(line);
    values[vat] = figure.isZero() ? QVariant() : QVariant(figure.toDouble());
}

QList<StoredCharge> assessmentSlipLines(const QString& userId, const QString& refNum, bool preview)
{
    // The preview's rows are kept under the first ten letters of the user.
    const QString table = preview ? QStringLiteral("Inventory..tbPharmaChargePrintDump")
                                  : QStringLiteral("Inventory..tbPharmaChargePrint");
    return chargesOf(query::run(
        QStringLiteral("Select isnull(UnitPrice, 0) UnitPrice, isnull(Quantity, 0) Quantity, isnull(Discount, 0) "
                       "Discount, isnull(Amount, 0) Amount From %1 Where UserID = ? And RefNum = ? And IdNum = 'CASH'")
            .arg(table),
        {preview ? userId.left(10) : userId, refNum}));
}

QList<StoredCharge> assessmentLines(const QString& refNum)
{
    return chargesOf(query::run(
        QStringLiteral("Select isnull(UnitPrice, 0) UnitPrice, isnull(Quantity, 0) Quantity, isnull(Discount, 0) "
                       "Discount, isnull(Amount, 0) Amount From Billing..tbCashAssessment "
                       "Where RefNum = ? And isnull(RecordStatus, '') <> 'R'"),
        {refNum}));
}

} // namespace core

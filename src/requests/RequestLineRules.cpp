#include "requests/RequestLineRules.h"

#include "core/GridHelpers.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/UnitPrice.h"

#include <algorithm>

namespace requests {

namespace {

bool emptyText(const QString& text)
{
    return vb::trim(text).isEmpty();
}

bool anyLineFilled(const RequestLines& lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const RequestLine& l) { return !isBlank(l); });
}

} // namespace

bool isBlank(const RequestLine& l)
{
    const QString texts[] = {l.code,           l.description,      l.shownDosage(),   l.requested.text,
                             l.issued.text,    l.stock.text,       l.amount.text,     l.shownRemarks(),
                             l.unitPrice.text, l.requestNumber,    l.nurse,           l.requestDate,
                             l.oldAmount,      l.requestedCode,    l.genericName,     l.priceOut.text,
                             l.secondPrice.text, l.overStockChoice, l.fixedCharge.text, l.barCode};
    return std::all_of(std::begin(texts), std::end(texts), emptyText) && !l.discounted && !l.genericPending
        && !l.genericRequest && !l.posted && (l.scan == ScanMark::None || l.scan == ScanMark::Judging);
}

QList<LineLack> lacksOf(const RequestLine& l, bool barcodeMode)
{
    if (isBlank(l))
        return {LineLack::Everything};
    if (l.isSetAside())
        return {}; // a set-aside line never holds the save up
    QList<LineLack> lacks;
    const bool item = !emptyText(l.code) && !l.genericPending;
    if (emptyText(l.code))
        lacks << LineLack::Item;
    else if (l.genericPending)
        lacks << LineLack::ItemForGeneric;
    if (emptyText(l.dosage))
        lacks << LineLack::Dosage;
    if (!(l.issued.value > 0))
        lacks << LineLack::IssuedQuantity;
    // Without an item there is no price: the amount comes with the item.
    if (item && l.issued.value > 0 && !(l.amount.value > 0))
        lacks << LineLack::Amount;
    if (barcodeMode && l.scan != ScanMark::Verified)
        lacks << LineLack::Scan;
    return lacks;
}

QStringList whatLineLacks(const RequestLine& l, bool barcodeMode)
{
    QStringList words;
    for (LineLack lack : lacksOf(l, barcodeMode)) {
        switch (lack) {
        case LineLack::Everything: words << QStringLiteral("nothing on it"); break;
        case LineLack::Item: words << QStringLiteral("no item"); break;
        case LineLack::ItemForGeneric: words << QStringLiteral("no item chosen for its generic"); break;
        case LineLack::Dosage: words << QStringLiteral("no dosage"); break;
        case LineLack::IssuedQuantity: words << QStringLiteral("no issued quantity"); break;
        case LineLack::Amount: words << QStringLiteral("no amount"); break;
        case LineLack::Scan: words << QStringLiteral("not scanned"); break;
        }
    }
    return words;
}

std::optional<LineNotReady> firstLineNotReady(const RequestLines& lines, bool barcodeMode)
{
    if (!anyLineFilled(lines))
        return std::nullopt;
    for (int i = 0; i < int(lines.size()); ++i)
        if (const QList<LineLack> lacks = lacksOf(lines[i], barcodeMode); !lacks.isEmpty())
            return LineNotReady{i + 1, lacks.first()};
    return std::nullopt;
}

bool canSaveLine(const RequestLine& l, bool barcodeMode)
{
    return whatLineLacks(l, barcodeMode).isEmpty();
}

bool canSave(const RequestLines& lines, bool barcodeMode)
{
    return !anyLineFilled(lines)
        || std::all_of(lines.begin(), lines.end(), [&](const RequestLine& l) { return canSaveLine(l, barcodeMode); });
}

bool nothingLeftToSave(const RequestLines& lines)
{
    return std::all_of(lines.begin(), lines.end(),
                       [](const RequestLine& l) { return isBlank(l) || l.isSetAside() || l.posted; });
}

QStringList linesNotReady(const RequestLines& lines, bool barcodeMode)
{
    QStringList notReady;
    if (!anyLineFilled(lines))
        return notReady;
    for (int i = 0; i < int(lines.size()); ++i) {
        const QStringList lacks = whatLineLacks(lines[i], barcodeMode);
        if (lacks.isEmpty())
            continue;
        const QString code = vb::trim(lines[i].code);
        notReady << QStringLiteral("Line %1%2: %3")
                        .arg(i + 1)
                        .arg(code.isEmpty() ? QString() : QStringLiteral(" ") + code, lacks.join(QStringLiteral(", ")));
    }
    return notReady;
}

QString totalCharges(const RequestLines& lines)
{
    double sum = 0;
    for (const RequestLine& l : lines)
        sum += l.amount.value;
    return vb::amountText(sum);
}

bool hasLineToPost(const RequestLines& lines)
{
    return std::any_of(lines.begin(), lines.end(),
                       [](const RequestLine& l) { return !l.code.isEmpty() && !l.posted && !l.isSetAside(); });
}

QList<int> duplicateLines(const RequestLines& lines)
{
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[i].isSetAside() || lines[i].code.isEmpty())
            continue;
        QList<int> same{i + 1};
        for (int j = i + 1; j < int(lines.size()); ++j)
            if (!lines[j].isSetAside() && lines[j].code == lines[i].code)
                same << j + 1;
        if (same.size() > 1)
            return same;
    }
    return {};
}

bool isDuplicateCode(const RequestLines& lines, const QString& code, int except)
{
    const QString wanted = code.trimmed();
    for (int i = 0; i < int(lines.size()); ++i)
        if (i != except && lines[i].code.trimmed() == wanted)
            return true;
    return false;
}

QStringList itemCodes(const RequestLines& lines)
{
    QStringList codes;
    for (const RequestLine& l : lines)
        codes << l.code;
    return codes;
}

void chargeQuantity(RequestLine& l, const ShownNumber& quantity, double discountPercent)
{
    l.issued = quantity;
    if (l.fixedCharge.value != 0)
        l.amount = ShownNumber::money(quantity.value * l.fixedCharge.value);
    else
        l.amount = ShownNumber::money(quantity.value * l.chargedPrice());
    reapplyDiscount(l, discountPercent);
}

void chargeItem(RequestLine& l, double price)
{
    const double q = l.issued.value;
    if (l.fixedCharge.value != 0)
        l.amount = ShownNumber::money(q * l.fixedCharge.value);
    else
        l.amount = ShownNumber::money(q * price);
}

void reapplyDiscount(RequestLine& l, double d)
{
    if (!l.discounted)
        return;
    const double a = l.amount.value;
    l.oldAmount = l.amount.text;
    l.amount = ShownNumber::money(a - d / 100 * a);
}

void toggleDiscount(RequestLine& l, double d)
{
    const double a = l.amount.value;
    if (!l.discounted) {
        l.oldAmount = l.amount.text;
        l.amount = ShownNumber::money(a - d / 100 * a);
        l.discountPicture = LinePicture::Marked;
        l.discounted = true;
    } else {
        // The amount from before the discount is put back (the discounted
        // amount, to the cent, does not divide back to it).
        l.amount = ShownNumber::fromText(l.oldAmount);
        l.discountPicture = LinePicture::Plain;
        l.discounted = false;
    }
}

void overridePrice(RequestLine& l, double newPrice, double total, double discountPercent)
{
    l.amount = ShownNumber::money(total);
    l.secondPrice = ShownNumber::formatted(newPrice, u"#######0.00");
    l.priceOverridden = true;
    reapplyDiscount(l, discountPercent);
}

} // namespace requests

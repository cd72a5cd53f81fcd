#include "support/LedgerPrices.h"

#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"
#include "support/LedgerFigure.h"

#include <QList>
#include <algorithm>
#include <exception>
#include <optional>
#include <sqlite3.h>

namespace testsupport {

namespace {

using vb::Money;
using vb::MoneyFigure;

const char* const kSettingsFunction = "ledger_price_settings";

// ---------------------------------------------------------------- layouts

// The prices a stored unit price stands for: anything its four decimals
// round to it, from half a unit of the fourth decimal below to above.
struct PriceSpan {
    MoneyFigure low;
    MoneyFigure high;
};

PriceSpan spanOf(Money price)
{
    const MoneyFigure half = MoneyFigure(Money::fromUnits(1)) / 2.0;
    return {MoneyFigure(price) - half, MoneyFigure(price) + half};
}

bool wholeCents(Money m)
{
    return m.units() % 100 == 0;
}

// The amount lies between what the layout gives at either end of the span
// (every layout grows with the price).
bool within(Money amount, Money atLow, Money atHigh)
{
    return std::min(atLow, atHigh) <= amount && amount <= std::max(atLow, atHigh);
}

// Price x quantity to the cent, as a quantity commit makes the line's
// amount before discount.
Money grossAt(const MoneyFigure& price, double quantity)
{
    return (price * quantity).cents();
}

// A unit price without its VAT, kept to four decimals, is the line's own
// price over the VAT factor, a unit of the base the line was charged: times
// the quantity, some price its four decimals stand for makes, to the cent,
// what a whole-cent price (or the line's fixed price) times the quantity
// makes over the factor.
// The unit of a senior's share and what is left, each rounded alone, may make
// a cent more or less than the amount without VAT: `slack` allows it.
bool aPriceWithoutVat(const LineFigures& l, const LayoutRates& r, Money slack = Money())
{
    if (r.vatFreeFactor == 0 || l.quantity == 0)
        return true;
    const PriceSpan p = spanOf(l.price);
    const Money atLow = (p.low * l.quantity).cents() - slack;
    const Money atHigh = (p.high * l.quantity).cents() + slack;
    const auto makesTheBase = [&](Money own) {
        return within((MoneyFigure(own) * l.quantity / r.vatFreeFactor).cents(), atLow, atHigh);
    };
    // The whole cents the price times the factor lies near.
    const Money near = (MoneyFigure(l.price) * r.vatFreeFactor).cents();
    for (qint64 step = -2; step <= 2; ++step)
        if (makesTheBase(near + Money::fromCents(step)))
            return true;
    return !r.fixedPrice.isZero() && makesTheBase(r.fixedPrice);
}

bool net(const LineFigures& l, const LayoutRates& r)
{
    const PriceSpan p = spanOf(l.price);
    const PriceSpan d = spanOf(l.discount);
    return wholeCents(l.amount) && aPriceWithoutVat(l, r)
        && within(l.amount, (p.low * l.quantity - d.high).cents(), (p.high * l.quantity - d.low).cents());
}

bool exact(const LineFigures& l)
{
    const PriceSpan p = spanOf(l.price);
    const MoneyFigure low = p.low * l.quantity;
    const MoneyFigure high = p.high * l.quantity;
    const bool inSpan = l.quantity >= 0 ? (low <=> l.amount) <= 0 && (high <=> l.amount) >= 0
                                        : (high <=> l.amount) <= 0 && (low <=> l.amount) >= 0;
    return inSpan && l.discount >= Money();
}

bool beforeDiscount(const LineFigures& l)
{
    const PriceSpan p = spanOf(l.price);
    return wholeCents(l.amount) && l.discount >= Money()
        && within(l.amount, (p.low * l.quantity).cents(), (p.high * l.quantity).cents());
}

bool vatOff(const LineFigures& l, const LayoutRates& r)
{
    const PriceSpan p = spanOf(l.price);
    const auto at = [&](const MoneyFigure& price) { return (grossAt(price, l.quantity) / r.vatFactor).cents() - l.discount; };
    return wholeCents(l.amount) && wholeCents(l.discount) && within(l.amount, at(p.low), at(p.high));
}

// The discount is the senior's percent of the amount without VAT and the
// amount the rest, each rounded from its own figure. A unit price without
// VAT is that discount and the rest a unit, which lie within a cent of the
// amount without VAT they were rounded from.
bool seniorShare(const LineFigures& l, const LayoutRates& r, bool priceHoldsVat)
{
    const PriceSpan p = spanOf(l.price);
    const Money cent = Money::fromCents(1);
    const auto exclusive = [&](const MoneyFigure& price, bool low) {
        if (priceHoldsVat)
            return MoneyFigure(grossAt(price, l.quantity)) / r.vatFactor;
        return low ? price * l.quantity - cent : price * l.quantity + cent;
    };
    const auto discountAt = [&](const MoneyFigure& price, bool low) {
        return exclusive(price, low).percent(r.seniorRate).cents();
    };
    const auto amountAt = [&](const MoneyFigure& price, bool low) {
        const MoneyFigure x = exclusive(price, low);
        return (x - x.percent(r.seniorRate)).cents();
    };
    return wholeCents(l.amount) && (priceHoldsVat || aPriceWithoutVat(l, r, cent))
        && within(l.discount, discountAt(p.low, true), discountAt(p.high, false))
        && within(l.amount, amountAt(p.low, true), amountAt(p.high, false));
}

// The VAT on what is left is figured on the discount as it came, which the
// line records to the cent: it lies within half a cent of the record.
bool vatBack(const LineFigures& l, const LayoutRates& r)
{
    if (!wholeCents(l.amount) || !wholeCents(l.discount))
        return false;
    const PriceSpan p = spanOf(l.price);
    for (const MoneyFigure& price : {p.low, MoneyFigure(l.price), p.high}) {
        const Money base = (MoneyFigure(grossAt(price, l.quantity)) / (1 + r.vatRate / 100)).cents();
        for (const Money d : {l.discount - Money::fromUnits(50), l.discount, l.discount + Money::fromUnits(50)}) {
            const Money vat = MoneyFigure(base - d).percent(r.vatRate).cents();
            if (base - l.discount + vat == l.amount)
                return true;
        }
    }
    return false;
}

// The price is without its VAT: what it makes is the base the discount
// comes off, the VAT on what is left added to the cent (figured on the
// discount as it came, within half a cent of the record).
bool vatAdded(const LineFigures& l, const LayoutRates& r)
{
    if (!wholeCents(l.amount) || !wholeCents(l.discount))
        return false;
    const PriceSpan p = spanOf(l.price);
    for (const MoneyFigure& price : {p.low, MoneyFigure(l.price), p.high}) {
        const Money base = grossAt(price, l.quantity);
        for (const Money d : {l.discount - Money::fromUnits(50), l.discount, l.discount + Money::fromUnits(50)})
            if (base - l.discount + MoneyFigure(base - d).percent(r.vatRate).cents() == l.amount)
                return true;
    }
    return false;
}

// The line sells at the price with the VAT the site adds to it, kept to
// four decimals: that times the quantity to the cent, less the discount.
bool priceWithVat(const LineFigures& l, const LayoutRates& r)
{
    if (!wholeCents(l.amount))
        return false;
    const Money sold = (MoneyFigure(l.price) * (1 + r.vatRate / 100)).units();
    return (MoneyFigure(sold) * l.quantity).cents() - l.discount == l.amount;
}

// The cash rate's discount D of the amount without mark-up, the VAT on top
// of what is left: N = A - D + VAT. A manufacturer's share M comes off N and
// is recorded with D: amount = N - M and discount = M + D, each to the cent,
// so the two lie within a cent of N - amount = discount - D.
bool vatOnTop(const LineFigures& l, const LayoutRates& r)
{
    if (!wholeCents(l.amount) || !wholeCents(l.discount))
        return false;
    const PriceSpan p = spanOf(l.price);
    for (const MoneyFigure& price : {p.low, MoneyFigure(l.price), p.high}) {
        const Money gross = grossAt(price, l.quantity);
        const Money base = (MoneyFigure(gross) / (1 + r.markupOut / 100)).cents();
        const Money d = base.percent(r.cashRate).cents();
        const Money n = gross - d + MoneyFigure(gross - d).percent(r.vatRate).cents();
        const Money share = n - l.amount;
        const Money recorded = l.discount - d;
        const Money gap = share > recorded ? share - recorded : recorded - share;
        if (l.amount <= n && gap < Money::fromCents(1))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- the books

// The settings a line was priced with, and what follows from them.
using SiteSettings = PricedSite;

PricedSite programsPricedSite()
{
    PricedSite s;
    s.site = gClientName;
    s.optionPanel = gIsPharmaOptDiscountType;
    s.vatRate = gVATRate;
    s.vatExempt = gIsVatExempt;
    s.exDiscCashSupply = gExDiscCashSupply;
    s.markUpGroup = gIsMarkUpGroup;
    s.cashRate = gCashDiscount;
    s.seniorRate = gSeniorCitizenDiscount;
    return s;
}

std::function<PricedSite()>& pricedSiteSource()
{
    static std::function<PricedSite()> source;
    return source;
}

const QChar kSeparator = u'|';

void noteSettings(sqlite3_context* context, int, sqlite3_value**)
{
    const PricedSite s = pricedSiteSource() ? pricedSiteSource()() : programsPricedSite();
    const QStringList fields = {s.site,
                                QString::number(s.optionPanel),
                                QString::number(s.vatRate, 'g', 15),
                                QString::number(s.vatExempt),
                                QString::number(s.exDiscCashSupply),
                                QString::number(s.markUpGroup),
                                QString::number(s.cashRate, 'g', 15),
                                QString::number(s.seniorRate, 'g', 15)};
    const QByteArray text = fields.join(kSeparator).toUtf8();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The priced tables, under the names the notes use.
enum class Table { Assessment, ChargePrint, ChargePreview, Other };
struct PricedTable {
    const char* name;
    const char* table;
    const char* discount; // the discount column, or a zero
    Table kind;
};
const PricedTable kPriced[] = {
    {"assessment", "Billing.tbCashAssessment", "t.Discount", Table::Assessment},
    {"charge print", "Inventory.tbPharmaChargePrint", "t.Discount", Table::ChargePrint},
    {"charge preview", "Inventory.tbPharmaChargePrintDump", "t.Discount", Table::ChargePreview},
    {"company medicines", "Inventory.tbPharmaCompanyMeds", "0", Table::Other},
    // A receipt line's discount is the figure its label column holds.
    {"cash receipt", "Inventory.tbPharmaCashPrint", "CAST(t.DiscountLabel AS REAL)", Table::Other},
};

// The discount an assessment line was given, as its record names it.
// ClassVatOff: a class coded CF on the class-and-percent panel, which takes
// the VAT off the line.
enum class Given { None, Cash, Senior, Manufacturer, ClassVatOff, Other, Unknown };

// What the books say of an assessment line beyond its figures.
struct LineFacts {
    Given given = Given::Unknown;
    std::optional<bool> inPatient; // unknown for a line printed without a stored assessment
    Money fixedPrice;
    bool manufacturersDiscount = false;
    bool discountRan = true; // the discount engine priced it (not so on the class panel unticked)
    bool supply = false;
    bool mdrp = false;
    bool surcharge = false;
    bool preNumbered = false;
    double markupOut = 0;
};

Given givenByName(const QString& name, double rate, const SiteSettings& s)
{
    if (name.isEmpty())
        return Given::None;
    if (!s.optionLayout())
        return name.startsWith(QLatin1String("CF")) ? Given::ClassVatOff : Given::Other;
    // The senior's name is also an entry of the discount-type list, which the
    // Cards option stores with the rate it gives (the cash rate) and Others
    // with the type's: at another rate than the senior's it was such an
    // option's, priced at that option's rate (Others with a type coded PW is
    // a senior's). A rate of 0 stands beside no discount, whichever option
    // the name was given by.
    const bool seniorsRate = rate == s.seniorRate;
    const bool noRate = rate == 0;
    if (name.startsWith(QLatin1String("CF-SENIOR")))
        return noRate ? Given::Unknown : seniorsRate ? Given::Senior : Given::Other;
    if (name.startsWith(QLatin1String("PW")))
        return seniorsRate ? Given::Senior : Given::Unknown;
    if (name.startsWith(QLatin1String("MA-")) || (s.at("KRB") && name.startsWith(QLatin1String("GG-"))))
        return Given::Manufacturer;
    if (name == QLatin1String("CZ-CASH DISCOUNT") && (rate == s.cashRate || noRate))
        return noRate ? Given::Unknown : Given::Cash;
    return Given::Other;
}

// Given from a print row's two letters (the discount name's first two).
Given givenByType(const QString& type, const SiteSettings& s)
{
    if (type.isEmpty())
        return Given::None;
    // Some slips print the rate in the type's column: a rate of 0 gave nothing.
    bool isRate = false;
    if (const double rate = type.toDouble(&isRate); isRate && rate == 0)
        return Given::None;
    if (!s.optionLayout())
        return type == QLatin1String("CF") ? Given::ClassVatOff : Given::Other;
    if (type == QLatin1String("CF") || type == QLatin1String("PW"))
        return Given::Senior;
    if (type == QLatin1String("MA") || (s.at("KRB") && type == QLatin1String("GG")))
        return Given::Manufacturer;
    if (type == QLatin1String("CZ"))
        return Given::Cash;
    return Given::Other;
}

// The layouts a line may be in: one where the books say which discount it
// was given, the site's possible ones where they do not (a preview).
QList<std::pair<PriceLayout, LayoutRates>> layoutsOf(Table table, const SiteSettings& s, const LineFacts& f)
{
    LayoutRates rates;
    rates.vatRate = s.vatRate;
    rates.seniorRate = s.seniorRate;
    rates.cashRate = s.cashRate;
    rates.markupOut = f.markupOut;
    rates.fixedPrice = f.fixedPrice;
    const double siteVatFactor = 1 + s.vatRate / 100;
    const bool fixed = !f.fixedPrice.isZero();
    QList<std::pair<PriceLayout, LayoutRates>> out;
    const auto add = [&](PriceLayout layout, double vatFactor = 1.12, double vatFreeFactor = 0) {
        LayoutRates r = rates;
        r.vatFactor = vatFactor;
        r.vatFreeFactor = vatFreeFactor;
        out.append({layout, r});
    };
    if (f.surcharge) {
        add(PriceLayout::Exact);
        return out;
    }
    // Site OBRIX stores the quantity times the price the line is charged at,
    // to the cent, the discount beside it; its slip prints the same.
    if (s.at("OBRIX") && table != Table::Other) {
        add(PriceLayout::BeforeDiscount);
        if (f.preNumbered)
            add(PriceLayout::Net);
        return out;
    }
    const QList<Given> given = f.given != Given::Unknown
        ? QList<Given>{f.given}
        : QList<Given>{Given::None, Given::Cash, Given::Senior, Given::Manufacturer, Given::ClassVatOff, Given::Other};
    const QList<bool> inPatient = f.inPatient ? QList<bool>{*f.inPatient} : QList<bool>{false, true};
    const bool kvtEngine = s.at("KVT") && !s.optionPanel && !s.markUpGroup;
    for (Given g : given) {
        if (kvtEngine && (g == Given::Cash || g == Given::Manufacturer || g == Given::Other)) {
            // The site's own engine: fixed prices under Cash and Manufacturer,
            // and MDRP items under Manufacturer and Others, are priced whole.
            // The cash discount's name is also that of Others, which gives
            // the cash rate to a fixed price and none to an MDRP item.
            const bool whole = (g != Given::Other && fixed) || (g != Given::Cash && f.mdrp);
            add(whole ? PriceLayout::Net : PriceLayout::VatOnTop);
            if (g == Given::Cash && (fixed || f.mdrp))
                add(fixed ? PriceLayout::VatOnTop : PriceLayout::Net);
            continue;
        }
        if (f.mdrp) {
            add(PriceLayout::Net);
            continue;
        }
        if (f.supply && s.exDiscCashSupply && f.discountRan) {
            add(PriceLayout::VatBack);
            continue;
        }
        // A fixed-price line too: its discount without its VAT share, the
        // line sold at its price without VAT, the VAT on top.
        if (g == Given::Manufacturer && s.optionPanel && f.manufacturersDiscount) {
            add(PriceLayout::VatAdded);
            continue;
        }
        if (g == Given::Senior) {
            // The in-patient senior of site KVT is recorded at the in-patient
            // price, and site KRB charges, stores and prints a fixed-price
            // line at its fixed price: the price holds the VAT the amount
            // does not.
            for (bool in : inPatient) {
                const bool priceHoldsVat = (s.at("KVT") && in) || (s.at("KRB") && fixed);
                if (s.vatExempt && priceHoldsVat)
                    add(PriceLayout::VatOff, 1.12);
                else if (s.vatExempt)
                    add(PriceLayout::Net, 1.12, 1.12);
                else if (priceHoldsVat)
                    add(PriceLayout::SeniorShareVatOff, siteVatFactor);
                else
                    add(PriceLayout::SeniorShare, siteVatFactor, siteVatFactor);
            }
            continue;
        }
        if (g == Given::ClassVatOff) {
            // Without the exemption the site's VAT comes off, with it 12 %.
            const double factor = s.vatExempt ? 1.12 : siteVatFactor;
            add(PriceLayout::Net, factor, factor);
            continue;
        }
        add(PriceLayout::Net);
    }
    // Site ZANTO adds the VAT to a price typed over the item's: the line
    // records the price typed and sells at it with the VAT.
    if (s.at("ZANTO"))
        add(PriceLayout::PriceWithVat);
    return out;
}

struct ItemFacts {
    bool supply = false;
    bool mdrp = false;
    double markupOut = 0;
    bool manufacturersDiscount = false;
    Money fixedPrice;
};

class Books {
public:
    explicit Books(db::SqliteConnection& c) : c_(c)
    {
        const db::Recordset sw =
            c.sqlite(QStringLiteral("SELECT ifnull(KeyValue, 0) FROM Inventory.tbPharmaSwitch WHERE IDKey = '12'"));
        mdrpPricing_ = !sw.rows().isEmpty() && sw.rows().first().value(0).toInt() != 0;
    }

    ItemFacts item(const QString& itemId) const
    {
        ItemFacts f;
        const db::Recordset rs = c_.sqlite(
            QStringLiteral("SELECT ifnull(m.MedicareType, ''), ifnull(m.isMDRP, 0), ifnull(m.MarkUpOut, 0), "
                           "ifnull(m.MacDiscPercent, 0) <> 0 OR ifnull(m.MacDiscAmount, 0) <> 0, "
                           "ifnull((SELECT i.FixedPrice FROM Inventory.tbInvent i WHERE i.ItemID = m.ItemID "
                           "AND ifnull(i.FixedPrice, 0) <> 0 LIMIT 1), 0) "
                           "FROM Inventory.tbInvMaster m WHERE m.ItemID = ?"),
            {itemId});
        if (rs.rows().isEmpty())
            return f;
        const QVariantList& r = rs.rows().first();
        f.supply = r.at(0).toString() == QLatin1String("3");
        f.mdrp = mdrpPricing_ && r.at(1).toInt() != 0;
        f.markupOut = r.at(2).toDouble();
        f.manufacturersDiscount = r.at(3).toInt() != 0;
        f.fixedPrice = Money::fromDouble(r.at(4).toDouble());
        return f;
    }

    bool admitted(const QString& idNum) const
    {
        return !c_.sqlite(QStringLiteral("SELECT 1 FROM Patient_Data.tbPatient WHERE IdNum = ?"), {idNum})
                    .rows()
                    .isEmpty();
    }

    // The facts of a line of the cashier's table; an assessment's printed
    // and previewed lines are known by its stored line of the same item,
    // stored before the row was written (`writtenAt`, the row's note). A
    // preview shows the number the next save will take: a line saved under
    // it later may be priced otherwise than the form was when previewed.
    std::optional<LineFacts> assessmentLine(const QString& refNum, const QString& itemId, const SiteSettings& s,
                                            std::optional<qint64> rowId = std::nullopt,
                                            std::optional<qint64> writtenAt = std::nullopt) const
    {
        QString where = rowId ? QStringLiteral("rowid = ?") : QStringLiteral("RefNum = ? AND ItemID = ?");
        QVariantList args = rowId ? QVariantList{*rowId} : QVariantList{refNum, itemId};
        if (writtenAt) {
            where += QStringLiteral(" AND ifnull((SELECT min(x.rowid) FROM temp.ledger_price_note x WHERE "
                                    "x.tbl = 'assessment' AND x.id = Billing.tbCashAssessment.rowid), 0) < ?");
            args << *writtenAt;
        }
        const db::Recordset rs = c_.sqlite(
            QStringLiteral("SELECT ifnull(DiscountName, ''), ifnull(Rate, 0), ifnull(FixedPrice, 0), "
                           "ifnull(CardValue, 0), ifnull(IdNum, ''), RefNum, ItemID, ifnull(Discount, 0) "
                           "FROM Billing.tbCashAssessment "
                           "WHERE %1 ORDER BY rowid DESC LIMIT 1")
                .arg(where),
            args);
        if (rs.rows().isEmpty())
            return std::nullopt;
        const QVariantList& r = rs.rows().first();
        const ItemFacts item = this->item(r.at(6).toString());
        LineFacts f;
        const QString name = r.at(0).toString();
        const double rate = r.at(1).toDouble();
        f.given = givenByName(name, rate, s);
        // On the option panel the Others option names its discount by the
        // type chosen in its list, and stores no name and no rate while none
        // is chosen (KVT: the cash rate off, the VAT on top): a line stored
        // with a discount and no name was given one the name does not tell.
        if (f.given == Given::None && s.optionLayout() && r.at(7).toDouble() != 0)
            f.given = Given::Unknown;
        const QString idNum = r.at(4).toString().trimmed();
        f.inPatient = idNum != QLatin1String("ASSESS") && admitted(idNum);
        f.fixedPrice = Money::fromDouble(r.at(2).toDouble());
        // The Others option with the senior's type stores the senior's name
        // at the senior's rate, but its customer is no senior: a fixed-price
        // line takes no discount there, where the Senior option always gives
        // one.
        if (f.given == Given::Senior && name.startsWith(QLatin1String("CF-SENIOR")) && !f.fixedPrice.isZero()
            && r.at(7).toDouble() == 0)
            f.given = Given::Other;
        f.manufacturersDiscount = r.at(3).toDouble() != 0;
        f.discountRan = s.optionLayout() || !name.isEmpty() || rate != 0;
        f.supply = item.supply;
        f.mdrp = item.mdrp;
        f.markupOut = item.markupOut;
        const QString ref = r.at(5).toString();
        f.surcharge = ref.startsWith(QLatin1String("SU"));
        f.preNumbered = ref.size() == 10 && ref.startsWith(QLatin1String("PH"));
        return f;
    }

    LineFacts printedLine(Table table, const QString& refNum, const QString& itemId, const QString& type,
                          const SiteSettings& s, qint64 writtenAt) const
    {
        if (const std::optional<LineFacts> stored = assessmentLine(refNum, itemId, s, std::nullopt, writtenAt))
            return *stored;
        // Nothing stored under the number yet: a preview, or a print whose
        // save stored elsewhere. What the row itself says is all there is.
        const ItemFacts item = this->item(itemId);
        LineFacts f;
        f.given = table == Table::ChargePrint ? givenByType(type, s) : Given::Unknown;
        f.fixedPrice = item.fixedPrice;
        f.manufacturersDiscount = item.manufacturersDiscount;
        f.discountRan = s.optionLayout() || table == Table::ChargePreview || !type.isEmpty();
        f.supply = item.supply;
        f.mdrp = item.mdrp;
        f.markupOut = item.markupOut;
        return f;
    }

private:
    db::SqliteConnection& c_;
    bool mdrpPricing_ = false;
};

} // namespace

PricedSite notedPricedSite(const QString& noted)
{
    const QStringList f = noted.split(kSeparator);
    PricedSite s;
    if (f.size() < 8)
        return s;
    s.site = f[0];
    s.optionPanel = f[1] == QLatin1String("1");
    s.vatRate = f[2].toDouble();
    s.vatExempt = f[3] == QLatin1String("1");
    s.exDiscCashSupply = f[4] == QLatin1String("1");
    s.markUpGroup = f[5] == QLatin1String("1");
    s.cashRate = f[6].toDouble();
    s.seniorRate = f[7].toDouble();
    return s;
}

bool makesTheAmount(PriceLayout layout, const LineFigures& line, const LayoutRates& rates)
{
    switch (layout) {
    case PriceLayout::Net:
        return net(line, rates);
    case PriceLayout::Exact:
        return exact(line);
    case PriceLayout::BeforeDiscount:
        return beforeDiscount(line);
    case PriceLayout::VatOff:
        return vatOff(line, rates);
    case PriceLayout::SeniorShare:
        return seniorShare(line, rates, false);
    case PriceLayout::SeniorShareVatOff:
        return seniorShare(line, rates, true);
    case PriceLayout::VatBack:
        return vatBack(line, rates);
    case PriceLayout::VatAdded:
        return vatAdded(line, rates);
    case PriceLayout::PriceWithVat:
        return priceWithVat(line, rates);
    case PriceLayout::VatOnTop:
        return vatOnTop(line, rates);
    }
    return false;
}

void watchPrices(db::SqliteConnection& session, const char* programWriting)
{
    sqlite3_create_function_v2(session.handle(), kSettingsFunction, 0, SQLITE_UTF8, nullptr, &noteSettings, nullptr,
                               nullptr, nullptr);
    QStringList ddl = {
        QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS ledger_price_note (tbl TEXT NOT NULL, id INTEGER NOT NULL, "
                       "settings TEXT)"),
        QStringLiteral("DELETE FROM temp.ledger_price_note"),
    };
    int n = 0;
    for (const PricedTable& t : kPriced) {
        for (const char* event : {"INSERT", "UPDATE"})
            ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_price_trigger_%1 AFTER %2 ON %3 WHEN %4() "
                                  "BEGIN INSERT INTO ledger_price_note VALUES ('%5', new.rowid, %6()); END")
                       .arg(++n)
                       .arg(QLatin1String(event), QLatin1String(t.table), QLatin1String(programWriting),
                            QLatin1String(t.name), QLatin1String(kSettingsFunction));
    }
    // The stock card's lines too: a posting's layout may depend on the site
    // (LedgerStockCardPrices.h).
    for (const char* event : {"INSERT", "UPDATE"})
        ddl << QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS ledger_price_trigger_%1 AFTER %2 ON "
                              "Inventory.tbInvStockCard WHEN %3() "
                              "BEGIN INSERT INTO ledger_price_note VALUES ('card', new.rowid, %4()); END")
                   .arg(++n)
                   .arg(QLatin1String(event), QLatin1String(programWriting), QLatin1String(kSettingsFunction));
    for (const QString& statement : ddl)
        session.sqlite(statement);
}

void setPricedSiteSource(std::function<PricedSite()> source)
{
    pricedSiteSource() = std::move(source);
}

QStringList pricesThatDoNotMakeTheAmount(db::SqliteConnection& c)
{
    const Books books(c);
    QStringList found;
    for (const PricedTable& p : kPriced) {
        const QString typeColumn = p.kind == Table::ChargePrint || p.kind == Table::ChargePreview
            ? QStringLiteral("ifnull(t.DiscountType, '')")
            : QStringLiteral("''");
        const QString refColumn = p.kind == Table::Other ? QStringLiteral("''") : QStringLiteral("t.RefNum");
        const bool printRows = p.kind == Table::ChargePrint || p.kind == Table::ChargePreview;
        // A print row of a posted slip (not an assessment's, kept under
        // "CASH") carries the figures of its stock-card line, whose own
        // layout the stock card's reading holds it to.
        const QString cardLines = printRows
            ? QStringLiteral("(SELECT count(*) FROM Inventory.tbInvStockCard s WHERE s.RefNum = t.RefNum "
                             "AND s.ItemID = t.ItemID AND ifnull(t.IdNum, '') <> 'CASH')")
            : QStringLiteral("0");
        const QString sameLine = printRows
            ? QStringLiteral("(SELECT count(*) FROM Inventory.tbInvStockCard s WHERE s.RefNum = t.RefNum "
                             "AND s.ItemID = t.ItemID AND abs(ifnull(s.UnitPrice, 0) - ifnull(t.UnitPrice, 0)) < 0.00005 "
                             "AND abs(ifnull(s.Discount, 0) - ifnull(t.Discount, 0)) < 0.00005 "
                             "AND abs(ifnull(s.Amount, 0) - ifnull(t.Amount, 0)) < 0.00005)")
            : QStringLiteral("0");
        const QString sql = QStringLiteral(
            "SELECT t.rowid, t.ItemID, ifnull(t.UnitPrice, 0), ifnull(t.Quantity, 0), ifnull(%3, 0), "
            " ifnull(t.Amount, 0), n.settings, %4, %5, %6, %7, n.rowid FROM temp.ledger_price_note n JOIN %2 t ON t.rowid = n.id "
            "WHERE n.tbl = '%1' AND t.UnitPrice IS NOT NULL AND n.rowid = (SELECT max(x.rowid) FROM "
            "temp.ledger_price_note x WHERE x.tbl = n.tbl AND x.id = n.id)")
                                .arg(QLatin1String(p.name), QLatin1String(p.table), QLatin1String(p.discount),
                                     refColumn, typeColumn, cardLines, sameLine);
        const db::Recordset rs = c.sqlite(sql);
        for (const QVariantList& r : rs.rows()) {
            if (r.at(9).toInt() > 0) {
                if (r.at(10).toInt() == 0)
                    found << QStringLiteral("a print row does not carry its stock-card line's figures: %1 row %2 (%3) "
                                            "%4 x %5 - %6 = %7 on slip %8")
                                 .arg(QLatin1String(p.table), r.at(0).toString(), r.at(1).toString(),
                                      ledgerFigure(r.at(2)), ledgerFigure(r.at(3)), ledgerFigure(r.at(4)),
                                      ledgerFigure(r.at(5)), r.at(7).toString());
                continue;
            }
            const SiteSettings s = notedPricedSite(r.at(6).toString());
            const QString itemId = r.at(1).toString();
            LineFacts facts;
            if (p.kind == Table::Assessment)
                facts = books.assessmentLine({}, {}, s, r.at(0).toLongLong()).value_or(LineFacts{});
            else if (p.kind != Table::Other)
                facts = books.printedLine(p.kind, r.at(7).toString(), itemId, r.at(8).toString(), s,
                                          r.at(11).toLongLong());
            const LineFigures line{Money::fromDouble(r.at(2).toDouble()), r.at(3).toDouble(),
                                   Money::fromDouble(r.at(4).toDouble()), Money::fromDouble(r.at(5).toDouble())};
            const auto layouts = p.kind == Table::Other
                ? QList<std::pair<PriceLayout, LayoutRates>>{{PriceLayout::Net, LayoutRates{}}}
                : layoutsOf(p.kind, s, facts);
            const bool madeUp = std::any_of(layouts.begin(), layouts.end(), [&](const auto& l) {
                return makesTheAmount(l.first, line, l.second);
            });
            if (!madeUp)
                found << QStringLiteral("unit price x quantity - discount is not the amount its layout gives: %1 "
                                        "row %2 (%3) %4 x %5 - %6, stored %7")
                             .arg(QLatin1String(p.table), r.at(0).toString(), itemId, ledgerFigure(r.at(2)),
                                  ledgerFigure(r.at(3)), ledgerFigure(r.at(4)), ledgerFigure(r.at(5)));
        }
    }
    return found;
}

} // namespace testsupport

#include "support/LedgerClasses.h"

#include "support/LedgerFigure.h"
#include "support/LedgerPrices.h"
#include "support/LedgerPrintedTotals.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/Money.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace testsupport {

namespace {

using vb::Money;
using vb::MoneyFigure;

const QString kCashClass = QStringLiteral("CZ-CASH DISCOUNT");

// What the books say of an item that decides how its line is discounted.
struct ClassedItem {
    QList<Money> ownPrices; // the prices a line of it may be charged at, VAT included
    double markupOut = 0;
};

class ClassedItems {
public:
    explicit ClassedItems(db::SqliteConnection& c) : c_(c)
    {
        const db::Recordset rates = c.sqlite(QStringLiteral(
            "SELECT upper(trim(discountcode)), ifnull(rate, 0) FROM Build_File.tbcoDiscountRates WHERE revenueid = 'PH'"));
        for (const QVariantList& r : rates.rows())
            classRates_.insert(r.at(0).toString(), r.at(1).toDouble());
    }

    ClassedItem of(const QString& itemId)
    {
        const auto known = items_.constFind(itemId);
        if (known != items_.constEnd())
            return *known;
        ClassedItem f;
        const db::Recordset rs = c_.sqlite(
            QStringLiteral("SELECT ifnull(SellingPriceOut, 0), ifnull(SellingPriceIn, 0), ifnull(RateA, 0), "
                           "ifnull(RateB, 0), ifnull((SELECT max(i.FixedPrice) FROM Inventory.tbInvent i WHERE "
                           "i.ItemID = m.ItemID), 0), ifnull(MarkUpOut, 0) FROM Inventory.tbInvMaster m WHERE m.ItemID = ?"),
            {itemId});
        if (!rs.rows().isEmpty()) {
            const QVariantList& r = rs.rows().first();
            for (int i = 0; i < 5; ++i)
                if (r.at(i).toDouble() > 0)
                    f.ownPrices << Money::fromDouble(r.at(i).toDouble());
            f.markupOut = r.at(5).toDouble();
        }
        items_.insert(itemId, f);
        return f;
    }

    // The percent the discount list gives a class by its two-letter code.
    std::optional<double> classRate(const QString& name) const
    {
        const auto found = classRates_.constFind(name.left(2).toUpper());
        return found == classRates_.constEnd() ? std::nullopt : std::optional<double>(*found);
    }

private:
    db::SqliteConnection& c_;
    QHash<QString, double> classRates_;
    QHash<QString, ClassedItem> items_;
};

// A stored or previewed line, as its figures and words stand.
struct ClassedLine {
    const char* table;
    qint64 row = 0;
    QString refNum;
    QString item;
    Money price;
    double quantity = 0;
    Money amount;
    Money discount;
    QString name;
    double rate = 0;
    Money fixedPrice;
    double cardValue = 0;
    PricedSite site;

    bool seniorsName() const { return name.startsWith(QLatin1String("CF")) || name.startsWith(QLatin1String("PW")); }
    // Numbered as a pre-printed slip is (its line may be stored as the form shows it).
    bool slipNumbered() const { return refNum.size() == 10 && refNum.startsWith(QLatin1String("PH")); }

    QString named() const
    {
        return QStringLiteral("%1 row %2 (%3) of %4, named \"%5\" at %6 %: %7 x %8, discount %9, amount %10")
            .arg(QLatin1String(table), QString::number(row), item, refNum, name, ledgerFigure(rate),
                 ledgerFigure(price.toDouble()), ledgerFigure(quantity), discount.text(2), amount.text(2));
    }
};

// The amounts the line's discount may have come off: the stored amount and
// discount together; its price times its quantity, to the cent (a line whose
// VAT was added on what was left, after a manufacturer's discount off its
// price without VAT); at site OBRIX the stored amount, which is the amount
// before the discount on a regular save (a pre-printed slip's may be either).
QList<Money> discountBases(const ClassedLine& l)
{
    const Money priced = (l.price * l.quantity).cents();
    if (!l.site.at("OBRIX"))
        return {l.amount + l.discount, priced};
    if (l.slipNumbered())
        return {l.amount, l.amount + l.discount, priced};
    return {l.amount, priced};
}

// The rate of the base, to the cent; within a cent of the base where the
// discount and what is left were rounded each from its own figure.
bool rateMakesTheDiscount(Money base, Money discount, double rate, bool withinACent)
{
    if (!withinACent)
        return base.percent(rate).cents() == discount;
    const Money cent = Money::fromCents(1);
    return (base - cent).percent(rate).cents() <= discount && discount <= (base + cent).percent(rate).cents();
}

// Site KVT's engine: the rate of the line's amount (its price x quantity, the
// price standing for any within half a unit of its fourth decimal) without
// the item's mark-up, each to the cent.
bool kvtEngineMakesTheDiscount(const ClassedLine& l, const ClassedItem& item)
{
    const MoneyFigure half = MoneyFigure(Money::fromUnits(1)) / 2.0;
    const auto at = [&](const MoneyFigure& price) {
        const Money gross = (price * l.quantity).cents();
        return (gross / (1 + item.markupOut / 100)).cents().percent(l.rate).cents();
    };
    const Money low = at(MoneyFigure(l.price) - half);
    const Money high = at(MoneyFigure(l.price) + half);
    return std::min(low, high) <= l.discount && l.discount <= std::max(low, high);
}

// Site KVT's own engine (the option layout without the option panel) takes
// its options' discounts off the line's amount without the item's mark-up,
// the senior's aside (the standard engine's) and the mark-up groups' prices.
bool ofKvtEngine(const ClassedLine& l)
{
    const PricedSite& s = l.site;
    return s.at("KVT") && !s.optionPanel && !s.markUpGroup && !l.name.startsWith(QLatin1String("CF-SENIOR"));
}

QString rateFinding(const ClassedLine& l)
{
    return QLatin1String(kRateOffItsFigures) + QStringLiteral(": ") + l.named();
}

// Every row: its rate of the amount its discount came off is its discount,
// to the cent, whatever discount it is (an option's, a card's, the
// manufacturer's, a class's, a price that is no one percent), and a rate of
// 0 stands beside no discount.
void readTheRate(const ClassedLine& l, const ClassedItem& item, QStringList& found)
{
    if (l.name.trimmed().isEmpty() && l.rate == 0 && !l.discount.isZero()) {
        found << QStringLiteral("a discount stored under no class and no rate: ") + l.named();
        return;
    }
    const bool withinACent = l.site.optionLayout() && !l.site.vatExempt && l.seniorsName();
    for (const Money base : discountBases(l))
        if (rateMakesTheDiscount(base, l.discount, l.rate, withinACent))
            return;
    if (ofKvtEngine(l) && kvtEngineMakesTheDiscount(l, item))
        return;
    found << rateFinding(l);
}

// On the class-and-percent panel: a class coded CF takes its percent off the
// amount without VAT, any other class off the amount with it. The amount the
// line's discount came off is read against the item's own prices; a line
// charged at a price the books do not know is not read.
void readTheClassOfTheAmount(const ClassedLine& l, const ClassedItem& item, QStringList& found)
{
    const bool cf = l.name.startsWith(QLatin1String("CF"));
    const double vatFactor = l.site.vatExempt && cf ? 1.12 : 1 + l.site.vatRate / 100;
    if (vatFactor == 1 || l.quantity == 0)
        return;
    bool withVat = false;
    bool withoutVat = false;
    for (const Money base : discountBases(l)) {
        for (const Money price : item.ownPrices) {
            const Money gross = (price * l.quantity).cents();
            withVat = withVat || gross == base;
            withoutVat = withoutVat || (gross / vatFactor).cents() == base;
        }
    }
    if (cf && withVat && !withoutVat)
        found << QStringLiteral("a stored class is not the class of its figures: its discount came off the amount "
                                "with its VAT, as no CF class takes it: ")
                + l.named();
    if (!cf && withoutVat && !withVat)
        found << QStringLiteral("a stored class is not the class of its figures: its discount came off the amount "
                                "without its VAT, as only a CF class takes it: ")
                + l.named();
}

// On the option panel a class's name gives its rate: the rate its code has in
// the discount list, or the option's own (the cash and the senior's).
void readTheClassOfTheRate(const ClassedLine& l, const ClassedItems& items, QStringList& found)
{
    if (l.rate == 0 || l.cardValue != 0 || l.name.trimmed().isEmpty() || l.name.startsWith(QLatin1String("MA-")))
        return;
    QList<double> given;
    if (const std::optional<double> listed = items.classRate(l.name))
        given << *listed;
    if (l.name == kCashClass)
        given << l.site.cashRate;
    if (l.name.startsWith(QLatin1String("CF-SENIOR")))
        given << l.site.seniorRate;
    if (given.isEmpty() || given.contains(l.rate))
        return;
    QStringList rates;
    for (double r : given)
        rates << ledgerFigure(r) + QStringLiteral(" %");
    found << QStringLiteral("a stored class is not the class of its figures: the class gives %1, not the rate "
                            "stored: ")
                     .arg(rates.join(QStringLiteral(" or ")))
            + l.named();
}

// The lines the program wrote in this session: the latest note of each.
QList<ClassedLine> linesWritten(db::SqliteConnection& c, const char* table, const char* noteName, const QString& columns)
{
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT t.rowid, ifnull(t.RefNum, ''), ifnull(t.ItemID, ''), ifnull(t.UnitPrice, 0), "
                       "ifnull(t.Quantity, 0), ifnull(t.Amount, 0), ifnull(t.Discount, 0), %3, n.settings "
                       "FROM temp.ledger_price_note n JOIN %1 t ON t.rowid = n.id WHERE n.tbl = '%2' AND n.rowid = "
                       "(SELECT max(x.rowid) FROM temp.ledger_price_note x WHERE x.tbl = n.tbl AND x.id = n.id)")
            .arg(QLatin1String(table), QLatin1String(noteName), columns));
    QList<ClassedLine> lines;
    for (const QVariantList& r : rs.rows()) {
        ClassedLine l{table};
        l.row = r.at(0).toLongLong();
        l.refNum = r.at(1).toString().trimmed();
        l.item = r.at(2).toString().trimmed();
        l.price = Money::fromDouble(r.at(3).toDouble());
        l.quantity = r.at(4).toDouble();
        l.amount = Money::fromDouble(r.at(5).toDouble());
        l.discount = Money::fromDouble(r.at(6).toDouble());
        l.name = r.at(7).toString();
        l.rate = r.at(8).toDouble();
        l.fixedPrice = Money::fromDouble(r.at(9).toDouble());
        l.cardValue = r.at(10).toDouble();
        l.site = notedPricedSite(r.at(11).toString());
        lines << l;
    }
    return lines;
}

QString matchIn(const QString& text, const QRegularExpression& pattern, int group = 1)
{
    const QRegularExpressionMatch m = pattern.match(text);
    return m.hasMatch() ? m.captured(group).trimmed() : QString();
}

// A slip's paper over the lines stored under its number in this session:
// the senior's mark and the discount it names over them.
void readASlip(const QString& slip, const QString& text, const QList<ClassedLine>& lines, QStringList& found)
{
    static const QRegularExpression header(QStringLiteral(R"(Assessment No\.:\s*(\S+)[ \t]*([^\n]*?)[ \t]*Page \d+ of)"));
    static const QRegularExpression discountName(QStringLiteral(R"(Discount:[ \t]*([^\n]*))"));
    if (lines.isEmpty())
        return;
    bool seniorClass = false;
    bool discounted = false;
    QSet<QString> names;
    for (const ClassedLine& l : lines) {
        seniorClass = seniorClass || l.name.startsWith(QLatin1String("CF"));
        discounted = discounted || !l.discount.isZero();
        if (!l.name.trimmed().isEmpty())
            names.insert(l.name.trimmed());
    }
    if (matchIn(text, header, 2) == QLatin1String("CF") && !seniorClass)
        found << QStringLiteral("a printed slip marks the senior's class over lines of another: %1").arg(slip);
    if (!text.contains(QLatin1String("Discount:")))
        return;
    const QString printed = matchIn(text, discountName);
    if (discounted && (printed.isEmpty() || printed == QLatin1String("None")))
        found << QStringLiteral("a printed slip names no discount over discounted lines: %1 prints \"%2\"")
                     .arg(slip, printed);
    else if (!lines.first().site.optionLayout() && names.size() == 1 && printed != *names.cbegin())
        found << QStringLiteral("a printed slip names another class than its stored lines: %1 prints \"%2\", its "
                                "lines are stored under \"%3\"")
                     .arg(slip, printed, *names.cbegin());
}

QList<ClassedLine> assessmentLinesWritten(db::SqliteConnection& c)
{
    return linesWritten(
        c, "Billing.tbCashAssessment", "assessment",
        QStringLiteral("ifnull(t.DiscountName, ''), ifnull(t.Rate, 0), ifnull(t.FixedPrice, 0), ifnull(t.CardValue, 0)"));
}

QList<ClassedLine> storedUnder(const QList<ClassedLine>& stored, const QString& refNum)
{
    QList<ClassedLine> lines;
    for (const ClassedLine& l : stored)
        if (l.refNum == refNum)
            lines << l;
    return lines;
}

} // namespace

QStringList classesNotOfTheirFigures(db::SqliteConnection& c, qsizetype firstPrinted)
{
    ClassedItems items(c);
    QStringList found;
    const QList<ClassedLine> stored = assessmentLinesWritten(c);
    for (const ClassedLine& l : stored) {
        // A surcharge is no discounted line.
        if (l.refNum.startsWith(QLatin1String("SU")))
            continue;
        const ClassedItem item = items.of(l.item);
        readTheRate(l, item, found);
        if (l.name.trimmed().isEmpty())
            continue;
        if (l.site.optionLayout())
            readTheClassOfTheRate(l, items, found);
        else
            readTheClassOfTheAmount(l, item, found);
    }
    // A preview names no class; its rate is the rate of its figures. The row
    // keeps the rate where a print row keeps the discount's code.
    const QList<ClassedLine> previewed = linesWritten(
        c, "Inventory.tbPharmaChargePrintDump", "charge preview",
        QStringLiteral("'', CASE WHEN ifnull(t.IdNum, '') = 'CASH' THEN ifnull(CAST(t.DiscountType AS REAL), 0) ELSE 0 "
                       "END, 0, 0"));
    for (const ClassedLine& l : previewed)
        readTheRate(l, items.of(l.item), found);
    // The slips printed of the lines stored.
    static const QRegularExpression number(QStringLiteral(R"(Assessment No\.:\s*(\S+))"));
    for (qsizetype i = firstPrinted; i < printedDocuments().size(); ++i) {
        const report::Document& d = printedDocuments().at(i);
        if (!d.name.startsWith(QLatin1String("AssessSlip"), Qt::CaseInsensitive)
            || d.name.contains(QLatin1String("Preview"), Qt::CaseInsensitive))
            continue;
        const QString text = d.text();
        const QString refNum = matchIn(text, number);
        readASlip(QStringLiteral("%1 of %2").arg(d.name, refNum), text, storedUnder(stored, refNum), found);
    }
    return found;
}

QStringList slipClassesNotOfItsLines(db::SqliteConnection& c, const QString& slipText, const QString& refNum)
{
    QStringList found;
    readASlip(QStringLiteral("the slip of ") + refNum, slipText, storedUnder(assessmentLinesWritten(c), refNum), found);
    return found;
}

} // namespace testsupport

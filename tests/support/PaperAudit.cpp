#include "support/PaperAudit.h"

#include "platform/vb/WorkCancelled.h"

#include "platform/vb/Money.h"
#include "platform/vb/NumberFormat.h"

#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <cmath>
#include <optional>

namespace testsupport {

namespace {

QList<PrintedPriceLine>& priceLines()
{
    static QList<PrintedPriceLine> lines;
    return lines;
}

enum class Role { Other, Quantity, Price, Amount, Discount, Vat };

// What a column prints, by its field: the template's own naming.
Role roleOf(const report::ColumnDef& column)
{
    const QString field = column.field.trimmed().toLower();
    if (field == u"quantity" || field == u"qty" || field == u"issued" || field == u"received")
        return Role::Quantity;
    if (field.contains(u"price"))
        return Role::Price;
    if (field == u"amount")
        return Role::Amount;
    if (field.startsWith(u"discount") && !field.contains(u"type"))
        return Role::Discount;
    if (field == u"vat")
        return Role::Vat;
    return Role::Other;
}

// A printed figure: digits with an optional sign, decimals and thousands
// separators ("1,250.50", "-2.93", ".50").
std::optional<QString> figureText(const QString& printed)
{
    static const QRegularExpression figure(QStringLiteral(R"(^-?(\d+(\.\d*)?|\.\d+)$)"));
    QString text = printed.trimmed();
    text.remove(u',');
    if (!figure.match(text).hasMatch())
        return std::nullopt;
    return text;
}

int decimalsOf(const QString& figure)
{
    const qsizetype point = figure.indexOf(u'.');
    return point < 0 ? 0 : int(figure.size() - point - 1);
}

std::optional<vb::MoneyFigure> figureOf(const QString& printed)
{
    const std::optional<QString> text = figureText(printed);
    // Beyond what a money column holds (a hostile test's figure) is no money to check.
    if (!text || std::abs(text->toDouble()) >= 1e11)
        return std::nullopt;
    return vb::MoneyFigure::of(text->toDouble());
}

// The exact figure as a reader writes it to `decimals` places, halves away from zero.
QString roundedText(const vb::MoneyFigure& x, int decimals)
{
    if (decimals == 2)
        return x.cents().text(2);
    if (decimals == 4)
        return x.units().text(4);
    return vb::format(x.toDouble(), decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, u'0'));
}

// A printed total against the figures it adds up, at the places it prints.
bool totalAgrees(const QString& printedTotal, const vb::MoneyFigure& sum)
{
    const std::optional<QString> text = figureText(printedTotal);
    if (!text)
        return false;
    const int places = decimalsOf(*text);
    return roundedText(sum, places) == roundedText(vb::MoneyFigure::of(text->toDouble()), places);
}

// One placeholder of a template line, as REPORTS/README.md writes them.
struct Placeholder {
    QString kind; // "=", "?", "$", "sum:", "count"
    QString name;
};

// A template line as a pattern its printed text matches, each placeholder
// captured in order. The engine trims each piece and joins the pieces of a
// line with a blank.
struct LinePattern {
    QRegularExpression pattern;
    QVector<Placeholder> placeholders;
};

LinePattern patternOf(const report::TextLine& line)
{
    static const QRegularExpression placeholder(QStringLiteral(R"(\{(=|\?|\$|sum:|count)([^}|]*)(?:\|([^}]*))?\})"));
    LinePattern out;
    QStringList pieces;
    auto literal = [](const QString& text) {
        QString escaped;
        for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
            escaped += (escaped.isEmpty() ? QString() : QStringLiteral("\\s*")) + QRegularExpression::escape(word);
        return escaped;
    };
    for (const report::TextSegment& segment : line) {
        if (!segment.picture.file.isEmpty())
            continue;
        QString piece;
        qsizetype last = 0;
        for (auto it = placeholder.globalMatch(segment.text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A figure is one word ("1,250.50"); other values may be several.
            const bool figure = m.captured(1) == u"sum:" || m.captured(1) == u"count"
                || m.captured(2).contains(QLatin1String("total"), Qt::CaseInsensitive);
            piece += literal(segment.text.mid(last, m.capturedStart() - last))
                + (figure ? QStringLiteral("\\s*(\\S*)\\s*") : QStringLiteral("\\s*(.*?)\\s*"));
            out.placeholders.append({m.captured(1), m.captured(2).trimmed()});
            last = m.capturedEnd();
        }
        piece += literal(segment.text.mid(last));
        pieces << piece;
    }
    out.pattern = QRegularExpression(QStringLiteral("^\\s*") + pieces.join(QStringLiteral("\\s*")) + QStringLiteral("\\s*$"));
    return out;
}

// A total line of the template worth reading: one that prints the sum of a
// printed column, or the paper's one total handed in by the program.
struct TotalLine {
    LinePattern pattern;
    QVector<int> summedColumn; // per placeholder: the column it sums, -1 for none
    QVector<bool> wholeTotal;  // per placeholder: the paper's total
};

struct Reading {
    QVector<Role> roles;
    QVector<int> quantities;
    int price = -1;
    int amount = -1;
    int discount = -1;
    int vat = -1;
    QVector<TotalLine> groupTotals;
    QVector<TotalLine> summaryTotals;
    bool multipliesOut() const { return !quantities.isEmpty() && price >= 0 && amount >= 0; }
    bool anything() const { return multipliesOut() || !groupTotals.isEmpty() || !summaryTotals.isEmpty(); }
};

int columnOfField(const report::Template& t, const QString& field)
{
    for (int c = 0; c < t.columns.size(); ++c)
        if (t.columns[c].field.trimmed().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVector<TotalLine> totalLines(const report::Template& t, const QVector<report::TextLine>& lines, bool summary,
                              bool linesMultiply)
{
    // The paper's one total handed in: a parameter or field named a total,
    // alone among the summary's money figures.
    int handedTotals = 0;
    if (summary)
        for (const report::TextLine& line : lines)
            for (const Placeholder& p : patternOf(line).placeholders)
                if ((p.kind == u"?" || p.kind == u"$") && p.name.contains(QLatin1String("total"), Qt::CaseInsensitive))
                    ++handedTotals;
    QVector<TotalLine> out;
    for (const report::TextLine& line : lines) {
        TotalLine total{patternOf(line), {}, {}};
        bool any = false;
        for (const Placeholder& p : total.pattern.placeholders) {
            const int column = p.kind == u"sum:" ? columnOfField(t, p.name) : -1;
            const bool whole = linesMultiply && handedTotals == 1 && (p.kind == u"?" || p.kind == u"$")
                && p.name.contains(QLatin1String("total"), Qt::CaseInsensitive);
            total.summedColumn << column;
            total.wholeTotal << whole;
            any = any || column >= 0 || whole;
        }
        if (any)
            out << total;
    }
    return out;
}

Reading readingOf(const report::Template& t)
{
    Reading r;
    for (int c = 0; c < t.columns.size(); ++c) {
        const Role role = roleOf(t.columns[c]);
        r.roles << role;
        if (role == Role::Quantity)
            r.quantities << c;
        else if (role == Role::Price && r.price < 0)
            r.price = c;
        else if (role == Role::Amount && r.amount < 0)
            r.amount = c;
        else if (role == Role::Discount && r.discount < 0)
            r.discount = c;
        else if (role == Role::Vat && r.vat < 0)
            r.vat = c;
    }
    r.groupTotals = totalLines(t, t.group.footer, false, r.multipliesOut());
    r.summaryTotals = totalLines(t, t.summary, true, r.multipliesOut());
    return r;
}

// What names a printed line: its texts that are not figures.
QString lineName(const QStringList& cells)
{
    QStringList words;
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty() && !figureText(cell))
            words << cell.trimmed();
    return words.join(u' ');
}

// The quantity a line's amount is for: the one quantity it prints that is
// not zero (a stock card line prints what it received or what it issued),
// or zero when it prints only zeros.
std::optional<double> quantityOf(const Reading& r, const QStringList& cells)
{
    std::optional<double> found;
    bool zero = false;
    for (int c : r.quantities) {
        const std::optional<QString> text = figureText(cells.value(c));
        if (!text)
            continue;
        const double q = text->toDouble();
        if (q == 0) {
            zero = true;
            continue;
        }
        if (found)
            return std::nullopt; // two quantities: the line does not say which
        found = q;
    }
    if (!found && zero)
        return 0.0;
    return found;
}

struct Sums {
    QHash<int, vb::MoneyFigure> columns;
    QSet<int> unreadable; // columns with a printed cell that is no figure
    vb::MoneyFigure charged = vb::Money();
    bool chargedReadable = true;
};

class PaperReader {
public:
    PaperReader(const report::Template& t, const Reading& r) : t_(t), r_(r) {}

    void read(const report::ReportRow& row)
    {
        if (row.kind != report::ReportRow::GroupTotal && row.kind != report::ReportRow::Summary)
            endTotal();
        switch (row.kind) {
        case report::ReportRow::GroupHeading:
            group_ = {};
            break;
        case report::ReportRow::Detail:
            if (last_ == report::ReportRow::GroupTotal)
                group_ = {};
            ++line_;
            detail(row.cells);
            break;
        case report::ReportRow::GroupTotal:
        case report::ReportRow::Summary:
            // A total's line may go on over rows: it is read whole.
            if (!row.continued) endTotal();
            pending_ += printedLine(row) + u' ';
            pendingKind_ = row.kind;
            break;
        default:
            break;
        }
        last_ = row.kind;
    }

    // The total line read so far, checked against its sums.
    void endTotal()
    {
        const QString printed = pending_.trimmed();
        pending_.clear();
        if (printed.isEmpty())
            return;
        if (pendingKind_ == report::ReportRow::GroupTotal)
            totals(printed, r_.groupTotals, group_);
        else
            totals(printed, r_.summaryTotals, all_);
    }

    QStringList faults;

private:
    // A total's line as printed: its words and figures in order (the row
    // gives each figure a cell of its own).
    static QString printedLine(const report::ReportRow& row)
    {
        QStringList pieces;
        for (const QString& cell : row.cells)
            if (!cell.trimmed().isEmpty())
                pieces << cell.trimmed();
        return pieces.join(u' ');
    }

    void add(int column, const QString& cell)
    {
        for (Sums* s : {&group_, &all_}) {
            if (cell.trimmed().isEmpty())
                continue;
            const std::optional<vb::MoneyFigure> x = figureOf(cell);
            if (!x) {
                s->unreadable.insert(column);
                continue;
            }
            auto it = s->columns.find(column);
            if (it == s->columns.end())
                s->columns.insert(column, *x);
            else
                *it = *it + *x;
        }
    }

    void charge(const std::optional<vb::MoneyFigure>& x)
    {
        for (Sums* s : {&group_, &all_}) {
            if (x)
                s->charged = s->charged + *x;
            else
                s->chargedReadable = false;
        }
    }

    void detail(const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            add(c, cells[c]);
        if (!r_.multipliesOut())
            return;
        const QString priceText = cells.value(r_.price).trimmed();
        const QString amountText = cells.value(r_.amount).trimmed();
        const std::optional<double> quantity = quantityOf(r_, cells);
        const std::optional<vb::MoneyFigure> price = figureOf(priceText);
        const std::optional<QString> amount = figureText(amountText);
        if (!price || !amount || !quantity || !figureOf(amountText)) {
            // A line without the three figures charges what its amount says.
            charge(figureOf(amountText).value_or(vb::Money()));
            return;
        }
        const std::optional<QString> discountText =
            r_.discount >= 0 ? figureText(cells.value(r_.discount)) : std::nullopt;
        const vb::Money discount = discountText ? vb::Money::fromDouble(discountText->toDouble()) : vb::Money();
        // A VAT printed beside the line is added to what is left after the discount.
        const std::optional<QString> vatText = r_.vat >= 0 ? figureText(cells.value(r_.vat)) : std::nullopt;
        const vb::Money vat = vatText ? vb::Money::fromDouble(vatText->toDouble()) : vb::Money();
        priceLines().append({t_.baseName, line_, lineName(cells), *quantity, priceText, price->units(),
                             discountText ? std::optional(discount) : std::nullopt,
                             vb::Money::fromDouble(amount->toDouble())});
        const int places = decimalsOf(*amount);
        const vb::MoneyFigure gross = *price * *quantity;
        const QString printedAmount = roundedText(vb::MoneyFigure::of(amount->toDouble()), places);
        if (roundedText(gross + vat, places) == printedAmount) {
            // The amount before a discount printed beside it: the line charges
            // its amount, as its paper prints it, and the paper's total is of
            // its lines as printed.
            charge(vb::MoneyFigure::of(amount->toDouble()));
            return;
        }
        if (!discount.isZero() && roundedText(gross - discount + vat, places) == printedAmount) {
            charge(vb::MoneyFigure::of(amount->toDouble()));
            return;
        }
        charge(std::nullopt);
        faults << QStringLiteral("%1, line %2 (%3): %4 x %5 = %6%7%8, but the paper prints %9")
                      .arg(t_.baseName)
                      .arg(line_)
                      .arg(lineName(cells), priceText, vb::cstr(*quantity), roundedText(gross, places),
                           discount.isZero() ? QString()
                                             : QStringLiteral(" (%1 less the discount %2)")
                                                   .arg(roundedText(gross - discount, places), discountText.value()),
                           vat.isZero() ? QString() : QStringLiteral(" and the VAT %1").arg(vatText.value()),
                           amountText);
    }

    void totals(const QString& printed, const QVector<TotalLine>& lines, const Sums& scope)
    {
        for (const TotalLine& line : lines) {
            const QRegularExpressionMatch m = line.pattern.pattern.match(printed);
            if (!m.hasMatch())
                continue;
            for (int i = 0; i < line.pattern.placeholders.size(); ++i) {
                const QString figure = m.captured(i + 1);
                const int column = line.summedColumn[i];
                if (column >= 0 && !scope.unreadable.contains(column)) {
                    const vb::MoneyFigure sum = scope.columns.value(column, vb::Money());
                    if (!totalAgrees(figure, sum))
                        faults << QStringLiteral("%1: \"%2\" prints %3, but its %4 lines printed add up to %5")
                                      .arg(t_.baseName, printed.simplified(), figure, t_.columns[column].heading,
                                           roundedText(sum, figureText(figure) ? decimalsOf(*figureText(figure)) : 2));
                }
                // A paper laid out without lines (a template shown empty) has
                // no charge for its total to be.
                if (line.wholeTotal[i] && line_ > 0 && scope.chargedReadable && !totalAgrees(figure, scope.charged))
                    faults << QStringLiteral("%1: \"%2\" prints %3, but its printed lines charge %4")
                                  .arg(t_.baseName, printed.simplified(), figure, scope.charged.cents().text(2));
            }
            return;
        }
    }

    const report::Template& t_;
    const Reading& r_;
    Sums group_;
    Sums all_;
    int line_ = 0;
    report::ReportRow::Kind last_ = report::ReportRow::Title;
    QString pending_;
    report::ReportRow::Kind pendingKind_ = report::ReportRow::Summary;
};

} // namespace

const QList<PrintedPriceLine>& printedPriceLines()
{
    return priceLines();
}

QStringList paperFaults(const report::Template& definition, const report::Document& paper)
{
    const Reading reading = readingOf(definition);
    if (!reading.anything())
        return {};
    PaperReader reader(definition, reading);
    paper.forEachRow([&](const report::ReportRow& row) { reader.read(row); });
    reader.endTotal();
    return reader.faults;
}

void auditEveryPaper()
{
    report::setLayoutWatcher([](const report::Template& definition, const report::Document& paper) {
        try {
            for (const QString& fault : paperFaults(definition, paper))
                ADD_FAILURE() << "a paper does not add up as printed: " << fault.toStdString();
        } catch (const vb::WorkCancelled&) {
            throw; // the user cancelled the work the paper was laid out in: that is the program's to take
        } catch (const std::exception& e) {
            // The reading is the tests' own: its fault never reaches the program.
            ADD_FAILURE() << "the paper " << definition.baseName.toStdString() << " could not be read: " << e.what();
        }
    });
}

PapersNotAudited::PapersNotAudited() : previous_(report::setLayoutWatcher({})) {}

PapersNotAudited::~PapersNotAudited()
{
    report::setLayoutWatcher(previous_);
}

} // namespace testsupport

#include "support/LedgerPrintedTotals.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/Money.h"

#include <QRegularExpression>
#include <algorithm>

namespace testsupport {

namespace {

QList<report::Document>& printed()
{
    static QList<report::Document> documents;
    return documents;
}

QString firstMatch(const QString& text, const char* pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

// What the customer is charged on the lines stored under the number: at
// site OBRIX (as the line's settings were noted when it was written) a line
// whose amount is its price x quantity (to the cent) holds the amount before
// the discount beside it.
vb::Money chargedOnStoredLines(db::SqliteConnection& c, const QString& refNum, int& lines)
{
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT ifnull(t.UnitPrice, 0), ifnull(t.Quantity, 0), ifnull(t.Discount, 0), "
                       "ifnull(t.Amount, 0), ifnull((SELECT n.settings FROM temp.ledger_price_note n WHERE "
                       "n.tbl = 'assessment' AND n.id = t.rowid ORDER BY n.rowid DESC LIMIT 1), '') "
                       "FROM Billing.tbCashAssessment t WHERE t.RefNum = ? AND ifnull(t.RecordStatus, '') <> 'R'"),
        {refNum});
    vb::Money total;
    lines = int(rs.rows().size());
    for (const QVariantList& r : rs.rows()) {
        const vb::Money price = vb::Money::fromDouble(r.at(0).toDouble());
        const double quantity = r.at(1).toDouble();
        const vb::Money discount = vb::Money::fromDouble(r.at(2).toDouble());
        const vb::Money amount = vb::Money::fromDouble(r.at(3).toDouble());
        // A line the program wrote carries the site it was written at; a
        // line a test or the demo wrote is read by its figures alone.
        const QString noted = r.at(4).toString();
        const bool obrix = noted.isEmpty() || noted.section(u'|', 0, 0) == QLatin1String("OBRIX");
        // The price kept to four decimals stands for any within half a unit
        // of its fourth decimal; one of them makes the amount.
        const vb::MoneyFigure half = vb::MoneyFigure(vb::Money::fromUnits(1)) / 2.0;
        const vb::Money low = ((vb::MoneyFigure(price) - half) * quantity).cents();
        const vb::Money high = ((vb::MoneyFigure(price) + half) * quantity).cents();
        const bool beforeDiscount =
            obrix && !discount.isZero() && std::min(low, high) <= amount && amount <= std::max(low, high);
        total += beforeDiscount ? amount - discount : amount;
    }
    return total;
}

// Each slip of a printed cash receipt of lines the program wrote asks for
// what its stock-card lines under the receipt's number were paid.
void receiptSlipsOffTheirLines(db::SqliteConnection& c, const report::Document& d, QStringList& found)
{
    QString receipt;
    for (const QString& line : d.text().split(u'\n')) {
        const QString number = firstMatch(line, R"(Receipt No\.:\s*(\S+))");
        if (!number.isEmpty())
            receipt = number;
        const QString total = firstMatch(line, R"(Slip total:\s*([-0-9,.]+))");
        if (total.isEmpty())
            continue;
        // A receipt of lines the program wrote in this session.
        const db::Recordset rs = c.sqlite(
            QStringLiteral("SELECT ifnull(sum(s.Amount), 0), count(*), ifnull(sum(EXISTS (SELECT 1 FROM "
                           "temp.ledger_written w WHERE w.tbl = 'card' AND w.id = s.rowid)), 0) "
                           "FROM Inventory.tbInvStockCard s WHERE s.RefNum = ? AND s.HospNum = 'CASH'"),
            {receipt});
        if (rs.rows().first().at(2).toInt() == 0)
            continue;
        const vb::Money paid = vb::Money::fromDouble(rs.rows().first().at(0).toDouble());
        if (QString(total).remove(u',') != paid.text(2))
            found << QStringLiteral("a printed receipt does not ask for what its stored lines were paid: %1 asks for "
                                    "%2, its %3 stock-card lines hold %4")
                         .arg(receipt, total, rs.rows().first().at(1).toString(), paid.text(2));
    }
}

} // namespace

void notePrinted(const report::Document& document)
{
    printed().append(document);
}

const QList<report::Document>& printedDocuments()
{
    return printed();
}

QStringList printedTotalsOffTheirLines(db::SqliteConnection& c, qsizetype first)
{
    QStringList found;
    for (qsizetype i = first; i < printed().size(); ++i) {
        const report::Document& d = printed().at(i);
        if (d.name.compare(QLatin1String("ORPrint"), Qt::CaseInsensitive) == 0) {
            receiptSlipsOffTheirLines(c, d, found);
            continue;
        }
        // The slips of stored assessments; a preview stores nothing.
        if (!d.name.startsWith(QLatin1String("AssessSlip"), Qt::CaseInsensitive)
            || d.name.contains(QLatin1String("Preview"), Qt::CaseInsensitive))
            continue;
        const QString text = d.text();
        const QString refNum = firstMatch(text, R"(Assessment No\.:\s*(\S+))");
        const QString due = firstMatch(text, R"(Total Amount(?: Due| Paid)?:\s*([-0-9,.]+))");
        int lines = 0;
        const vb::Money charged = chargedOnStoredLines(c, refNum, lines);
        const QString chargedText = charged.text(2);
        if (QString(due).remove(u',') != chargedText)
            found << QStringLiteral("a printed slip does not ask for what its stored lines charge: %1 of %2 asks "
                                    "for %3, its %4 stored lines charge %5")
                         .arg(d.name, refNum, due.isEmpty() ? QStringLiteral("nothing") : due)
                         .arg(lines)
                         .arg(chargedText);
    }
    return found;
}

} // namespace testsupport

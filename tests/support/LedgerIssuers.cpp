#include "support/LedgerIssuers.h"

#include "support/LedgerFigure.h"
#include "support/LedgerPrintedTotals.h"

#include "platform/db/Recordset.h"
#include "platform/db/SqliteConnection.h"
#include "platform/report/Document.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <functional>

namespace testsupport {

namespace {

QString printedMatch(const QString& text, const char* pattern)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::MultilineOption).match(text);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

qint64 centsOf(double amount)
{
    return std::llround(amount * 100);
}

// Each detail line of a paper with its number on the paper, from 1.
void forEachLine(const report::Document& d, const std::function<void(int, const report::ReportRow&)>& visit)
{
    int line = 0;
    for (const report::ReportRow& row : d.rows())
        if (row.kind == report::ReportRow::Detail)
            visit(++line, row);
}

// ---- who issued -------------------------------------------------------------

// A stored line of a slip with the users it records (who posted it, who
// verified it), each by code and by name ("LAST, FIRST", upper case).
struct IssuedLine {
    double quantity = 0;
    qint64 cents = 0;
    QStringList codes;
    QStringList names;

    bool names_(const QString& issuer) const
    {
        return codes.contains(issuer, Qt::CaseInsensitive)
            || std::any_of(names.begin(), names.end(),
                           [&](const QString& name) { return !issuer.isEmpty() && issuer.toUpper().startsWith(name); });
    }
};

QList<IssuedLine> issuedLinesOf(db::SqliteConnection& c, const QString& slip, const QString& patient)
{
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT ifnull(s.Quantity, 0), ifnull(s.Amount, 0), trim(ifnull(s.UserID, '')), "
                       "trim(ifnull(s.VerifyID, '')) FROM Inventory.tbInvStockCard s WHERE s.RefNum = ? "
                       "AND (? = '' OR s.IdNum = ?) AND s.CreditMemoNum IS NULL ORDER BY s.StockCardID"),
        {slip, patient, patient});
    QList<IssuedLine> lines;
    for (const QVariantList& r : rs.rows()) {
        IssuedLine line{r.at(0).toDouble(), centsOf(r.at(1).toDouble()), {}, {}};
        for (int i : {2, 3}) {
            const QString code = r.at(i).toString();
            if (code.isEmpty() || line.codes.contains(code))
                continue;
            line.codes << code;
            const db::Recordset name = c.sqlite(
                QStringLiteral("SELECT upper(trim(ifnull(LastName, '')) || ', ' || trim(ifnull(FirstName, ''))) "
                               "FROM password.tbPasswordMaster WHERE EmployeeID = ?"),
                {code});
            for (const QVariantList& n : name.rows())
                line.names << n.value(0).toString();
        }
        if (!line.codes.isEmpty())
            lines << line;
    }
    return lines;
}

// The "Issued by" of each printed charge slip against the stored lines it
// prints: each printed line is one of the slip's lines of its quantity and
// amount (a slip of two sittings holds lines of both), and the slip names
// a user of each line it prints and no one else. A printed line no stored
// line matches (a figure another reading reports) is read against every
// line of the slip.
void issuersOffTheirLines(db::SqliteConnection& c, const report::Document& d, QStringList& found)
{
    // A slip printed without a line (a number printed after its save stopped
    // at a check) names nobody; its number may be posted later.
    if (d.detailCount() == 0)
        return;
    const QString text = d.text();
    if (!text.contains(QLatin1String("Issued by:")))
        return;
    const QString slip = printedMatch(text, R"(Charge Slip No\.:\s*(\S+))");
    if (slip.isEmpty())
        return;
    const QString patient = printedMatch(text, R"((?:Adm\.|OPD) No\.:\s*(\S+))");
    const QString printed =
        printedMatch(text, R"(Issued by:(.*)$)").section(QStringLiteral("Encoded by:"), 0, 0).simplified();
    const QList<IssuedLine> lines = issuedLinesOf(c, slip, patient);
    if (lines.isEmpty())
        return;
    QStringList issuers;
    for (const QString& issuer : printed.split(QStringLiteral(" / ")))
        issuers << issuer.trimmed();
    // The stored lines each printed line may be.
    const qsizetype quantityColumn = d.headings.indexOf(QStringLiteral("Qty"));
    const qsizetype amountColumn = d.headings.indexOf(QStringLiteral("Amount"));
    QList<QList<IssuedLine>> printedLines;
    forEachLine(d, [&](int, const report::ReportRow& row) {
        QList<IssuedLine> candidates;
        if (quantityColumn >= 0 && amountColumn >= 0)
            for (const IssuedLine& l : lines)
                if (std::abs(l.quantity - row.values.value(quantityColumn).toDouble()) < 1e-9
                    && l.cents == centsOf(row.values.value(amountColumn).toDouble()))
                    candidates << l;
        printedLines << (candidates.isEmpty() ? lines : candidates);
    });
    const auto issuedOne = [](const QList<IssuedLine>& candidates, const QString& issuer) {
        return std::any_of(candidates.begin(), candidates.end(), [&](const IssuedLine& l) { return l.names_(issuer); });
    };
    bool right = true;
    for (const QString& issuer : issuers)
        right = right && std::any_of(printedLines.begin(), printedLines.end(), [&](const QList<IssuedLine>& candidates) {
                    return issuedOne(candidates, issuer);
                });
    for (const QList<IssuedLine>& candidates : printedLines)
        right = right && std::any_of(issuers.begin(), issuers.end(),
                                     [&](const QString& issuer) { return issuedOne(candidates, issuer); });
    if (right)
        return;
    QStringList posters;
    for (const QList<IssuedLine>& candidates : printedLines)
        for (const IssuedLine& l : candidates)
            if (!posters.contains(l.codes.first()))
                posters << l.codes.first();
    found << QStringLiteral("%1: %2 of slip %3 prints \"Issued by: %4\", its printed lines were posted by %5")
                 .arg(QLatin1String(kIssuerOffItsLines), d.name, slip, printed, posters.join(QStringLiteral(" and ")));
}

// ---- how many were issued ------------------------------------------------

// The "Qty Issued" of each printed memo or adjustment slip against what its
// charge slip held of the item before the document took its units back, for
// the document's lines the program wrote (a ward's announced return prints
// the issue the ward announced).
void memoIssuedOffTheirSlips(db::SqliteConnection& c, const report::Document& d, QStringList& found)
{
    const qsizetype issuedColumn = d.headings.indexOf(QStringLiteral("Qty Issued"));
    const qsizetype slipColumn = d.headings.indexOf(QStringLiteral("Charge Slip"));
    const qsizetype amountColumn = d.headings.indexOf(QStringLiteral("Amount"));
    if (issuedColumn < 0 || slipColumn < 0 || amountColumn < 0 || issuedColumn + 1 >= d.headings.size())
        return;
    const QString text = d.text();
    const QString document = printedMatch(text, R"((?:CREDIT MEMO|ADJUSTMENT SLIP) No\.:\s*(\S+))");
    const QString patient = printedMatch(text, R"((?:Adm\.|OPD) No\.:\s*(\S+))");
    const db::Recordset lines = c.sqlite(
        QStringLiteral("SELECT s.RefNum, abs(ifnull(s.Quantity, 0)), abs(ifnull(s.Amount, 0)), "
                       " (SELECT ifnull(sum(CASE WHEN ifnull(x.DocumentKind, 0) IN (2, 3) THEN -x.Quantity "
                       "   ELSE x.Quantity END), 0) FROM Inventory.tbInvStockCard x WHERE x.IdNum = s.IdNum "
                       "   AND x.RefNum = s.RefNum AND x.ItemID = s.ItemID AND x.StockCardID < s.StockCardID), "
                       " s.ItemID "
                       "FROM temp.ledger_written w JOIN Inventory.tbInvStockCard s ON s.rowid = w.id AND w.tbl = 'card' "
                       "WHERE s.CreditMemoNum = ? AND s.IdNum = ? AND ifnull(s.DocumentKind, 0) IN (2, 3) "
                       "AND NOT EXISTS (SELECT 1 FROM Inventory.tbPharmaCommunication p WHERE p.CreditMemo = "
                       "s.CreditMemoNum)"),
        {document, patient});
    if (lines.rows().isEmpty())
        return;
    forEachLine(d, [&](int line, const report::ReportRow& row) {
        const double printed = row.values.value(issuedColumn).toDouble();
        const double quantity = std::abs(row.values.value(issuedColumn + 1).toDouble());
        const double amount = std::abs(row.values.value(amountColumn).toDouble());
        QList<double> held;
        QString item;
        for (const QVariantList& l : lines.rows())
            if (l.at(0).toString() == row.cells.value(slipColumn).trimmed()
                && std::abs(l.at(1).toDouble() - quantity) < 1e-9 && centsOf(l.at(2).toDouble()) == centsOf(amount)) {
                held << l.at(3).toDouble();
                item = l.at(4).toString();
            }
        if (held.isEmpty()
            || std::any_of(held.begin(), held.end(), [&](double h) { return std::llround(h) == std::llround(printed); }))
            return;
        found << QStringLiteral("a printed memo's issued quantity is not what its slip held: %1 %2 line %3 (%4 of "
                                "slip %5) prints %6 issued, the slip held %7 when %8 went back")
                     .arg(d.name, document)
                     .arg(line)
                     .arg(item, row.cells.value(slipColumn), ledgerFigure(printed), ledgerFigure(held.first()),
                          ledgerFigure(quantity));
    });
}

// The quantities a printed charge slip lists against the lines stored under
// it for the patient: each printed line is one stored line of the slip, its
// quantity the one that line issued (a slip kept over sittings prints some of
// its lines; it never prints a quantity no line of it issued).
void slipQuantitiesOffTheirLines(db::SqliteConnection& c, const report::Document& d, QStringList& found)
{
    const qsizetype quantityColumn = d.headings.indexOf(QStringLiteral("Qty"));
    if (quantityColumn < 0 || d.detailCount() == 0)
        return;
    const QString text = d.text();
    const QString slip = printedMatch(text, R"(Charge Slip No\.:\s*(\S+))");
    const QString patient = printedMatch(text, R"((?:Adm\.|OPD) No\.:\s*(\S+))");
    if (slip.isEmpty() || patient.isEmpty())
        return;
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT ifnull(Quantity, 0), ifnull(QtyIssued, 0) FROM Inventory.tbInvStockCard "
                       "WHERE RefNum = ? AND IdNum = ? AND CreditMemoNum IS NULL "
                       "AND ifnull(DocumentKind, 0) NOT IN (2, 3)"),
        {slip, patient});
    QList<QPair<double, double>> stored;
    for (const QVariantList& r : rs.rows())
        stored << qMakePair(r.at(0).toDouble(), r.at(1).toDouble());
    if (stored.isEmpty())
        return;
    forEachLine(d, [&](int line, const report::ReportRow& row) {
        const QVariant value = row.values.value(quantityColumn);
        if (!value.isValid() || value.typeId() == QMetaType::QString)
            return;
        const double printed = value.toDouble();
        const auto same = [&](const QPair<double, double>& l) {
            return std::abs(l.first - printed) < 1e-9 || std::abs(l.second - printed) < 1e-9;
        };
        const auto match = std::find_if(stored.begin(), stored.end(), same);
        if (match != stored.end()) {
            stored.erase(match);
            return;
        }
        QStringList held;
        for (const QVariantList& r : rs.rows())
            held << ledgerFigure(r.at(0).toDouble());
        found << QStringLiteral("a printed slip lists a quantity none of its lines issued: %1 of slip %2 line %3 (%4) "
                                "prints %5, its lines issued %6")
                     .arg(d.name, slip)
                     .arg(line)
                     .arg(row.cells.value(0).simplified(), ledgerFigure(printed), held.join(QStringLiteral(", ")));
    });
}

// ---- of what kind ------------------------------------------------------------

// A replacement's line giving a paid receipt's units back, by its receipt and
// its amount.
struct GivenBack {
    QString receipt;
    qint64 cents = 0;
};

QList<GivenBack> givenBackLines(db::SqliteConnection& c)
{
    QList<GivenBack> lines;
    const db::Recordset rs = c.sqlite(
        QStringLiteral("SELECT trim(RefNum), Amount FROM Inventory.tbInvStockCard "
                       "WHERE ifnull(DocumentKind, 0) NOT IN (2, 3) AND Amount < 0"));
    for (const QVariantList& r : rs.rows())
        lines << GivenBack{r.at(0).toString(), centsOf(r.at(1).toDouble())};
    return lines;
}

// Each printed line of a paper that is a replacement's line giving units back
// (its receipt and its amount on the line) and reads as issued stock.
void givenBackPrintedAsIssued(const QList<GivenBack>& givenBack, const report::Document& d, QStringList& found)
{
    static const QRegularExpression kind(QStringLiteral("^(Transaction|Kind)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression out(QStringLiteral("^(Issued|Qty|Quantity|Charged|Sold|Consumed)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (const report::ReportRow& row : d.rows()) {
        if (row.kind != report::ReportRow::Detail)
            continue;
        const bool isGivenBack = std::any_of(givenBack.begin(), givenBack.end(), [&](const GivenBack& g) {
            if (!row.cells.contains(g.receipt))
                return false;
            return std::any_of(row.values.begin(), row.values.end(), [&](const QVariant& v) {
                return v.isValid() && v.typeId() != QMetaType::QString && centsOf(v.toDouble()) == g.cents;
            });
        });
        if (!isGivenBack)
            continue;
        for (qsizetype col = 0; col < d.headings.size() && col < row.cells.size(); ++col) {
            const QString& heading = d.headings.at(col);
            const QVariant value = row.values.value(col);
            const bool issued = kind.match(heading).hasMatch() && row.cells.at(col).trimmed() == u"Issued";
            const bool out_ = out.match(heading).hasMatch() && value.isValid()
                && value.typeId() != QMetaType::QString && value.toDouble() > 0;
            if (issued || out_)
                found << QStringLiteral("a replacement's line giving units back is printed as issued stock: %1 "
                                        "prints \"%2\" under \"%3\" (%4)")
                             .arg(d.name, row.cells.at(col), heading, row.cells.join(QStringLiteral(" | ")));
        }
    }
}

} // namespace

QStringList printedRecordsOffTheirLines(db::SqliteConnection& c, qsizetype first)
{
    QStringList found;
    const QList<report::Document>& papers = printedDocuments();
    if (first >= papers.size())
        return found;
    const QList<GivenBack> givenBack = givenBackLines(c);
    for (qsizetype i = first; i < papers.size(); ++i) {
        const report::Document& d = papers.at(i);
        issuersOffTheirLines(c, d, found);
        memoIssuedOffTheirSlips(c, d, found);
        slipQuantitiesOffTheirLines(c, d, found);
        if (!givenBack.isEmpty())
            givenBackPrintedAsIssued(givenBack, d, found);
    }
    return found;
}

} // namespace testsupport

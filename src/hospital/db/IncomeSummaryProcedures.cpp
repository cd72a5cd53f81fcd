// The income-summary work table behind the income summary and the income
// statement: one row per day of the period and source of income. The report
// dialog clears it and loads it for a period, in a chain of calls that
// differs by site; each load replaces the rows of its own sources, so a
// chain run twice, or without its clearing call, never counts a day twice.
#include "hospital/db/ProcedureGroups.h"
#include "hospital/db/ProcedureSupport.h"
#include "platform/vb/AppError.h"

namespace hospital::proc {

namespace {

struct Period {
    QString start;    // first day, midnight (stored date-time text)
    QString endNext;  // the day after the last, midnight
};

// The two dates every load receives, as the dialog writes them
// ("mm/dd/yyyy"); the last day counts whole.
Period period(const db::ProcedureCall& call)
{
    const auto start = dateArgument(call, 0);
    const auto end = dateArgument(call, 1);
    if (!start || !end)
        throw vb::AppError(241, QStringLiteral("Conversion failed when converting date and/or time from character "
                                               "string."));
    const QString day = QStringLiteral("yyyy-MM-dd 00:00:00");
    return {start->date().toString(day), end->date().addDays(1).toString(day)};
}

// A line's cost: what it left the shelf at as it was written, never the
// item's average cost of today, which purchasing moves after a period
// closed; a line an earlier version wrote without it counts at today's.
QString costOf(const char* line)
{
    return QStringLiteral("ifnull(%1.UnitCost, ifnull(i.AverageCost, 0))").arg(QLatin1String(line));
}

// Columns every load fills after its day and amounts.
const char* const kInsert = "INSERT INTO Inventory.tbPharmaIncomeSummary (SummaryDate, Source, SourceName, SortOrder, "
                            "Charges, Returns, Adjustments, Discounts, Cost, StartDate, EndDate, LoadedBy, LoadedDate) ";

// Lines of the stock card posted to patients of one kind (admissions or
// out-patient visits), summed per day: charges, credit memos, adjustment
// slips, line discounts, and the cost of what left the shelf.
QString patientPart(const QString& source, const QString& name, int order, const QString& visits)
{
    return QLatin1String(kInsert) +
           QStringLiteral(
               "SELECT date(s.TransDate) || ' 00:00:00', '%1', '%2', %3, "
               " money_round(sum(CASE WHEN ifnull(s.DocumentKind, 0) IN (2, 3) THEN 0 ELSE ifnull(s.Amount, 0) END), 2), "
               " money_round(sum(CASE WHEN s.DocumentKind = 2 THEN abs(ifnull(s.Amount, 0)) ELSE 0 END), 2), "
               " money_round(sum(CASE WHEN s.DocumentKind = 3 THEN abs(ifnull(s.Amount, 0)) ELSE 0 END), 2), "
               " money_round(sum(CASE WHEN ifnull(s.DocumentKind, 0) IN (2, 3) THEN 0 ELSE ifnull(s.Discount, 0) END), 2), "
               " money_round(sum(CASE WHEN ifnull(s.DocumentKind, 0) IN (2, 3) THEN -1 ELSE 1 END "
               "           * abs(ifnull(s.Quantity, 0)) * %5), 2), "
               " ?1, date(?2, '-1 day') || ' 00:00:00', ?3, ?4 "
               "FROM Inventory.tbInvStockCard s LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = s.ItemID "
               "WHERE s.TransDate >= ?1 AND s.TransDate < ?2 "
               " AND ifnull(s.SummaryCode, '') <> '*' AND EXISTS (SELECT 1 FROM %4 v WHERE v.IdNum = s.IdNum) "
               "GROUP BY date(s.TransDate)")
               .arg(source, name)
               .arg(order)
               .arg(visits, costOf("s"));
}

// The credit advices refunded in the period, by the day each was given,
// whatever billing did with them since: those of the receipts of paid
// assessments (assessment true) or those of the cash sales' receipts. An
// advice stands beside what it refunds, the refund returned, its cost back
// at what the receipt's line was sold at.
QString refunds(bool assessment)
{
    const QString soldAt =
        assessment ? QStringLiteral("(SELECT r.UnitCost FROM Billing.tbCashAssessment r WHERE r.ORNumber = c.ORNumber "
                                    "AND r.ItemID = c.ItemID AND r.UnitCost IS NOT NULL LIMIT 1)")
                   : QStringLiteral("(SELECT s.UnitCost FROM Inventory.tbInvStockCard s WHERE s.RefNum = c.ORNumber "
                                    "AND s.ItemID = c.ItemID AND s.SummaryCode = '*' AND s.UnitCost IS NOT NULL "
                                    "ORDER BY s.StockCardID LIMIT 1)");
    return QStringLiteral(
               "SELECT date(c.TransDate), 0, ifnull(c.Amount, 0), 0, "
               " -ifnull(c.Quantity, 0) * ifnull(%2, ifnull(i.AverageCost, 0)) "
               "FROM Billing.tbCashCreditAdvise c LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = c.ItemID "
               "WHERE c.TransDate >= ?1 AND c.TransDate < ?2 "
               " AND %1 EXISTS (SELECT 1 FROM Billing.tbCashAssessment r WHERE r.ORNumber = c.ORNumber)")
        .arg(assessment ? QString() : QStringLiteral("NOT"), soldAt);
}

// One source's rows of the period folded into one row a day.
QString sourceByDay(const char* source, const char* name, int order, const QString& rows)
{
    return QLatin1String(kInsert) +
           QStringLiteral("SELECT x.Day || ' 00:00:00', '%1', '%2', %3, money_round(sum(x.Charges), 2), "
                          " money_round(sum(x.Refunds), 2), 0, money_round(sum(x.Discounts), 2), "
                          " money_round(sum(x.Cost), 2), ?1, date(?2, '-1 day') || ' 00:00:00', ?3, ?4 "
                          "FROM (%4) x GROUP BY x.Day")
               .arg(QLatin1String(source), QLatin1String(name))
               .arg(order)
               .arg(rows);
}

// The pharmacy's own cash sales (the lines the cash-sale writer marks "*"),
// per day, less the credit advices refunded on their receipts; the discount
// is what each line records beside its amount.
QString cashSalesPart()
{
    return sourceByDay("CASH", "Cash Sales", 3,
                       QStringLiteral("SELECT date(s.TransDate) AS Day, ifnull(s.Amount, 0) AS Charges, 0 AS Refunds, "
                                      " ifnull(s.Discount, 0) AS Discounts, "
                                      " ifnull(s.Quantity, 0) * %1 AS Cost "
                                      "FROM Inventory.tbInvStockCard s "
                                      "LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = s.ItemID "
                                      "WHERE s.TransDate >= ?1 AND s.TransDate < ?2 AND ifnull(s.SummaryCode, '') = '*' "
                                      "UNION ALL ")
                               .arg(costOf("s")) +
                           refunds(false));
}

// Assessments the cashier was paid for (by the day of payment), each line
// at what its customer was charged (a site that stores a line before its
// discount stores more), less the credit advices refunded on their receipts.
QString assessmentPart()
{
    return sourceByDay("ASSESS", "Cash Assessments", 4,
                       QStringLiteral("SELECT date(a.ORDate) AS Day, ifnull(%1, 0) AS Charges, 0 AS Refunds, "
                                      " ifnull(a.Discount, 0) AS Discounts, "
                                      " ifnull(a.Quantity, 0) * %2 AS Cost "
                                      "FROM Billing.tbCashAssessment a "
                                      "LEFT JOIN Inventory.tbInvMaster i ON i.ItemID = a.ItemID "
                                      "WHERE a.ORNumber IS NOT NULL AND ifnull(a.RecordStatus, '') <> 'R' "
                                      " AND a.RevenueID = 'PH' AND a.ORDate >= ?1 AND a.ORDate < ?2 "
                                      "UNION ALL ")
                               .arg(chargedAssessmentAmount(QStringLiteral("a")), costOf("a")) +
                           refunds(true));
}

struct Part {
    QStringList sources;
    QStringList inserts;
};

Part patients()
{
    return {{QStringLiteral("IPD"), QStringLiteral("OPD")},
            {patientPart(QStringLiteral("IPD"), QStringLiteral("In-Patient"), 1,
                         QStringLiteral("Patient_Data.tbPatient")),
             patientPart(QStringLiteral("OPD"), QStringLiteral("Out-Patient"), 2,
                         QStringLiteral("Patient_Data.tbOutPatient"))}};
}

Part cash()
{
    return {{QStringLiteral("CASH"), QStringLiteral("ASSESS")}, {cashSalesPart(), assessmentPart()}};
}

Part everything()
{
    const Part p = patients();
    const Part c = cash();
    return {p.sources + c.sources, p.inserts + c.inserts};
}

QString sourceList(const QStringList& sources)
{
    return QLatin1Char('\'') + sources.join(QStringLiteral("', '")) + QLatin1Char('\'');
}

db::Recordset clear(db::ProcedureContext& ctx, const QStringList& sources)
{
    if (sources.isEmpty())
        ctx.sqlite(QStringLiteral("DELETE FROM Inventory.tbPharmaIncomeSummary"));
    else
        ctx.sqlite(QStringLiteral("DELETE FROM Inventory.tbPharmaIncomeSummary WHERE Source IN (%1)")
                       .arg(sourceList(sources)));
    return {};
}

db::Recordset load(db::ProcedureContext& ctx, db::ProcedureCall& call, const Part& part)
{
    const Period p = period(call);
    const SqlRunner sql = runnerFor(ctx);
    inSavepoint(sql, [&] {
        clear(ctx, part.sources);
        for (const QString& insert : part.inserts)
            sql(insert, {p.start, p.endNext, ctx.hostId(), nowText(ctx)});
    });
    return {};
}

void addClear(const char* name, const QStringList& sources = {})
{
    add(QString::fromLatin1(name), {}, [sources](db::ProcedureContext& ctx, db::ProcedureCall&) {
        return clear(ctx, sources);
    });
}

void addLoad(const char* name, Part (*part)())
{
    add(QString::fromLatin1(name), required({{"@StartDate", "datetime"}, {"@EndDate", "datetime"}}),
        [part](db::ProcedureContext& ctx, db::ProcedureCall& call) { return load(ctx, call, part()); });
}

} // namespace

void registerIncomeSummaryProcedures()
{
    // Every site's chain clears the table and loads the period; the load that
    // most sites call alone fills every source, the sites' split loads fill the
    // patients' part and then the cash part (which the full load, followed by
    // the cash part, simply replaces).
    addClear("Inventory.dbo.PharmaIncomeSummary_Delete");
    addClear("Inventory.dbo.PharmaIncomeSummary_Delete_Ver1");
    addClear("Inventory.dbo.PharmaIncomeSummary_Clear");
    addClear("Inventory.dbo.Pharma_IncomeSummaryDeleteCash", cash().sources);
    addLoad("Inventory.dbo.PharmaIncomeSummary_Load", everything);
    addLoad("Inventory.dbo.PharmaIncomeSummary_Load_Ver1", patients);
    addLoad("Inventory.dbo.PharmaIncomeSummary_Load_InAndOut", patients);
    addLoad("Inventory.dbo.PharmaIncomeSummary_Load_Two", cash);
    addLoad("Inventory.dbo.PharmaIncomeSummary_Load_Two_Ver1", cash);
    addLoad("Inventory.dbo.PharmaIncomeSummary_Load_Cash", cash);
}

} // namespace hospital::proc

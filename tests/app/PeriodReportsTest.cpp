// A report of a period prints the same figures after any later action. At
// every site's demo, every report of the catalogue that covers a period
// (its values read the request's dates) and carries money or stock (its
// template prints a column of figures) is printed over the demo's week, as
// its requester writes the request; then the pharmacy and billing act on the
// week's documents the next day (LaterActions.h), and every report is printed
// again and compared with the first, figure by figure.
#include "LaterActions.h"
#include "OtherWorkstation.h"

#include "cashsales/ReplacementPosting.h"
#include "posted/PostedQueries.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/CashComponents.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "hospital/db/DemoSites.h"
#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDates.h"
#include "reports/ReportDialogQueries.h"
#include "reports/ReportDialogRules.h"
#include "reports/ReportLaunch.h"
#include "reports/frmView.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

#include <set>

namespace periodreports {

using reports::frmView;
using reports::ReportCatalogueRow;

// The demo's week, on the tests' clock, and the morning after it.
const QDate kLastDay(2024, 7, 3);
const QDate kFirstDay = kLastDay.addDays(-6);
const QDateTime kNextMorning(kLastDay.addDays(1), QTime(9, 0));

// A request property whose value chooses what a report covers, and the
// values the sweep prints it for.
struct Choice {
    const char* what;
    std::function<void(frmView&, const QString&)> write;
    std::function<QStringList()> values;
};

QStringList column(const QString& sql, const QVariantList& values = {})
{
    QStringList out;
    const db::Recordset rs = core::SQLConnection().execute(sql, values);
    for (const QVariantList& row : rs.rows())
        out << row.value(0).toString();
    return out;
}

const QString kWeek = QStringLiteral("TransDate >= ? And TransDate < ?");
QVariantList week()
{
    return {reports::DayText(kFirstDay), reports::DayText(kLastDay.addDays(1))};
}

QVector<Choice> choices()
{
    return {
        {"day",
         [](frmView& v, const QString& day) { v.ReportDate = QDateTime(QDate::fromString(day, Qt::ISODate), QTime(0, 0)); },
         [] {
             QStringList days;
             for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1))
                 days << d.toString(Qt::ISODate);
             return days;
         }},
        // An item's reports, for every item the week moved.
        {"item",
         [](frmView& v, const QString& item) { v.DrugCode = v.itemid = item; },
         [] {
             return column(QStringLiteral("Select Distinct ItemID From Inventory..tbInvStockCard Where ") + kWeek +
                               QStringLiteral(" Order By ItemID"),
                           week());
         }},
        // A dispenser's reports, for every user who posted in the week.
        {"dispenser",
         [](frmView& v, const QString& user) { v.DispenserCode = user; },
         [] {
             return column(QStringLiteral("Select Distinct UserID From Inventory..tbInvStockCard Where ") + kWeek +
                               QStringLiteral(" Order By UserID"),
                           week());
         }},
        // A location's reports, for every location the dialog lists.
        {"location", [](frmView& v, const QString& location) { v.LocationID = location; },
         [] {
             QStringList ids;
             const db::Recordset entries = reports::LocationEntries();
             for (const QVariantList& entry : entries.rows())
                 ids << entry.value(0).toString().right(100).trimmed();
             return ids;
         }},
        {"patients", [](frmView& v, const QString& in) { v.IN_OR_OUT = qint16(in.toInt()); },
         [] { return QStringList{"1", "0"}; }},
        {"format", [](frmView& v, const QString& type) { v.ReportType = qint16(type.toInt()); },
         [] { return QStringList{"1", "0"}; }},
    };
}

// The codes whose requester writes the end of the range's last day behind its date.
std::set<int> codesTakingTheWholeLastDay(const QString& site)
{
    std::set<int> codes;
    for (int type = 1; type <= 99; ++type)
        for (const bool perShift : {false, true})
            for (const bool summary : {false, true})
                if (const reports::RangeRequest r = reports::rangeRequest(type, perShift, summary, site); r.endOfDay)
                    codes.insert(r.code);
    return codes;
}

// The week as every requester writes it, every other choice taking all: all
// shifts, classifications, cards, patients and the whole list of ward memos.
void writeWeek(frmView& v, bool endOfDay)
{
    v.StartDate = reports::DayText(kFirstDay);
    v.EndDate = reports::DayText(kLastDay) + (endOfDay ? reports::endOfDaySuffix() : QString());
    v.Shift.clear();
    v.ItemClassificationID = QStringLiteral("%");
    v.LocationID = QStringLiteral("20");
    v.PatientType = QStringLiteral("ALL");
    v.CardNum.clear();
    v.CardTypeID.clear();
    v.CreditMemoListType = QStringLiteral("3");
}

// Whether what a row gives its template changes with what `write` writes.
bool reads(const ReportCatalogueRow& row, frmView& v, const std::function<void(int)>& write)
{
    auto given = [&] {
        QStringList out{row.templateFile(v)};
        for (const report::NamedValue& value : row.values(v))
            out << value.name + u'=' + value.value.toString();
        return out;
    };
    write(0);
    const QStringList first = given();
    write(1);
    return given() != first;
}

// A template that prints figures: a column of amounts, prices or
// quantities, or a total.
bool carriesFigures(const QString& file)
{
    const report::Template t = report::Template::load(report::requireTemplate(reports::ReportFolder(), file));
    for (const report::ColumnDef& c : t.columns)
        if (c.format.contains(u'0') || c.format == u"price" || c.format == u"quantity")
            return true;
    for (const QVector<report::TextLine>* band : t.textBands())
        for (const report::TextLine& line : *band)
            for (const report::TextSegment& piece : line)
                if (piece.text.contains(QStringLiteral("{sum:")))
                    return true;
    return false;
}

// A printed report's figures, row by row: each row's numbers with their
// columns, beside the row as printed (which the comparison leaves aside: a
// later action may rightly change a status or a document number beside an
// unchanged figure). The rows between two headings or totals are taken in
// the order of their figures, as a document renumbered by a later action
// may move its row.
struct PrintedRow {
    QString figures;
    QString printed;
    bool operator==(const PrintedRow& other) const { return figures == other.figures; }
};

QVector<PrintedRow> figuresOf(const report::Document& document)
{
    QVector<PrintedRow> out;
    QVector<PrintedRow> details;
    auto flush = [&] {
        std::stable_sort(details.begin(), details.end(),
                         [](const PrintedRow& a, const PrintedRow& b) { return a.figures < b.figures; });
        out += details;
        details.clear();
    };
    for (const report::ReportRow& row : document.rows()) {
        QStringList figures;
        for (qsizetype i = 0; i < row.values.size() && i < row.cells.size(); ++i) {
            const int type = row.values[i].typeId();
            if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
                figures << QStringLiteral("%1=%2").arg(i).arg(row.cells[i]);
        }
        if (row.kind != report::ReportRow::Detail)
            flush();
        if (figures.isEmpty())
            continue;
        const PrintedRow printed{figures.join(u' '), row.cells.join(QStringLiteral(" | "))};
        if (row.kind == report::ReportRow::Detail)
            details << printed;
        else
            out << printed;
    }
    flush();
    return out;
}

class PeriodReports : public ::testing::Test {
protected:
    void TearDown() override { testsupport::endComponentSession(); }

    void openSite(const QString& site)
    {
        testsupport::endComponentSession();
        hospital_ = std::make_unique<testsupport::HospitalDb>(testsupport::HospitalDb::demo(site));
        core::setSharedConnection(hospital_->shared());
        gClientName = site;
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gHospitalAddress = QStringLiteral("Mabini Avenue, San Isidro, Laguna");
        gLocationID = QStringLiteral("20");
        gECartLocationID = QStringLiteral("117");
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gHostID = QStringLiteral("WS01");
        testsupport::attachComponent(gDrug, hospital_->shared());
        testsupport::attachComponent(gIssuedMedicines, hospital_->shared());
        testsupport::attachComponent(gCashNumbers, hospital_->shared());
    }

    // Every period report of money or stock printed over the week, each for
    // every value of the choices it reads: its figures by code and request.
    QMap<QString, QVector<PrintedRow>> printWeek(const QString& site)
    {
        // The income summary's dialog rebuilds its work table for the week first.
        reports::RebuildIncomeSummary(reports::incomeSummaryChain(site), reports::DayText(kFirstDay),
                                      reports::DayText(kLastDay));
        QMap<QString, QVector<PrintedRow>> printed;
        frmView& v = ui::defaultForm<frmView>();
        static const QVector<Choice> all = choices();
        QVector<QStringList> values;
        for (const Choice& c : all)
            values << c.values();
        const std::set<int> endOfDay = codesTakingTheWholeLastDay(site);
        for (const ReportCatalogueRow& row : reports::ReportCatalogueRows()) {
            writeWeek(v, endOfDay.count(row.code) > 0);
            const bool range = reads(row, v, [&](int i) {
                v.StartDate = reports::DayText(kFirstDay.addDays(i));
                v.EndDate = reports::DayText(kLastDay.addDays(-i));
            });
            writeWeek(v, endOfDay.count(row.code) > 0);
            // A report of one day is printed for each day of the week.
            std::vector<std::pair<const Choice*, QStringList>> read;
            bool daily = false;
            for (qsizetype c = 0; c < all.size(); ++c) {
                const QStringList& chosen = values[c];
                if (chosen.size() > 1 && reads(row, v, [&](int i) { all[c].write(v, chosen.at(i)); })) {
                    read.emplace_back(&all[c], chosen);
                    daily = daily || c == 0;
                }
            }
            if (!range && !daily)
                continue;
            if (!carriesFigures(row.templateFile(v)))
                continue;
            covered_.insert(row.code);
            printEach(row, v, read, 0, QString::number(row.code), printed);
        }
        return printed;
    }

    void printEach(const ReportCatalogueRow& row, frmView& v,
                   const std::vector<std::pair<const Choice*, QStringList>>& read, size_t next, const QString& key,
                   QMap<QString, QVector<PrintedRow>>& printed)
    {
        if (next == read.size()) {
            try {
                auto r = reports::OpenCatalogueReport(row, v);
                printed[key] = figuresOf(reports::PrepareDocument(*r));
            } catch (const std::exception& e) {
                ADD_FAILURE() << key.toStdString() << " does not print: " << e.what();
            }
            return;
        }
        for (const QString& value : read[next].second) {
            read[next].first->write(v, value);
            printEach(row, v, read, next + 1, key + u' ' + QLatin1String(read[next].first->what) + u'=' + value,
                      printed);
        }
    }

    // The week's reports printed, the next day's work done, and the reports
    // printed again, at every site of this part.
    void sweep(int part, int parts)
    {
        QMap<QString, int> taken;
        const QStringList& sites = hospital::demoSiteCodes();
        for (qsizetype i = part; i < sites.size(); i += parts) {
            const QString& site = sites[i];
            SCOPED_TRACE(site.isEmpty() ? std::string("default site") : site.toStdString());
            openSite(site);
            const QMap<QString, QVector<PrintedRow>> before = printWeek(site);
            hospital_->connection().setFixedTime(kNextMorning);
            const auto open = (i / parts) % 2 ? later::OpenAssessments::Paid : later::OpenAssessments::Revoked;
            QStringList done;
            for (const later::Action& a : later::actionsAfter(reports::DayText(kLastDay.addDays(1)), open))
                if (a.take(boxes_)) {
                    done << QString::fromLatin1(a.name);
                    ++taken[QString::fromLatin1(a.name)];
                }
            boxes_.verify();
            const QMap<QString, QVector<PrintedRow>> after = printWeek(site);
            for (auto it = before.cbegin(); it != before.cend(); ++it)
                expectSameFigures(it.key(), it.value(), after.value(it.key()), done);
        }
        // Every action was taken at some site, and the sweep reached the
        // income and stock reports.
        for (const auto open : {later::OpenAssessments::Revoked, later::OpenAssessments::Paid})
            for (const later::Action& a : later::actionsAfter(QString(), open))
                EXPECT_GT(taken.value(QString::fromLatin1(a.name)), 0) << a.name;
        for (const int code : {6, 8, 31, 61, 83, 87, 92, 93})
            EXPECT_TRUE(covered_.count(code)) << code;
    }

    static void expectSameFigures(const QString& report, const QVector<PrintedRow>& then,
                                  const QVector<PrintedRow>& now, const QStringList& done)
    {
        if (then == now)
            return;
        QStringList moved;
        for (qsizetype i = 0; i < std::max(then.size(), now.size()); ++i)
            if (!(then.value(i) == now.value(i)))
                moved << QStringLiteral("  was %1\n  now %2").arg(then.value(i).printed, now.value(i).printed);
        ADD_FAILURE() << "code " << report.toStdString() << " moved after " << done.join(", ").toStdString() << ":\n"
                      << moved.mid(0, 6).join(u'\n').toStdString();
    }

    std::unique_ptr<testsupport::HospitalDb> hospital_;
    ScriptedMessageBoxes boxes_;
    std::set<int> covered_;
};

// The sites in halves, so that the halves run side by side; each half has
// its open assessments revoked at some sites and paid at the others.
class PeriodReportsFirstHalf : public PeriodReports {};
class PeriodReportsSecondHalf : public PeriodReports {};

TEST_F(PeriodReportsFirstHalf, EveryReportOfTheWeekPrintsTheSameFiguresAfterTheNextDaysWork)
{
    sweep(0, 2);
}

TEST_F(PeriodReportsSecondHalf, EveryReportOfTheWeekPrintsTheSameFiguresAfterTheNextDaysWork)
{
    sweep(1, 2);
}

// An exchange of a patient's paid receipt prints as the same exchange of a
// walk-in's on every report of its week: stock back and stock out, never a
// charge to her or a refund. The demo is given a walk-in's receipt paid like
// Linda Reyes' OR-0004512 (60 metformin for 315.00, the same day); her
// receipt is exchanged in one copy of the demo, the walk-in's in another,
// for the same items on the week's last day, and every period report of
// money or stock prints the same figures in both.
class PeriodReportsOfAnExchange : public PeriodReports {
protected:
    QMap<QString, QVector<PrintedRow>> printedAfterExchanging(const QString& receipt)
    {
        openSite(QString());
        hospital_->sql(QStringLiteral(
            "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, IdNum, "
            "HospNum, DoctorID, UnitPrice, Discount, Rate, TransDate, ORNumber, ORDate, UnitCost) "
            "SELECT 'PH00000098', 'CASH', ItemID, RevenueID, Quantity, Amount, userid, 'CASH', 'CASH', DoctorID, "
            "UnitPrice, Discount, Rate, TransDate, 'OR-0004513', ORDate, UnitCost FROM Billing.tbCashAssessment "
            "WHERE ORNumber = 'OR-0004512'"));
        const std::optional<cashsales::ReceiptToReplace> lines = cashsales::ReceiptLinesToReplace(receipt);
        EXPECT_TRUE(lines) << receipt.toStdString();
        if (!lines)
            return {};
        EXPECT_EQ(cashsales::postReplacement(*lines,
                                             {meanwhile::pricedReplacement(QStringLiteral("LOS50"), 6, 16.5),
                                              meanwhile::pricedReplacement(QStringLiteral("PAR500"), 50, 3.9)},
                                             {gEmployeeCode, gHostID, 1}),
                  cashsales::ReplacementOutcome::Saved);
        return printWeek(QString());
    }
};

TEST_F(PeriodReportsOfAnExchange, APatientsReceiptExchangedPrintsAsAWalkInsOnEveryReportOfItsWeek)
{
    const QMap<QString, QVector<PrintedRow>> walkIn = printedAfterExchanging(QStringLiteral("OR-0004513"));
    const QMap<QString, QVector<PrintedRow>> patient = printedAfterExchanging(QStringLiteral("OR-0004512"));
    EXPECT_FALSE(walkIn.isEmpty());
    for (auto it = walkIn.cbegin(); it != walkIn.cend(); ++it)
        expectSameFigures(it.key(), it.value(), patient.value(it.key()),
                          {QStringLiteral("her receipt exchanged in place of the walk-in's")});
    for (const int code : {6, 8, 31, 61})
        EXPECT_TRUE(covered_.count(code)) << code;
}

// The week's Statement of Income (catalogue code 6) and a patient's posted
// medicines, read before and after what the pharmacy and purchasing do after
// the week: an exchange of a patient's paid receipt is no income and no
// charge on her posted list; a rise of the items' average cost leaves the
// week's cost of sales as it was.
class WeeksIncome : public PeriodReports {
protected:
    void SetUp() override { openSite(QString()); }

    // Code 6 over the week as its dialog prints it: the work table rebuilt,
    // then the paper, row by row.
    std::string statementOfIncome()
    {
        reports::RebuildIncomeSummary(reports::incomeSummaryChain(gClientName), reports::DayText(kFirstDay),
                                      reports::DayText(kLastDay));
        frmView& view = ui::defaultForm<frmView>();
        view.StartDate = reports::DayText(kFirstDay);
        view.EndDate = reports::DayText(kLastDay);
        const auto row = reports::ReportCatalogueRowFor(6);
        EXPECT_TRUE(row);
        auto paper = reports::OpenCatalogueReport(*row, view);
        QStringList rows;
        for (const report::ReportRow& r : reports::PrepareDocument(*paper).rows())
            rows << r.cells.join(QStringLiteral(" | "));
        return rows.join(u'\n').toStdString();
    }

    static std::string postedList(const QString& patient)
    {
        QStringList lines;
        for (const posted::PostedLine& line : posted::ListPostedDrugs(patient).lines)
            lines << QStringLiteral("%1 %2 %3 %4").arg(line.refNum, line.itemId, line.status, line.amount.text(2));
        return lines.join(u'\n').toStdString();
    }
};

// Linda Reyes (visit 1001A) gives back the 60 metformin of her paid receipt
// OR-0004512 (315.00) and takes items worth 294.00: no money is paid or
// refunded. The week's Statement of Income and her posted medicines read as
// before: the exchange is written under the receipt, as a walk-in's is,
// never under her visit.
TEST_F(WeeksIncome, APatientsReceiptReplacedIsNoIncomeAndNoChargeOnHerPostedList)
{
    const std::string income = statementOfIncome();
    const std::string posted = postedList(QStringLiteral("1001A"));
    const std::optional<cashsales::ReceiptToReplace> receipt =
        cashsales::ReceiptLinesToReplace(QStringLiteral("OR-0004512"));
    ASSERT_TRUE(receipt);
    ASSERT_EQ(cashsales::postReplacement(*receipt,
                                         {meanwhile::pricedReplacement(QStringLiteral("LOS50"), 6, 16.5),
                                          meanwhile::pricedReplacement(QStringLiteral("PAR500"), 50, 3.9)},
                                         {gEmployeeCode, gHostID, 1}),
              cashsales::ReplacementOutcome::Saved);

    EXPECT_EQ(statementOfIncome(), income);
    EXPECT_EQ(postedList(QStringLiteral("1001A")), posted);
    EXPECT_EQ(hospital_->scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'OR-0004512'").toInt(), 3);
    EXPECT_EQ(hospital_->scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'OR-0004512' "
                                "AND (IdNum = '1001A' OR HospNum = 'H0001006')")
                  .toInt(),
              0);
}

// KRB's Statement of Income of the week (its cost of sales and gross profit)
// reads the same after purchasing raised the average cost of every item by a
// tenth: each line kept the cost it left the shelf at. A unit taken back
// after the rise comes back at the cost it went out at; one sold after it
// goes out at the new average.
TEST_F(WeeksIncome, AClosedWeeksCostOfSalesStaysWhenTheAverageCostRises)
{
    openSite(QStringLiteral("KRB"));
    const std::string income = statementOfIncome();
    ASSERT_NE(income.find("Cost of sales"), std::string::npos) << income;
    hospital_->execute(QStringLiteral("Update Inventory..tbInvMaster Set AverageCost = AverageCost * 1.1"));
    EXPECT_EQ(statementOfIncome(), income);

    const auto costOf = [this](const QString& where) {
        return hospital_->scalar(QStringLiteral("SELECT UnitCost FROM Inventory.tbInvStockCard WHERE ItemID = 'PAR500' "
                                                "AND %1 ORDER BY StockCardID DESC LIMIT 1")
                                     .arg(where))
            .toDouble();
    };
    const double soldAt = costOf(QStringLiteral("RefNum = '0000001' AND DocumentKind IS NULL"));
    const double average =
        hospital_->scalar(QStringLiteral("SELECT AverageCost FROM Inventory.tbInvMaster WHERE ItemID = 'PAR500'"))
            .toDouble();
    ASSERT_GT(soldAt, 0);
    ASSERT_NE(soldAt, average);
    meanwhile::takesBack(meanwhile::paracetamolOfFirstSlip(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(costOf(QStringLiteral("DocumentKind = 2")), soldAt);
    meanwhile::appendStockCard(meanwhile::issueOnSlip9999(QStringLiteral("H0001001"), QStringLiteral("24000101"),
                                                          QStringLiteral("PAR500")));
    EXPECT_DOUBLE_EQ(costOf(QStringLiteral("RefNum = '0009999'")), average);
}

} // namespace periodreports

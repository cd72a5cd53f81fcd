// The templates in REPORTS run against the demo hospital and come out on
// every output: pages, the printer (through the sink), the spreadsheet and
// the rich-text exports read back.
#include "platform/report/Document.h"
#include "platform/report/Export.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "platform/vb/AppError.h"
#include "support/HospitalDb.h"
#include "support/PaperAudit.h"
#include "support/PrintSink.h"
#include "support/ReportFit.h"
#include "SpreadsheetRows.h"
#include "WidestValues.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

QString reportsFolder()
{
    return QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
}

std::shared_ptr<Report> openTemplate(const QString& name)
{
    return Report::open(requireTemplate(reportsFolder(), name));
}

// The rows of the first worksheet of a spreadsheet export file, cell texts.
QVector<QStringList> spreadsheetFileRows(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return spreadsheetRows(f.readAll());
}

class Templates : public ::testing::Test {
protected:
    testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    const QVector<NamedValue> hospitalPair{{QStringLiteral("HOSPITALNAME"), QStringLiteral("Demo General Hospital")},
                                           {QStringLiteral("HOSPITALADDRESS"), QStringLiteral("1 Demo Street")}};

    // Fills the print table as the posting leaves it for one slip.
    void chargeLines(const QString& user, const QString& slip, int lines)
    {
        for (int i = 1; i <= lines; ++i)
            h.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaChargePrint (UserID, RefNum, Description, Quantity, "
                                 "Amount, IdNum, ItemID, UnitPrice, Discount, Dosage) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                  {user, slip, QStringLiteral("PARACETAMOL 500MG TAB #%1").arg(i), 2, 7.0 * i, QStringLiteral("24000101"),
                   QStringLiteral("PAR500"), 3.5 * i, QStringLiteral("1 TAB Q4H")});
    }
};

} // namespace

TEST_F(Templates, ChargeSlipPrintsTheLinesOfItsKeyOnly)
{
    chargeLines(QStringLiteral("WS01"), QStringLiteral("0000123"), 3);
    chargeLines(QStringLiteral("WS02"), QStringLiteral("0000123"), 5); // another workstation's job
    auto r = openTemplate(QStringLiteral("ChargeSlip.rpt"));
    r->pointTablesAt(QStringLiteral("Inventory"), QStringLiteral("tbPharmaChargePrint"));
    QVector<NamedValue> values = hospitalPair;
    values += {{QStringLiteral("NAME"), QStringLiteral("CRUZ, JUAN")}, {QStringLiteral("ADMNUM"), QStringLiteral("24000101")},
               {QStringLiteral("INPUTUSERID"), QStringLiteral("WS01")}, {QStringLiteral("REFNUM"), QStringLiteral("0000123")},
               {QStringLiteral("TRANSTYPE"), QStringLiteral("CF")}};
    fillByName(*r, values);
    r->run(h.connection());
    const Document d = layout(*r);

    RecordingPrintSink printer;
    EXPECT_EQ(printDirect(d, 2).size(), 2); // two copies: two one-copy jobs
    EXPECT_EQ(printDirect(d, 0).size(), 0);
    ASSERT_EQ(printer.jobs.size(), 2);
    EXPECT_FALSE(printer.jobs[0].job.withDialog);
    const QString page = printer.jobs[1].text();
    EXPECT_TRUE(page.contains("Demo General Hospital"));
    EXPECT_TRUE(page.contains("Charge Slip No.: 0000123 CF Page 1 of 1"));
    EXPECT_TRUE(page.contains("Patient: CRUZ, JUAN Adm. No.: 24000101"));
    EXPECT_TRUE(page.contains("PARACETAMOL 500MG TAB #3 1 TAB Q4H 2 10.50 0.00 21.00")) << page.toStdString();
    EXPECT_TRUE(page.contains("Total Amount: 42.00")) << page.toStdString(); // 7 + 14 + 21, not WS02's
    EXPECT_EQ(d.detailCount(), 3);
}

// The print rows are kept under the first ten characters of the workstation
// id; a slip printed by the full id of a longer name still finds its lines.
TEST_F(Templates, SlipsOfALongWorkstationNameFindTheirLines)
{
    const QString host = QStringLiteral("PHARMACY-WS-EAST-01");
    const struct {
        const char* name;
        const char* user;
        const char* slip;
    } slips[] = {{"ChargeSlip.rpt", "INPUTUSERID", "REFNUM"}, {"OPDChargeSlip.rpt", "@VARUSERID", "@REFNUMBER"}};
    chargeLines(host.left(10), QStringLiteral("0000124"), 2);
    for (const auto& slip : slips) {
        auto r = openTemplate(QString::fromLatin1(slip.name));
        r->pointTablesAt(QStringLiteral("Inventory"), QStringLiteral("tbPharmaChargePrint"));
        QVector<NamedValue> values = hospitalPair;
        values += {{QString::fromLatin1(slip.user), host}, {QString::fromLatin1(slip.slip), QStringLiteral("0000124")}};
        fillByName(*r, values);
        r->run(h.connection());
        EXPECT_EQ(layout(*r).detailCount(), 2) << slip.name;
    }
}

TEST_F(Templates, EveryTemplateRendersFromTheDemoDatabaseToEveryOutput)
{
    chargeLines(QStringLiteral("WS01"), QStringLiteral("0000123"), 2);
    chargeLines(QStringLiteral("PH001"), QStringLiteral("PH00000009"), 2);
    const QDate today = h.scalar(QStringLiteral("SELECT date('now')")).toDate();
    const struct {
        const char* file;
        const char* database;
        QVector<NamedValue> values;
        NameRule rule;
        const char* expected; // a text the page must show
    } cases[] = {
        {"ChargeSlip.rpt", "Inventory",
         {{"INPUTUSERID", "WS01"}, {"REFNUM", "0000123"}}, NameRule::TrimmedUpper, "PARACETAMOL 500MG TAB #2"},
        {"OPDChargeSlip.rpt", "Inventory",
         {{"@VARUSERID", "WS01"}, {"@REFNUMBER", "0000123"}, {"REFNUM", "0000123"}}, NameRule::TrimmedUpper,
         "Total Amount: 21.00"},
        {"AssessSlip.rpt", "Inventory",
         {{"INPUTUSERID", "PH001"}, {"REFNUM", "PH00000009"}, {"ADMNUM", "CASH"}, {"TOTALDUE", 21.0}},
         NameRule::TrimmedUpper,
         "Assessment No.: PH00000009"},
        {"AdmissionList.rpt", "Inventory", {}, NameRule::TrimmedUpper, "CRUZ, JUAN"},
        {"ListUnitDose.rpt", "Inventory", {}, NameRule::TrimmedUpper, "PATIENTS' UNIT DOSE"},
        {"PatientsWithDischargeNotice.rpt", "Inventory", {{"@DEPARTMENTID", "PH"}}, NameRule::TrimmedUpper,
         "SANTOS, ANA"},
        {"Verification.rpt", "Billing", {{"@REFNUM", "PH00000001"}, {"HOSPADD", "Demo General Hospital"}},
         NameRule::TrimmedUpper, "MENDOZA, CARMEN"},
        {"CensusByStationWithAge.rpt", "Inventory", {{"@REPORTDATE", QVariant()}, {"@STATIONID", "2F"}},
         NameRule::UpperOnly, "CRUZ, JUAN"},
        {"PharmaPHICReport.rpt", "Inventory", {}, NameRule::TrimmedUpper, "PHIC LIST OF AVAILABLE MEDICINES"},
        {"PharmaCriticalStocks.rpt", "Inventory", {}, NameRule::TrimmedUpper, "TRA50"},
        {"PharmaExpiringDrugs.rpt", "Inventory", {{"@ALERT", QVariant::fromValue<qint16>(0)}}, NameRule::TrimmedUpper,
         "EXPIRING DRUGS"},
    };
    QTemporaryDir out;
    RecordingPrintSink printer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto r = openTemplate(QString::fromUtf8(c.file));
        QVector<NamedValue> values = c.values + hospitalPair;
        for (NamedValue& v : values)
            if (v.name == u"@REPORTDATE") v.value = QDateTime(today, QTime(0, 0));
        fillByName(*r, values, c.rule);
        r->setTitle(QStringLiteral("Demo General Hospital"));
        r->setComments(QStringLiteral("1 Demo Street"));
        r->pointTablesAt(QString::fromUtf8(c.database));
        r->run(h.connection());
        const Document d = layout(*r);
        ASSERT_GE(d.pageCount(), 1);
        EXPECT_TRUE(d.text().contains(QString::fromUtf8(c.expected))) << d.text().toStdString();
        EXPECT_TRUE(d.text().contains("Demo General Hospital"));

        printDirect(d, 1);
        EXPECT_EQ(printer.jobs.last().name(), r->name());

        const QVector<ReportRow> reportRows = d.rows();
        for (const ExportFormat format : {ExportFormat::Excel8, ExportFormat::Excel5}) {
            SCOPED_TRACE(format == ExportFormat::Excel8 ? "Excel 8.0" : "Excel 5.0");
            const QString xls = QDir(out.path()).filePath(r->name() + ".xls");
            exportDocument(d, format, xls);
            const QVector<QStringList> rows = spreadsheetFileRows(xls);
            const int headingRow = rows.indexOf(d.headings);
            ASSERT_GE(headingRow, 0) << "headings missing";
            const auto afterHeadings = std::find_if(reportRows.begin(), reportRows.end(), [](const ReportRow& row) {
                return row.kind == ReportRow::Headings;
            }) + 1;
            ASSERT_EQ(rows.size() - headingRow - 1, reportRows.end() - afterHeadings) << "one row per report row";
            for (auto row = afterHeadings; row != reportRows.end(); ++row) {
                const QStringList& written = rows[headingRow + 1 + (row - afterHeadings)];
                if (row->kind == ReportRow::Detail) {
                    EXPECT_EQ(written.size(), d.headings.size());
                    continue;
                }
                // A group's heading or total, the summary: its words as
                // printed, its figures as numbers.
                QStringList expected = row->cells;
                for (int c = 0; c < row->values.size(); ++c)
                    if (row->values[c].isValid()) expected[c] = QString::number(row->values[c].toDouble(), 'g', 15);
                EXPECT_EQ(written, expected);
            }
            for (const QStringList& row : rows) EXPECT_FALSE(row.join(' ').contains("Page ")) << "no page furniture";
        }

        const QString rtf = QDir(out.path()).filePath(r->name() + ".rtf");
        exportDocument(d, ExportFormat::RichText, rtf);
        QFile f(rtf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        EXPECT_TRUE(text.startsWith("{\\rtf1"));
        // Any line of several cells is a row of the table too.
        const auto tableRows = std::count_if(reportRows.begin(), reportRows.end(), [](const ReportRow& row) {
            return row.cells.size() > 1 || (row.kind != ReportRow::Title && row.kind != ReportRow::Summary);
        });
        EXPECT_EQ(text.count("\\row"), tableRows);
    }
}

TEST_F(Templates, OutPatientSlipShowsTheUnitPriceOfLinesAppendedWithoutOne)
{
    // The out-patient form appends quantity and amount only; the slip still
    // shows what one unit was charged.
    h.execute(QStringLiteral(" Inventory.dbo.Pharma_AppendCharge ? ,?,  ?, ?,  ?, ?, ?,  ?, ?, ?,  ?, ? , ?, ?"),
              {"PH001", "0000200", "METFORMIN 500MG TAB", "3", "15.75", "1001A", "MET500", "", "", "", "", "", "", 0.0});
    auto r = openTemplate(QStringLiteral("OPDChargeSlip.rpt"));
    fillByName(*r, {{QStringLiteral("@VARUSERID"), QStringLiteral("PH001")},
                    {QStringLiteral("@REFNUMBER"), QStringLiteral("0000200")}});
    r->run(h.connection());
    const QString page = layout(*r).text();
    EXPECT_TRUE(page.contains("METFORMIN 500MG TAB 3 5.25 15.75")) << page.toStdString();
}

TEST_F(Templates, CensusAgeCountsOnlyBirthdaysReachedByTheReportDate)
{
    const struct {
        const char* birthDate;
        const char* age;
    } cases[] = {{"2000-07-03", "24"}, {"2000-07-04", "23"}, {"2000-12-31", "23"}, {"2000-01-01", "24"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.birthDate);
        h.sql(QStringLiteral("UPDATE Patient_Data.tbMaster SET BirthDate = ? WHERE HospNum = 'H0001001'"),
              {QString::fromLatin1(c.birthDate)});
        auto r = openTemplate(QStringLiteral("CensusByStationWithAge.rpt"));
        fillByName(*r, {{QStringLiteral("@REPORTDATE"), QDateTime(QDate(2024, 7, 3), QTime(0, 0))},
                        {QStringLiteral("@STATIONID"), QStringLiteral("2F")}},
                   NameRule::UpperOnly);
        r->run(h.connection());
        const Document d = layout(*r);
        ASSERT_EQ(d.detailCount(), 1);
        const QVector<ReportRow> rows = d.rows();
        const auto detail = std::find_if(rows.begin(), rows.end(), [](const ReportRow& r) { return r.kind == ReportRow::Detail; });
        ASSERT_NE(detail, rows.end());
        EXPECT_EQ(detail->cells[d.headings.indexOf(QStringLiteral("Age"))], QString::fromLatin1(c.age));
    }
}

TEST_F(Templates, SpreadsheetKeepsNumbersAsNumbersAndTextAsIs)
{
    chargeLines(QStringLiteral("WS01"), QStringLiteral("0000123"), 1);
    h.sql(QStringLiteral("UPDATE Inventory.tbPharmaChargePrint SET Description = ?"),
          {QStringLiteral("<b>\"A&B\"</b> \u00f1")});
    auto r = openTemplate(QStringLiteral("ChargeSlip.rpt"));
    fillByName(*r, {{QStringLiteral("INPUTUSERID"), QStringLiteral("WS01")}, {QStringLiteral("REFNUM"), QStringLiteral("0000123")}});
    r->run(h.connection());
    const Document d = layout(*r);
    for (const ExcelVersion version : {ExcelVersion::Excel8, ExcelVersion::Excel5}) {
        const testsupport::Workbook book = testsupport::readWorkbook(workbookBytes(d, version));
        ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
        const testsupport::WorkbookSheet& sheet = book.sheets.value(0);
        int line = -1;
        for (int row = 0; row < sheet.rows.size(); ++row)
            if (sheet.rows[row].contains(QStringLiteral("<b>\"A&B\"</b> \u00f1")))
                line = row;
        ASSERT_GE(line, 0) << "the description as it was typed";
        const int amount = int(sheet.rows[line].indexOf(QStringLiteral("7")));
        ASSERT_GE(amount, 0);
        EXPECT_TRUE(sheet.numbers.contains({line, amount}));
    }
    const QByteArray rtf = richTextBytes(d);
    EXPECT_TRUE(rtf.contains("<b>\"A&B\"</b> \\u241?"));
}

// The long income report's summary in its spreadsheet: each total's words
// just before its figure, every figure under the amounts, as on the page.
TEST_F(Templates, TheDetailedIncomeReportsTotalsEndUnderItsAmounts)
{
    const char* insert = "INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, CreditMemoNum, "
                         "Quantity, Amount, LocationID, Shift, DocumentKind) VALUES (?, 'PAR500', ?, ?, ?, ?, ?, 'XL9', 1, ?)";
    for (const QVariantList& line : {QVariantList{"2031-03-05 09:00:00", "0000901", QVariant(), 10, 100, 1},
                                     QVariantList{"2031-03-06 10:00:00", "0000902", QVariant(), 5, 50.25, 1},
                                     QVariantList{"2031-03-07 11:00:00", QVariant(), "CM0101", 2, 20.1, 2}})
        h.sql(QString::fromLatin1(insert), QVariantList{QStringLiteral("24000101")} + line);
    auto r = openTemplate(QStringLiteral("MonthlyInPatientIncomeReportDetailed.rpt"));
    QVector<NamedValue> values = hospitalPair;
    values += {{QStringLiteral("@STRSTARTDATE"), QStringLiteral("2031-03-01")},
               {QStringLiteral("@STRENDDATE"), QStringLiteral("2031-03-31")},
               {QStringLiteral("@LOCATIONID"), QStringLiteral("XL9")}};
    fillByName(*r, values);
    r->run(h.connection());
    const Document d = layout(*r);
    ASSERT_TRUE(d.text().contains(QStringLiteral("Charges: 150.25"))) << d.text().toStdString();
    const testsupport::Workbook book = testsupport::readWorkbook(workbookBytes(d, ExcelVersion::Excel8));
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const testsupport::WorkbookSheet& sheet = book.sheets[0];
    const int n = int(sheet.rows.size());
    ASSERT_GE(n, 3);
    EXPECT_EQ(sheet.rows.mid(n - 3), (QVector<QStringList>{{"", "", "", "", "", "", "Charges:", "150.25"},
                                                            {"", "", "", "", "", "", "Less returns and adjustments:", "20.1"},
                                                            {"", "", "", "", "", "", "Net income:", "130.15"}}));
    for (int row = n - 3; row < n; ++row) {
        EXPECT_TRUE(sheet.rightAligned.contains({row, 6})) << row;
        EXPECT_TRUE(sheet.numbers.contains({row, 7})) << row;
    }
}

TEST(ReportExport, AFileThatCannotBeWrittenIsAnError)
{
    Document d;
    EXPECT_THROW(exportDocument(d, ExportFormat::Excel8, QStringLiteral("/nonexistent-folder/x.xls")),
                 vb::AppError);
}

// Every template's headings stand whole over their columns: none is cut
// short, and no right-aligned heading runs into the column on its left.
TEST(TemplateHeadings, FitTheirColumns)
{
    QStringList files;
    for (QDirIterator it(reportsFolder(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next();
    ASSERT_GT(files.size(), 50);
    files.sort();
    for (const QString& file : files) {
        const std::shared_ptr<Report> r = Report::open(file);
        const Document d = layout(*r);
        const QStringList unreadable = testsupport::unreadableTexts(d, 1);
        EXPECT_TRUE(unreadable.isEmpty()) << QDir(reportsFolder()).relativeFilePath(file).toStdString() << ": "
                                          << unreadable.join(QStringLiteral("; ")).toStdString();
    }
}

// Every quantity a paper prints from its rows (a column, a field, a sum of
// them) prints as stored: 2.5 units as 2.5, never as 3 beside the amount of
// 2.5 (a credit advice of half a strip). A number pattern would round it to
// its decimals, so a quantity's pattern is "quantity" or none.
TEST(TemplateQuantities, PrintAsStored)
{
    static const QRegularExpression quantityField(
        QStringLiteral("qty|quantity|issued|received|returned|consumed|onhand|balance"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression fieldFigure(QStringLiteral(R"(\{(sum:|\$)([^|}]+)\|([^}]*)\})"));
    const auto rounds = [](const QString& pattern) {
        const QString p = pattern.trimmed();
        return !p.isEmpty() && p.compare(QLatin1String("quantity"), Qt::CaseInsensitive) != 0
            && !p.contains(QRegularExpression(QStringLiteral("[ymdhns]"), QRegularExpression::CaseInsensitiveOption));
    };
    QStringList rounded;
    int quantities = 0;
    for (QDirIterator it(reportsFolder(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const Template t = Template::load(it.next());
        const QString name = QDir(reportsFolder()).relativeFilePath(t.path);
        const auto note = [&](const QString& field, const QString& pattern, const QString& where) {
            if (!quantityField.match(field).hasMatch())
                return;
            ++quantities;
            if (rounds(pattern))
                rounded << QStringLiteral("%1: %2 %3 under \"%4\"").arg(name, where, field.trimmed(), pattern);
        };
        for (const ColumnDef& c : t.columns)
            note(c.field, c.format, QStringLiteral("column"));
        QVector<TextLine> lines = t.titleLines + t.pageHeader + t.group.header + t.group.footer + t.summary + t.pageFooter;
        for (const TextLine& line : lines)
            for (const TextSegment& segment : line)
                for (auto m = fieldFigure.globalMatch(segment.text); m.hasNext();) {
                    const QRegularExpressionMatch f = m.next();
                    note(f.captured(2), f.captured(3), QStringLiteral("{%1}").arg(f.captured(1)));
                }
    }
    EXPECT_GT(quantities, 100) << "the papers' quantities were not found";
    EXPECT_TRUE(rounded.isEmpty()) << rounded.join(u'\n').toStdString();
}

namespace {

report::ParameterType typeOf(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return ParameterType::Date;
    case QMetaType::Double: case QMetaType::Int: case QMetaType::LongLong: return ParameterType::Number;
    default: return ParameterType::Text;
    }
}

// The template whose query gives one row: the widest value of every field
// it prints, with its parameters at their widest too.
std::shared_ptr<Report> withWidestValues(const QString& file, const WidestValues& widest)
{
    Template t = Template::load(file);
    QFont font(t.fontFamily);
    font.setPointSizeF(t.fontSize);
    QStringList fields;
    QVector<QVariant> row;
    for (const ColumnDef& c : t.columns)
        if (!fields.contains(c.field, Qt::CaseInsensitive)) {
            fields << c.field;
            row << widest.forColumn(c, t, font);
        }
    // The rows' grouping field, and every field a text prints or totals.
    if (!t.group.field.isEmpty() && !fields.contains(t.group.field, Qt::CaseInsensitive)) {
        fields << t.group.field;
        row << widest.forField(t.group.field, t, font);
    }
    static const QRegularExpression printedField(QStringLiteral(R"(\{(?:\$|sum:)([^}|]+))"));
    for (const auto* section : t.textBands())
        for (const TextLine& line : *section)
            for (const TextSegment& segment : line)
                for (auto m = printedField.globalMatch(segment.text); m.hasNext();) {
                    const QString name = m.next().captured(1).trimmed();
                    if (!fields.contains(name, Qt::CaseInsensitive)) {
                        fields << name;
                        row << widest.forField(name, t, font);
                    }
                }
    const int given = int(t.parameters.size());
    QStringList select;
    for (int i = 0; i < fields.size(); ++i) {
        t.parameters.append({QStringLiteral("widest%1").arg(i), typeOf(row[i])});
        select << QStringLiteral("{?widest%1} AS [%2]").arg(i).arg(fields[i]);
    }
    t.query = select.isEmpty() ? QString() : QStringLiteral("SELECT ") + select.join(QStringLiteral(", "));
    t.fold = {}; // one row: nothing to fold, whatever the template's own query returns
    auto r = std::make_shared<Report>(t);
    for (int i = 0; i < given; ++i)
        r->setParameterValue(i, widest.forParameter(t.parameters[i], font));
    for (int i = 0; i < fields.size(); ++i)
        r->setParameterValue(given + i, row[i]);
    return r;
}

} // namespace

// Filled with the widest values the demo holds for their fields, every
// template prints each text whole and clear of the next one on its line.
TEST(TemplateFields, KeepClearOfTheNextFieldWithTheirWidestValues)
{
    const testsupport::HospitalDb demo = testsupport::HospitalDb::demo();
    const WidestValues widest(demo);
    const testsupport::PapersNotAudited madeUpFigures;
    int checked = 0;
    for (QDirIterator it(reportsFolder(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        const std::shared_ptr<Report> r = withWidestValues(file, widest);
        r->run(demo.connection());
        const QStringList unreadable = testsupport::unreadableTexts(layout(*r), 1);
        EXPECT_TRUE(unreadable.isEmpty()) << QDir(reportsFolder()).relativeFilePath(file).toStdString() << ": "
                                          << unreadable.join(QStringLiteral("; ")).toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

// A group's total is one row of its export, as it is one line of the paper,
// wherever its figures can stand each under a column of its own: a reader
// who sorts or filters the worksheet keeps each total with its group's name
// and all its figures. A line whose figures stand in neighbouring columns,
// with words before each, is written as a row of cells ("columns"), its
// words in a cell of their own. (Figures of no detail column all stand under
// the amounts, one row each.)
TEST(TemplateTotals, AGroupsTotalExportsOnOneRowWhereItsFiguresHaveColumnsOfTheirOwn)
{
    const testsupport::HospitalDb demo = testsupport::HospitalDb::demo();
    const WidestValues widest(demo);
    const testsupport::PapersNotAudited madeUpFigures;
    static const QRegularExpression summed(QStringLiteral(R"(\{sum:([^}|]+))"));
    QStringList split;
    int totals = 0;
    for (QDirIterator it(reportsFolder(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        const Template t = Template::load(file);
        // The footers whose figures each have a column of their own.
        bool ownColumns = false;
        for (const TextLine& line : t.group.footer) {
            QList<int> columns;
            for (const TextSegment& segment : line)
                for (auto m = summed.globalMatch(segment.text); m.hasNext();) {
                    const QString field = m.next().captured(1).trimmed();
                    int column = -1;
                    for (int c = 0; c < t.columns.size(); ++c)
                        if (t.columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
                            column = c;
                    columns << column;
                }
            ownColumns = ownColumns
                || (!columns.contains(-1) && QSet<int>(columns.begin(), columns.end()).size() == columns.size());
        }
        if (!ownColumns)
            continue;
        const std::shared_ptr<Report> r = withWidestValues(file, widest);
        r->run(demo.connection());
        layout(*r).forEachRow([&](const ReportRow& row) {
            if (row.kind != ReportRow::GroupTotal)
                return;
            ++totals;
            if (row.continued)
                split << QStringLiteral("%1: %2").arg(QDir(reportsFolder()).relativeFilePath(file),
                                                      row.cells.join(QStringLiteral(" | ")));
        });
    }
    EXPECT_GT(totals, 20);
    EXPECT_TRUE(split.isEmpty()) << split.join(u'\n').toStdString();
}

namespace {

// The value a stock-card template's parameter takes to print the one day
// of `day`, item `item`, at the main pharmacy, from every shift, user and
// patient; a parameter of another kind is left without one.
QVariant oneDayValue(const ParameterDef& p, const QDate& day, const QString& item)
{
    QString name = p.name.trimmed().toUpper();
    name.remove(QRegularExpression(QStringLiteral("^@(STR)?")));
    if (name.contains(QLatin1String("DATE")))
        return p.type == ParameterType::Date ? QVariant(QDateTime(day, QTime(0, 0)))
                                             : QVariant(day.toString(QStringLiteral("MM/dd/yyyy")));
    if (name == QLatin1String("ITEMID"))
        return item;
    if (name.contains(QLatin1String("LOCATION")))
        return QStringLiteral("20");
    if (name.contains(QLatin1String("CLASSIFICATION")))
        return QStringLiteral("%");
    if (name == QLatin1String("SHIFT"))
        return QStringLiteral("1");
    if (name == QLatin1String("ISFAST"))
        return 1;
    if (name == QLatin1String("USERID") || name == QLatin1String("DISPENSERCODE"))
        return QStringLiteral("PH001");
    return {};
}

} // namespace

// A replacement's line that gives a paid receipt's units back puts them back
// on the shelf: on no stock or income paper does it print as stock out. On a
// day whose only line is such a line (10 PAR500 given back for 35.00), every
// template that reads the stock card prints no quantity above zero in a
// column of units out (issued, charged, sold, consumed, a line's quantity):
// the units stand as returned, or out with a minus.
TEST(TemplateKinds, AReplacementsUnitsGivenBackAreNeverStockOut)
{
    const testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    const QDate day(2024, 8, 15);
    h.sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                         "QtyIssued, Amount, UserID, LocationID, RoomID, Shift, RevenueID, SummaryCode, PatientType, "
                         "IssuerID, HostID) VALUES ('CASH', 'CASH', 'PAR500', '2024-08-15 10:00:00', 'PH00000501', 10, "
                         "10, -35, 'PH001', '20', 'OPD', 1, 'PH', 'PH', 'O', 0, 'WS01')"));
    static const QRegularExpression unitsOut(
        QStringLiteral("^(qty|quantity|issued|charged|sold|consumed|dispensed|total(qty|quantity))$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QStringList printedIt;
    for (QDirIterator it(reportsFolder(), {QStringLiteral("*.rpt")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString file = it.next();
        const QString name = QDir(reportsFolder()).relativeFilePath(file);
        const Template read = Template::load(file);
        const bool readsTheCard =
            read.query.contains(QLatin1String("tbInvStockCard"), Qt::CaseInsensitive)
            || std::any_of(read.tables.begin(), read.tables.end(), [](const TableDef& table) {
                   return table.location.contains(QLatin1String("tbInvStockCard"), Qt::CaseInsensitive);
               });
        if (!readsTheCard)
            continue;
        const std::shared_ptr<Report> r = Report::open(file);
        const Template& t = r->definition();
        for (int i = 0; i < t.parameters.size(); ++i)
            r->setParameterValue(i, oneDayValue(t.parameters[i], day, QStringLiteral("PAR500")));
        r->run(h.connection());
        if (r->data().rowCount() == 0)
            continue;
        printedIt << name;
        layout(*r).forEachRow([&](const ReportRow& row) {
            if (row.kind != ReportRow::Detail && row.kind != ReportRow::GroupTotal && row.kind != ReportRow::Summary)
                return;
            for (int c = 0; c < row.values.size() && c < t.columns.size(); ++c) {
                const QVariant& v = row.values[c];
                if (v.isValid() && v.typeId() != QMetaType::QString && unitsOut.match(t.columns[c].field).hasMatch()
                    && v.toDouble() > 0)
                    out << QStringLiteral("%1: %2 under \"%3\" (%4)")
                               .arg(name, row.cells.value(c), t.columns[c].heading,
                                    row.cells.join(QStringLiteral(" | ")));
            }
        });
    }
    EXPECT_TRUE(out.isEmpty()) << out.join(u'\n').toStdString();
    EXPECT_GE(printedIt.size(), 12) << printedIt.join(u' ').toStdString();
}

// The report dialogs of the main window's menus as a pharmacist uses them,
// with keys and clicks only: each opened with the report type its menu sets,
// its choices typed or picked, the report generated with the accelerator or
// the OK button, read in the viewer, printed from it and closed with Enter.
#include "ReportsFixture.h"
#include "hospital/components/Dispensers.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "reports/ReportDialogs.h"
#include "support/UserInput.h"
#include "support/WorkbookReader.h"

#include <QFileDialog>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

using namespace reports;
using namespace testsupport;

namespace {

class ReportDialogsRoad : public ReportsFixture {
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        attachDialogComponents();
    }
};

// Types a day into a date picker as the user does: a click on its month,
// then the digits.
void typeDay(ui::DatePicker* picker, const QString& digits)
{
    clickOn(picker);
    picker->setSelectedSection(QDateTimeEdit::MonthSection);
    typeKeys(digits);
}

struct Road {
    const char* name;
    std::function<ui::Form*()> open; // loads and shows the dialog as its menu does
    std::function<void()> choose;    // the choices, by keys and clicks; ends by asking for the report
    const char* caption;             // the viewer's title
    const char* text;                // a text of the report
    std::function<bool()> asked;     // the request carries the choices
};

} // namespace

TEST_F(ReportDialogsRoad, EachDialogRequestsItsReportFromKeysAndClicks)
{
    const auto show = [](auto& f) -> ui::Form* {
        showForInput(f);
        return &f;
    };
    const Road roads[] = {
        {"daily in-patient income, per shift",
         [&] { auto& f = open<frmReports>(1); f.chkShift->setEnabled(true); return show(f); },
         [] {
             auto& f = ui::defaultForm<frmReports>();
             typeDay(f.dpReportDate, "07022024");
             clickOn(f.chkShift);
             pickItem(f.cboShift, "1");
             pressAccelerator('g');
         },
         "Daily Income Report Per Shift", "Demo General Hospital",
         [] { const auto& v = ui::defaultForm<frmView>(); return v.ReportDate.date() == QDate(2024, 7, 2) && v.Shift == "1"; }},
        {"cash discount over a period",
         [&] { return show(open<frmReportsRange>(5)); },
         [] {
             auto& f = ui::defaultForm<frmReportsRange>();
             typeDay(f.dpStartDate, "06012024");
             pressAccelerator('g');
         },
         "", "Demo General Hospital", [] { return ui::defaultForm<frmView>().StartDate == "06/01/2024"; }},
        {"dispenser's day",
         [&] { return show(open<frmDispReport>()); },
         [] {
             auto& f = ui::defaultForm<frmDispReport>();
             clickOn(f.txtIssued);
             typeKeys("PH003");
             pressEnter(); // looks the dispenser up, then Generate has the focus
             EXPECT_EQ(f.lblIssued->text(), "ABAD, JOSEFINA REYES");
             pressEnter();
         },
         "", "Demo General Hospital", [] { return ui::defaultForm<frmView>().DispenserCode == "PH003"; }},
        {"an item's consumption, its code scanned",
         [&] { return show(open<frmPostedDrugs>()); },
         [] {
             auto& f = ui::defaultForm<frmPostedDrugs>();
             clickOn(f.txtFind);
             typeKeys("par500");
             pressEnter(); // finds it, Generate has the focus
             EXPECT_EQ(f.lblDrugName[0]->text(), "Paracetamol");
             typeDay(f.dpStart, "06012024");
             pressAccelerator('g');
         },
         "", "Paracetamol", [] {
             const auto& v = ui::defaultForm<frmView>();
             return v.DrugCode == "PAR500" && v.StartDate == "06/01/2024";
         }},
        {"fast-moving drugs at a location",
         [&] { return show(open<frmLocDateRange>(83)); },
         [] {
             auto& f = ui::defaultForm<frmLocDateRange>();
             pickItem(f.cbLocation, f.cbLocation->itemText(f.cbLocation->findText("Main Pharmacy", Qt::MatchStartsWith)));
             typeDay(f.dpStartdate, "06012024");
             clickOn(f.control<QPushButton>(QStringLiteral("cmdOK")));
         },
         "", "Demo General Hospital", [] { return ui::defaultForm<frmView>().LocationID == "20"; }},
        {"emergency carts",
         [&] { return show(open<frmReportEcart>(11)); },
         [] {
             auto& f = ui::defaultForm<frmReportEcart>();
             typeDay(f.dpStartDate, "06012024");
             pressAccelerator('g');
         },
         "", "Demo General Hospital", [] { return ui::defaultForm<frmView>().StartDate.startsWith("06/01/2024"); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        printer.jobs.clear();
        QString caption, page;
        bool closedByEnter = false;
        ModalDriver viewer = ModalDriver::forForm<frmView>([&](frmView& v) {
            caption = v.window()->windowTitle();
            page = v.shownDocument() ? v.shownDocument()->text() : QString();
            pressKey(Qt::Key_P, Qt::ControlModifier); // the viewer's own print
            pressEnter();
            closedByEnter = !v.isLoaded();
        });
        ui::Form* dialog = road.open();
        ASSERT_NE(dialog, nullptr);
        road.choose();
        EXPECT_EQ(viewer.count(), 1) << boxes_.prompts().join(" | ").toStdString();
        if (*road.caption) {
            EXPECT_EQ(caption, road.caption);
        }
        EXPECT_TRUE(page.contains(QString::fromUtf8(road.text))) << page.toStdString();
        EXPECT_TRUE(road.asked()) << "the request does not carry the choices";
        EXPECT_TRUE(closedByEnter);
        EXPECT_EQ(printer.jobs.size(), 1);
        EXPECT_TRUE(dialog->isLoaded()); // the dialog stays for the next report
        dialog->unload();
    }
}

// With the shift frame enabled, Alt+S is its "&Shift" box alone: a Down
// after it picks a shift and never moves the period's start.
TEST_F(ReportDialogsRoad, AltSInTheDateRangeDialogIsTheShiftAndLeavesTheStartDate)
{
    auto& f = open<frmReportsRange>(8);
    f.chkShift->setEnabled(true);
    showForInput(f);
    const QDate start = f.dpStartDate->value().date();
    clickOn(f.chkShift); // per shift: the shift box is enabled
    ASSERT_TRUE(f.Frame1->isEnabled());
    pressAccelerator('s');
    EXPECT_EQ(focusedWidget(), f.cboShift) << (focusedWidget() ? focusedWidget()->objectName().toStdString() : "");
    pressKey(Qt::Key_Down);
    EXPECT_EQ(f.dpStartDate->value().date(), start);
    EXPECT_EQ(f.cboShift->currentText(), "1");
}

// Site ZEK's tabulated income of one day, worked by hand. Shift 1: in-patient
// 75.00, out-patient 765.00 and cash 76.00, 916.00 in all; shift 2:
// in-patient 890.00; shift 3: cash 28.00; the day 1,834.00. The day's total
// and the period's print each shift's figure under its own shift, as its
// lines do, and the exported worksheet holds them as numbers in those
// columns beside their words.
TEST_F(ReportDialogsRoad, AtZekTheTabulatedIncomeTotalsEachShiftUnderItsShift)
{
    gClientName = QStringLiteral("ZEK");
    const struct {
        const char* id;
        int shift;
        double amount;
    } lines[] = {{"24000101", 1, 75}, {"1001A", 1, 765}, {"CASH", 1, 76}, {"24000101", 2, 890}, {"CASH", 3, 28}};
    for (const auto& l : lines)
        hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                      "Amount, UserID, LocationID, Shift, SummaryCode, RevenueID) VALUES (?1, ?1, 'PAR500', "
                      "'2024-06-20 09:00:00', 'T' || ?2, 1, ?3, 'PH001', '20', ?2, CASE WHEN ?1 = 'CASH' THEN '*' END, "
                      "'PH')",
                      {QString::fromLatin1(l.id), l.shift, l.amount});
    QTemporaryDir out;
    const QString xls = QDir(out.path()).filePath(QStringLiteral("tabulated.xls"));
    ModalDriver saveDialog = ModalDriver::forDialog<QFileDialog>([&](QFileDialog& d) {
        d.selectFile(xls);
        static_cast<QDialog&>(d).accept();
    });
    ModalDriver viewer = ModalDriver::forForm<frmView>([](frmView& v) {
        pressKey(Qt::Key_P, Qt::ControlModifier);
        clickOn(v.control<QPushButton>(QStringLiteral("cmdMore")));
        clickOn(v.control<QToolButton>(QStringLiteral("imgExcel")));
        pressEnter();
    });
    auto& f = open<frmReportsRange>(92);
    showForInput(f);
    typeDay(f.dpStartDate, "06202024");
    typeDay(f.dpEndDate, "06202024");
    pressAccelerator('g');
    EXPECT_EQ(viewer.count(), 1) << boxes_.prompts().join(" | ").toStdString();
    f.unload();
    ASSERT_EQ(printer.jobs.size(), 1);
    const report::Document& d = printer.jobs[0].document;

    QStringList printed;
    for (const report::ReportRow& row : d.rows())
        if (row.kind != report::ReportRow::Title)
            printed << row.cells.join(QStringLiteral(" | "));
    EXPECT_EQ(printed, (QStringList{"Income | Shift 1 | Shift 2 | Shift 3 | No Shift | Total", "06/20/2024",
                                    "1 In-patient | 75.00 | 890.00 | 0.00 | 0.00 | 965.00",
                                    "2 Out-patient | 765.00 | 0.00 | 0.00 | 0.00 | 765.00",
                                    "3 Cash sales | 76.00 | 0.00 | 28.00 | 0.00 | 104.00",
                                    "Day total | 916.00 | 890.00 | 28.00 | 0.00 | 1,834.00",
                                    "Total | 916.00 | 890.00 | 28.00 | 0.00 | 1,834.00"}));
    // On the paper each figure of the day's total ends where its column's heading ends.
    const report::Page page = d.page(0);
    auto rightEdge = [&page](const QString& text) {
        for (const report::PageItem& item : page.items)
            if (item.kind == report::PageItem::Text && item.text == text) return item.rect.right();
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(rightEdge(QStringLiteral("916.00")), rightEdge(QStringLiteral("Shift 1")));
    EXPECT_DOUBLE_EQ(rightEdge(QStringLiteral("28.00")), rightEdge(QStringLiteral("Shift 3")));
    EXPECT_DOUBLE_EQ(rightEdge(QStringLiteral("1,834.00")), rightEdge(QStringLiteral("Total")));

    EXPECT_EQ(saveDialog.count(), 1);
    const testsupport::Workbook book = testsupport::readWorkbookFile(xls);
    ASSERT_TRUE(book.error.isEmpty()) << book.error.toStdString();
    const QVector<QStringList> rows = book.rows();
    const qsizetype day = rows.indexOf(QStringList{"Day total", "916", "890", "28", "0", "1834"});
    ASSERT_GT(day, 0);
    EXPECT_EQ(rows.value(day + 1), (QStringList{"Total", "916", "890", "28", "0", "1834"}));
    for (int col = 1; col <= 5; ++col) {
        EXPECT_TRUE(book.sheets[0].numbers.contains({int(day), col})) << col;
        EXPECT_TRUE(book.sheets[0].numbers.contains({int(day) + 1, col})) << col;
    }
}

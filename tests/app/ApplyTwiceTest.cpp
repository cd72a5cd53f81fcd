// Every form's Apply of its type A discount, pressed again on lines already
// applied, changes nothing: each line carries the rate once, whether it was
// on the form before the first Apply or taken after it, or typed into its
// cell and left there by Apply's access key. Every place in the code that
// runs an Apply is held by a case here.
#include "DemoWorkstation.h"
#include "ProgramSources.h"

#include "assessment/AssessmentLayout.h"
#include "assessment/frmCashEntry.h"
#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmEntryCash.h"
#include "company/frmEmployee.h"
#include "entry/TypeABPanel.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/UnitPrice.h"
#include "support/PrintSink.h"
#include "support/ShownForm.h"
#include "support/UserInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <functional>

namespace {

using namespace testsupport;

struct ApplyCase {
    const char* form;
    const char* site; // "file:function" of the code that runs the Apply
    std::function<void()> open;
    std::function<void(int row, const QString& code, const QString& quantity)> line;
    std::function<void()> apply;
    std::function<QStringList()> amounts; // the lines' amounts as the grid shows them
    std::function<ui::FlexGrid*()> grid;
    int quantityColumn;
    const char* first;  // the line entered before the first Apply
    const char* second; // the line entered after it
    const char* applied; // both lines' amounts once applied, "|" between
    const char* retyped; // the same once the first line's quantity is 2
};

class ApplyTwice : public DemoWorkstation {
protected:
    void SetUp() override { openDemo(); }

    // Type A ticked (once), a rate chosen, Apply clicked.
    static void applyRate(QCheckBox* typeA, QComboBox* rates, const QString& rate, QPushButton* apply)
    {
        activate(typeA->window());
        if (!typeA->isChecked())
            clickOn(typeA);
        pickItem(rates, rate);
        clickOn(apply);
    }

    // Typed over the cell's text and left standing in its editor.
    static void typeOver(ui::FlexGrid* g, int row, int col, const QString& text)
    {
        activate(g->window());
        clickCell(g, row, col);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(text);
    }

    static QStringList cells(const ui::FlexGrid& g, int col, int rows)
    {
        QStringList list;
        for (int r = 1; r <= rows; ++r)
            list << g.textMatrix(r, col);
        return list;
    }
};

// Where the code runs an Apply of the type A discount.
QSet<QString> applySites()
{
    static const QString pattern = QStringLiteral("TypeABPanel::applyRequested\\b|&frmCashEntry::cmdApplyA_Click\\b");
    // The panel's own signal is not an Apply: its connections are.
    QSet<QString> sites;
    for (const QString& site : sweeps::functionsHolding(pattern))
        if (!site.startsWith(QLatin1String("entry/")))
            sites.insert(site);
    return sites;
}

// The places that connect an Apply no one can press, and why.
const char* const kNeverPressed[][2] = {
    {"posting/frmEntryOP.cpp:frmEntryOP::buildControls", "the out-patient manual posting's panel is never shown"},
};

} // namespace

TEST_F(ApplyTwice, EveryApplyOnLinesAlreadyAppliedChangesNothing)
{
    const std::vector<ApplyCase> cases = {
        {"employee medicines", "company/frmEmployee.cpp:frmEmployee::connectControls",
         [this] { employeeForm(); },
         [](int row, const QString& code, const QString& quantity) {
             auto& f = ui::defaultForm<company::frmEmployee>();
             commit(*f.editor(), row, 1, code);
             commit(*f.editor(), row, 3, QStringLiteral("od"));
             commit(*f.editor(), row, 4, quantity);
         },
         [] {
             auto& p = *ui::defaultForm<company::frmEmployee>().discountPanel;
             applyRate(p.chkTypeA, p.cmbA, QStringLiteral("5%"), p.cmdApplyA);
         },
         [] { return cells(*ui::defaultForm<company::frmEmployee>().flexMSEntry, 6, 2); },
         [] { return ui::defaultForm<company::frmEmployee>().flexMSEntry.data(); }, 4,
         // 9 of 100201 at 4.00, less 5 %: 34.20; 7 of 100202 at 9.00, less 5 %: 59.85.
         "100201", "100202", "34.20|59.85", "7.60|59.85"},
        {"cash sale", "cashsales/frmEntryCash.cpp:frmEntryCash::connectControls",
         [this] { cashSale(QStringLiteral("OME20")); },
         [](int row, const QString& code, const QString& quantity) {
             auto& f = ui::defaultForm<cashsales::frmEntryCash>();
             if (row > 1) { // the first line's product is the opening's
                 const ModalDriver picker = ModalDriver::forDialog<hospital::PickerDialog>(
                     [code](hospital::PickerDialog&) { chooseByKeys(code); });
                 activate(f.window());
                 clickCell(f.flexMSEntry, row, cashsales::col::kCode);
                 clickOn(f.cmdEntry);
             }
             commit(*f.editor(), row, cashsales::col::kQuantity, quantity);
         },
         [] {
             auto& p = *ui::defaultForm<cashsales::frmEntryCash>().discountPanel();
             applyRate(p.chkTypeA, p.cmbA, QStringLiteral("5%"), p.cmdApplyA);
         },
         [] { return cells(*ui::defaultForm<cashsales::frmEntryCash>().flexMSEntry, cashsales::col::kAmount, 2); },
         [] { return ui::defaultForm<cashsales::frmEntryCash>().flexMSEntry.data(); }, cashsales::col::kQuantity,
         // 9 of OME20 at 12.00 (108.00) and 7 of PNSS1L at 110.00 (770.00), each less 5 %.
         "OME20", "PNSS1L", "102.60|731.50", "22.80|731.50"},
        {"cash assessment", "assessment/frmCashEntry_Discounts.cpp:frmCashEntry::connectDiscountControls",
         [] { shownForInput<assessment::frmCashEntry>(); },
         [](int row, const QString& code, const QString& quantity) {
             auto& f = ui::defaultForm<assessment::frmCashEntry>();
             commit(*f.editor(), row, assessment::column::Code, code);
             commit(*f.editor(), row, assessment::column::Quantity, quantity);
         },
         [] {
             auto& f = ui::defaultForm<assessment::frmCashEntry>();
             applyRate(f.chkTypeA, f.cmbA, QStringLiteral("5.00"), f.cmdApplyA);
         },
         [] { return cells(*ui::defaultForm<assessment::frmCashEntry>().flexMSEntry, assessment::column::Amount, 2); },
         [] { return ui::defaultForm<assessment::frmCashEntry>().flexMSEntry.data(); }, assessment::column::Quantity,
         // 9 of 100201 at 3.50 (31.50) and 7 of 100202 at 8.00 (56.00), each less 5 %.
         "100201", "100202", "29.92|53.20", "6.65|53.20"},
    };
    QSet<QString> held;
    for (const ApplyCase& k : cases) {
        SCOPED_TRACE(k.form);
        held.insert(QString::fromLatin1(k.site));
        boxes.clear();
        k.open();
        k.line(1, QString::fromLatin1(k.first), QStringLiteral("9"));
        k.apply();
        k.line(2, QString::fromLatin1(k.second), QStringLiteral("7"));
        k.apply();
        const QString once = k.amounts().join(u'|');
        EXPECT_EQ(once, QLatin1String(k.applied)) << boxes.prompts().join('|').toStdString();
        k.apply();
        EXPECT_EQ(k.amounts().join(u'|'), once) << "Apply again changed the lines";
        // Apply's key takes the quantity standing in the cell, then the rate.
        typeOver(k.grid(), 1, k.quantityColumn, QStringLiteral("2"));
        pressAccelerator(QLatin1Char('Y'));
        settle();
        EXPECT_EQ(k.amounts().join(u'|').toStdString(), k.retyped) << boxes.prompts().join('|').toStdString();
        ui::resetDefaultForms();
    }
    QSet<QString> excused;
    for (const auto& row : kNeverPressed)
        excused.insert(QString::fromLatin1(row[0]));
    const QSet<QString> sites = applySites();
    for (const QString& site : sites)
        EXPECT_TRUE(held.contains(site) || excused.contains(site))
            << site.toStdString() << " runs an Apply: a case here shows a second one changes nothing";
    for (const QString& site : held + excused)
        EXPECT_TRUE(sites.contains(site)) << site.toStdString() << " no longer runs an Apply";
}

// An item priced less the rate Apply put in the discount box (a senior
// citizen's item picked after Apply) carries its share of the discount: the
// screen's Gross, Discount and Net are the slip's and the rows'.
TEST_F(ApplyTwice, AnEmployeeItemPickedAfterApplyShowsTheFiguresItsSlipAndRowHold)
{
    auto& f = employeeForm();
    boxes.clear();
    const auto line = [&f](int row, const QString& code, const QString& quantity) {
        commit(*f.editor(), row, 1, code);
        commit(*f.editor(), row, 3, QStringLiteral("od"));
        commit(*f.editor(), row, 4, quantity);
    };
    line(1, QStringLiteral("100201"), QStringLiteral("9"));
    applyRate(f.discountPanel->chkTypeA, f.discountPanel->cmbA, QStringLiteral("5%"), f.discountPanel->cmdApplyA);
    line(2, QStringLiteral("100202"), QStringLiteral("7"));
    const QStringList screen{f.lblGross->text().trimmed(), f.lblDiscount->text().trimmed(), f.lblNet->text().trimmed()};
    const QString shown = screen.join(u'|');

    RecordingPrintSink printer;
    clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    // 36.00 less 1.80 and 63.00 less 3.15.
    EXPECT_EQ(shown, "99.00|4.95|94.05");
    const db::Recordset rows = sql(QStringLiteral("SELECT UnitPrice, Quantity, Discount, Amount FROM Inventory.tbInvStockCard "
                                                  "WHERE IdNum = '1003B' ORDER BY ItemID"));
    ASSERT_EQ(rows.recordCount(), 2);
    vb::Money gross, discount, net;
    for (int r = 0; r < 2; ++r) {
        gross += (vb::Money::fromDouble(rows.value(r, 0).toDouble()) * rows.value(r, 1).toDouble()).cents();
        discount += vb::Money::fromDouble(rows.value(r, 2).toDouble());
        net += vb::Money::fromDouble(rows.value(r, 3).toDouble());
    }
    EXPECT_EQ((QStringList{vb::amountText(gross), vb::amountText(discount), vb::amountText(net)}).join(u'|'), shown);
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    // The slip's totals: the discount, the VAT, the amount.
    EXPECT_TRUE(slip.contains(QStringLiteral("Total Amount %1 0.00 %2").arg(screen[1], screen[2]))) << slip.toStdString();
}

// A senior citizen's item picked after Apply and given its quantity only
// after Apply was pressed again carries the rate once, as it would had its
// quantity come first.
TEST_F(ApplyTwice, AnEmployeeItemAwaitingItsQuantityAcrossASecondApplyTakesTheRateOnce)
{
    auto& f = employeeForm();
    boxes.clear();
    commit(*f.editor(), 1, 1, QStringLiteral("100201"));
    commit(*f.editor(), 1, 3, QStringLiteral("od"));
    commit(*f.editor(), 1, 4, QStringLiteral("9"));
    applyRate(f.discountPanel->chkTypeA, f.discountPanel->cmbA, QStringLiteral("5%"), f.discountPanel->cmdApplyA);
    commit(*f.editor(), 2, 1, QStringLiteral("100202"));
    clickOn(f.discountPanel->cmdApplyA);
    commit(*f.editor(), 2, 3, QStringLiteral("od"));
    commit(*f.editor(), 2, 4, QStringLiteral("7"));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    // 36.00 less 1.80 and 63.00 less 3.15, as when 100202's quantity came before the second Apply.
    EXPECT_EQ((QStringList{f.lblGross->text().trimmed(), f.lblDiscount->text().trimmed(), f.lblNet->text().trimmed()})
                  .join(u'|'),
              "99.00|4.95|94.05");
}

// Each site's demo as `tolbrane-db demo DIR --site X` makes it, its settings
// read as start-up reads them: each rule of the site is reached from the main
// window with keys, no statement typed, and shows on a line it prices.
#include "assessment/frmCashEntry.h"
#include "assessment/frmChargeslip.h"
#include "company/frmEmployee.h"
#include "company/frmEntryMarkup.h"
#include "core/SiteSettings.h"
#include "platform/ui/EntryGridEditor.h"
#include "shell/MainWindowFixture.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using namespace testsupport;
using assessment::frmCashEntry;
namespace assessmentColumn = assessment::column;

class SiteDemos;

// One rule of a site: what the pharmacist does in the site's demo, and what
// then shows.
struct SiteRule {
    const char* site;
    const char* rule;
    std::function<QStringList(SiteDemos&)> reach;
    QStringList shows;
};

void PrintTo(const SiteRule& r, std::ostream* out)
{
    *out << (*r.site ? r.site : "(no site)") << ": " << r.rule;
}

// The way from the menu bar down to a command: the menus' actions, then the command.
bool pathTo(const QList<QAction*>& actions, QAction* command, QList<QAction*>& path)
{
    for (QAction* a : actions) {
        if (!a->isVisible())
            continue;
        path.append(a);
        if (a == command || (a->menu() && pathTo(a->menu()->actions(), command, path)))
            return true;
        path.removeLast();
    }
    return false;
}

// The command chosen in the menus with keys alone: Alt and the menu's access
// key, Down to each entry, Right into a submenu and Enter on the command.
void chooseMenuCommandByKeys(QMainWindow& window, QAction* command)
{
    ASSERT_NE(command, nullptr);
    QList<QAction*> path;
    ASSERT_TRUE(pathTo(window.menuBar()->actions(), command, path)) << qPrintable(command->text()) << " is in no menu";
    ASSERT_TRUE(command->isEnabled()) << qPrintable(command->text());
    QAction* top = path.takeFirst();
    const qsizetype amp = top->text().indexOf(QLatin1Char('&'));
    ASSERT_GE(amp, 0) << qPrintable(top->text()) << " has no access key";
    activate(&window);
    pressKey(Qt::Key(top->text().at(amp + 1).toUpper().unicode()), Qt::AltModifier);
    for (QAction* next : path) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu open on the way to " << qPrintable(next->text());
        for (int downs = 0; menu->activeAction() != next && downs < 40; ++downs)
            QTest::keyClick(menu, Qt::Key_Down);
        ASSERT_EQ(menu->activeAction(), next) << qPrintable(next->text()) << " is not reached with Down";
        if (QMenu* sub = next->menu()) {
            QTest::keyClick(menu, Qt::Key_Right);
            ASSERT_TRUE(QTest::qWaitFor([sub] { return QApplication::activePopupWidget() == sub; }, 2000))
                << qPrintable(sub->title()) << " did not open";
        } else {
            QTest::keyClick(menu, Qt::Key_Return);
        }
    }
}

// The focus moved to an option of the assessment's panel with keys: Tab into
// the panel, then the arrow keys along its two rows.
void focusOptionByKeys(frmCashEntry& f, QRadioButton* option)
{
    activate(f.window());
    for (int tabs = 0; tabs < 60 && !qobject_cast<QRadioButton*>(focusedWidget()); ++tabs)
        pressTab();
    ASSERT_TRUE(qobject_cast<QRadioButton*>(focusedWidget())) << "Tab reaches no option";
    for (Qt::Key arrow : {Qt::Key_Up, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right,
                          Qt::Key_Right, Qt::Key_Down, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right,
                          Qt::Key_Right, Qt::Key_Right}) {
        if (focusedWidget() == option)
            break;
        pressKey(arrow);
    }
    ASSERT_EQ(focusedWidget(), option) << qPrintable(option->text()) << " is not reached with the arrow keys";
}

// An option chosen with keys: the arrow keys to it and Space. An option
// already chosen (the site's default) is chosen again after None, as the
// pharmacist does to price the lines typed since.
void chooseOptionByKeys(frmCashEntry& f, QRadioButton* option)
{
    if (option->isChecked() && option != f.optNone.data()) {
        focusOptionByKeys(f, f.optNone);
        pressKey(Qt::Key_Space);
    }
    focusOptionByKeys(f, option);
    pressKey(Qt::Key_Space);
    ASSERT_TRUE(option->isChecked()) << qPrintable(option->text());
}

class SiteDemos : public MainWindowFixture, public ::testing::WithParamInterface<SiteRule> {
public:
    using MainWindowFixture::boxes;
    using MainWindowFixture::window;

    // The site's settings as start-up reads them from its demo.
    void siteSettings() override
    {
        ASSERT_TRUE(core::LoadHospitalInfo());
        core::LoadDiscountTypes();
        core::LoadHospitalSettings();
    }

    void openSite(const char* site)
    {
        load(QString::fromLatin1(site));
        showWindowForInput();
    }

    // The drug picker, while in scope, takes the first item its text finds.
    static ModalDriver pickerTakesFirst()
    {
        return ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) { chooseByKeys(QString()); })
            .optional();
    }

    // A line typed on the assessment's grid: the code and Enter, the
    // quantity and Enter.
    static void typeLine(frmCashEntry& f, const QString& code, const QString& quantity)
    {
        {
            const ModalDriver picker = pickerTakesFirst();
            typeKeys(code);
            pressEnter();
        }
        activate(f.window());
        typeKeys(quantity);
        pressEnter();
        pressEnter();
    }

    // The assessment form opened from the toolbar, `act` run in it, then
    // closed without saving.
    QStringList inAssessment(const std::function<QStringList(frmCashEntry&)>& act)
    {
        QStringList seen;
        auto form = ModalDriver::forForm<frmCashEntry>([&](frmCashEntry& f) {
            activate(f.window());
            seen = act(f);
            boxes.answerIfAsked(vb::vbYes); // leave the unsaved lines
            activate(f.window());
            clickOn(f.cmdClose);
        });
        clickButton(16); // Assessment Entry
        EXPECT_EQ(form.count(), 1);
        return seen;
    }
};

TEST_P(SiteDemos, EachRuleIsReachedWithKeys)
{
    const SiteRule& r = GetParam();
    openSite(r.site);
    EXPECT_EQ(r.reach(*this).join(QStringLiteral(" | ")).toStdString(), r.shows.join(QStringLiteral(" | ")).toStdString());
}

QStringList companyMedicines(SiteDemos& t)
{
    QStringList seen;
    auto picker = ModalDriver::forName(QStringLiteral("frmListDrugs"),
                                       [](QDialog&) { chooseByKeys(QStringLiteral("Losartan")); });
    auto form = ModalDriver::forForm<company::frmEntryMarkup>([&](company::frmEntryMarkup& f) {
        activate(f.window());
        typeKeys(QStringLiteral("24000101")); // CRUZ, JUAN, whose company pays
        pressEnter();
        retype(f.txtMarkUp, QStringLiteral("20"));
        pressEnter(); // on to the grid's editor
        typeKeys(QStringLiteral("LOS50"));
        pressEnter();
        activate(f.window());
        typeKeys(QStringLiteral("OD"));
        pressEnter();
        typeKeys(QStringLiteral("10"));
        pressEnter();
        seen << f.lblCompanyMarkUp->text() << f.flexMSEntry->textMatrix(1, 6);
        t.boxes.answerIfAsked(vb::vbYes);
        activate(f.window());
        clickOn(f.control<QPushButton>(QStringLiteral("cmdClose")));
    });
    chooseMenuCommandByKeys(*t.window, t.window->action(QStringLiteral("mnuCompanyMeds")));
    EXPECT_EQ(form.count(), 1);
    return seen;
}

// The assessment's Cash option: the site's cash percent off a line.
QStringList cashDiscount(SiteDemos& t)
{
    return t.inAssessment([](frmCashEntry& f) {
        SiteDemos::typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        chooseOptionByKeys(f, f.optCash);
        return QStringList{f.optCash->text(), f.flexMSEntry->textMatrix(1, assessmentColumn::Amount),
                           f.flexMSEntry->textMatrix(1, assessmentColumn::DiscountAmount)};
    });
}

// The card and manufacturer options: the cash percent too.
QStringList otherOptions(SiteDemos& t)
{
    return t.inAssessment([](frmCashEntry& f) {
        SiteDemos::typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        QStringList seen;
        for (QRadioButton* option : {f.optOthers.data(), f.optManu.data()}) {
            chooseOptionByKeys(f, option);
            seen << option->text() << f.flexMSEntry->textMatrix(1, assessmentColumn::DiscountAmount);
        }
        return seen;
    });
}

// KRB: GSIS Dependent takes the hospital's GSIS dependent rate off each
// line typed, and asks for the member's GSIS number before the save.
QStringList krbGsis(SiteDemos& t)
{
    return t.inAssessment([&t](frmCashEntry& f) {
        chooseOptionByKeys(f, f.optManu);
        QStringList seen{f.optManu->text(), f.txtGSISNumber->isVisible() ? "GSIS # asked" : "no GSIS #"};
        activate(f.window());
        clickCell(f.flexMSEntry, 1, assessmentColumn::Code);
        SiteDemos::typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        seen << f.flexMSEntry->textMatrix(1, assessmentColumn::DiscountAmount);
        t.boxes.expect(QStringLiteral("Please Enter Value for GSIS #."));
        activate(f.window());
        pressAccelerator(QLatin1Char('S')); // Save
        seen << (focusedWidget() == f.txtGSISNumber.data() ? "typed in the GSIS # box" : "elsewhere");
        return seen;
    });
}

// KRB's cash rule: a fixed-price item takes no discount.
QStringList krbCashOnFixedPrice(SiteDemos& t)
{
    return t.inAssessment([](frmCashEntry& f) {
        SiteDemos::typeLine(f, QStringLiteral("100203"), QStringLiteral("4"));
        chooseOptionByKeys(f, f.optCash);
        return QStringList{f.flexMSEntry->textMatrix(1, assessmentColumn::Amount),
                           f.flexMSEntry->textMatrix(1, assessmentColumn::DiscountAmount)};
    });
}

// WIRM: the default option (Employee) ticks In-Patient Price and the line
// takes the in-patient price; Cash clears the box and prices it out-patient.
QStringList wirmInPatientPrice(SiteDemos& t)
{
    return t.inAssessment([](frmCashEntry& f) {
        QStringList seen{f.chkDialysis->text(), f.chkDialysis->isChecked() ? "ticked" : "clear"};
        SiteDemos::typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
        seen << f.flexMSEntry->textMatrix(1, assessmentColumn::UnitPrice);
        chooseOptionByKeys(f, f.optCash);
        seen << (f.chkDialysis->isChecked() ? "ticked" : "clear") << f.flexMSEntry->textMatrix(1, assessmentColumn::UnitPrice);
        return seen;
    });
}

// A cell of a work form's grid: clicked, the text typed and Enter.
template <class Form>
void commitCell(Form& f, int row, int col, const QString& text)
{
    activate(f.window());
    typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
}

// FELQ: an employee's line is priced at the item's rate A (an item without
// the senior's discount).
QStringList felqEmployeePrice(SiteDemos& t)
{
    QStringList seen;
    auto accounts = ModalDriver::forName(QStringLiteral("clsCompanyList"),
                                         [](QDialog&) { chooseByKeys(QStringLiteral("DELA ROSA")); });
    auto picker = ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) { chooseByKeys(QString()); });
    auto form = ModalDriver::forForm<company::frmEmployee>([&](company::frmEmployee& f) {
        activate(f.window());
        typeKeys(QStringLiteral("1003B")); // DELA ROSA, CARLO, an employee with a visit today
        t.boxes.answer(vb::vbNo);          // not a fringe benefit
        pressEnter();
        commitCell(f, 1, 1, QStringLiteral("PNSS1L"));
        commitCell(f, 1, 3, QStringLiteral("OD"));
        commitCell(f, 1, 4, QStringLiteral("2"));
        seen << f.flexMSEntry->textMatrix(1, 8) << f.flexMSEntry->textMatrix(1, 6);
        t.boxes.answerIfAsked(vb::vbYes);
        activate(f.window());
        clickOn(f.control<QPushButton>(QStringLiteral("cmdClose")));
    });
    chooseMenuCommandByKeys(*t.window, t.window->action(QStringLiteral("mnuEmployeesMeds")));
    EXPECT_EQ(form.count(), 1);
    return seen;
}

INSTANTIATE_TEST_SUITE_P(
    EverySite, SiteDemos,
    ::testing::Values(
        // Company medicines at every site: the hospital prices them at a mark-up.
        SiteRule{"", "Company Medicines priced at the typed mark-up", companyMedicines,
                 {"COMPANY MARKUP:", "72.00"}}, // list cost 6.00 + 20 %, ten tablets
        SiteRule{"KRB", "Company Medicines priced at the typed mark-up", companyMedicines,
                 {"COMPANY MARKUP:", "72.00"}},
        // The option panel's percents: 5 % of 30.00.
        // At KVT the VAT comes on top of what is left: 28.50 + 3.42.
        SiteRule{"KVT", "Cash takes the cash percent", cashDiscount, {"Cash", "31.92", "1.50"}},
        SiteRule{"KVT", "Cards (Others) and Manufacturer take the cash percent", otherOptions,
                 {"Others", "1.50", "Manufacturer", "1.50"}},
        SiteRule{"KRB", "GSIS Dependent takes its rate and asks for the GSIS number", krbGsis,
                 {"GSIS Dependent", "GSIS # asked", "1.50", "typed in the GSIS # box"}},
        SiteRule{"KRB", "Cash leaves a fixed-price item undiscounted", krbCashOnFixedPrice, {"10.00", "0.00"}},
        SiteRule{"WIRM", "the options set the In-Patient Price box", wirmInPatientPrice,
                 {"In-Patient Price", "ticked", "3.50", "clear", "3.00"}},
        SiteRule{"WIRM", "Cash takes the cash percent", cashDiscount, {"Cash", "28.50", "1.50"}},
        SiteRule{"FELQ", "an employee's line is priced at rate A", felqEmployeePrice, {"99", "198.00"}}));

} // namespace

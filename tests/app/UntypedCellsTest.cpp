// A key typed into a cell that takes no typing (an amount its line computes,
// a slip only its picker fills) is never dropped: the cell editor moves on
// along its route to the next cell that takes typing, and the key is typed
// there.
// - every entry grid of every work form the main window opens at every site
//   of the demo (WorkForms.h), filled as the new-slate sweep fills it, at
//   each column its editor keeps from typing as the form then stands;
// - the replacement, whose command the main window keeps hidden;
// - KVT's assessment, by keys: a code typed after a fixed-price line's
//   quantity starts the next line.
#include "AssessmentAtSite.h"
#include "NewSlateForms.h"
#include "WorkForms.h"

#include "cashsales/frmCashReplace.h"
#include "hospital/db/DemoSites.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "support/UserInput.h"

#include <QSet>

namespace {

using namespace slate;
using namespace testsupport;

// The columns of the editor's grid it opens on, shows, and keeps from typing.
QList<int> untypedColumns(const ui::EntryGridEditor& e)
{
    QList<int> columns;
    const ui::FlexGrid* grid = e.grid();
    for (int col = grid->fixedCols(); col < grid->cols(); ++col)
        if (e.opensEditor(col) && !e.takesTyping(col) && grid->colWidth(col) > 0
            && !grid->isColumnHidden(col - grid->fixedCols()))
            columns << col;
    return columns;
}

// A key typed into the untyped cell (row, col), after a click on it: it
// stands in the editor of a cell that takes it, and the cell clicked keeps
// its text. False when the editor does not open there (a line it never
// opens on).
bool keyGoesOn(ui::EntryGridEditor& e, int row, int col, ScriptedMessageBoxes& boxes)
{
    ui::FlexGrid* grid = e.grid();
    activate(grid->window());
    clickCell(grid, row, col);
    if (!e.isOpen() || e.editRow() != row || e.editCol() != col)
        return false;
    SCOPED_TRACE(QStringLiteral("cell %1,%2 of %3").arg(row).arg(col).arg(grid->objectName()).toStdString());
    const QString held = grid->textMatrix(row, col);
    const qsizetype said = boxes.prompts().size();
    typeKeys(QStringLiteral("1"));
    EXPECT_EQ(boxes.prompts().size(), said) << boxes.prompts().join('|').toStdString();
    EXPECT_TRUE(e.isOpen() && (e.editRow() != row || e.editCol() != col) && e.takesTyping(e.editCol()))
        << "the key left the editor on " << e.editRow() << "," << e.editCol();
    EXPECT_EQ(e.textBox()->text(), QStringLiteral("1"));
    EXPECT_EQ(focusedWidget(), e.textBox());
    EXPECT_EQ(grid->textMatrix(row, col), held);
    e.hideEditor(); // the key is not the line's
    return true;
}

// Each untyped cell of the window's entry grids, on the first line it opens on.
int checkUntypedCells(QWidget& w, ScriptedMessageBoxes& boxes)
{
    int checked = 0;
    for (ui::EntryGridEditor* e : editorsOf(w))
        for (int col : untypedColumns(*e))
            for (int row = e->grid()->fixedRows(); row < e->grid()->rows(); ++row)
                if (keyGoesOn(*e, row, col, boxes)) {
                    ++checked;
                    break;
                }
    return checked;
}

bool hasUntypedCells(QWidget& w)
{
    const QList<ui::EntryGridEditor*> editors = editorsOf(w);
    return std::any_of(editors.begin(), editors.end(),
                       [](const ui::EntryGridEditor* e) { return !untypedColumns(*e).isEmpty(); });
}

class UntypedCells : public WorkFormsFixture {};

TEST_F(UntypedCells, AKeyTypedWhereNothingIsTypedGoesToTheNextCellOfEveryWorkFormAtEverySite)
{
    QSet<QString> met;
    for (const QString& site : hospital::demoSiteCodes()) {
        SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
        openSite(site);
        for (const WorkForm& work : everyWorkFormOf(*window)) {
            SCOPED_TRACE((work.form + QStringLiteral(" by ") + work.command).toStdString());
            inWorkForm(*window, work, [&](ui::Form& f) {
                if (!hasUntypedCells(*f.window()))
                    return;
                if (const FormFiller* filler = fillerOf(work.form); filler && !filler->notSwept) {
                    Customer customer{boxes, gClientName, Ending::Save, false};
                    filler->fill(f, customer);
                    if (::testing::Test::HasFatalFailure())
                        return;
                }
                boxes.expectPrompts(boxes.prompts());
                boxes.clear();
                if (checkUntypedCells(*f.window(), boxes) > 0)
                    met << work.form;
            });
        }
        closeSite();
    }
    // The assessment's amount and the out-patient return's slip among them.
    EXPECT_TRUE(met.contains(QStringLiteral("frmCashEntry")) && met.contains(QStringLiteral("frmReturnOP")))
        << QStringList(met.begin(), met.end()).join(' ').toStdString();
}

TEST_F(UntypedCells, AKeyTypedOnTheReplacementsAmountGoesToTheNextLine)
{
    openSite(QString());
    auto& f = ui::defaultForm<cashsales::frmCashReplace>();
    showForInput(f);
    scanCode(QStringLiteral("PH00000504"));
    pressAccelerator(QLatin1Char('2')); // to the replacing lines
    for (const char* typed : {"100201", "5"}) {
        typeKeys(QString::fromLatin1(typed));
        pressEnter();
    }
    EXPECT_EQ(f.flexMSEntry->textMatrix(1, cashsales::replacecol::kQuantity), "5");
    EXPECT_EQ(checkUntypedCells(*f.window(), boxes), 1);
    f.discard();
}

class UntypedCellsAtKvt : public AssessmentAtSite {};

// 100203 sells at its fixed price at KVT; after its quantity the editor
// stands on the line's amount, where the next code is typed.
TEST_F(UntypedCellsAtKvt, ACodeTypedAfterAFixedPriceLinesQuantityStartsTheNextLine)
{
    openSite("KVT");
    inAssessment([&](assessment::frmCashEntry& f) {
        const ModalDriver picker =
            ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) { chooseByKeys(QString()); }).optional();
        for (const char* typed : {"100203", "2", "100201"}) {
            activate(f.window());
            typeKeys(QString::fromLatin1(typed));
            pressEnter();
        }
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, assessment::column::Code), "100203");
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, assessment::column::Quantity), "2");
        EXPECT_EQ(f.flexMSEntry->textMatrix(2, assessment::column::Code), "100201");
        EXPECT_EQ(f.editor()->editRow(), 2);
        EXPECT_EQ(f.editor()->editCol(), assessment::column::Quantity);
        activate(f.window());
        typeKeys(QStringLiteral("3"));
        pressEnter();
        EXPECT_EQ(f.flexMSEntry->textMatrix(2, assessment::column::Quantity), "3");
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    });
}

} // namespace

// No command writes on a line with nothing on it. At every demo site, every
// work form the main window opens (by its commands and by its lists' rows),
// as it opens: the first line of each entry grid that has nothing on it is
// clicked, and every command the window then offers enabled (its endings and
// its way out aside) is pressed there, each question answered Yes, as the
// hastiest hand answers, and each window it opens closed with Esc. The line
// has nothing on it still, or the item a command brought to it. Each list's
// first patient is opened once more after the ward withdrew what the list
// read of theirs, on the blank line of a request with nothing left.
#include "WorkForms.h"

#include "hospital/db/DemoSites.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QSet>

namespace {

using namespace slate;
using namespace testsupport;

// Every box answered to go on: Yes, else OK, else its first button.
class GoingOnEverywhere : public vb::MessageBoxPresenter {
public:
    GoingOnEverywhere()
        : previous_(vb::setMessageBoxPresenter(this))
    {
    }
    ~GoingOnEverywhere() override { vb::setMessageBoxPresenter(previous_); }
    int show(const QString&, int buttons, const QString&) override
    {
        const QList<int> results = ScriptedMessageBoxes::resultsOf(buttons & 0x7);
        return results.contains(vb::vbYes) ? vb::vbYes : results.contains(vb::vbOK) ? vb::vbOK : results.first();
    }

private:
    vb::MessageBoxPresenter* previous_ = nullptr;
};

// The cells of a grid's line.
QStringList lineOf(const ui::FlexGrid& g, int row)
{
    QStringList cells;
    for (int c = 0; c < g.cols(); ++c)
        cells << g.textMatrix(row, c).trimmed();
    return cells;
}

// The first line of the grid with nothing on it; 0 when none.
int firstBlankLine(const ui::FlexGrid& g)
{
    for (int r = g.fixedRows(); r < g.rows(); ++r)
        if (lineOf(g, r).join(QString()).isEmpty())
            return r;
    return 0;
}

// The commands a pharmacist presses on a line: every enabled button of the
// window but its endings (which act on the whole document), its way out and
// its cell editors' pickers (what they choose is the cell's entry).
QStringList lineCommandsOf(QWidget& window)
{
    QSet<const QWidget*> pickers;
    for (const ui::EntryGridEditor* e : editorsOf(window))
        pickers << e->pickerButton();
    QStringList commands;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        const QString name = b->objectName();
        bool ending = name == QLatin1String("cmdClose") || name == QLatin1String("cmdExit") || pickers.contains(b);
        for (const EndingButton& e : kEndingButtons)
            ending = ending || name == QLatin1String(e.button);
        if (!b->isCheckable() && !name.isEmpty() && !ending && b->window() == &window && b->isVisible()
            && b->isEnabled())
            commands << name;
    }
    return commands;
}

class CommandsOnABlankLine : public WorkFormsFixture {
protected:
    void sweep(int part, int parts)
    {
        const QStringList& sites = hospital::demoSiteCodes();
        for (qsizetype i = part; i < sites.size(); i += parts) {
            SCOPED_TRACE(sites[i].isEmpty() ? std::string("the default site") : sites[i].toStdString());
            openSite(sites[i]);
            for (const WorkForm& work : everyWorkFormOf(*window)) {
                inWorkForm(*window, work, [&](ui::Form& f) { pressEachOnABlankLine(work, f); });
                if (const QString node = listNodeOf(work); !node.isEmpty())
                    withdrawnOnceListed(work, node);
            }
            closeSite();
        }
    }

    // The list's first patient opened after the ward withdrew what the list
    // read of theirs: the form opens on the blank line of nothing waiting.
    void withdrawnOnceListed(const WorkForm& work, const QString& node)
    {
        click(node);
        if (!grid().isEnabled() || grid().rows() < 2)
            return;
        const QString patient = cell(1, 1).trimmed();
        sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IDNum = ? AND "
                           "ifnull(trim(RecordStatus), '') = ''"),
            {patient});
        sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'X' WHERE IdNum = ? AND "
                           "ifnull(trim(RecordStatus), '') = ''"),
            {patient});
        auto form = ModalDriver::forDialog<ui::FormWindow>([&](ui::FormWindow& w) {
                        if (!w.hasForm() || w.form().name() != work.form)
                            return;
                        activate(&w);
                        pressEachOnABlankLine(work, w.form());
                        if (w.form().isLoaded())
                            w.form().discard();
                    }).optional();
        grid().setRow(1);
        window->flexMSHList_DblClick();
        closeOtherWindows(*window);
    }

    void pressEachOnABlankLine(const WorkForm& work, ui::Form& f)
    {
        QPointer<QWidget> w = f.window();
        const RecordingPrintSink printer;
        const GoingOnEverywhere hasty;
        auto anyWindow = ModalDriver::forDialog<QDialog>([](QDialog&) { pressEscape(); }).optional();
        for (ui::EntryGridEditor* e : editorsOf(*w)) {
            QPointer<ui::FlexGrid> g = e->grid();
            const int row = firstBlankLine(*g);
            if (row == 0 || !g->isEnabled())
                continue;
            for (const QString& command : lineCommandsOf(*w)) {
                if (!w || !w->isVisible() || !g)
                    return;
                auto* button = w->findChild<QAbstractButton*>(command);
                if (!button || !button->isVisible() || !button->isEnabled() || row >= g->rows())
                    continue;
                activate(w);
                clickCell(g, row, e->policy().firstColumn);
                if (!w || !button->isEnabled())
                    continue;
                clickOn(button);
                // What the command left open beside the form (a report's viewer).
                for (QWidget* other : QApplication::topLevelWidgets())
                    if (other != window.get() && other != w && other->isVisible())
                        other->hide();
                if (!g || row >= g->rows() || !g->textMatrix(row, e->policy().firstColumn).trimmed().isEmpty())
                    continue;
                const QStringList cells = lineOf(*g, row);
                if (cells.join(QString()).isEmpty())
                    continue;
                ADD_FAILURE() << work.form.toStdString() << " (" << work.command.toStdString()
                              << "): " << command.toStdString() << " pressed on line " << row
                              << ", which had nothing on it, wrote on it: "
                              << cells.join(QLatin1Char('|')).toStdString();
                break;
            }
        }
    }
};

// Two parts, so that they run side by side.
class CommandsOnABlankLineFirstSites : public CommandsOnABlankLine {};
class CommandsOnABlankLineLastSites : public CommandsOnABlankLine {};

TEST_F(CommandsOnABlankLineFirstSites, WriteNothingOnIt)
{
    sweep(0, 2);
}

TEST_F(CommandsOnABlankLineLastSites, WriteNothingOnIt)
{
    sweep(1, 2);
}

} // namespace

// A figure typed into a cell and not yet taken, on every work form the main
// window opens at every site of the demo (WorkForms.h), found from the
// windows: the purchase's last figure left typed where the form is filled
// (NewSlateForms.h), else a figure typed over one a loaded line holds. Then:
// - every command's access key whose button waits, as the form stands
//   (each command once, at the first site that shows it): the figure is
//   taken or a word says why not, and the command, enabled by it, runs;
// - each way the form goes (Esc, the window manager's close that the title
//   bar's close button and Alt+F4 send, the form's own Exit or Close, another
//   user signing in at the lock screen): the figure is taken and the form's
//   close question asked about it (answered No, the line keeps it), or a word
//   says why not; the form never closes over it without a word.
#include "NewSlateForms.h"
#include "WindowSweep.h"
#include "WorkForms.h"

#include "hospital/db/DemoSites.h"
#include "session/IdleLock.h"
#include "session/frmLogOff.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ModalSeam.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QSet>

namespace {

using namespace slate;
using namespace testsupport;

// The cell editor holding a figure typed and not yet taken.
struct Pending {
    QPointer<ui::EntryGridEditor> editor;
    int row = -1;
    int col = -1;
    QString typed;

    // Taken: the cell shows it; or still standing in the open editor.
    bool taken() const { return editor && editor->grid()->textMatrix(row, col).trimmed() == typed; }
    bool standing() const
    {
        return editor && editor->isOpen() && editor->editRow() == row && editor->editCol() == col
               && editor->textBox()->text() == typed && !taken();
    }
};

// The ways a work form goes.
enum class WayOut { Escape, WindowManager, Command, Lock };
constexpr WayOut kWaysOut[] = {WayOut::Escape, WayOut::WindowManager, WayOut::Command, WayOut::Lock};

const char* nameOf(WayOut way)
{
    switch (way) {
    case WayOut::Escape: return "Esc";
    case WayOut::WindowManager: return "the window manager's close (its close button, Alt+F4)";
    case WayOut::Command: return "the form's Exit or Close";
    case WayOut::Lock: return "another user signing in at the lock screen";
    }
    return "";
}

// Forms that ask nothing as they close, each with why.
const std::pair<const char*, const char*> kNoCloseQuestion[] = {
    {"frmPostReturn", "a ward's return memo: it stays in the ward's list as it came, and its window asks nothing "
                      "as it closes"},
};

bool asksNothingAsItCloses(const QString& form)
{
    return std::any_of(std::begin(kNoCloseQuestion), std::end(kNoCloseQuestion),
                       [&](const auto& n) { return form == QLatin1String(n.first); });
}

// The figure the fill left typed, else one typed over a figure cell of the
// first line that holds an item.
Pending pendingFigure(QWidget& w)
{
    for (ui::EntryGridEditor* e : editorsOf(w))
        if (e->isOpen() && e->policy().figureColumns.contains(e->editCol()) && e->textBox()->isModified()
            && e->textBox()->text() != e->grid()->textMatrix(e->editRow(), e->editCol()))
            return {e, e->editRow(), e->editCol(), e->textBox()->text()};
    for (ui::EntryGridEditor* e : editorsOf(w)) {
        ui::FlexGrid* grid = e->grid();
        const int row = grid->fixedRows();
        if (grid->rows() <= row || grid->textMatrix(row, e->policy().firstColumn).trimmed().isEmpty())
            continue;
        for (int col : e->policy().figureColumns.keys()) {
            if (grid->colWidth(col) <= 0 || grid->isColumnHidden(col - grid->fixedCols()))
                continue;
            activate(&w);
            clickCell(grid, row, col);
            if (!e->isOpen() || e->editCol() != col || e->textBox()->isReadOnly() || focusedWidget() != e->textBox())
                continue;
            const QString typed = grid->textMatrix(row, col).trimmed() == QLatin1String("1") ? QStringLiteral("2")
                                                                                              : QStringLiteral("1");
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeKeys(typed);
            return {e, row, col, typed};
        }
    }
    return {};
}

// The command buttons of the window that wait as it stands, by access key.
QList<QPointer<QAbstractButton>> waitingCommands(QWidget& w)
{
    QList<QPointer<QAbstractButton>> waiting;
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        if (b->window() == &w && b->isVisible() && !b->isEnabled() && !b->isCheckable()
            && !windowsweep::accessKeyOf(b->text()).isNull())
            waiting << b;
    return waiting;
}

class PendingFigureSweep : public WorkFormsFixture {
protected:
    void sweep(int part, int parts)
    {
        const QStringList& sites = hospital::demoSiteCodes();
        for (qsizetype i = part; i < sites.size(); i += parts) {
            const QString& site = sites[i];
            SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
            openSite(site);
            for (const WorkForm& work : everyWorkFormOf(*window)) {
                SCOPED_TRACE((work.form + QStringLiteral(" by ") + work.command).toStdString());
                // The commands waiting are read on the form the first way
                // out is taken from, as it stands before it: each filling of
                // a form is a purchase typed line by line.
                QStringList keys;
                goOut(work, kWaysOut[0], &keys);
                for (const QString& key : keys)
                    if (!pressed_.contains(work.form + u':' + key)) {
                        pressed_ << work.form + u':' + key;
                        pressWaitingCommand(work, key);
                    }
                for (const WayOut way : kWaysOut)
                    if (way != kWaysOut[0])
                        goOut(work, way);
            }
            closeSite();
        }
        EXPECT_GT(pending_, 0) << "no figure was ever left typed";
    }

    // The form the command opens, filled with a figure left typed; false
    // when the form offers no cell to type one into.
    void inFormWithAFigurePending(const WorkForm& work, const std::function<void(ui::Form&, const Pending&)>& act)
    {
        inWorkForm(*window, work, [&](ui::Form& f) {
            if (editorsOf(*f.window()).isEmpty())
                return; // no entry grid: its figures are boxes, which hold them
            if (const FormFiller* filler = fillerOf(work.form); filler && !filler->notSwept) {
                Customer customer{boxes, gClientName, Ending::Save, true};
                filler->fill(f, customer);
                if (::testing::Test::HasFatalFailure())
                    return;
            }
            activate(f.window());
            const Pending pending = pendingFigure(*f.window());
            if (!pending.editor)
                return; // no line holds an item: nothing typed would go
            ++pending_;
            statePrompts();
            act(f, pending);
            statePrompts();
        });
    }

    // Every box so far stated, and the answers no question took forgotten.
    void statePrompts()
    {
        boxes.expectPrompts(boxes.prompts());
        boxes.clear();
    }

    // A command waiting for the line, by its access key: the figure taken
    // or refused with a word, and the command run where the figure let it.
    void pressWaitingCommand(const WorkForm& work, const QString& name)
    {
        SCOPED_TRACE(("Alt+ of " + name).toStdString());
        RecordingPrintSink printer;
        inFormWithAFigurePending(work, [&](ui::Form& f, const Pending& pending) {
            auto* button = f.window()->findChild<QAbstractButton*>(name);
            if (!button || button->isEnabled())
                return;
            std::vector<ModalDriver> answers;
            if (const FormFiller* filler = fillerOf(work.form); filler && !filler->notSwept)
                for (const EndingButton& e : kEndingButtons)
                    if (name == QLatin1String(e.button)) {
                        Customer customer{boxes, gClientName, e.ending, true};
                        answers = filler->answers(e.ending, customer);
                    }
            bool ran = false;
            QObject::connect(button, &QAbstractButton::clicked, button, [&ran] { ran = true; });
            const qsizetype said = boxes.prompts().size();
            const int windows = ui::modalShowsEnded();
            const QPointer<QAbstractButton> alive(button);
            pressAccelerator(windowsweep::accessKeyOf(button->text()));
            settle();
            const bool aWord = boxes.prompts().size() > said || ui::modalShowsEnded() != windows;
            EXPECT_TRUE(aWord || ran || !pending.standing())
                << pending.typed.toStdString() << " stays typed: the key did nothing, and nothing said why";
            if (alive && alive->isEnabled() && !aWord && f.isLoaded())
                EXPECT_TRUE(ran) << "enabled by the figure taken, the command did not run";
        });
    }

    // Another user signing in at the lock screen, then the one before again
    // where the form stayed open for them; or that one alone.
    void signIn(bool another)
    {
        QList<std::pair<const char*, const char*>> users{{"PH002", "super1"}, {"PH001", "pharma1"}};
        if (!another)
            users.removeFirst();
        const ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([users](session::frmLogOff& f) {
            for (const auto& [code, password] : users) {
                if (!f.isLoaded())
                    return;
                f.txtEmplNo->clear();
                f.txtPassword->wipe();
                f.txtEmplNo->setFocus();
                typeKeys(QString::fromLatin1(code));
                pressEnter();
                typeKeys(QString::fromLatin1(password));
                pressEnter();
            }
        });
        window->idleLock().mnuLogOff_Click();
    }

    // The form's own way out: its Exit or Close.
    static QAbstractButton* wayOutOf(QWidget& w)
    {
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>()) {
            const QString caption = QString(b->text()).remove(u'&');
            if (b->window() == &w && b->isVisible() && b->isEnabled()
                && (caption == u"Exit" || caption == u"Close"))
                return b;
        }
        return nullptr;
    }

    // The way out taken: the figure taken and the close question asked, or
    // a word; a form whose Save the line does not reach with it (nothing of
    // it to save) closes without one. `waiting` gets the commands that
    // waited before it.
    void goOut(const WorkForm& work, WayOut way, QStringList* waiting = nullptr)
    {
        SCOPED_TRACE(nameOf(way));
        inFormWithAFigurePending(work, [&](ui::Form& f, const Pending& pending) {
            if (waiting)
                for (const QPointer<QAbstractButton>& b : waitingCommands(*f.window()))
                    *waiting << b->objectName();
            QAbstractButton* exit = way == WayOut::Command ? wayOutOf(*f.window()) : nullptr;
            if (way == WayOut::Command && !exit)
                return;
            const qsizetype said = boxes.prompts().size();
            const int windows = ui::modalShowsEnded();
            // What the form's commands are once the figure is taken: its
            // commit handler ran first.
            bool taken = false;
            bool saveOffered = false;
            const QPointer<QAbstractButton> save = f.window()->findChild<QAbstractButton*>(QStringLiteral("cmdSave"));
            QObject::connect(pending.editor, &ui::EntryGridEditor::commit, pending.editor, [&] {
                taken = true;
                saveOffered = save && save->isVisible() && save->isEnabled();
            });
            boxes.answerIfAsked(vb::vbNo);
            const QString employee = gEmployeeCode;
            switch (way) {
            case WayOut::Escape: pressEscape(); break;
            case WayOut::WindowManager: closeByWindowManager(f.window()); break;
            case WayOut::Command: clickOn(exit); break;
            case WayOut::Lock: signIn(true); break;
            }
            // The lock screen's own word that the form kept its user's work
            // says nothing of the figure.
            QStringList words = boxes.prompts().mid(said);
            words.removeIf([](const QString& p) { return p.contains(QLatin1String("stays open with the unsaved entry")); });
            const bool aWord = !words.isEmpty() || ui::modalShowsEnded() != windows;
            if (!f.isLoaded()) {
                EXPECT_TRUE(aWord || (taken && (!saveOffered || asksNothingAsItCloses(work.form))))
                    << "the form closed over " << pending.typed.toStdString()
                    << (taken ? ", its line saveable," : " untaken,") << " without a word";
            } else {
                EXPECT_TRUE(aWord || pending.taken()) << pending.typed.toStdString() << " neither taken nor refused";
            }
            if (gEmployeeCode != employee)
                signIn(false); // and told what the other's sign-in closed
        });
    }

    QSet<QString> pressed_; // "form:button" of the commands pressed
    int pending_ = 0;
};

// The sites in halves, so that the parts run side by side.
class PendingFigureFirstSites : public PendingFigureSweep {};
class PendingFigureLastSites : public PendingFigureSweep {};

TEST_F(PendingFigureFirstSites, AWaitingCommandsKeyAndEscTakeTheTypedFigureOrSayWhyNot)
{
    sweep(0, 2);
}

TEST_F(PendingFigureLastSites, AWaitingCommandsKeyAndEscTakeTheTypedFigureOrSayWhyNot)
{
    sweep(1, 2);
}

} // namespace

#include "WorkForms.h"

#include "WindowSweep.h"

#include "core/SiteSettings.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "session/frmLogOff.h"
#include "shell/frmPharma.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSignalBlocker>
#include <QTreeWidgetItemIterator>
#include <optional>

namespace slate {

namespace {

const QLatin1String kListRow("list row of ");

// The tree's node selected as a click selects it.
void selectNode(shell::frmPharma& window, const QString& key)
{
    QTreeWidgetItem* node = window.treCategory->node(key);
    if (!node)
        return;
    {
        const QSignalBlocker block(window.treCategory);
        window.treCategory->setCurrentItem(node);
    }
    window.NodeClick(key);
}

// Opens what `open` opens, as the pharmacist who wants nothing done; the
// work form that showed (with its endings), if one did.
std::optional<WorkForm> formOpenedBy(shell::frmPharma& window, const QString& command, const std::function<void()>& open)
{
    const windowsweep::DecliningMessageBoxes declining;
    QString shown;
    QList<Ending> endings;
    auto anyWindow = ModalDriver::forDialog<QDialog>([&](QDialog& w) {
        auto* formWindow = qobject_cast<ui::FormWindow*>(&w);
        if (!formWindow || !formWindow->hasForm() || !shown.isEmpty())
            return;
        if (auto* lock = dynamic_cast<session::frmLogOff*>(&formWindow->form())) {
            lock->Entered = true; // the pharmacist logs on again at once
            lock->hide(QDialog::Accepted);
            return;
        }
        for (const EndingButton& e : kEndingButtons)
            if (auto* b = w.findChild<QAbstractButton*>(QLatin1String(e.button)); b && b->isVisibleTo(&w))
                endings << e.ending;
        if (!endings.isEmpty())
            shown = formWindow->form().name();
        formWindow->form().discard();
    }).optional();
    open();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible() && !qobject_cast<QMessageBox*>(w))
            w->hide();
    windowsweep::letGoClosedWindows();
    if (shown.isEmpty())
        return std::nullopt;
    return WorkForm{command, shown, endings};
}

} // namespace

QList<WorkForm> workFormsOf(shell::frmPharma& window)
{
    QList<WorkForm> found;
    for (QAction* a : window.findChildren<QAction*>()) {
        if (a->menu() || a->isSeparator() || !a->isVisible() || !a->isEnabled() || a->objectName().isEmpty())
            continue;
        const std::optional<WorkForm> form = formOpenedBy(window, a->objectName(), [a] { a->trigger(); });
        if (form && !std::any_of(found.begin(), found.end(), [&](const WorkForm& w) { return w.command == form->command; }))
            found.append(*form);
    }
    return found;
}

QList<WorkForm> listedWorkFormsOf(shell::frmPharma& window)
{
    QList<WorkForm> found;
    QStringList keys;
    for (QTreeWidgetItemIterator it(window.treCategory); *it; ++it)
        keys << window.treCategory->keyOf(*it);
    for (const QString& key : keys) {
        const std::optional<WorkForm> form = formOpenedBy(window, kListRow + key, [&] { openListRow(window, key); });
        if (form && !std::any_of(found.begin(), found.end(), [&](const WorkForm& w) { return w.form == form->form; }))
            found.append(*form);
    }
    return found;
}

QList<WorkForm> everyWorkFormOf(shell::frmPharma& window)
{
    QList<WorkForm> forms = workFormsOf(window);
    for (const WorkForm& listed : listedWorkFormsOf(window))
        if (std::none_of(forms.begin(), forms.end(), [&](const WorkForm& f) { return f.form == listed.form; }))
            forms << listed;
    return forms;
}

void openListRow(shell::frmPharma& window, const QString& node)
{
    selectNode(window, node);
    ui::FlexGrid& list = *window.flexMSHList;
    if (!list.isEnabled() || list.rows() < 2)
        return;
    list.setRow(1);
    window.flexMSHList_DblClick();
}

QString listNodeOf(const WorkForm& work)
{
    return work.command.startsWith(kListRow) ? work.command.mid(kListRow.size()) : QString();
}

bool inWorkForm(shell::frmPharma& window, const WorkForm& work, const std::function<void(ui::Form&)>& act)
{
    bool opened = false;
    auto form = ModalDriver::forDialog<ui::FormWindow>([&](ui::FormWindow& w) {
                    if (!w.hasForm() || w.form().name() != work.form)
                        return;
                    opened = true;
                    ui::Form& f = w.form();
                    testsupport::activate(f.window());
                    act(f);
                    if (f.isLoaded())
                        f.discard();
                }).optional();
    if (work.command.startsWith(kListRow)) {
        openListRow(window, work.command.mid(kListRow.size()));
        return opened;
    }
    QAction* command = window.findChild<QAction*>(work.command);
    if (!command)
        return false;
    command->trigger();
    return opened;
}

void closeOtherWindows(const shell::frmPharma& window)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &window && w->isVisible()) {
            if (auto* form = qobject_cast<ui::FormWindow*>(w); form && form->hasForm())
                form->form().discard();
            else
                w->hide();
        }
}

QList<ui::EntryGridEditor*> editorsOf(QWidget& window)
{
    QList<ui::EntryGridEditor*> editors;
    for (ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
        if (e->grid() && e->grid()->window() == &window && e->grid()->isVisible())
            editors << e;
    return editors;
}

void WorkFormsFixture::siteSettings()
{
    ASSERT_TRUE(core::LoadHospitalInfo());
    core::LoadDiscountTypes();
    core::LoadHospitalSettings();
}

void WorkFormsFixture::openSite(const QString& site, const QString& folder)
{
    load(site, false, folder);
    showWindowForInput();
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    gHostID = QStringLiteral("WS01");
}

void WorkFormsFixture::closeSite()
{
    closeOtherWindows(*window);
    MainWindowFixture::TearDown();
    sent_.reset(); // its audit of the site's books, under the site's name
    hospital_.reset();
}

} // namespace slate

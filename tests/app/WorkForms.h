#pragma once
// The work forms of a site: every command of the main window run once, as
// the pharmacist who wants nothing done; a form that shows one of the ending
// buttons (Save, Print, Clear, Revoke) is a work form. The list comes from
// the window itself, so a new form is met the day a command opens it.
#include "NewSlateForms.h"

#include "shell/MainWindowFixture.h"

#include <QList>
#include <QString>
#include <functional>

namespace ui {
class EntryGridEditor;
}

namespace slate {

// A work form as a command of the main window opens it.
struct WorkForm {
    QString command; // the action's object name, or "list row of <node>"
    QString form;
    QList<Ending> endings;
};

QList<WorkForm> workFormsOf(shell::frmPharma& window);
// The work forms the main window's lists open: each node of its tree
// selected and its first row opened (a patient's requests, say); the
// command is "list row of <node key>".
QList<WorkForm> listedWorkFormsOf(shell::frmPharma& window);
// The forms of the commands, then each form only the lists open.
QList<WorkForm> everyWorkFormOf(shell::frmPharma& window);
// The node's list shown and its first row opened, as a double-click does.
void openListRow(shell::frmPharma& window, const QString& node);
// The node whose list's row opens the form; empty for a form a command opens.
QString listNodeOf(const WorkForm& work);

// The form the command opens, `act` run on it as it shows; then it goes as
// a user's closing would, unsaved work let go. False when the command did
// not open it.
bool inWorkForm(shell::frmPharma& window, const WorkForm& work, const std::function<void(ui::Form&)>& act);

// Every window but the main one closed, unsaved work let go.
void closeOtherWindows(const shell::frmPharma& window);

// The cell editors of the window's shown entry grids.
QList<ui::EntryGridEditor*> editorsOf(QWidget& window);

// The main window at a demo site as the work forms' sweeps open it: the
// hospital's settings read as start-up reads them, PH001 at WS01.
class WorkFormsFixture : public MainWindowFixture {
protected:
    void siteSettings() override;
    // In a folder when one is given, for a second workstation on it.
    void openSite(const QString& site, const QString& folder = {});
    // The site's windows closed and its books audited under its name.
    void closeSite();
};

} // namespace slate

#include "session/UserRights.h"

#include "core/Globals.h"
#include "session/SessionQueries.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QWidget>

namespace session {

namespace {

bool* const kGlobals[9] = {&gCanProcessRequest, &gCanUnitDose, &gCanManualPosting, &gCanReturned, &gCanCorrection,
                           &gCanViewPostedMeds, &gCanDrugInquiry, &gCanVerification, &gCanViewReport};

// The menu items and toolbar buttons each right governs. The employee
// medicines menu item follows manual posting as its toolbar button does, so
// the purchase on account is not open to users without that right.
struct Governed {
    std::initializer_list<const char*> menus;
    std::initializer_list<int> buttons;
};
const Governed kGoverned[9] = {
    {{"mnuPending"}, {}},
    {{"mnuAutoDispense"}, {}},
    {{"mnuManualPosting", "mnuEmployeesMeds"}, {4, 5}},
    {{"mnuPostReturnedMedicines"}, {7}},
    {{"mnuAdjustment"}, {8}},
    {{"mnuListOfMedicinesPosted"}, {10}},
    {{"mnuDrugsInquiry"}, {11}},
    {{"mnuVerification"}, {}},
    {{"mnuReport"}, {}},
};

QAction* menuItem(QWidget* window, const char* name)
{
    const QString n = QString::fromLatin1(name);
    if (auto* menu = window->findChild<QMenu*>(n))
        return menu->menuAction();
    return window->findChild<QAction*>(n);
}

QAction* toolbarButton(QWidget* window, int index)
{
    auto* bar = window->findChild<QToolBar*>(QStringLiteral("tbrPharma"));
    if (!bar || index < 1 || index > bar->actions().size())
        return nullptr;
    return bar->actions().at(index - 1);
}

void setEnabled(QAction* a, bool on)
{
    if (a)
        a->setEnabled(on);
}

void setVisible(QAction* a, bool on)
{
    if (a)
        a->setVisible(on);
}

} // namespace

bool rightIsSet(const QVariant& stored)
{
    return !stored.isNull() && stored.toString().trimmed() != QLatin1String("0") && stored.toBool();
}

UserRightsRow ReadUserRights(const QString& employeeId)
{
    return queries::userRights(employeeId);
}

void ApplyUserRights(QWidget* mainWindow, const UserRightsRow& row)
{
    for (int i = 0; i < 9; ++i) {
        const bool on = row.found && row.rights[size_t(i)];
        if (mainWindow) {
            for (const char* menu : kGoverned[i].menus)
                setEnabled(menuItem(mainWindow, menu), on);
            for (int button : kGoverned[i].buttons)
                setEnabled(toolbarButton(mainWindow, button), on);
        }
        *kGlobals[i] = on;
    }
    // Buttons 1 and 2 are enabled by a node selection for a user with the
    // right; a user without it (another employee signed in on the lock
    // screen, say) must not inherit them from the one before.
    if (mainWindow) {
        if (!gCanProcessRequest)
            setEnabled(toolbarButton(mainWindow, 1), false);
        if (!gCanUnitDose)
            setEnabled(toolbarButton(mainWindow, 2), false);
    }
    if (!row.found || !mainWindow)
        return; // the site items stay as they are
    if (gClientName == QLatin1String("QUOLB")) {
        const bool income = rightIsSet(row.canViewIncomeReport);
        setVisible(menuItem(mainWindow, "mnuDailyIncome"), income);
        setVisible(menuItem(mainWindow, "mnuMonthlyCash"), income);
    }
    if (gClientName == QLatin1String("TROQ"))
        setVisible(menuItem(mainWindow, "mnuListOfCorrectedItems"), rightIsSet(row.canViewListofCorectedReports));
}

void LoadUserSettings(QWidget* mainWindow, const QString& employeeId)
{
    ApplyUserRights(mainWindow, ReadUserRights(employeeId));
}

} // namespace session

#pragma once
// The user rights of Inventory..tbPharmaUserSettings and how the main window
// follows them: each right enables its menu items and toolbar buttons and is
// kept in its log-in value (gCanProcessRequest ...) for the later checks.
#include <QString>
#include <QVariant>
#include <array>

class QWidget;

namespace session {

// The nine rights, in the order of their log-in values.
enum class Right { ProcessRequest, UnitDose, ManualPosting, Returned, Correction, ViewPostedMeds, DrugInquiry,
                   Verification, ViewReport };

struct UserRightsRow {
    bool found = false;
    std::array<bool, 9> rights{}; // by Right
    QVariant canViewIncomeReport;          // site QUOLB; NULL counts as 0
    QVariant canViewListofCorectedReports; // site TROQ; NULL counts as false

    bool has(Right r) const { return rights[size_t(r)]; }
};

// A right as stored: set unless NULL, "0" or false.
bool rightIsSet(const QVariant& stored);

// The employee's row ("found" false when there is none).
UserRightsRow ReadUserRights(const QString& employeeId);

// Applies a row to the main window (its menu items by object name, its
// toolbar "tbrPharma" by button number from 1) and to the nine log-in values.
void ApplyUserRights(QWidget* mainWindow, const UserRightsRow& row);

// LoadUserSettings: reads the employee's row and applies it.
void LoadUserSettings(QWidget* mainWindow, const QString& employeeId);

} // namespace session

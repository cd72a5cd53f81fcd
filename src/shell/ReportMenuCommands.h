#pragma once
// The commands of the main window's "&Reports" menu and of "&Verification"
// in "&Others": each sets the report code of the viewer, or the report
// selector and a few controls of a report dialog, and shows it. The main
// window connects each menu item (by its object name) to
// RunReportMenuCommand and asks IsReportMenuShown at load.
#include <QString>
#include <QStringList>

class QWidget;

namespace shell {

// Sets frmView.WhatReport and requests the report (the viewer decides,
// per code, whether it waits).
void RequestViewerReport(int code, QWidget* owner);

// Every report menu command, by menu name (mnuAdmissionList, ...), in menu order.
QStringList ReportMenuCommandNames();
// The caption of an entry at the current site ("" for an unknown name).
QString ReportMenuCaption(const QString& menuName);
// Whether the main window shows the entry at the current site. Entries that
// also follow a user's settings row (the income submenus at QUOLB, the list
// of corrected items at TROQ) are left to the rights loader.
bool IsReportMenuShown(const QString& menuName);
// Runs the entry's command; false for a name that is no report command.
bool RunReportMenuCommand(const QString& menuName, QWidget* owner);

} // namespace shell

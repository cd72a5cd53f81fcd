#pragma once
// Launching reports: opening a template by position (the employee report and
// the stock card), printing or showing the report prepared, printing a slip
// template directly with named values, and the charge-slip copies setting.
// Every report reads its rows through the shared connection; no report is
// handed the server's credentials.
#include "platform/report/Document.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Report.h"

#include <QString>
#include <QVariantList>
#include <memory>

// The report being prepared, printed or shown: set by OpenReport, released
// by a direct print in ShowReport and by the viewer window that showed it.
extern std::shared_ptr<report::Report> gReport;

namespace reports {

// The report folder (gReportPath; the program's REPORTS folder before
// start-up has set it) and the site's own folder, or "" when the site code
// is not a plain folder name.
QString ReportFolder();
QString ClientReportFolder();

// Opens the template at `templatePath` (a folder and a file name, either
// separator; the file is matched whatever its letter case) into gReport,
// points every table at Inventory, gives the parameters `values` by
// position and the hospital's name and address as its title and comments.
// On failure the error's description is shown in a message box, gReport is
// released (nothing half-prepared can be printed) and the result is false.
bool OpenReport(const QString& templatePath, const QVariantList& values);

// Prints gReport at once (one copy, no dialog) and releases it, or shows it in
// a new viewer window (frmReportViewervbModal when modal, else
// frmReportViewer), modally; either shows its progress half a second after
// the key. An error is shown as OpenReport shows its own; the result is false
// then, as it is, with nothing said, when the user cancelled the progress.
bool ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool modal);

// The number of charge-slip copies: the per-user setting "ChargeSlipCopies"
// (1 when missing or 0; a stored text that is no number raises), but 2 for an
// out-patient slip at site ZEK.
int GetChargeSlipCopies(bool isOut);
// The per-user setting itself ("Pharma Module", "Settings", "ChargeSlipCopies").
QString ChargeSlipCopiesSetting();
void SaveChargeSlipCopiesSetting(const QString& value);

// Runs a prepared report on the shared connection and lays it out.
report::Document PrepareDocument(report::Report& report);
// The same for a report the user asked for: its progress shows half a second
// after the key, with Cancel, which raises ui::WorkCancelled.
report::Document PrepareWithProgress(report::Report& report);

// How a slip's tables are pointed before it prints.
struct SlipTables {
    QString database = QStringLiteral("Inventory");
    QString onlyContaining; // empty: every table
};

// Prints a template of the report folder directly: the values matched by
// name (trimmed, upper case), the tables pointed, `copies` one-copy jobs on
// the default printer (fewer than one prints nothing), the title set when
// given. Raises vb::AppError when the template cannot be opened, filled or
// run; nothing is printed then.
void PrintReportByName(const QString& fileName, const QVector<report::NamedValue>& values, int copies,
                       const SlipTables& tables = {}, const QString& title = {});

} // namespace reports

/*
 * Keeps one fixed table of report menu commands, each pairing a menu name and caption with a test
 * that decides, from gClientName or a global flag, whether the item is shown, and with an action
 * that opens a report dialog. The table is built on the first call of any public function and then
 * only read; lookups search it by menu name. Most actions first set the dialog's ReportType, then
 * load the dialog, then hide or enable controls by name, and finally show it modally or not.
 * RequestViewerReport instead hands a numeric code to the report viewer.
 */
#include "shell/ReportMenuCommands.h"

#include "assessment/frmCardTransactions.h"
#include "company/frmEmployeeReport.h"
#include "core/Globals.h"
#include "reports/frmView.h"
#include "reports/ReportDialogs.h"
#include "shell/frmStationDate.h"
#include "shell/frmVerification.h"

#include <QGroupBox>
#include <QWidget>
#include <functional>

namespace shell {

namespace {

// True when gClientName equals one of the given codes exactly; an empty list gives false.
bool site(std::initializer_list<const char*> codes)
{
    for (const char* code : codes)
        if (gClientName == QLatin1String(code))
            return true;
    return false;
}

// The control is looked up by name on the form; if the form has no such control, the change is
// skipped without error. This lets one adjustment serve forms that lack some controls.
template <class F>
void setControl(F& form, const char* name, const std::function<void(QWidget*)>& change)
{
    if (QWidget* w = form.template control<QWidget>(QString::fromLatin1(name)))
        change(w);
}

// Hides the named controls; a frame left with nothing shown goes too, so
// no empty box stays behind.
template <class F>
void hide(F& form, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        setControl(form, name, [](QWidget* w) {
            w->hide();
            // Only a QGroupBox parent is considered; with any other parent, only the control
            // itself is hidden.
            auto* frame = qobject_cast<QGroupBox*>(w->parentWidget());
            if (!frame)
                return;
            // isHidden() is true only for widgets hidden explicitly, so the frame goes only once
            // every direct child has been hidden, by this call or earlier.
            for (QWidget* other : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (!other->isHidden())
                    return;
            frame->hide();
        });
}

// Enables by default; pass false to disable the control.
template <class F>
void enable(F& form, const char* name, bool on = true)
{
    setControl(form, name, [on](QWidget* w) { w->setEnabled(on); });
}

// Loads the dialog with its selector set, lets `adjust` change its controls
// and shows it, waiting unless `modal` is false.
template <class F>
void openDialog(QWidget* owner, std::function<void(F&)> adjust = {}, bool modal = true)
{
    // adjust runs after load(), so its changes apply to the controls as load() left them.
    F& form = ui::defaultForm<F>();
    form.load();
    if (adjust)
        adjust(form);
    if (modal)
        form.showModal(owner);
    else
        form.show(owner);
}

template <class F>
void openWithType(QWidget* owner, qint16 reportType, std::function<void(F&)> adjust = {}, bool modal = true)
{
    // ReportType is set before openDialog calls load(), so load() sees the requested type.
    ui::defaultForm<F>().ReportType = reportType;
    openDialog<F>(owner, std::move(adjust), modal);
}

// The daily and monthly income entries: the per-shift check box enabled.
template <class F>
void perShift(QWidget* owner, qint16 reportType)
{
    openWithType<F>(owner, reportType, [](F& f) { enable(f, "chkShift"); });
}

// An empty caption keeps the dialog's own title. hideLocation hides Label1 and cbLocation, and
// their group box too if that leaves it empty.
void locDateRange(QWidget* owner, qint16 reportType, const QString& caption, bool hideLocation)
{
    // Capturing by reference is sound because openDialog calls adjust before it returns.
    openWithType<reports::frmLocDateRange>(owner, reportType, [&](reports::frmLocDateRange& f) {
        if (!caption.isEmpty())
            f.window()->setWindowTitle(caption);
        if (hideLocation)
            hide(f, {"Label1", "cbLocation"});
    });
}

// name is the menu command's key, shown decides visibility at the time of asking, and run receives
// the owner widget of the dialog.
struct Entry {
    const char* name;
    const char* caption;
    std::function<bool()> shown;
    std::function<void(QWidget*)> run;
};

const QVector<Entry>& entries()
{
    // A function-local static is built once, on first use. Each shown test reads gClientName when
    // it is called rather than when the table is built.
    static const QVector<Entry> table = [] {
        const auto always = [] { return true; };
        const auto notQuolb = [] { return !site({"QUOLB"}); };
        // The codes are copied into a QStringList captured by value, because the
        // initializer_list's array ends with this call while the test is called later.
        const auto only = [](std::initializer_list<const char*> codes) {
            const QStringList list = [&] {
                QStringList l;
                for (const char* c : codes)
                    l << QString::fromLatin1(c);
                return l;
            }();
            return std::function<bool()>([list] { return list.contains(gClientName); });
        };
        QVector<Entry> t;
        t.append({"mnuStockCard", "Stock Card", only({"QUOLB", "SIVKA", "ZEK"}),
                  [](QWidget* o) { openDialog<reports::frmStockCard>(o, {}, false); }});
        // Shown for every site except one.
        t.append({"mnuAdmissionList", "&Admission List", [] { return !site({"VELSKA"}); },
                  [](QWidget* o) { RequestViewerReport(1, o); }});
        t.append({"mnuAdmissionListDateRange", "&Admission List By Date Range", always, [](QWidget* o) {
                      // Report type 6 with chkSummary hidden, along with its frame if that leaves
                      // the frame empty.
                      openWithType<reports::frmReportDateRange>(o, 6, [](auto& f) { hide(f, {"chkSummary"}); });
                  }});
        t.append({"mnuCensusStation", "Census By Station", always,
                  [](QWidget* o) { openDialog<frmStationDate>(o); }});
        t.append({"mnuDischarge", "Da&ily Discharge Report", always,
                  [](QWidget* o) { openWithType<reports::frmReports>(o, 2); }});
        t.append({"mnuUnitDoseList", "Patient's &Unit Dose Report", always,
                  [](QWidget* o) { RequestViewerReport(3, o); }});
        t.append({"mnuForDischarge", "Patients with Discharge &Notice", always, [](QWidget* o) {
                      // The label and the shift combo stay visible but disabled.
                      openWithType<reports::frmReports>(o, 3, [](auto& f) {
                          enable(f, "Label1", false);
                          enable(f, "cboShift", false);
                      });
                  }});
        t.append({"mnuInDetailed", "Detailed", always, [](QWidget* o) { perShift<reports::frmReports>(o, 1); }});
        t.append({"mnuInSummarized", "Summarized", always, [](QWidget* o) { perShift<reports::frmReports>(o, 6); }});
        t.append({"mnuDIRIP", "&In-Patient (Standard Format)", only({"DALVO"}),
                  [](QWidget* o) { perShift<reports::frmReports>(o, 1); }});
        t.append({"mnuOutDetailed", "Detailed", always, [](QWidget* o) { perShift<reports::frmReports>(o, 4); }});
        t.append({"mnuOutSummarized", "Summarized", always, [](QWidget* o) { perShift<reports::frmReports>(o, 7); }});
        t.append({"mnuDIROut", "Out-Patient (Standard Format)", only({"DALVO"}),
                  [](QWidget* o) { perShift<reports::frmReports>(o, 12); }});
        t.append({"mnuDIRCashSales", "&Cash Sales", always, [](QWidget* o) {
                      openWithType<reports::frmReportsRange>(o, 8, [](auto& f) {
                          enable(f, "chkShift");
                          // chkSummary is shown explicitly and chkShift is enabled, as for the
                          // per-shift entries.
                          setControl(f, "chkSummary", [](QWidget* w) { w->show(); });
                      });
                  }});
        t.append({"mnuMonDet", "Detailed", always, [](QWidget* o) { perShift<reports::frmReportsRange>(o, 11); }});
        t.append({"mnuMonSumIn", "Summary", always, [](QWidget* o) { perShift<reports::frmReportsRange>(o, 12); }});
        t.append({"mnuMonOutDet", "Detailed", always, [](QWidget* o) { perShift<reports::frmReportsRange>(o, 9); }});
        t.append({"mnuMonSum", "Summary", always, [](QWidget* o) { perShift<reports::frmReportsRange>(o, 10); }});
        t.append({"mnuMonCash", "Cash", only({"KRB"}), [](QWidget* o) { openWithType<reports::frmReportsRange>(o, 4); }});
        // Builds two entries from one lambda: 92 gives "Detailed" and 93 gives "Summary", both
        // shown only for one site.
        for (const auto& [name, code] : {std::pair{"mnuTabDetailed", 92}, std::pair{"mnuTabSummary", 93}}) {
            const qint16 type = qint16(code);
            // type is captured by value because the loop variable does not outlive the loop.
            t.append({name, code == 92 ? "Detailed" : "Summary", only({"ZEK"}), [type](QWidget* o) {
                          openWithType<reports::frmReportsRange>(o, type, [](auto& f) {
                              hide(f, {"Frame1", "chkShift"});
                              enable(f, "chkShift");
                          });
                      }});
        }
        t.append({"mnuECIR", "Emergency Carts Income Report", always,
                  [](QWidget* o) { openWithType<reports::frmReportEcart>(o, 11); }});
        t.append({"mnuCashDiscount", "Cash Pharmacy Discount Report", always,
                  [](QWidget* o) { openWithType<reports::frmReportsRange>(o, 5); }});
        t.append({"mnuIncomeSummary", "&Income Report Summary", always,
                  [](QWidget* o) { openWithType<reports::frmReportsRange>(o, 1); }});
        t.append({"mnuConsumption", "D&rug Distribution Report", always,
                  [](QWidget* o) { openDialog<reports::frmPostedDrugs>(o); }});
        t.append({"mnuDispenserReport", "Dis&penser Report", always,
                  [](QWidget* o) { openDialog<reports::frmDispReport>(o); }});
        t.append({"mnuDRDrugConsumption", "Doctors Drug Consumption for the Month ", always,
                  [](QWidget* o) { openWithType<reports::frmReportsRange>(o, 2); }});
        t.append({"mnuPatientConfinement", "Doctors Patient Confinement", always,
                  [](QWidget* o) { openWithType<reports::frmReportsRange>(o, 3); }});
        // The only entry whose range dialog opens without waiting (modal is false).
        t.append({"mnuCensus", "Daily Prescription Census", notQuolb,
                  [](QWidget* o) { openWithType<reports::frmReportsRange>(o, 13, {}, false); }});
        t.append({"mnuIncomeTransIn", "In-Patient", only({"KVT"}),
                  [](QWidget* o) { openWithType<reports::frmReportDateRange>(o, 1); }});
        t.append({"mnuIncomeTransOut", "Out-Patient", only({"KVT"}),
                  [](QWidget* o) { openWithType<reports::frmReportDateRange>(o, 2); }});
        t.append({"mnuIncomeTransCash", "Cash", only({"KVT"}),
                  [](QWidget* o) { openWithType<reports::frmReportDateRange>(o, 3); }});
        t.append({"mnuInSummary", "Income Report (Standard Format)", only({"DALVO"}),
                  [](QWidget* o) { openWithType<reports::frmReports>(o, 6); }});
        t.append({"mnuPHICList", "PHIC List of Available Meds", notQuolb,
                  [](QWidget* o) { RequestViewerReport(58, o); }});
        t.append({"mnuEmployeeMedicines", "Employee Medicines", notQuolb,
                  [](QWidget* o) { openDialog<company::frmEmployeeReport>(o); }});
        t.append({"mnuCardTransactions", "Card Transactions", notQuolb,
                  [](QWidget* o) { openDialog<assessment::frmCardTransactions>(o); }});
        t.append({"mnuSeniorCash", "Senior Citizen Discount Logbook (CASH)", notQuolb, [](QWidget* o) {
                      openWithType<reports::frmReportDateRange>(o, 4, [](auto& f) { hide(f, {"chkSummary"}); });
                  }});
        t.append({"mnuSOAL", "Statement Of Account Listing", only({"HUXA"}),
                  [](QWidget* o) { openWithType<reports::frmReports>(o, 11); }});
        // Visibility follows gShowColorAntibioticClass at the moment it is asked.
        t.append({"mnuAntibiotic", "Antibiotic Monitoring Report", [] { return gShowColorAntibioticClass; },
                  [](QWidget* o) {
                      openWithType<reports::frmReportDateRange>(o, 5, [](auto& f) { hide(f, {"chkSummary"}); });
                  }});
        // Six entries that differ only in name, caption and report type, all shown for the same
        // single site. In a Qt menu caption, "&&" shows a literal ampersand.
        const struct {
            const char* name;
            const char* caption;
            int type;
        } velska[] = {
            {"mnuIPDOPD", "Summary IPD/OPD && Sales", 14},
            {"mnuConsumption1", "CMB/Pharmacy Issuance Report", 15},
            {"mnuTotalDailyOutPut", "CMB / Pharmacy Total Daily Output By Shift", 16},
            {"mnuSummReturns", "&Summary Report of Credit Advise", 18},
            {"mnuFirstDoseReport", "First Dose Issuances Report", 19},
            {"mnuPackageRequest", "Package Request Report", 20},
        };
        for (const auto& v : velska) {
            const qint16 type = qint16(v.type);
            t.append({v.name, v.caption, only({"VELSKA"}),
                      [type](QWidget* o) { openWithType<reports::frmReportsRange>(o, type); }});
        }
        t.append({"mnuDCSRep", "Daily Credit Sales Report", notQuolb,
                  [](QWidget* o) { openWithType<reports::frmReportsRange>(o, 21); }});
        t.append({"mnuConsReport", "Consumption Report", always, [](QWidget* o) {
                      // The site is checked when the command runs. Two sites get the location
                      // dialog with type 91, the location frame hidden and the classification
                      // controls shown; all others get range type 22.
                      if (site({"SIVKA", "ZEK"})) {
                          openWithType<reports::frmLocDateRange>(o, 91, [](auto& f) {
                              hide(f, {"FrameLoc"});
                              setControl(f, "chkClassification", [](QWidget* w) { w->show(); });
                              setControl(f, "frameClassification", [](QWidget* w) { w->show(); });
                          });
                      } else {
                          openWithType<reports::frmReportsRange>(o, 22);
                      }
                  }});
        t.append({"mnuFastSummary", "Fast Moving Drugs Summary", always, [](QWidget* o) {
                      // Two sites get type 88 with a fixed title and no location. One other site
                      // gets type 83 with the same title and no location. All remaining sites get
                      // type 83 with the dialog's own title and the location controls shown.
                      if (site({"ZEK", "SIVKA"}))
                          locDateRange(o, 88, QStringLiteral("Fast Moving Drugs"), true);
                      else if (site({"X4TU"}))
                          locDateRange(o, 83, QStringLiteral("Fast Moving Drugs"), true);
                      else
                          locDateRange(o, 83, {}, false);
                  }});
        // Hidden for the two sites that get their own fast-moving summary type.
        t.append({"mnuFastClassification", "Fast Moving Drugs by Classification",
                  [] { return !site({"SIVKA", "ZEK"}); }, [](QWidget* o) { locDateRange(o, 84, {}, true); }});
        t.append({"mnuNotFastSummary", "Slow Moving Drugs Summary", always, [](QWidget* o) {
                      // Follows the same three-way split as the fast-moving summary, with types 89
                      // and 85.
                      if (site({"ZEK", "SIVKA"}))
                          locDateRange(o, 89, QStringLiteral("Slow Moving Drugs"), true);
                      else if (site({"X4TU"}))
                          locDateRange(o, 85, QStringLiteral("Slow Moving Drugs"), true);
                      else
                          locDateRange(o, 85, {}, false);
                  }});
        t.append({"mnuNotFastMovingClassification", "Slow Moving Drugs by Classification",
                  [] { return !site({"SIVKA", "ZEK"}); }, [](QWidget* o) { locDateRange(o, 86, {}, false); }});
        t.append({"mnuPDEA", "Dangerous Drug Report", always, [](QWidget* o) { openDialog<reports::frmPDEA>(o); }});
        t.append({"mnuExpriringDrugs", "Expiring Drugs", always,
                  [](QWidget* o) { locDateRange(o, 90, QStringLiteral("Expiring Drugs"), true); }});
        t.append({"mnuListOfCorrectedItems", "List of Corrected Items", only({"TROQ"}),
                  [](QWidget* o) { openDialog<reports::frmReportFilter>(o); }});
        t.append({"mnuVerification", "&Verification", always,
                  [](QWidget* o) { openWithType<frmVerification>(o, 18); }});
        return t;
    }();
    return table;
}

// Linear search that returns the first entry with this name. The pointer is into the static table,
// so it stays valid for the rest of the program.
const Entry* find(const QString& name)
{
    for (const Entry& e : entries())
        if (name == QLatin1String(e.name))
            return &e;
    return nullptr;
}

} // namespace

// The code is narrowed to qint16 for WhatReport. Request then runs the report with owner as its
// parent.
void RequestViewerReport(int code, QWidget* owner)
{
    reports::frmView& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = qint16(code);
    view.Request(owner);
}

// Names come back in table order, which is the order the entries were appended.
QStringList ReportMenuCommandNames()
{
    QStringList names;
    for (const Entry& e : entries())
        names << QString::fromLatin1(e.name);
    return names;
}

QString ReportMenuCaption(const QString& menuName)
{
    // This one site gets a different caption for the discharge report, decided before the table
    // lookup. Every other caption comes straight from the table, whatever the site.
    if (menuName == QLatin1String("mnuDischarge") && gClientName == QLatin1String("VELSKA"))
        return QStringLiteral("Discharge List Report");
    const Entry* e = find(menuName);
    // An unknown name gives an empty string.
    return e ? QString::fromLatin1(e->caption) : QString();
}

bool IsReportMenuShown(const QString& menuName)
{
    const Entry* e = find(menuName);
    // An unknown name counts as hidden.
    return e && e->shown();
}

bool RunReportMenuCommand(const QString& menuName, QWidget* owner)
{
    // Whether the entry is shown is not checked here, so a hidden command still runs when called
    // by name.
    const Entry* e = find(menuName);
    if (!e)
        return false;
    // The return value reports only that a matching entry was found and its action was run. It
    // does not report whether the dialog did anything.
    e->run(owner);
    return true;
}

} // namespace shell

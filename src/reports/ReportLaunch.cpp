#include "reports/ReportLaunch.h"

#include "core/ChargedAmounts.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/report/Printing.h"
#include "platform/report/TemplateFiles.h"
#include "platform/ui/Form.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/SettingsStore.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "reports/frmReportViewer.h"

#include <QCoreApplication>
#include <QDir>

std::shared_ptr<report::Report> gReport;

namespace reports {

namespace {

// The per-user store: application "Pharma Module", section "Settings".
const QString kSettingsApp = QStringLiteral("Pharma Module");
const QString kSettingsSection = QStringLiteral("Settings");
const QString kCopiesKey = QStringLiteral("ChargeSlipCopies");

} // namespace

QString ReportFolder()
{
    if (!gReportPath.isEmpty()) return QDir::fromNativeSeparators(gReportPath);
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("REPORTS"));
}

QString ClientReportFolder()
{
    if (!report::isPlainFolderName(gClientName)) return {};
    return QDir(ReportFolder()).filePath(gClientName);
}

bool OpenReport(const QString& templatePath, const QVariantList& values)
{
    gReport.reset();
    try {
        // Callers join the folder and the name with either separator.
        const QString path = QDir::fromNativeSeparators(QString(templatePath).replace(u'\\', u'/'));
        const int slash = path.lastIndexOf(u'/');
        const QString folder = slash >= 0 ? path.left(slash) : ReportFolder();
        auto opened = report::Report::open(report::requireTemplate(folder, path.mid(slash + 1)));
        opened->pointTablesAt(QStringLiteral("Inventory"));
        report::fillByPosition(*opened, values);
        // Its heading names the hospital, as the catalogue's reports do.
        opened->setTitle(gHospitalName);
        opened->setComments(gHospitalAddress);
        gReport = std::move(opened);
        return true;
    } catch (const std::exception& e) {
        vb::MsgBox(vb::errorDescription(e), vb::vbOKOnly);
        return false;
    }
}

bool ShowReport(bool showGroupTree, const QString& caption, bool directPrint, bool modal)
{
    try {
        if (!gReport) throw vb::AppError(vb::err::InvalidProcedureCall, QStringLiteral("No report is open."));
        if (directPrint) {
            const std::shared_ptr<report::Report> r = std::move(gReport);
            report::printDirect(PrepareWithProgress(*r), 1, true);
            return true;
        }
        // A new window for every request; it releases gReport when it closes.
        std::unique_ptr<frmReportViewer> viewer =
            modal ? std::make_unique<frmReportViewervbModal>() : std::make_unique<frmReportViewer>();
        viewer->ShowGroupTree = showGroupTree;
        viewer->Caption = caption;
        viewer->DirectPrint = false;
        viewer->showModal();
        viewer->unload();
        return true;
    } catch (const ui::WorkCancelled&) {
        gReport.reset(); // the user stopped it: nothing to say
        return false;
    } catch (const std::exception& e) {
        gReport.reset();
        vb::MsgBox(vb::errorDescription(e), vb::vbOKOnly);
        return false;
    }
}

QString ChargeSlipCopiesSetting()
{
    return ui::getSetting(kSettingsApp, kSettingsSection, kCopiesKey, QStringLiteral("1"));
}

void SaveChargeSlipCopiesSetting(const QString& value)
{
    ui::saveSetting(kSettingsApp, kSettingsSection, kCopiesKey, value);
}

int GetChargeSlipCopies(bool isOut)
{
    const QString stored = ChargeSlipCopiesSetting();
    // A stored text that is not a number is an error for the print that asked.
    const qint16 copies = vb::cint(stored);
    if (gClientName == u"ZEK" && isOut) return 2;
    return copies != 0 ? copies : 1;
}

report::Document PrepareDocument(report::Report& report)
{
    // Every paper's lines pass the printed-price rules after the report's
    // own: a line's amount is what it charges (a line stored before its
    // discount prints it taken off: its total is the sum of its lines), and a
    // VAT a line holds is printed as a figure of its own.
    const report::Report::RowRule own = report.rowRule();
    report.setRowRule([own](const QStringList& columns, QVector<QVariant>& values) {
        if (own)
            own(columns, values);
        core::chargeReportRow(columns, values);
        core::printedVatRow(columns, values);
    });
    report.run(core::SQLConnection());
    return report::layout(report);
}

report::Document PrepareWithProgress(report::Report& report)
{
    const ui::LongWork work(QStringLiteral("Preparing the report"));
    return PrepareDocument(report);
}

void PrintReportByName(const QString& fileName, const QVector<report::NamedValue>& values, int copies,
                       const SlipTables& tables, const QString& title)
{
    auto r = report::Report::open(report::requireTemplate(ReportFolder(), fileName));
    report::fillByName(*r, values);
    if (!title.isEmpty()) r->setTitle(title);
    r->pointTablesAt(tables.database, tables.onlyContaining);
    if (copies < 1) return;
    report::printDirect(PrepareDocument(*r), copies);
}

} // namespace reports

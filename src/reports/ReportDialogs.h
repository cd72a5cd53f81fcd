#pragma once
// The report parameter dialogs the main window's menus open. Their own work
// (asking dates, shift, location and requesting the report from frmView)
// belongs to the reports subsystem; here they carry the properties and the
// named controls the menus set before showing them, and a window that can
// be shown and closed.
#include "platform/ui/Form.h"
#include "reports/frmStockCard.h"

#include <QString>

namespace reports {

// A report dialog: a caption, the controls its subclass adds and a Close button.
class ReportDialog : public ui::Form {
    Q_OBJECT
public:
    using ui::Form::Form;

protected:
    void buildControls(ui::FormWindow& window) override;
    // The caption at load.
    virtual QString caption() const = 0;
    // Adds the dialog's named controls to the window's form area.
    virtual void addControls(QWidget& area) { Q_UNUSED(area); }
};

// "Reports": one report date, optional shift.
class frmReports : public ReportDialog {
    Q_OBJECT
public:
    frmReports();
    qint16 ReportType = 0;

protected:
    QString caption() const override;
    void addControls(QWidget& area) override;
};

// Date-range reports.
class frmReportsRange : public ReportDialog {
    Q_OBJECT
public:
    frmReportsRange();
    qint16 ReportType = 0;

protected:
    QString caption() const override;
    void addControls(QWidget& area) override;
};

// "Date Range".
class frmReportDateRange : public ReportDialog {
    Q_OBJECT
public:
    frmReportDateRange();
    qint16 ReportType = 0;

protected:
    QString caption() const override { return QStringLiteral("Date Range"); }
    void addControls(QWidget& area) override;
};

// "E-Cart Income Report"; ReportType is only stored.
class frmReportEcart : public ReportDialog {
    Q_OBJECT
public:
    frmReportEcart();
    qint16 ReportType = 0;

protected:
    QString caption() const override { return QStringLiteral("E-Cart Income Report"); }
};

// Location and date range; ReportType is the report code itself.
class frmLocDateRange : public ReportDialog {
    Q_OBJECT
public:
    frmLocDateRange();
    qint16 ReportType = 0;

protected:
    QString caption() const override { return QStringLiteral("Reports"); }
    void addControls(QWidget& area) override;
};

#define TOLBRANE_PLAIN_REPORT_DIALOG(Name, Caption)                                                                   \
    class Name : public ReportDialog {                                                                          \
    public:                                                                                                            \
        Name() : ReportDialog(QStringLiteral(#Name)) {}                                                         \
                                                                                                                       \
    protected:                                                                                                         \
        QString caption() const override { return QStringLiteral(Caption); }                                           \
    };

TOLBRANE_PLAIN_REPORT_DIALOG(frmPostedDrugs, "Drugs Consumption Report")
TOLBRANE_PLAIN_REPORT_DIALOG(frmDispReport, "Dispenser Report")
TOLBRANE_PLAIN_REPORT_DIALOG(frmPDEA, "PDEA REPORT")
TOLBRANE_PLAIN_REPORT_DIALOG(frmReportFilter, "List of Corrected Items")
TOLBRANE_PLAIN_REPORT_DIALOG(frmEmployeeReport, "Employee Medicines")
TOLBRANE_PLAIN_REPORT_DIALOG(frmCardTransactions, "Card Transactions")

#undef TOLBRANE_PLAIN_REPORT_DIALOG

} // namespace reports

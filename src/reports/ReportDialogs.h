#pragma once
// The report parameter dialogs the main window's menus open, and the frame of
// those still to come: they carry the properties and the named controls the
// menus set before showing them, and a window that can be shown and closed.
#include "platform/ui/Form.h"
#include "reports/frmDispReport.h"
#include "reports/frmLocDateRange.h"
#include "reports/frmPDEA.h"
#include "reports/frmPostedDrugs.h"
#include "reports/frmReportDateRange.h"
#include "reports/frmReportEcart.h"
#include "reports/frmReportFilter.h"
#include "reports/frmReports.h"
#include "reports/frmReportsRange.h"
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

} // namespace reports

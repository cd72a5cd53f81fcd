#pragma once
// The prepared-report windows: a maximised window whose viewer shows the
// report held in gReport (OpenReport), printed at load when DirectPrint is
// set. The viewer's toolbar prints (Ctrl+P), exports and closes (Esc). The
// window releases gReport when it unloads, in any way.
#include "platform/report/ReportViewer.h"
#include "platform/ui/Form.h"

#include <QFrame>

#include <QPointer>

namespace reports {

class frmReportViewer : public ui::Form {
    Q_OBJECT
public:
    frmReportViewer() : frmReportViewer(QStringLiteral("frmReportViewer")) {}

    // Set before the window is shown.
    bool ShowGroupTree = false;
    bool DirectPrint = false;
    QString Caption;

    report::ReportViewer* viewer() const { return viewer_; }

protected:
    explicit frmReportViewer(const QString& name) : ui::Form(name) {}
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    QPointer<report::ReportViewer> viewer_;
};

// The same window; ShowReport takes it when its modal flag is set.
class frmReportViewervbModal : public frmReportViewer {
    Q_OBJECT
public:
    frmReportViewervbModal() : frmReportViewer(QStringLiteral("frmReportViewervbModal")) {}
};

} // namespace reports

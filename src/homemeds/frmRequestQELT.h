#pragma once
// "Package Request Status": the day's package requests of the package-request
// system with their items, pending ones or all, searched by package number or
// last name. Process dispenses the selected package and shows its package
// charge slip. The main window shows it modally from its blinking "Package
// Request" label; nothing is set on it or read back.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QRadioButton>

class QFrame;
class QLineEdit;
class QPushButton;

namespace ui {
class BoundGrid;
class DatePicker;
} // namespace ui

namespace homemeds {

class frmRequestQELT : public ui::Form {
    Q_OBJECT
public:
    frmRequestQELT();

    QPointer<QLineEdit> txtSearchPackage;
    QPointer<ui::BoundGrid> grdList;
    QPointer<ui::BoundGrid> grdDetails;
    // optPending(0) "Pendings", optPending(1) "Show all".
    ui::ControlArray<QRadioButton> optPending{QStringLiteral("optPending")};
    QPointer<QPushButton> cmdProcess;
    QPointer<QPushButton> cmdExit;
    // The list's day, set at the opening (its frame is hidden).
    QPointer<ui::DatePicker> dtTransDate;

    // Lists the day's package requests (pending or all, as the options say) again.
    void Load_QELTRequest();
    void Load_QELTRequestDetails(const QString& chargeSlip);
    // Dispenses the package request; false when the database refused, or
    // when it was processed meanwhile (told, and the lists read again).
    bool SavePackage(const QString& chargeSlip);
    void cmdProcess_Click();

    // The charge slip of the current package request ("" when none).
    QString currentChargeSlip() const;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    bool pendingOnly() const;
    void reload();
    void showCurrentItems();

    bool listing_ = false; // while the requests are listed
};

} // namespace homemeds

#pragma once
// "List Credit Memo Communication": the credit memos the wards announced for
// one day (not yet confirmed, confirmed, or all), searched by memo, admission
// or patient. Confirm marks every line of the selected memo received and
// prints the memo; "&Print List" prints the day's list. The main window
// shows it modally; nothing is set on it or read back.
#include "homemeds/HomeMedsQueries.h"
#include "platform/ui/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class BoundGrid;
class DatePicker;
} // namespace ui

namespace homemeds {

class frmListPharmaCommunication : public ui::Form {
    Q_OBJECT
public:
    frmListPharmaCommunication();

    // What "&Print List" prints the list under (report code 56): "1"
    // unconfirmed, "2" confirmed, "3" all, and the list's title. The list
    // hands both to the viewer (frmView.CreditMemoListType and
    // CreditMemoListTitle) with its request.
    QString ReportType;
    QString ReportTitle;

    QPointer<QLineEdit> txtSearch;
    QPointer<QToolButton> cmdSearch;
    QPointer<ui::DatePicker> dtDate;
    QPointer<QPushButton> optUnRet;
    QPointer<QPushButton> optRet;
    QPointer<QPushButton> optAll;
    QPointer<ui::BoundGrid> gdList;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> cmdConfirm;
    QPointer<QPushButton> cmdExit;

    // Lists the lines of the chosen view and day again.
    void RefreshList();
    void cmdConfirm_Click();
    void cmdPrint_Click();

    // The view the options choose.
    CreditMemoView view() const;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    QString currentText(int column) const;
};

} // namespace homemeds

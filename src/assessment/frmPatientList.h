#pragma once
// The patient picker of the assessment: registered in-patients or
// out-patients searched by the first letters of the name, as the user types
// (Auto search) or on Enter; OK takes the admission or out-patient number of
// the chosen row.
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace ui {
class FlexGrid;
} // namespace ui

namespace assessment {

class frmPatientList : public ui::Form {
    Q_OBJECT
public:
    frmPatientList();

    // In: 3 lists in-patients, any other value out-patients; the first search text.
    int ListOption = 0;
    QString SearchString;
    // Out: the chosen row's number (despite the name), and whether the list was left without OK.
    QString HospNumber;
    bool isCancel = true;

    // Up or Page Up presses counted on the list's first row.
    int TopRowUpCount = 0;

    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdSearch;
    QPointer<ui::FlexGrid> flexMSHList;
    QPointer<QCheckBox> chkAuto;
    QPointer<QPushButton> cmdOK;
    QPointer<QPushButton> cmdCancel;

    void Search();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift) override;

private:
    void listKeyDown(int& key);
    void showRows(const std::optional<db::Recordset>& rows);
};

} // namespace assessment

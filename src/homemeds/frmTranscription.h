#pragma once
// "Transcription Notes": a picker of the patients whose prescriptions the
// wards transcribed for a cash purchase. It lists them, shows a patient's
// orders, prints a transcription note, and hands the chosen patient back
// through its properties. No command of the program opens it.
#include "platform/ui/Form.h"

#include <QPointer>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

namespace homemeds {

class frmTranscription : public ui::Form {
    Q_OBJECT
public:
    frmTranscription();

    // The patient chosen by Process, read by a caller after the form closes.
    QString IDNum;
    QString RoomID;
    QString RequestBy;
    QString Address;
    QString Room;
    QString Station;

    // Lists the transcribed patients again (by name while "&Sorted" is ticked).
    void LoadList();
    // Shows the orders of the admission.
    void LoadRemarks(const QString& admission);

    void cmdProcess_Click();
    void cmdPrint_Click();
    void cmdClose_Click();

    QPointer<ui::FlexGrid> flexMSHList;
    QPointer<QCheckBox> chkSorted;
    QPointer<QLabel> lblRemarks;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> cmdProcess;
    QPointer<QPushButton> cmdClose;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void prepareList();
    QString currentCell(int column) const;
};

} // namespace homemeds

#pragma once
// "CARD NUMBER REGISTRATION": a discount card registered, or its holder and
// expiry corrected, from the assessment form. Loading opens the card type
// look-up; Enter on a number shows the card registered under it. SAVE checks
// the number, the holder's names and the type and stores the card; the
// dialog closes after SAVE (saved or refused by the database) and CLOSE.
#include "assessment/CardQueries.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace assessment {

class frmCardMaster : public ui::Form {
    Q_OBJECT
public:
    frmCardMaster();

    // True once SAVE stored the card; Saved then holds it as the assessment
    // form's card box shows it (number trimmed, names and type as typed).
    bool blnSaved = false;
    cards::CardInfoRow Saved;

    QPointer<QLineEdit> txtCardNum;
    QPointer<QLineEdit> txtLastName;
    QPointer<QLineEdit> txtFirstName;
    QPointer<QLineEdit> txtMiddleName;
    QPointer<QLineEdit> txtCardTypeID;
    QPointer<QPushButton> cmdSearchCardType;
    QPointer<QLineEdit> txtCardType;
    QPointer<ui::DatePicker> dteExpiryDate;
    QPointer<QPushButton> cmdClear;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;

    void txtCardNum_Enter();
    void cmdSearchCardType_Click();
    void cmdClear_Click();
    void cmdSave_Click();

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;

private:
    void SaveCardDetails();
};

} // namespace assessment

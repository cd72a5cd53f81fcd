// The assessment form's card box: finding a card (and registering one that is
// not yet known), the card percents it gives every line, and the check that
// Save and Print make of a manufacturer's card.
#include "assessment/CardQueries.h"
#include "assessment/CardRecords.h"
#include "assessment/frmCardMaster.h"
#include "assessment/frmCashEntry.h"
#include "core/Globals.h"
#include "platform/vb/MsgBox.h"

namespace assessment {

void frmCashEntry::showCard(const QString& number, const QString& holder, const QString& typeId,
                            const QString& typeName)
{
    txtKemzoCard->setText(number);
    txtCardHolder->setText(holder);
    lblCardTypeID->setText(typeId);
    lblCardType->setText(typeName);
}

void frmCashEntry::cmdSearchCard_Click()
{
    for (;;) {
        clsCardNumber card;
        if (card.SearchCardType(txtKemzoCard->text().trimmed())) {
            showCard(card.Code, card.Description, card.CardTypeID, card.CardTypeName);
            refreshCardPercents();
            if (layout_.site == QLatin1String("KVT"))
                runKvtEngine();
            else
                ComputeAllDiscounts();
            return;
        }
        if (txtKemzoCard->text().isEmpty())
            return;
        if (vb::MsgBox(QStringLiteral("Card Number doesn't exist. Do you want to register it?"), vb::vbYesNo,
                       QStringLiteral("IMPORTANT"))
            != vb::vbYes)
            return;
        openCardRegistration(txtKemzoCard->text().trimmed(), QStringLiteral("1"));
    }
}

void frmCashEntry::cmdCard_Click()
{
    openCardRegistration(QString(), QString());
    cmdSearchCard_Click();
}

// The dialog's load step (the type look-up) runs first; a number or type
// given here then replaces what it holds. A saved card fills the card box.
void frmCashEntry::openCardRegistration(const QString& number, const QString& typeId)
{
    auto& dialog = ui::defaultForm<frmCardMaster>();
    if (dialog.isLoaded())
        dialog.unload();
    dialog.load();
    if (!number.isEmpty())
        dialog.txtCardNum->setText(number);
    if (!typeId.isEmpty())
        dialog.txtCardTypeID->setText(typeId);
    dialog.showModal(window());
    if (dialog.blnSaved)
        showCard(dialog.Saved.number, dialog.Saved.holder, dialog.Saved.typeId, dialog.Saved.typeName);
}

void frmCashEntry::ValidateCardNumber()
{
    if (cards::isCardRegistered(txtKemzoCard->text().trimmed(), lblCardTypeID->text().trimmed()))
        return;
    vb::MsgBox(QStringLiteral("I'm sorry but the entered Card Number doesn't exist. Please register it first "
                              "before saving."),
               vb::vbCritical, QStringLiteral("IMPORTANT"));
    blnCardValid = false;
}

void frmCashEntry::validateCardForManufacturer()
{
    if (!txtKemzoCard->text().isEmpty() && optManu->isChecked() && gIsValidateCardNumber)
        ValidateCardNumber();
}

// An unregistered card is registered in place of the save; the user saves
// again afterwards.
bool frmCashEntry::registrationInsteadOfSave()
{
    if (blnCardValid || !gIsValidateCardNumber)
        return false;
    openCardRegistration(txtKemzoCard->text().trimmed(), QString());
    cmdSearchCard_Click();
    return true;
}

} // namespace assessment

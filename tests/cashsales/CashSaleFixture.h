#pragma once
// The cash sale's fixture: the pharmacist's working day of the form tests,
// the cash numbers and cash date attached, at the cash pharmacy's location;
// builders for products of a generic and transcription lines.
#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmEntryCash.h"
#include "hospital/components/CashComponents.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/db/HospitalData.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "support/PharmacistFixture.h"
#include "support/UserInput.h"

class CashSaleFixture : public PharmacistFixture {
protected:
    void SetUp() override
    {
        PharmacistFixture::SetUp();
        attach(gCashNumbers);
        attach(gCashDate);
        gLocationID = QStringLiteral("186");
    }

    // A product of a generic; class "MED" is a medicine, "SUP" a supply.
    void product(const QString& item, const QString& generic, double cashPrice, double stock = 100,
                 const QString& classification = QStringLiteral("MED"), const QString& barcode = {})
    {
        hospital_.data().generic(generic, QStringLiteral("GENERIC ") + generic);
        hospital::ItemRow row;
        row.itemId = item;
        row.name = item;
        row.description = QStringLiteral("tablet");
        row.genericId = generic;
        row.classificationId = classification;
        row.priceIn = cashPrice + 1;
        row.priceOut = cashPrice;
        row.cost = cashPrice / 2;
        row.barcode = barcode;
        row.stock = {{QStringLiteral("20"), stock}};
        hospital_.data().item(row);
    }

    // A transcription line of the patient in room "201" (the admission's room).
    void transcribed(const QString& request, const QString& generic, double quantity)
    {
        hospital_.sql("INSERT INTO Inventory.tbInvTranscription (RequestNum, IdNum, RoomID, RevenueID, GenericID, "
                      "Quantity, Dosage, Remarks, TransDate) VALUES (?, ?, ?, 'PH', ?, ?, 'OD', 'rem', ?)",
                      {request, kAdm, room(), generic, quantity,
                       QStringLiteral("2024-07-03 06:%1:00").arg(++transcribed_, 2, 10, QLatin1Char('0'))});
    }

    QString room() { return hospital_.scalar("SELECT ifnull(RoomID, '') FROM Patient_Data.tbPatient WHERE IdNum = ?", {kAdm}).toString(); }

    // The transcription opened as the main window opens it.
    cashsales::frmEntryCash& open()
    {
        auto& form = ui::defaultForm<cashsales::frmEntryCash>();
        form.IDNum = QString::fromLatin1(kAdm);
        form.RoomID = room();
        testsupport::showForInput(form);
        return form;
    }

    QString cell(cashsales::frmEntryCash& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // A click on the line's generic, and Enter lists its products: the one
    // named item is chosen in the picker.
    void choose(cashsales::frmEntryCash& f, int row, const QString& item)
    {
        auto picker = ModalDriver::forDialog<hospital::PickerDialog>([item](hospital::PickerDialog&) {
            testsupport::chooseByKeys(item);
        });
        testsupport::clickCell(f.flexMSEntry, row, cashsales::col::kCode);
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        testsupport::pressEnter();
        testsupport::activate(f.window()); // the desktop gives the activation back to the form
    }

    // A click on the line's quantity, the text typed over it, and Enter.
    void quantity(cashsales::frmEntryCash& f, int row, const QString& text)
    {
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, cashsales::col::kQuantity, text);
    }

    int transcribed_ = 0;
};

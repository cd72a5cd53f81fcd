#pragma once
// The unit-dose form's fixture: the ward-charging working day of the form
// tests, and builders for unit-dose orders.
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "support/UserInput.h"
#include "support/WardChargingFixture.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/frmUDEntry.h"

class UnitDoseFixture : public WardChargingFixture {
protected:

    // An item of a drug type ("O" oral, "I" injectable, "" neither),
    // stocked at the main pharmacy only.
    void drug(const QString& item, double price, const QString& type = QStringLiteral("O"), double stock = 100)
    {
        hospital_.drug(item, price, stock, item);
        hospital_.sql("UPDATE Inventory.tbInvMaster SET OralOrInjectible = ? WHERE ItemID = ?", {type, item});
        for (const char* elsewhere : {"186", "109"})
            hospital_.stock(item, QString::fromLatin1(elsewhere), 0);
    }

    // The ward's and the pharmacy's copy of an order.
    void order(const QString& item, const QString& dosage, double quantity, double amount,
               const QString& remark = {}, const QString& status = {})
    {
        ++ordered_;
        for (const char* table : {"Station.tbNurseUnitDose", "Inventory.tbPharmaUnitDose"})
            hospital_.sql(QStringLiteral("INSERT INTO %1 (IdNum, ItemID, DosageID, Quantity, Amount, Remark, "
                                         "RecordStatus, OrderDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                              .arg(QLatin1String(table)),
                          {kAdm, item, dosage, quantity, amount, remark, status,
                           QStringLiteral("2024-07-02 08:%1:00").arg(ordered_, 2, 10, QLatin1Char('0'))});
    }

    // A stock-card line that issued the item to the patient today.
    void issuedToday(const QString& item)
    {
        hospital_.sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                      "Amount, UserID, UnitDoseCode, SourceKind) VALUES ('H24000101', ?, ?, '2024-07-03 07:30:00', "
                      "'0000001', 1, 10, 'PH001', 'UD', 2)",
                      {kAdm, item});
    }

    // Opens the form as the main window does.
    unitdose::frmUDEntry& open(const QString& patientId = QString::fromLatin1(kAdm))
    {
        auto& form = ui::defaultForm<unitdose::frmUDEntry>();
        form.PatientID = patientId;
        testsupport::showForInput(form);
        return form;
    }

    QString cell(unitdose::frmUDEntry& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }
    int rows(unitdose::frmUDEntry& f) { return f.flexMSEntry->rows(); }

    // A click on the cell (the editor opens on it).
    void enter(unitdose::frmUDEntry& f, int row, int col)
    {
        if (!f.window()->isActiveWindow())
            testsupport::activate(f.window());
        testsupport::clickCell(f.flexMSEntry, row, col);
    }

    // A click on the cell, the text typed over what the editor holds, and Enter.
    void commit(unitdose::frmUDEntry& f, int row, int col, const QString& text)
    {
        if (!f.window()->isActiveWindow())
            testsupport::activate(f.window());
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }

    // The status of the item's order on the ward's or the pharmacy's side.
    QString orderStatus(const char* table, const QString& item)
    {
        return scalar(QStringLiteral("SELECT ifnull(RecordStatus, '') FROM %1 WHERE IdNum = ? AND ItemID = ?")
                          .arg(QLatin1String(table)),
                      {kAdm, item})
            .toString();
    }

    int ordered_ = 0; // orders are listed in the order they were given
};

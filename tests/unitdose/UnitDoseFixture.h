#pragma once
// The unit-dose form's fixture: an in-memory hospital (clock 07/03/2024
// 10:15, workstation WS01) as the shared connection, the components the form
// uses attached to it, a logged-in pharmacist at the main pharmacy, scripted
// message boxes and fresh forms; and builders for unit-dose orders.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordsetModel.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/frmUDEntry.h"

#include <QDir>
#include <gtest/gtest.h>

class UnitDoseFixture : public ::testing::Test {
protected:
    static constexpr const char* kAdm = "24000101";

    void SetUp() override
    {
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        testsupport::attachComponent(gPatient, hospital_.shared());
        testsupport::attachComponent(gDrug, hospital_.shared());
        testsupport::attachComponent(gDosage, hospital_.shared());
        testsupport::attachComponent(gDosageList, hospital_.shared());
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(hospital_.shared());
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("MARIA DELA CRUZ");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        gHospitalName = QStringLiteral("TEST HOSPITAL");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        hospital_.user(QStringLiteral("PH001"), QStringLiteral("pharma1"));
        hospital_.admit(QString::fromLatin1(kAdm));
    }

    void TearDown() override { testsupport::endComponentSession(); }

    // An item of a drug type ("O" oral, "I" injectable, "" neither),
    // stocked at the main pharmacy only.
    void drug(const QString& item, double price, const QString& type = QStringLiteral("O"), double stock = 100)
    {
        hospital_.drug(item, price, stock, item);
        hospital_.sql("UPDATE Inventory.tbInvMaster SET OralOrInjectible = ? WHERE ItemID = ?", {type, item});
        hospital_.sql("UPDATE Inventory.tbInvent SET OnHand = 0 WHERE ItemID = ? AND LocationID <> '20'", {item});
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
        form.load();
        form.window()->show();
        return form;
    }

    QString cell(unitdose::frmUDEntry& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }
    int rows(unitdose::frmUDEntry& f) { return f.flexMSEntry->rows(); }

    // Enters a cell as the pharmacist's click does (the editor opens on it).
    void enter(unitdose::frmUDEntry& f, int row, int col)
    {
        f.flexMSEntry->setCurrentCellRC(row, col);
        f.editor()->putTextBox(row, col);
    }

    // Types text into the editor on (row, col) and commits it with Enter.
    void commit(unitdose::frmUDEntry& f, int row, int col, const QString& text)
    {
        enter(f, row, col);
        f.txtEntry->setText(text);
        f.txtEntry_DblClick();
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return hospital_.scalar(sql, params); }

    // The status of the item's order on the ward's or the pharmacy's side.
    QString orderStatus(const char* table, const QString& item)
    {
        return scalar(QStringLiteral("SELECT ifnull(RecordStatus, '') FROM %1 WHERE IdNum = ? AND ItemID = ?")
                          .arg(QLatin1String(table)),
                      {kAdm, item})
            .toString();
    }

    testsupport::HospitalDb hospital_;
    int ordered_ = 0; // orders are listed in the order they were given
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_;
};

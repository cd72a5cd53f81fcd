#pragma once
// The manual posting forms' fixture: the entry pieces' hospital (clock
// 07/03/2024 10:15, workstation WS01, components attached, a pharmacist
// logged in) with a few items, an out-patient visit and an admission, the
// report folder for the slips, and helpers that type into the entry grid.
#include "entry/EntryFixture.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "posting/ManualPostingForm.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QLineEdit>

class PostingFixture : public EntryFixture {
protected:
    static constexpr const char* kVisit = "5001A";
    static constexpr const char* kAdmission = "24000501";

    void SetUp() override
    {
        EntryFixture::SetUp();
        gEmployeeName = QStringLiteral("MARIA DELA CRUZ");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        gMaximumReceiptEntry = 20;
        gHospitalName = QStringLiteral("TEST HOSPITAL");
        gHospitalAddress = QStringLiteral("1 TEST STREET");

        auto& d = hospital_.data();
        d.dosage(QStringLiteral("TID"), QStringLiteral("Three times a day"), 3);
        d.dosage(QStringLiteral("OD"), QStringLiteral("Once a day"), 1);
        hospital_.drug(QStringLiteral("10001"), 4, 50, QStringLiteral("PARACETAMOL"));
        hospital_.drug(QStringLiteral("10002"), 100, 5, QStringLiteral("CEFUROXIME"));
        hospital_.drug(QStringLiteral("10003"), 20, 40, QStringLiteral("LOSARTAN"));
        d.company(QStringLiteral("C-OUT"), QStringLiteral("OUT PRICE CO"), {}, 0, true);
        d.patient({kVisit, "H5001", "REYES", "LINDA", "", "F", "1990-09-12", true, "2024-07-03 08:00:00", "", "OPD",
                   "D001"});
        hospital_.admit(QString::fromLatin1(kAdmission));
    }

    void TearDown() override
    {
        boxes_.clear();
        ui::defaultForm<posting::frmEntryOP>().discard();
        ui::defaultForm<posting::frmEntry>().discard();
        EntryFixture::TearDown();
    }

    // The out-patient form as the main window opens it, the visit's number
    // typed into the box it opens on, and Enter.
    static posting::frmEntryOP& openOutpatient()
    {
        auto& f = ui::defaultForm<posting::frmEntryOP>();
        testsupport::showForInput(f);
        EXPECT_EQ(testsupport::focusedWidget(), f.txtHospNum.data());
        testsupport::typeKeys(QString::fromLatin1(kVisit));
        testsupport::pressEnter();
        return f;
    }

    // A click on the cell (row, col), what the editor holds replaced by the
    // text typed, and Enter.
    static void commit(posting::ManualPostingForm& f, int row, int col, const QString& text)
    {
        if (!f.window()->isActiveWindow())
            testsupport::showForInput(f);
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }

    // A complete line: item, dosage, quantity.
    static void enterLine(posting::ManualPostingForm& f, int row, const QString& code, const QString& dosage,
                          const QString& quantity)
    {
        commit(f, row, 1, code);
        commit(f, row, 3, dosage);
        commit(f, row, 4, quantity);
    }

    static QString cell(posting::ManualPostingForm& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // A quantity of twenty nines typed into the quantity cell of a line whose
    // item is in, and Enter: the cell editor takes every figure typed, and
    // the quantity's range refuses it with its word.
    void typedQuantityMeetsItsRange(posting::ManualPostingForm& f, int row)
    {
        testsupport::showForInput(f);
        testsupport::clickCell(f.flexMSEntry, row, 4);
        ASSERT_EQ(testsupport::focusedWidget(), f.txtEntry.data());
        const QString nines(20, QLatin1Char('9'));
        testsupport::typeKeys(nines);
        EXPECT_EQ(f.txtEntry->text(), nines);
        testsupport::pressEnter();
        boxes_.expectPrompts({"Please enter a quantity from 0 to 99,999 (2 decimals at most)."});
        EXPECT_TRUE(cell(f, row, 4).isEmpty());
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return hospital_.scalar(sql, params); }
    int stockCardRows(const QString& where = QStringLiteral("1 = 1"))
    {
        return scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE ") + where).toInt();
    }
};

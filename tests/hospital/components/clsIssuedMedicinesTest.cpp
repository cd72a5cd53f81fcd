// The returns pickers: the patient's charge slips and the medicines issued
// to the patient, with the slip and quantity of the latest choice.
#include "SiblingComponentDb.h"

#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsChargeSlip.h"
#include "hospital/components/clsIssuedMedicines.h"

#include <QTableWidget>

using namespace hospital;

namespace {

class ReturnsPickerTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().item({"AMX500", "Amoxicillin", "500 mg capsule", "", "ANTI", 12, 10.5, 4, "", "N", 0, true, {{"20", 9}}});
        data().item({"PAR500", "Paracetamol", "500 mg tablet", "", "MED", 3.5, 3, 1, "", "N", 0, true, {{"20", 9}}});
        sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, Quantity, Amount, DocumentKind, "
            "CreditMemoNum) VALUES "
            "('24000101', 'AMX500', '2024-07-01 09:00:00', '0000001', 10, 120, NULL, NULL), "
            "('24000101', 'PAR500', '2024-07-01 09:00:00', '0000001', 12, 42, NULL, NULL), "
            "('24000101', 'PAR500', '2024-07-02 09:00:00', '0000002', 6, 21, NULL, NULL), "
            "('24000101', 'PAR500', '2024-07-02 11:00:00', '0000002', 2, 7, 2, 'CM0000001'), "
            "('24000102', 'AMX500', '2024-07-02 09:00:00', '0000003', 7, 84, NULL, NULL)");
    }

    // Lists what the picker shows for text and chooses row `row` (-1: cancel).
    std::function<void(QDialog&)> choose(int row, QStringList* listed)
    {
        return [row, listed](QDialog& d) {
            auto& picker = static_cast<PickerDialog&>(d);
            for (int r = 0; r < picker.resultCount(); ++r) {
                QStringList cells;
                for (int c = 0; c < picker.resultGrid()->columnCount(); ++c)
                    cells << picker.resultGrid()->item(r, c)->text();
                listed->append(cells.join('|'));
            }
            if (row < 0) {
                d.reject();
                return;
            }
            picker.resultGrid()->setCurrentCell(row, 0);
            picker.chooseCurrent();
        };
    }
};

TEST_F(ReturnsPickerTest, ChargeSlipsOfThePatient)
{
    auto slips = make<clsChargeSlip>();
    QStringList listed;
    ModalScript script(QStringLiteral("clsChargeSlip"), choose(1, &listed));
    EXPECT_EQ(slips->ShowList(QStringLiteral("24000101"), QStringLiteral(" CRUZ, JUAN")), "0000002");
    ASSERT_EQ(listed.size(), 2);
    EXPECT_TRUE(listed[0].startsWith("0000001|"));
}

TEST_F(ReturnsPickerTest, IssuedMedicinesRememberTheChosenLine)
{
    auto issued = make<clsIssuedMedicines>();
    QStringList listed;
    {
        ModalScript script(QStringLiteral("clsIssuedMedicines"), choose(2, &listed));
        EXPECT_EQ(issued->ListIssuedbyDrugs(QStringLiteral("24000101")), "PAR500");
    }
    EXPECT_EQ(listed.size(), 3); // one row per slip and item, returns left out
    EXPECT_EQ(issued->Chargeslip(), "0000002");
    EXPECT_DOUBLE_EQ(issued->IssuedQuantity(), 6);

    listed.clear();
    {
        ModalScript script(QStringLiteral("clsIssuedMedicines"), choose(0, &listed));
        EXPECT_EQ(issued->ShowList(QStringLiteral("24000101"), QStringLiteral("0000001 "), QStringLiteral("CRUZ")),
                  "AMX500");
    }
    EXPECT_EQ(listed.size(), 2);
    EXPECT_EQ(issued->Chargeslip(), "0000001");
    EXPECT_DOUBLE_EQ(issued->IssuedQuantity(), 10);

    // A pick that chooses nothing leaves no earlier choice behind.
    {
        ModalScript script(QStringLiteral("clsIssuedMedicines"), choose(-1, &listed));
        EXPECT_EQ(issued->ListIssuedbyDrugs(QStringLiteral("24000101")), "");
    }
    EXPECT_EQ(issued->Chargeslip(), "");
    EXPECT_DOUBLE_EQ(issued->IssuedQuantity(), 0);
}

} // namespace

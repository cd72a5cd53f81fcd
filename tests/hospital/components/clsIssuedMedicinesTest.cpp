// The returns pickers: the patient's charge slips and the medicines issued
// to the patient, with the slip and quantity of the latest choice; what a
// slip still holds after earlier credit memos and adjustment slips.
#include "SiblingComponentDb.h"

#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsChargeSlip.h"

#include <QRegularExpression>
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
            "('24000101', 'AMX500', '2024-07-02 11:00:00', '0000001', 3, 36, 3, 'AJ0000001'), "
            "('24000101', 'AMX500', '2024-07-02 12:00:00', '0000001', 7, 84, 2, 'CM0000002'), "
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
    // The slip's day as the program's lists show dates.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^0000001\\|\\d\\d/\\d\\d/\\d{4}( \\d\\d:\\d\\d:\\d\\d)?\\|"))
                    .match(listed[0])
                    .hasMatch())
        << listed[0].toStdString();
}

TEST_F(ReturnsPickerTest, IssuedMedicinesRememberTheChosenLine)
{
    auto issued = make<clsIssuedMedicines>();
    QStringList listed;
    {
        ModalScript script(QStringLiteral("clsIssuedMedicines"), choose(1, &listed));
        EXPECT_EQ(issued->ListIssuedbyDrugs(QStringLiteral("24000101")), "PAR500");
    }
    // One row per slip and item with something left: the amoxicillin of
    // 0000001 went back whole (3 adjusted, 7 returned), 2 of the 6
    // paracetamol of 0000002 were returned.
    EXPECT_EQ(listed.size(), 2);
    EXPECT_EQ(issued->Chargeslip(), "0000002");
    EXPECT_DOUBLE_EQ(issued->IssuedQuantity(), 4);

    listed.clear();
    {
        ModalScript script(QStringLiteral("clsIssuedMedicines"), choose(0, &listed));
        EXPECT_EQ(issued->ShowList(QStringLiteral("24000101"), QStringLiteral("0000001 "), QStringLiteral("CRUZ")),
                  "PAR500");
    }
    EXPECT_EQ(listed.size(), 1);
    EXPECT_EQ(issued->Chargeslip(), "0000001");
    EXPECT_DOUBLE_EQ(issued->IssuedQuantity(), 12);

    // A pick that chooses nothing leaves no earlier choice behind.
    {
        ModalScript script(QStringLiteral("clsIssuedMedicines"), choose(-1, &listed));
        EXPECT_EQ(issued->ListIssuedbyDrugs(QStringLiteral("24000101")), "");
    }
    EXPECT_EQ(issued->Chargeslip(), "");
    EXPECT_DOUBLE_EQ(issued->IssuedQuantity(), 0);
}

TEST_F(ReturnsPickerTest, ReturnableIsWhatTheSlipLineStillHoldsInQuantityAndMoney)
{
    // Three units charged 8.775 (8.78 to the cent), two credited 2.93 each.
    sql("INSERT INTO Inventory.tbInvStockCard (IdNum, ItemID, TransDate, RefNum, Quantity, Amount, DocumentKind, "
        "CreditMemoNum) VALUES "
        "('24000103', 'PAR500', '2024-07-01 09:00:00', '0000004', 3, 8.775, NULL, NULL), "
        "('24000103', 'PAR500', '2024-07-02 09:00:00', '0000004', 1, 2.93, 2, 'CM0000003'), "
        "('24000103', 'PAR500', '2024-07-02 10:00:00', '0000004', 1, 2.93, 3, 'AJ0000002')");
    auto issued = make<clsIssuedMedicines>();
    const struct {
        const char* patient;
        const char* slip;
        const char* item;
        double held;
        const char* amount;
    } cases[] = {
        {"24000101", "0000002", "PAR500", 4, "14.00"},   // 6 issued for 21, 2 returned for 7
        {"24000101", " 0000001", "AMX500", 0, "0.00"},   // 10 issued, all taken back
        {"24000101", "0000001", "PAR500 ", 12, "42.00"},
        {"24000103", "0000004", "PAR500", 1, "2.92"},    // 8.78 charged, 5.86 credited
        {"24000102", "0000001", "PAR500", 0, "0.00"},    // another patient's slip
        {"24000101", "0000009", "PAR500", 0, "0.00"},    // no such slip
    };
    for (const auto& c : cases) {
        const SlipLineLeft left = issued->Returnable(c.patient, c.slip, c.item);
        EXPECT_DOUBLE_EQ(left.quantity, c.held) << c.slip << c.item;
        EXPECT_EQ(left.amount.text(2), c.amount) << c.slip << c.item;
        // Asked with other lines of the patient at once, the answer is the same.
        QList<QPair<QString, QString>> asked;
        for (const auto& other : cases)
            if (QLatin1String(other.patient) == QLatin1String(c.patient))
                asked.append({QString::fromLatin1(other.slip).toLower(), QString::fromLatin1(other.item).toLower()});
        const auto together = issued->Returnables(c.patient, asked);
        const auto found = together.value(clsIssuedMedicines::slipItemKey(c.slip, c.item));
        EXPECT_DOUBLE_EQ(found.left.quantity, c.held) << c.slip << c.item;
        EXPECT_EQ(found.left.amount.text(2), c.amount) << c.slip << c.item;
        EXPECT_DOUBLE_EQ(found.left.issued, left.issued) << c.slip << c.item;
    }
    // A slip charged the item when a line of it issued a quantity, credits aside.
    const auto charged = issued->Returnables(QStringLiteral("24000103"), {{QStringLiteral("0000004"), QStringLiteral("PAR500")}});
    EXPECT_TRUE(charged.value(clsIssuedMedicines::slipItemKey(QStringLiteral("0000004"), QStringLiteral("PAR500"))).charged);
    sql("UPDATE Inventory.tbInvStockCard SET Quantity = 0 WHERE IdNum = '24000103' AND CreditMemoNum IS NULL");
    const auto none = issued->Returnables(QStringLiteral("24000103"), {{QStringLiteral("0000004"), QStringLiteral("PAR500")}});
    EXPECT_FALSE(none.value(clsIssuedMedicines::slipItemKey(QStringLiteral("0000004"), QStringLiteral("PAR500"))).charged);
    EXPECT_TRUE(issued->Returnables(QStringLiteral("24000103"), {}).isEmpty());
}

} // namespace

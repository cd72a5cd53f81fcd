// The item-pick road of the posting forms (barcode, location choice at ZQ,
// picker, duplicate, generic, search, inactive, stock) and the checks of a
// committed quantity (over-stock with proceed, substitute or cancel, and the
// over-quantity question).
#include "EntryFixture.h"

#include "core/EnteredFigures.h"
#include "dialogs/frmListDrugs.h"
#include "entry/ItemPick.h"
#include "entry/QuantityCheck.h"
#include "hospital/components/PickerDialog.h"
#include "support/OverStockAnswers.h"

#include <QRadioButton>

using namespace entry;

namespace {

class ItemPickTest : public EntryFixture {
protected:
    void SetUp() override
    {
        EntryFixture::SetUp();
        hospital_.drug(QStringLiteral("10001"), 4, 10, QStringLiteral("PARACETAMOL"));
        hospital_.drug(QStringLiteral("10002"), 2000, 10, QStringLiteral("CEFUROXIME"));
        hospital_.drug(QStringLiteral("10003"), 5, 0, QStringLiteral("EMPTY SHELF"));
        hospital_.drug(QStringLiteral("10004"), 5, 10, QStringLiteral("RETIRED"));
        hospital_.sql("UPDATE Inventory.tbInvMaster SET Barcode = '480001', genericid = '7' WHERE ItemID = '10001'");
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemStatus = 1 WHERE ItemID = '10004'");
        hospital_.data().generic(QStringLiteral("7"), QStringLiteral("PARACETAMOL"));
    }

    ItemPick pickText(const QString& text, const QStringList& otherLines = {}, ItemPickRules rules = {})
    {
        return pickItem({text, QStringLiteral("24000101"),
                         [otherLines](const QString& code) { return otherLines.contains(code); }},
                        rules);
    }
};

} // namespace

TEST_F(ItemPickTest, CodesBarcodesAndThePicker)
{
    const ItemPick typed = pickText(QStringLiteral("10001"));
    ASSERT_TRUE(typed.accepted());
    EXPECT_EQ(typed.text, QStringLiteral("10001"));
    EXPECT_EQ(typed.item.DrugName, QStringLiteral("PARACETAMOL"));
    EXPECT_DOUBLE_EQ(typed.item.Invent.StockOnHand, 10);

    EXPECT_EQ(pickText(QStringLiteral(" 480001 ")).text, QStringLiteral("10001"));
    EXPECT_EQ(pickText(QStringLiteral("99999")).outcome, ItemPick::Outcome::NotChosen);
    {
        const ModalDriver cancel = pick(QStringLiteral("frmListDrugs"), {});
        const ItemPick r = pickText(QStringLiteral("PARA"));
        EXPECT_EQ(r.outcome, ItemPick::Outcome::NotChosen);
        EXPECT_EQ(cancel.count(), 1);
    }
    {
        const ModalDriver chosen = pick(QStringLiteral("frmListDrugs"), QStringLiteral("CEFUROXIME"));
        EXPECT_EQ(pickText(QStringLiteral("CEF")).text, QStringLiteral("10002"));
    }
    gByGeneric = true;
    gListDrugs = std::make_shared<hospital::clsListGeneric>();
    gListDrugs->attach(sent_.connection());
    {
        // By generic: the generic picker, then the generic's first item.
        const ModalDriver generic = pick(QStringLiteral("frmListGeneric"), QStringLiteral("PARACETAMOL"));
        const ItemPick r = pickText(QStringLiteral("PARA"));
        EXPECT_TRUE(r.accepted());
        EXPECT_EQ(r.text, QStringLiteral("10001"));
        EXPECT_EQ(generic.count(), 1);
    }
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(ItemPickTest, RefusalsInTheirOrder)
{
    EXPECT_EQ(pickItem({QStringLiteral("10001"), QString(), {}}).outcome, ItemPick::Outcome::NoPatient);
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Please enter patient's ID number."));
    ItemPickRules noPatientNeeded;
    noPatientNeeded.requirePatient = false;
    EXPECT_TRUE(pickItem({QStringLiteral("10001"), QString(), {}}, noPatientNeeded).accepted());

    EXPECT_EQ(pickText(QStringLiteral("10001"), {QStringLiteral("10001")}).outcome, ItemPick::Outcome::Duplicate);
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("The same medicine was already requested"));

    EXPECT_EQ(pickText(QStringLiteral("10004")).outcome, ItemPick::Outcome::Inactive);
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Drug was set to inactive."));
    EXPECT_EQ(boxes_.last().title, QStringLiteral("MESSAGE"));

    // Without stock: taken unless AllowZeroOnHand refuses it.
    EXPECT_TRUE(pickText(QStringLiteral("10003")).accepted());
    gAllowZeroOnHand = true;
    const ItemPick empty = pickText(QStringLiteral("10003"));
    EXPECT_EQ(empty.outcome, ItemPick::Outcome::NoStock);
    EXPECT_EQ(boxes_.last().prompt,
              QStringLiteral("EMPTY SHELF has no stocks left. The system can't process the specified item."));
}

TEST_F(ItemPickTest, SiteZQChoosesThePharmacyFirst)
{
    gClientName = QStringLiteral("ZQ");
    const ModalDriver special = ModalDriver::forForm<dialogs::frmListDrugs>([](dialogs::frmListDrugs& f) {
        f.Option1[1]->setChecked(true);
        f.Command1->click();
    });
    EXPECT_TRUE(pickText(QStringLiteral("10001")).accepted());
    EXPECT_EQ(special.count(), 1);
    EXPECT_EQ(gLocationID, QStringLiteral("109"));
}

TEST_F(ItemPickTest, DosagesTypedOrPicked)
{
    hospital_.data().dosage(QStringLiteral("TID"), QStringLiteral("Three times a day"), 3);
    const DosagePick typed = pickDosage(QStringLiteral("TID"));
    EXPECT_TRUE(typed.accepted);
    EXPECT_EQ(typed.frequency, 3);
    const ModalDriver cancel = pick(QStringLiteral("clsDosageList"), {});
    EXPECT_FALSE(pickDosage(QStringLiteral("XYZ")).accepted);
    EXPECT_EQ(cancel.count(), 1);
}

TEST_F(ItemPickTest, QuantitiesWithinStockAndTheOverQuantityLimits)
{
    struct Case {
        double quantity;
        double stock;
        double price;
        bool asked;
    };
    // Exactly 100 units, or exactly 5000 in value, pass without the question.
    for (const Case& c : {Case{4, 4, 10, false}, Case{100, 200, 50, false}, Case{101, 200, 1, true},
                          Case{3, 10, 2000, true}}) {
        const ModalDriver no = overQty(false).optional(); // counted below
        const QuantityCheck r = checkQuantity(c.quantity, {c.stock, QStringLiteral("X"), c.price});
        EXPECT_EQ(no.count(), c.asked ? 1 : 0) << c.quantity;
        EXPECT_EQ(r.accepted(), !c.asked) << c.quantity;
        EXPECT_TRUE(r.overStockNote.isEmpty());
    }
    const ModalDriver yes = overQty(true);
    EXPECT_TRUE(checkQuantity(101, {200, QStringLiteral("X"), 1}).accepted());
}

TEST_F(ItemPickTest, QuantitiesAboveStock)
{
    {
        const ModalDriver proceed = overStock("Proceed");
        const QuantityCheck r = checkQuantity(5, {4, QStringLiteral("X"), 1});
        EXPECT_TRUE(r.accepted());
        EXPECT_EQ(r.overStockNote, QStringLiteral("Proceed With Transaction"));
    }
    {
        // Cancelled: refused, and no over-quantity question after it.
        const ModalDriver cancel = overStock("Cancel");
        const QuantityCheck r = checkQuantity(500, {4, QStringLiteral("X"), 1});
        EXPECT_EQ(r.outcome, QuantityCheck::Outcome::Rejected);
        EXPECT_EQ(r.overStockNote, QStringLiteral("Cancel"));
    }
    gAllowZeroOnHand = true;
    EXPECT_EQ(checkQuantity(5, {4, QStringLiteral("X"), 1}).outcome, QuantityCheck::Outcome::StockRefused);
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Stock is not available to fill Prescription. Please enter "
                                                   "quantity not greater than the stock onhand."));
    // The company forms refuse only at site KVT.
    QuantityCheckRules companyRules;
    companyRules.stockRefusal = QuantityCheckRules::StockRefusal::AtKVTWhileAllowZeroOnHand;
    const ModalDriver proceed = overStock("Proceed");
    EXPECT_TRUE(checkQuantity(5, {4, QStringLiteral("X"), 1}, companyRules).accepted());
}

TEST_F(ItemPickTest, SubstitutesAreCheckedLikeAnItemTypedIn)
{
    const ModalDriver find = overStock("Find");
    QuantityCheckLine line{4, QStringLiteral("PARACETAMOL tablet"), 4, QStringLiteral("24000101"),
                           [](const QString& code) { return code == QLatin1String("10001"); },
                           [](const hospital::DrugItem& s) { return s.Invent.SellingPriceIn; }};
    {
        // The substitute's own price meets the over-quantity question.
        const ModalDriver chosen = pick(QStringLiteral("frmListDrugs"), QStringLiteral("CEFUROXIME"));
        const ModalDriver yes = overQty(true);
        const QuantityCheck r = checkQuantity(5, line);
        ASSERT_TRUE(r.accepted());
        EXPECT_EQ(r.substitute->DrugCode, QStringLiteral("10002"));
        EXPECT_EQ(r.overStockNote, QStringLiteral("Find Substitute Drug"));
        EXPECT_EQ(yes.count(), 1);
    }
    {
        const ModalDriver no = overQty(false);
        const ModalDriver chosen = pick(QStringLiteral("frmListDrugs"), QStringLiteral("CEFUROXIME"));
        const QuantityCheck r = checkQuantity(5, line);
        EXPECT_FALSE(r.accepted());
        EXPECT_FALSE(r.substitute);
    }
    const struct {
        const char* name;
        const char* prompt;
    } refusals[] = {{"PARACETAMOL", "The same medicine was already requested"},
                    {"RETIRED", "Drug was set to inactive."}};
    for (const auto& refusal : refusals) {
        const ModalDriver chosen = pick(QStringLiteral("frmListDrugs"), QString::fromLatin1(refusal.name));
        EXPECT_FALSE(checkQuantity(5, line).accepted()) << refusal.name;
        EXPECT_EQ(boxes_.last().prompt, QString::fromLatin1(refusal.prompt));
    }
    hospital_.sql("DELETE FROM Inventory.tbInvent WHERE ItemID = '10002' AND LocationID = '20'");
    const ModalDriver chosen = pick(QStringLiteral("frmListDrugs"), QStringLiteral("CEFUROXIME"));
    EXPECT_FALSE(checkQuantity(5, line).accepted());
    EXPECT_EQ(boxes_.last().prompt, QStringLiteral("Drug code not found!"));
}

// A quantity typed on a line without an item has no stock to be weighed
// against: the over-stock question would be about nothing, and its Find
// Substitute would put an item on the line whose own stock nobody asked
// about. Every form's quantity commit passes checkLineQuantity.
TEST_F(ItemPickTest, ALineWithoutAnItemTakesNoQuantity)
{
    struct Line {
        QString code;
        int placed = 0;
    };
    const auto place = [](Line& l, const hospital::DrugItem& item) {
        ++l.placed;
        l.code = item.DrugCode;
        return item.Invent.SellingPriceIn;
    };
    for (const QString& code : {QString(), QStringLiteral("   ")}) {
        Line line{code};
        const ModalDriver find = overStock("Find").optional();
        const ModalDriver chosen = pick(QStringLiteral("frmListDrugs"), QStringLiteral("CEFUROXIME")).optional();
        const QuantityCheck r = checkLineQuantity(line, 996, {0, QString(), 0, QStringLiteral("24000101")}, {}, place);
        EXPECT_FALSE(r.accepted());
        EXPECT_TRUE(r.overStockNote.isEmpty());
        EXPECT_EQ(find.count(), 0);
        EXPECT_EQ(line.placed, 0);
        EXPECT_EQ(line.code, code);
        EXPECT_EQ(boxes_.last().prompt, core::quantityWithoutItemRefusal());
    }
    // A line with its item is weighed against its stock as before.
    Line line{QStringLiteral("10001")};
    const ModalDriver proceed = overStock("Proceed");
    const ModalDriver yes = overQty(true);
    EXPECT_TRUE(checkLineQuantity(line, 996, {4, QStringLiteral("PARACETAMOL tablet"), 4}, {}, place).accepted());
    EXPECT_EQ(proceed.count(), 1);
}

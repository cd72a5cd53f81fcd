// The item look-up: a numeric text is an exact code, any other text the
// beginning of a name; a location limits the search to its active stock; the
// choice comes back through gLookupValue and ItemName.
#include "InquiryFixture.h"

#include "reports/frmItemLookup.h"
#include "reports/frmReportFilter.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"

#include <QTest>

namespace {

using reports::frmItemLookup;

class ItemLookup : public InquiryFixture {
protected:
    frmItemLookup& open(const QString& search, const QString& location = {})
    {
        auto& f = ui::defaultForm<frmItemLookup>();
        f.SearchString = search;
        f.LocationCode = location;
        f.LocationName = location.isEmpty() ? QString() : QStringLiteral("Main Pharmacy");
        testsupport::showForInput(f);
        return f;
    }
    QStringList codes(frmItemLookup& f)
    {
        QStringList out;
        for (int r = 0; r < f.grdLookup->recordset()->rowCount(); ++r)
            out << f.grdLookup->textAt(r, 0);
        return out;
    }
};

TEST_F(ItemLookup, SearchesByCodeOrByTheBeginningOfTheName)
{
    hospital_.sql("INSERT INTO Inventory.tbInvMaster (ItemID, ItemName, ItemDesc, ItemStatus) VALUES "
                  "('1001', 'ZINC SULFATE', '20 mg tablet', 0), ('50X', 'ZINC OXIDE', 'ointment', NULL), "
                  "('50Y', 'ZINC GLUCONATE', 'syrup', 1)");
    struct Case {
        const char* text;
        QStringList found;
    } cases[] = {
        {" 1001 ", {"1001"}},              // numeric: the exact code
        {"01001", {}},                     // compared as text
        {"zinc", {"50X", "1001"}},         // the name, in upper case; the inactive item never
        {"50X", {}},                       // letters and digits: a name search
        {"%", {}},                         // a wildcard typed is a character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto& f = open(QString::fromLatin1(c.text));
        EXPECT_EQ(codes(f), c.found);
        EXPECT_EQ(f.cmdOptions[1]->isEnabled(), !c.found.isEmpty());
        f.unload();
    }
    auto& f = open("ZINC");
    EXPECT_EQ(f.grdLookup->recordset()->fieldName(1), "Product Name");
    EXPECT_EQ(f.grdLookup->textAt(0, 4), "Active");
}

TEST_F(ItemLookup, ALocationListsOnlyItsActiveStockAndABlankTextListsAllOfIt)
{
    hospital_.sql("UPDATE Inventory.tbInvent SET ItemStatus = 1 WHERE ItemID = 'SYR5' AND LocationID = '20'");
    hospital_.sql("DELETE FROM Inventory.tbInvent WHERE ItemID = 'GLV-M' AND LocationID = '20'");
    auto& f = open("", "20");
    EXPECT_EQ(f.txtLocation->text(), "Main Pharmacy");
    const QStringList all = codes(f);
    EXPECT_EQ(all.size(), 16);
    EXPECT_FALSE(all.contains("SYR5"));
    EXPECT_FALSE(all.contains("GLV-M"));
    EXPECT_TRUE(f.SearchItems("para"));
    EXPECT_EQ(codes(f), QStringList{"PAR500"});
}

TEST_F(ItemLookup, SelectHandsTheItemBackAndCloseHandsNothing)
{
    auto& f = open("AMOX");
    testsupport::clickOn(f.cmdOptions[1]); // "&Select"
    EXPECT_EQ(gLookupValue.toString(), "AMX500");
    EXPECT_EQ(f.ItemName, "Amoxicillin");
    EXPECT_FALSE(f.isLoaded());

    auto& again = open("AMOX");
    EXPECT_TRUE(gLookupValue.toString().isEmpty()); // emptied at load
    QTest::keyClick(again.window(), Qt::Key_Escape);
    EXPECT_FALSE(again.isLoaded());
    EXPECT_TRUE(gLookupValue.toString().isEmpty());
}

TEST_F(ItemLookup, KeysInTheGridEditTheSearchText)
{
    auto& f = open("AMOX");
    f.grdLookup->setFocus();
    QTest::keyClick(f.grdLookup, Qt::Key_Backspace);
    EXPECT_EQ(f.txtSearch->text(), "AMO");
    EXPECT_EQ(codes(f), QStringList{"AMX500"}); // no search ran
    QTest::keyClick(f.grdLookup, Qt::Key_7);
    EXPECT_EQ(f.txtSearch->text(), "AMO");
    QTest::keyClick(f.grdLookup, Qt::Key_C, Qt::NoModifier);
    EXPECT_EQ(f.txtSearch->text(), "C");
    QTest::keyClick(f.txtSearch, Qt::Key_E);
    QTest::keyClick(f.txtSearch, Qt::Key_Return);
    EXPECT_EQ(codes(f), (QStringList{"CEF750", "100201"})); // Cefuroxime, Cetirizine
}

TEST_F(ItemLookup, FromTheCorrectedItemsDialogTheKeysStartOnTheRowsFoundElseOnTheSearch)
{
    using namespace testsupport;
    gLocationID = QStringLiteral("20");
    auto& filter = ui::defaultForm<reports::frmReportFilter>();
    showForInput(filter);
    ASSERT_EQ(focusedWidget(), filter.txtItemCode.data());
    typeKeys(QStringLiteral("amox"));
    {
        // Found: Enter takes the row.
        ModalDriver lookup = ModalDriver::forForm<frmItemLookup>([](frmItemLookup& l) {
            activate(l.window());
            EXPECT_EQ(focusedWidget(), l.grdLookup.data());
            pressEnter();
        });
        pressEnter();
        EXPECT_EQ(lookup.count(), 1);
    }
    EXPECT_EQ(filter.txtItemCode->text(), "AMX500");
    activate(filter.window());
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("zzz"));
    {
        // Nothing found: the search is typed again.
        ModalDriver lookup = ModalDriver::forForm<frmItemLookup>([](frmItemLookup& l) {
            activate(l.window());
            EXPECT_EQ(focusedWidget(), l.txtSearch.data());
            pressKey(Qt::Key_A, Qt::ControlModifier);
            typeKeys(QStringLiteral("para"));
            pressEnter();
            EXPECT_EQ(focusedWidget(), l.grdLookup.data());
            pressEnter();
        });
        pressEnter();
        EXPECT_EQ(lookup.count(), 1);
    }
    EXPECT_EQ(filter.txtItemCode->text(), "PAR500");
}

} // namespace

// The card-type, card and business-class look-up: the one-match shortcut,
// the searches, the dialog's keys, and its failures.
#include "DialogsFixture.h"
#include "dialogs/frmLookup.h"
#include "platform/ui/RecordsetModel.h"
#include "support/ModalDriver.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using dialogs::frmLookup;
using dialogs::LookupCode;

namespace {

// Card type 4 is the only inactive ('I') one, so a "SUKI" search finds type 2 alone. The card
// holder 'DE%LA' carries a literal percent sign, and the business classes' third column is the
// medicine mark that the searches filter on.
class Lookup : public DialogsFixture {
protected:
    void SetUp() override
    {
        DialogsFixture::SetUp();
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCardType VALUES (1, 'SENIOR CITIZEN CARD', 'A'), "
                                     "(2, 'SUKI CARD', 'A'), (3, 'STAFF CARD', 'A'), (4, 'SUKI OLD', 'I'), "
                                     "(5, '3A CARD', 'A')"));
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCardMaster (CardNum, LastName, FirstName, "
                                     "MiddleName, CardTypeID) VALUES ('1200', 'DELA CRUZ', 'JUAN', NULL, 2), "
                                     "('1201', 'DE LEON', 'ANA', 'M', 1), ('1300', 'REYES', 'ROSA', 'P', 3), "
                                     "('SC9', 'DE%LA', 'X', 'Y', 1)"));
        hospital_.sql(QStringLiteral("INSERT INTO Build_File.tbcoBusinessClass VALUES ('01', 'PHARMACEUTICALS', 1), "
                                     "('02', 'MEDICAL SUPPLIES', 0), ('03', 'PHARMACY RETAIL', 1)"));
    }

    // Reads column 1 of every grid row in row order, so a test can compare both which codes the
    // dialog listed and their order.
    static QStringList codes(frmLookup& f)
    {
        QStringList out;
        for (int r = 0; r < f.grdLookup->recordset()->rowCount(); ++r)
            out << f.grdLookup->textAt(r, 1);
        return out;
    }
};

// Each case matches exactly one row. LookupCode then returns true and sets gLookupValue and
// SearchString to the code without loading the form; only card-number look-ups fill CardTypeID.
TEST_F(Lookup, OneMatchIsTakenWithoutShowingTheDialog)
{
    struct Case {
        int type;
        QString search;
        QString code;
        QString cardType;
    };
    const Case cases[] = {
        {frmLookup::CardType, "2", "2", ""},
        {frmLookup::CardType, "senior", "1", ""},      // by the beginning of the name
        {frmLookup::CardType, "3A", "5", ""},          // not numeric as a whole: by name
        {frmLookup::CardNumber, "1300", "1300", "3"},  // by card number, with its type
        {frmLookup::CardNumber, "rey", "1300", "3"},   // by last name
        {frmLookup::BusinessClass, "02", "02", ""},    // by code, medicine or not
        {frmLookup::BusinessClass, "pharmaceu", "01", ""},
    };
    // Records every window shown during the loop; an empty list proves the dialog never appeared.
    UnexpectedModals shown;
    auto& form = ui::defaultForm<frmLookup>();
    for (const Case& c : cases) {
        // Cleared before each case so that a card type left by an earlier card-number case cannot
        // pass for this one's.
        form.CardTypeID.clear();
        EXPECT_TRUE(LookupCode(c.type, c.search)) << c.search.toStdString();
        EXPECT_EQ(gLookupValue.toString(), c.code) << c.search.toStdString();
        EXPECT_TRUE(form.blnExactMatch);
        EXPECT_EQ(form.SearchString, c.code);
        EXPECT_EQ(form.CardTypeID, c.cardType) << c.search.toStdString();
        EXPECT_FALSE(form.isLoaded());
    }
    EXPECT_EQ(shown.windows, QStringList());
}

TEST_F(Lookup, SearchesByCodeOrByTheBeginningOfTheName)
{
    struct Case {
        int type;
        QString search;
        QStringList codes;
        QString caption;
    };
    const Case cases[] = {
        {frmLookup::CardType, "SUKI", {"2"}, "Card Type"},          // the inactive card type is left out
        {frmLookup::CardType, "S", {"1", "3", "2"}, "Card Type"},   // ordered by name
        {frmLookup::CardNumber, "12", {}, "Card Number"},           // "12" is a card number, not a prefix
        {frmLookup::CardNumber, "DE", {"1201", "SC9", "1200"}, "Card Number"},
        {frmLookup::CardNumber, "DE%", {"SC9"}, "Card Number"},     // "%" is a character, not a wildcard
        {frmLookup::BusinessClass, "PHARMA", {"01", "03"}, "Business Class"},
        {frmLookup::BusinessClass, "MEDICAL", {}, "Business Class"}, // not marked as medicine
        {frmLookup::BusinessClass, "'", {}, "Business Class"},
    };
    // Here the form is loaded directly with SearchString and LookupType set, not through
    // LookupCode. So gLookupValue stays empty, and the grid and the select button (cmdOptions[1])
    // are enabled only when rows were found.
    auto& form = ui::defaultForm<frmLookup>();
    for (const Case& c : cases) {
        form.SearchString = c.search;
        form.LookupType = c.type;
        form.load();
        const std::string what = c.search.toStdString();
        EXPECT_EQ(form.window()->windowTitle(), c.caption);
        EXPECT_EQ(form.txtSearch->text(), c.search);
        EXPECT_EQ(codes(form), c.codes) << what;
        EXPECT_EQ(form.blnExactMatch, c.codes.size() == 1) << what;
        EXPECT_EQ(form.grdLookup->isEnabled(), !c.codes.isEmpty()) << what;
        EXPECT_EQ(form.cmdOptions[1]->isEnabled(), !c.codes.isEmpty()) << what;
        EXPECT_EQ(gLookupValue.toString(), QString());
        // Unloading between cases makes the next load run its search afresh.
        form.unload();
    }
    // No message box, not even for the lone quote: it is searched as text, not passed into the
    // statement as a failure.
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(Lookup, TheUserSearchesAgainAndSelectsWithTheKeyboard)
{
    // "NOBODY" matches no card, so the dialog is shown and this script runs. The typed "de"
    // appears upper-cased, and Return searches, moving focus to the grid and making the select
    // button the default.
    ModalDriver driver = ModalDriver::forForm<frmLookup>([](frmLookup& f) {
        activate(f.window());
        EXPECT_TRUE(f.txtSearch->hasFocus());
        EXPECT_FALSE(f.cmdOptions[1]->isEnabled());
        f.txtSearch->clear();
        QTest::keyClicks(f.txtSearch, QStringLiteral("de"));
        EXPECT_EQ(f.txtSearch->text(), QStringLiteral("DE"));
        QTest::keyClick(f.txtSearch, Qt::Key_Return);
        EXPECT_TRUE(f.grdLookup->hasFocus());
        EXPECT_TRUE(f.cmdOptions[1]->isDefault());
        // Letters typed in the grid start a new search text; Backspace shortens it.
        QTest::keyClick(f.grdLookup, Qt::Key_R);
        EXPECT_TRUE(f.txtSearch->hasFocus());
        EXPECT_EQ(f.txtSearch->text(), QStringLiteral("R"));
        QTest::keyClick(f.txtSearch, Qt::Key_Down);
        EXPECT_TRUE(f.grdLookup->hasFocus()); // the grid still holds the DE rows
        QTest::keyClick(f.grdLookup, Qt::Key_Backspace);
        EXPECT_EQ(f.txtSearch->text(), QString());
        QTest::keyClick(f.grdLookup, Qt::Key_Down);
        QTest::keyClick(f.grdLookup, Qt::Key_Return);
    });
    EXPECT_TRUE(LookupCode(frmLookup::CardNumber, QStringLiteral("NOBODY")));
    EXPECT_EQ(driver.count(), 1);
    EXPECT_EQ(gLookupValue.toString(), QStringLiteral("SC9"));
    // The selected card's type travels with it: SC9 belongs to type 1.
    EXPECT_EQ(ui::defaultForm<frmLookup>().CardTypeID, QStringLiteral("1"));
}

TEST_F(Lookup, AClickedRowIsSelectedAndCancelLeavesNoCode)
{
    ModalDriver pick = ModalDriver::forForm<frmLookup>([](frmLookup& f) {
        activate(f.window());
        // Row 1 of the PHARMA results ("01", "03") is "03". The script clicks that row, then the
        // select button.
        const QModelIndex second = f.grdLookup->model()->index(1, 0);
        QTest::mouseClick(f.grdLookup->viewport(), Qt::LeftButton, {}, f.grdLookup->visualRect(second).center());
        QTest::mouseClick(f.cmdOptions[1], Qt::LeftButton);
    });
    EXPECT_TRUE(LookupCode(frmLookup::BusinessClass, QStringLiteral("PHARMA")));
    EXPECT_EQ(gLookupValue.toString(), QStringLiteral("03"));

    // Both cancel paths close the form without a choice. LookupCode returns false and gLookupValue
    // is emptied, even though the pick before this loop left "03" in it.
    for (const char* how : {"button", "esc"}) {
        ModalDriver cancel = ModalDriver::forForm<frmLookup>([how](frmLookup& f) {
            if (QByteArray(how) == "esc")
                QTest::keyClick(f.grdLookup, Qt::Key_Escape);
            else
                QTest::mouseClick(f.cmdOptions[0], Qt::LeftButton);
            EXPECT_FALSE(f.isLoaded());
        });
        EXPECT_FALSE(LookupCode(frmLookup::BusinessClass, QStringLiteral("PHARMA"))) << how;
        EXPECT_EQ(gLookupValue.toString(), QString()) << how;
        EXPECT_EQ(cancel.count(), 1);
    }
}

TEST_F(Lookup, AFailingSearchIsShownAndCountsAsNoRows)
{
    // With the card-type table gone the search fails. The dialog still opens with a disabled grid,
    // exactly one message box reports the failure, and cancelling makes LookupCode return false.
    hospital_.sql(QStringLiteral("DROP TABLE Inventory.tbPharmaCardType"));
    ModalDriver driver = ModalDriver::forForm<frmLookup>([](frmLookup& f) {
        EXPECT_FALSE(f.grdLookup->isEnabled());
        QTest::mouseClick(f.cmdOptions[0], Qt::LeftButton);
    });
    EXPECT_FALSE(LookupCode(frmLookup::CardType, QStringLiteral("2")));
    EXPECT_EQ(driver.count(), 1);
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_EQ(boxes_.last().title, QStringLiteral("Tolbrane"));
    EXPECT_FALSE(boxes_.last().prompt.isEmpty());
}

} // namespace

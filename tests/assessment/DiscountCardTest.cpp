// Discount cards as the cashier meets them: a card found by its holder gives
// every line its percent; an unknown number is registered from the question
// and found at once; Save registers an unknown card instead of saving; a
// database that cannot be read is reported, never taken for a missing card;
// a card's expiry is stored as typed or refused; and the card transactions
// report is requested with what was chosen.
#include "CashEntryFixture.h"

#include "assessment/CardQueries.h"
#include "assessment/frmCardMaster.h"
#include "assessment/frmCardTransactions.h"
#include "dialogs/frmLookup.h"
#include "reports/frmView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>

using namespace assessment;

namespace {

// Before each test this fixture turns on the pharmacy discount type and card-number validation,
// and points reports at REPORTS under TOLBRANE_SOURCE_DIR.
class DiscountCardTest : public CashEntryFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first; these globals are then set on top of it.
        CashEntryFixture::SetUp();
        gIsPharmaOptDiscountType = true;
        gIsValidateCardNumber = true;
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    }
    qint64 cards(const QString& number)
    {
        // Counts the rows with exactly this card number across all card types.
        return hospital_.scalar("SELECT count(*) FROM Inventory.tbPharmaCardMaster WHERE CardNum = ?", {number})
            .toLongLong();
    }
    // Card-type look-ups take the row of that name; card look-ups that find
    // no row are cancelled, the others take the row of that holder.
    ModalDriver lookups(const QString& typeName, const QString& holder = {})
    {
        // Each lookup's type is appended to looked. The first row whose column 0 starts with the
        // wanted text is taken with the second of cmdOptions, so "Senior" picks the first row
        // beginning with it. A disabled grid is skipped, and an empty wanted text never matches,
        // so with the default holder no card row is ever taken.
        return ModalDriver::forForm<dialogs::frmLookup>([this, typeName, holder](dialogs::frmLookup& d) {
            looked << d.LookupType;
            const QString wanted = d.LookupType == dialogs::frmLookup::CardType ? typeName : holder;
            for (int row = 0; d.grdLookup->isEnabled() && row < d.grdLookup->model()->rowCount(); ++row) {
                if (d.grdLookup->textAt(row, 0).startsWith(wanted) && !wanted.isEmpty()) {
                    d.grdLookup->setCurrentIndex(d.grdLookup->model()->index(row, 0));
                    d.cmdOptions[1]->click();
                    return;
                }
            }
        });
    }
    QList<int> looked;
};

} // namespace

TEST_F(DiscountCardTest, RegistrationKeepsOneCardPerNumberAndType)
{
    // The second save of C-77 with type 1 replaces the first one's names and expiry; the third,
    // with type 2, adds a row. That leaves 2 rows.
    cards::saveCardMaster({"C-77", "SANTOS", "ANA", "", "1", "", QDate(2027, 5, 31)});
    cards::saveCardMaster({"C-77", "SANTOS", "ANNA", "LIM", "1", "", QDate(2028, 1, 1)});
    cards::saveCardMaster({"C-77", "SANTOS", "ANA", "", "2", "", QDate(2027, 5, 31)});
    EXPECT_EQ(cards("C-77"), 2);
    // The padded " C-77 " still finds the card. The holder comes out as "LAST, FIRST MIDDLE" and
    // the type name as type 1's name.
    const auto card = cards::cardInfo(QStringLiteral(" C-77 "), QStringLiteral("1"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->holder, "SANTOS, ANNA LIM");
    EXPECT_EQ(card->typeName, "Senior Citizen Card");
    EXPECT_EQ(cards::cardMaster(QStringLiteral("C-77"))->expiry, QDate(2028, 1, 1));
    EXPECT_TRUE(cards::isCardRegistered(QStringLiteral("C-77"), QStringLiteral("2")));
    EXPECT_FALSE(cards::isCardRegistered(QStringLiteral("C-77"), QStringLiteral("3")));
    EXPECT_FALSE(cards::cardInfo(QStringLiteral("C-78"), QStringLiteral("1")));
    // An unknown number gives an empty result from both cardInfo and cardMaster.
    EXPECT_FALSE(cards::cardMaster(QStringLiteral("C-78")));
}

TEST_F(DiscountCardTest, ACardFoundByItsHolderPricesEveryLine)
{
    frmCashEntry& f = open();
    // The card box stays disabled until optManu is chosen.
    EXPECT_FALSE(f.txtKemzoCard->isEnabled());
    enter(f, 1, QStringLiteral("LOS50"), 2);
    enter(f, 2, QStringLiteral("PAR500"), 1);
    f.optManu->click();
    EXPECT_TRUE(f.txtKemzoCard->isEnabled());
    // The lower-case fragment "cruz" still finds holder CRUZ. The box is then replaced by the card
    // number, and the type fields are filled in.
    f.txtKemzoCard->setText(QStringLiteral("cruz"));
    f.cmdSearchCard->click();
    EXPECT_EQ(f.txtKemzoCard->text(), "SC-0001");
    EXPECT_EQ(f.txtCardHolder->text(), "CRUZ, JUAN PEREZ");
    EXPECT_EQ(f.lblCardTypeID->text(), "1");
    EXPECT_EQ(f.lblCardType->text(), "Senior Citizen Card");
    // LOS50 gets the card's 20 percent while PAR500 gets 0, so the percent depends on the item as
    // well as the card.
    EXPECT_EQ(cell(f, 1, column::CardDiscountPercent), "20");
    EXPECT_EQ(cell(f, 2, column::CardDiscountPercent), "0");
    EXPECT_TRUE(boxes_.prompts().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

TEST_F(DiscountCardTest, AnUnknownNumberIsRegisteredFromTheQuestionAndFound)
{
    frmCashEntry& f = open();
    f.optManu->click();
    // The padded number reaches the registration dialog trimmed, as "4455".
    f.txtKemzoCard->setText(QStringLiteral(" 4455 "));

    // No: nothing asked again, nothing changed.
    {
        // Answering No leaves one prompt and no card type. The block ends this lookup driver
        // before the next one is made.
        const ModalDriver lookup = lookups(QStringLiteral("Senior"));
        boxes_.answer(vb::vbNo);
        f.cmdSearchCard->click();
    }
    boxes_.expectPrompts({"Card Number doesn't exist. Do you want to register it?"});
    EXPECT_TRUE(f.lblCardTypeID->text().isEmpty());

    // Yes: the dialog opens on the number with type 1; closed unsaved it is asked again.
    boxes_.clear();
    int opened = 0;
    // The "Suki" lookup makes the dialog's card-type search pick type 2.
    const ModalDriver lookup = lookups(QStringLiteral("Suki"));
    const ModalDriver dialog = ModalDriver::forForm<frmCardMaster>([&](frmCardMaster& d) {
        EXPECT_EQ(d.txtCardNum->text(), "4455");
        EXPECT_EQ(d.txtCardTypeID->text(), "1");
        // The first opening is closed unsaved, so the question is asked again. On the second
        // opening, Save without names raises the name prompt and the dialog stays loaded; Save
        // with names stores the card.
        if (++opened == 1)
            return d.cmdClose->click();
        d.txtCardTypeID->setText(QStringLiteral("2"));
        d.cmdSearchCardType->click();
        d.cmdSave->click();
        EXPECT_TRUE(d.isLoaded()) << "saved without names";
        d.txtLastName->setText(QStringLiteral("GARCIA"));
        d.txtFirstName->setText(QStringLiteral("ROSA"));
        d.cmdSave->click();
    });
    // The two Yes answers are used in order, one for each time the question is asked.
    boxes_.answer({vb::vbYes, vb::vbYes});
    f.cmdSearchCard->click();
    EXPECT_EQ(opened, 2);
    boxes_.expectPrompts({"Card Number doesn't exist. Do you want to register it?",
                          "Card Number doesn't exist. Do you want to register it?",
                          "Please check Cardholder's Name. Supply all needed information.",
                          "Data successfully saved."});
    EXPECT_EQ(f.txtKemzoCard->text(), "4455");
    // The holder ends in a space because the middle name is empty: "GARCIA, ROSA ".
    EXPECT_EQ(f.txtCardHolder->text(), "GARCIA, ROSA ");
    EXPECT_EQ(f.lblCardTypeID->text(), "2");
    EXPECT_EQ(f.lblCardType->text(), "Suki Card");
    EXPECT_EQ(cards(QStringLiteral("4455")), 1);
}

// Registered from the assessment at KVT, by keys: an expiry that is no date,
// or before 01/01/1753, is refused with a word and nothing is stored; a date
// pasted is taken whole (2027-02-28 is February 28, never another date) or
// refused naming what was pasted; the expiry typed or pasted is the expiry
// stored, and the card is found by it.
TEST_F(DiscountCardTest, ACardsExpiryIsStoredAsTypedOrRefused)
{
    gClientName = QStringLiteral("KVT");
    frmCashEntry& f = open();
    const ModalDriver lookup = lookups(QStringLiteral("Senior"), QStringLiteral("REYES"));
    // Messages quote this opening value as the date kept, and a refused paste must leave it in the
    // box.
    QString kept; // the expiry the dialog opened with
    bool stayedOpen = true;
    const ModalDriver dialog = ModalDriver::forForm<frmCardMaster>([&](frmCardMaster& d) {
        using namespace testsupport;
        kept = d.dteExpiryDate->text();
        // Each box is clicked and then typed into key by key, as the user would.
        for (const auto& [box, text] : {std::pair{d.txtCardNum.data(), "7700111"}, std::pair{d.txtLastName.data(), "REYES"},
                                        std::pair{d.txtFirstName.data(), "LUZ"}}) {
            clickOn(box);
            typeKeys(QString::fromLatin1(text));
        }
        // Each date is typed as MMDDYYYY from Home: 02/30/2027 does not exist and 12/31/1700 is
        // before 1753. stayedOpen survives only if, after each Save, the dialog is still loaded
        // and no row exists for the number.
        for (const char* typed : {"02302027", "12311700"}) {
            clickOn(d.dteExpiryDate);
            pressKey(Qt::Key_Home);
            typeKeys(QString::fromLatin1(typed));
            clickOn(d.cmdSave);
            stayedOpen = stayedOpen && d.isLoaded() && cards(QStringLiteral("7700111")) == 0;
        }
        // The pasted 2027-13-01 is refused, and the box must still show kept. The pasted
        // 2027-02-28 is accepted and shown as 02/28/2027.
        for (const char* pasted : {"2027-13-01", "2027-02-28"}) {
            clickOn(d.dteExpiryDate);
            QApplication::clipboard()->setText(QString::fromLatin1(pasted));
            pressKey(Qt::Key_V, Qt::ControlModifier);
            if (std::string(pasted) == "2027-13-01")
                stayedOpen = stayedOpen && d.dteExpiryDate->text() == kept;
        }
        EXPECT_EQ(d.dteExpiryDate->text(), "02/28/2027");
        clickOn(d.cmdSave);
    });
    testsupport::clickOn(f.optManu); // the card discount, whose card is registered here
    // cmdCard opens frmCardMaster exactly once.
    testsupport::clickOn(f.cmdCard);
    ASSERT_EQ(dialog.count(), 1);
    EXPECT_TRUE(stayedOpen) << "a refused expiry closed the dialog or stored the card";
    boxes_.expectPrompts({QStringLiteral("02/30/2027 is not a date: February 2027 has 28 days. The date stays %1.").arg(kept),
                          QStringLiteral("12/31/1700 is before the earliest date this box takes (01/01/1753). The date "
                                         "stays %1.")
                              .arg(kept),
                          QStringLiteral("2027-13-01 is not a date: a month is 01 to 12."),
                          QStringLiteral("Data successfully saved.")});
    // The stored expiry is the pasted date. The REYES holder given to lookups lets the card search
    // that follows pick the new card.
    EXPECT_EQ(hospital_.scalar("SELECT ExpiryDate FROM Inventory.tbPharmaCardMaster WHERE CardNum = '7700111'")
                  .toDateTime()
                  .date(),
              QDate(2027, 2, 28));
    EXPECT_EQ(f.txtKemzoCard->text(), "7700111") << "the card registered is not found";
}

TEST_F(DiscountCardTest, SaveWithAnUnregisteredCardRegistersItInsteadOfSaving)
{
    cards::saveCardMaster({"4455", "GARCIA", "ROSA", "", "1", "", QDate(2027, 5, 31)});
    frmCashEntry& f = open();
    enter(f, 1, QStringLiteral("PAR500"), 2);
    f.optManu->click();
    f.txtKemzoCard->setText(QStringLiteral("4455"));
    // The type shown is 2 while the number exists only under type 1, so Save treats the card as
    // unregistered and opens the registration dialog on 4455 instead of saving.
    f.lblCardTypeID->setText(QStringLiteral("2")); // the number is registered under type 1 only
    const qint64 stored = hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment").toLongLong();

    const ModalDriver lookup = lookups(QStringLiteral("Senior"), QStringLiteral("CRUZ"));
    const ModalDriver dialog = ModalDriver::forForm<frmCardMaster>([](frmCardMaster& d) {
        EXPECT_EQ(d.txtCardNum->text(), "4455");
        d.cmdClose->click();
    });
    f.cmdSave->click();
    EXPECT_EQ(dialog.count(), 1);
    boxes_.expectPrompts({"I'm sorry but the entered Card Number doesn't exist. Please register it "
                          "first before saving."});
    // The card search that follows finds the registered card.
    EXPECT_EQ(f.lblCardTypeID->text(), "1");
    EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Billing.tbCashAssessment").toLongLong(), stored);
    // The line is kept and the row count is unchanged, so nothing was saved.
    EXPECT_FALSE(f.lines().BlankRow(1));
}

TEST_F(DiscountCardTest, AnUnreadableCardIsReportedNotOfferedForRegistration)
{
    // Renaming the card-type table makes reading the card fail. Exactly one box follows, not the
    // registration question, and no type is set.
    hospital_.sql("ALTER TABLE Inventory.tbPharmaCardType RENAME TO tbPharmaCardTypeGone");
    frmCashEntry& f = open();
    f.optManu->click();
    f.txtKemzoCard->setText(QStringLiteral("CRUZ"));
    f.cmdSearchCard->click();
    ASSERT_EQ(boxes_.boxes().size(), 1);
    EXPECT_FALSE(boxes_.last().prompt.contains(QStringLiteral("register")));
    EXPECT_TRUE(f.lblCardTypeID->text().isEmpty());
    // frmCardMaster was never loaded.
    EXPECT_EQ(ui::defaultForm<frmCardMaster>().isLoaded(), false);
}

TEST_F(DiscountCardTest, TheTransactionsReportTakesTheChosenTypeAndCard)
{
    auto& d = ui::defaultForm<frmCardTransactions>();
    d.load();
    // The start date the form opens with is taken as today, formatted MM/dd/yyyy as the viewer's
    // dates are.
    const QString today = d.dpStartDate->value().toString(QStringLiteral("MM/dd/yyyy"));
    QString shown;
    auto viewer = ModalDriver::forForm<reports::frmView>(
        [&](reports::frmView& v) { shown = v.shownDocument() ? v.shownDocument()->text() : QString(); });
    auto& view = ui::defaultForm<reports::frmView>();

    // With nothing chosen, report 59 gets today as both dates and empty card and type.
    d.cmdGenerate->click();
    EXPECT_EQ(view.WhatReport, 59);
    EXPECT_EQ(view.StartDate, today);
    EXPECT_EQ(view.EndDate, today);
    EXPECT_EQ(view.CardNum, "");
    EXPECT_EQ(view.CardTypeID, "");

    const ModalDriver lookup = lookups(QStringLiteral("Suki"), QStringLiteral("CRUZ"));
    // The padded " 2" is resolved to Suki Card and passed on trimmed as "2"; the card search with
    // holder CRUZ fills in SC-0001.
    d.txtCardTypeID->setText(QStringLiteral(" 2"));
    d.cmdSearchCardType->click();
    EXPECT_EQ(d.txtCardType->text(), "Suki Card");
    d.cmdSearchCard->click();
    EXPECT_EQ(d.txtKemzoCard->text(), "SC-0001");
    EXPECT_EQ(d.txtCardHolder->text(), "CRUZ, JUAN PEREZ");
    d.cmdGenerate->click();
    EXPECT_EQ(view.CardNum, "SC-0001");
    EXPECT_EQ(view.CardTypeID, "2");
    // Each Generate opens the viewer once (2 in all), and the form stays loaded after both.
    EXPECT_EQ(viewer.count(), 2);
    EXPECT_TRUE(d.isLoaded());
    EXPECT_TRUE(boxes_.prompts().isEmpty()) << boxes_.prompts().join('|').toStdString();
}

// The over-stock and over-quantity dialogs, driven with keys and the mouse.
#include "DialogsFixture.h"
#include "dialogs/frmOverQty.h"
#include "dialogs/frmOverStock.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <vector>

using dialogs::frmOverQty;
using dialogs::frmOverStock;
using dialogs::PictureButton;

namespace {

using OverStock = DialogsFixture;
using OverQty = DialogsFixture;

// QTest mouse functions take positions in the widget's own coordinates, so the centre of its local
// rect is used.
QPoint centreOf(QWidget* w)
{
    return w->rect().center();
}

// Which button shows its highlighted picture: "Proceed", "Find", "Cancel" or "".
QString highlighted(frmOverStock& f)
{
    // Names are concatenated: two buttons highlighted at once give e.g. "ProceedFind" and fail the
    // comparison. Each button must also show exactly one of its two pictures.
    QString on;
    for (auto [button, name] : {std::pair{f.imgProceed.data(), "Proceed"}, std::pair{f.imgFind.data(), "Find"},
                                std::pair{f.imgCancel.data(), "Cancel"}}) {
        EXPECT_NE(button->normal()->isHidden(), button->highlighted()->isHidden());
        if (button->isHighlighted())
            on += QString::fromLatin1(name);
    }
    return on;
}

TEST_F(OverStock, KeyboardSelectionWrapsAndEnterTakesIt)
{
    struct Case {
        std::vector<Qt::Key> keys;
        QString highlight;
        QString choice;
        QString logChoice;
    };
    // The selection starts on Proceed and cycles Proceed, Find, Cancel. Down and Tab step forward
    // and Up steps back, wrapping at both ends. For example, Up, Up goes Proceed→Cancel→Find, and
    // Down ×3 returns to Proceed. Keyboard choices log "Proceed with Transaction" in lower case.
    const Case cases[] = {
        {{}, "Proceed", "1", "Proceed with Transaction"},
        {{Qt::Key_Up}, "Cancel", "X", "Cancel"},
        {{Qt::Key_Up, Qt::Key_Up}, "Find", "2", "Find Substitute Drug"},
        {{Qt::Key_Down}, "Find", "2", "Find Substitute Drug"},
        {{Qt::Key_Tab, Qt::Key_Tab}, "Cancel", "X", "Cancel"},
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, "Proceed", "1", "Proceed with Transaction"},
        {{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab}, "Proceed", "1", "Proceed with Transaction"},
        {{Qt::Key_Up, Qt::Key_Down}, "Proceed", "1", "Proceed with Transaction"},
    };
    for (const Case& c : cases) {
        auto& form = ui::defaultForm<frmOverStock>();
        ModalDriver driver = ModalDriver::forForm<frmOverStock>([&](frmOverStock& f) {
            for (Qt::Key key : c.keys)
                QTest::keyClick(f.window(), key);
            EXPECT_EQ(highlighted(f), c.highlight);
            QTest::keyClick(f.window(), Qt::Key_Return);
        });
        // showModal returns once the script has chosen, with the form unloaded, so every case
        // starts on Proceed again.
        form.showModal();
        EXPECT_EQ(driver.count(), 1);
        EXPECT_FALSE(form.isLoaded());
        EXPECT_EQ(form.Choice, c.choice) << c.keys.size();
        EXPECT_EQ(form.LogChoice, c.logChoice) << c.keys.size();
    }
}

TEST_F(OverStock, MouseClicksSpellProceedWithACapital)
{
    struct Case {
        QString choice;
        QString logChoice;
    };
    const Case cases[] = {
        {"1", "Proceed With Transaction"},
        {"2", "Find Substitute Drug"},
        {"X", "Cancel"},
    };
    // Buttons are found by object name. Hovering the normal picture swaps in the highlighted one,
    // and the click goes to that picture; the logged text then has a capital "With".
    const char* names[] = {"imgProceed", "imgFind", "imgCancel"};
    for (int i = 0; i < 3; ++i) {
        auto& form = ui::defaultForm<frmOverStock>();
        ModalDriver driver = ModalDriver::forForm<frmOverStock>([&](frmOverStock& f) {
            activate(f.window());
            auto* button = f.window()->findChild<PictureButton*>(QString::fromLatin1(names[i]));
            ASSERT_TRUE(button);
            QTest::mouseMove(button->normal(), centreOf(button->normal()));
            // The mouse over the button shows its highlighted picture, which is clicked.
            ASSERT_TRUE(button->isHighlighted());
            QTest::mouseClick(button->highlighted(), Qt::LeftButton);
        });
        form.showModal();
        EXPECT_EQ(form.Choice, cases[i].choice);
        EXPECT_EQ(form.LogChoice, cases[i].logChoice);
    }
}

TEST_F(OverStock, EscCancelsWhateverIsSelectedAndOnlyAChoiceCloses)
{
    auto& form = ui::defaultForm<frmOverStock>();
    ModalDriver driver = ModalDriver::forForm<frmOverStock>([](frmOverStock& f) {
        // Down moves the selection to Find, yet Esc still yields "X"/Cancel. The window has no
        // close box, so only a choice closes it.
        QTest::keyClick(f.window(), Qt::Key_Down);
        QTest::keyClick(f.window(), Qt::Key_A); // other keys are ignored
        EXPECT_TRUE(f.isLoaded());
        EXPECT_FALSE(f.window()->hasCloseBox());
        QTest::keyClick(f.window(), Qt::Key_Escape);
    });
    form.showModal();
    EXPECT_EQ(form.Choice, QStringLiteral("X"));
    EXPECT_EQ(form.LogChoice, QStringLiteral("Cancel"));
}

TEST_F(OverStock, MouseHighlightNeverMovesTheKeyboardSelection)
{
    auto& form = ui::defaultForm<frmOverStock>();
    ModalDriver driver = ModalDriver::forForm<frmOverStock>([](frmOverStock& f) {
        // Hovering highlights Find but leaves selection() at 1, so Return still takes Proceed.
        QTest::mouseMove(f.imgFind->normal(), centreOf(f.imgFind->normal()));
        EXPECT_EQ(highlighted(f), QStringLiteral("Find"));
        // Off the pictures, onto the background: no picture is highlighted.
        QTest::mouseMove(f.window(), QPoint(3, 3));
        EXPECT_EQ(highlighted(f), QString());
        EXPECT_EQ(f.selection(), 1);
        QTest::keyClick(f.window(), Qt::Key_Return);
    });
    form.showModal();
    EXPECT_EQ(form.Choice, QStringLiteral("1"));
    EXPECT_EQ(form.LogChoice, QStringLiteral("Proceed with Transaction"));

    // Results stay until the next choice; a new showing starts on Proceed.
    ModalDriver again = ModalDriver::forForm<frmOverStock>([](frmOverStock& f) {
        // Choice keeps the last result while the new showing is open, and the highlight is reset
        // to Proceed. Two UpDown(true) calls land on selection 2, Find, whose Choice is "2"; Enter
        // works like Return.
        EXPECT_EQ(f.Choice, QStringLiteral("1"));
        EXPECT_EQ(highlighted(f), QStringLiteral("Proceed"));
        f.UpDown(true);
        f.UpDown(true);
        EXPECT_EQ(f.selection(), 2);
        QTest::keyClick(f.window(), Qt::Key_Enter);
    });
    form.showModal();
    EXPECT_EQ(form.Choice, QStringLiteral("2"));
}

TEST_F(OverQty, ShowsTheFiguresAndAnswersYesOrNo)
{
    struct Case {
        double quantity;
        double price;
        QString shownQuantity, shownPrice, shownTotal;
    };
    // Quantity is shown without trailing zeros. The price is shown with at least two decimal
    // places, more where it has them, and the total with two: 101 × 49.995 shows as 5049.50.
    const Case cases[] = {
        {150, 10, "150", "10.00", "1500.00"},
        {12.5, 0.5, "12.5", "0.50", "6.25"},
        // The price to the places it has: the question multiplies out as shown.
        {101, 49.995, "101", "49.995", "5049.50"},
    };
    for (const Case& c : cases) {
        auto& form = ui::defaultForm<frmOverQty>();
        form.DrugName = QStringLiteral("PARACETAMOL 500MG TABLET");
        form.Quantity = c.quantity;
        form.UnitPrice = c.price;
        ModalDriver driver = ModalDriver::forForm<frmOverQty>([&](frmOverQty& f) {
            EXPECT_EQ(f.lblDrugName->text(), QStringLiteral("PARACETAMOL 500MG TABLET"));
            EXPECT_EQ(f.lblQuantity->text(), c.shownQuantity);
            EXPECT_EQ(f.lblUnitPrice->text(), c.shownPrice);
            EXPECT_EQ(f.lblTotal->text(), c.shownTotal);
            QTest::mouseMove(f.imgYes->normal(), centreOf(f.imgYes->normal()));
            QTest::mouseClick(f.imgYes->highlighted(), Qt::LeftButton);
        });
        form.showModal();
        // Yes gives Choice 1; the No case below gives 2.
        EXPECT_EQ(form.Choice, 1);
    }

    auto& form = ui::defaultForm<frmOverQty>();
    // Clicking No's normal picture directly, without hovering first, also chooses No.
    ModalDriver no = ModalDriver::forForm<frmOverQty>([](frmOverQty& f) { QTest::mouseClick(f.imgNo->normal(), Qt::LeftButton); });
    form.showModal();
    EXPECT_EQ(form.Choice, 2);
}

TEST_F(OverQty, EscIsNoAndEnterDoesNothing)
{
    auto& form = ui::defaultForm<frmOverQty>();
    // Preset to 1 so that the test can see Return change nothing and Esc overwrite it with 2.
    form.Choice = 1;
    ModalDriver driver = ModalDriver::forForm<frmOverQty>([](frmOverQty& f) {
        QTest::keyClick(f.window(), Qt::Key_Return);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.Choice, 1);
        QTest::keyClick(f.window(), Qt::Key_Escape);
    });
    form.showModal();
    EXPECT_EQ(form.Choice, 2);
}

} // namespace

// The price-override dialog: start values, the price check, Proceed.
#include "DialogsFixture.h"
#include "dialogs/frmPriceInOut.h"
#include "support/ModalDriver.h"

#include <QLabel>
#include <QLineEdit>
#include <functional>

using dialogs::frmPriceInOut;

namespace {

class PriceInOut : public DialogsFixture {
protected:
    frmPriceInOut& prepare(double quantity, double actual, double current)
    {
        auto& form = ui::defaultForm<frmPriceInOut>();
        form.ItemDesc = QStringLiteral("AMOXICILLIN 500MG CAPSULE");
        form.ItemQuantity = quantity;
        form.ItemPrice = actual;
        form.NewItemPrice = current;
        form.TotalAmount = quantity * current;
        return form;
    }

    static void typePrice(frmPriceInOut& f, const QString& text)
    {
        f.txtNewPrice->selectAll();
        QTest::keyClick(f.txtNewPrice, Qt::Key_Backspace);
        QTest::keyClicks(f.txtNewPrice, text);
    }
};

TEST_F(PriceInOut, ProceedingAtOnceKeepsTheCurrentPrice)
{
    auto& form = prepare(4, 5, 6.25);
    ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([](frmPriceInOut& f) {
        EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Change In-Patient Price"));
        EXPECT_EQ(f.lblItemDesc->text(), QStringLiteral("AMOXICILLIN 500MG CAPSULE"));
        EXPECT_EQ(f.txtQuantity->text(), QStringLiteral("4"));
        EXPECT_EQ(f.txtActualPrice->text(), QStringLiteral("05.00"));
        EXPECT_EQ(f.txtNewPrice->text(), QStringLiteral("6.25"));
        EXPECT_EQ(f.txtTotalAmount->text(), QStringLiteral("25.00"));
        QTest::mouseClick(f.imgProceed->normal(), Qt::LeftButton);
    });
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_DOUBLE_EQ(form.ItemPrice, 6.25);
    EXPECT_DOUBLE_EQ(form.TotalAmount, 25);
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(PriceInOut, EnterChecksThePriceAndShowsTheTotalThenEnterProceeds)
{
    struct Case {
        double quantity;
        QString typed;
        QString shownTotal;
        double price;
        double total;
    };
    const Case cases[] = {
        {3, "12.5", "37.50", 12.5, 37.5},
        {1, "5", "05.00", 5, 5},
        {3, "0.333", "01.00", 0.333, 0.999}, // the amount is not rounded to cents
        // A thousands separator is read as such, not as the end of the number.
        {2, "1,250", "2500.00", 1250, 2500},
        // Fractional quantities are priced as they are.
        {2.5, "4", "10.00", 4, 10},
    };
    for (const Case& c : cases) {
        auto& form = prepare(c.quantity, 10, 10);
        ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([&](frmPriceInOut& f) {
            activate(f.window());
            EXPECT_TRUE(f.txtNewPrice->hasFocus());
            typePrice(f, c.typed);
            QTest::keyClick(f.txtNewPrice, Qt::Key_Return);
            EXPECT_TRUE(f.txtTotalAmount->hasFocus());
            EXPECT_EQ(f.txtTotalAmount->text(), c.shownTotal);
            EXPECT_TRUE(f.isLoaded());
            QTest::keyClick(f.txtTotalAmount, Qt::Key_Return);
        });
        form.showModal();
        EXPECT_FALSE(form.isLoaded()) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(form.ItemPrice, c.price) << c.typed.toStdString();
        EXPECT_DOUBLE_EQ(form.TotalAmount, c.total) << c.typed.toStdString();
    }
    EXPECT_TRUE(boxes_.boxes().isEmpty());
}

TEST_F(PriceInOut, AnInvalidPriceIsRefusedAndTheActualPriceComesBack)
{
    const QStringList refused = {"0", "-5", "abc", "", "12,50", "1.5.0", "7x"};
    for (const QString& typed : refused) {
        SCOPED_TRACE(typed.toStdString());
        boxes_.clear();
        auto& form = prepare(2, 5, 6);
        ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([&](frmPriceInOut& f) {
            activate(f.window());
            typePrice(f, typed);
            QTest::keyClick(f.txtNewPrice, Qt::Key_Return);
            EXPECT_EQ(f.txtNewPrice->text(), QStringLiteral("05.00"));
            EXPECT_TRUE(f.txtNewPrice->hasFocus());
            // Proceed with a refused text stays open as well.
            typePrice(f, typed);
            QTest::mouseClick(f.imgProceed->normal(), Qt::LeftButton);
            EXPECT_TRUE(f.isLoaded());
            // Esc does not close it either.
            QTest::keyClick(f.txtNewPrice, Qt::Key_Escape);
            EXPECT_TRUE(f.isLoaded());
            // The actual price put back is accepted.
            QTest::keyClick(f.txtNewPrice, Qt::Key_Return);
            QTest::keyClick(f.txtTotalAmount, Qt::Key_Return);
        });
        form.showModal();
        boxes_.expectPrompts({"Please enter valid amount.", "Please enter valid amount."});
        for (const auto& box : boxes_.boxes()) {
            EXPECT_EQ(box.title, QStringLiteral("Message"));
            EXPECT_EQ(box.icon(), int(vb::vbInformation));
        }
        EXPECT_DOUBLE_EQ(form.ItemPrice, 5) << typed.toStdString();
        EXPECT_DOUBLE_EQ(form.TotalAmount, 10) << typed.toStdString();
    }
}

TEST_F(PriceInOut, AZeroStartPriceIsRefusedAndLeavingWithTheMouseChecksToo)
{
    auto& form = prepare(3, 5, 0);
    ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([](frmPriceInOut& f) {
        activate(f.window());
        QTest::mouseClick(f.imgProceed->normal(), Qt::LeftButton);
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(f.txtNewPrice->text(), QStringLiteral("05.00"));
        typePrice(f, QStringLiteral("2"));
        // The user clicks into the total box: the total follows the new price.
        QTest::mouseClick(f.txtTotalAmount, Qt::LeftButton);
        f.txtTotalAmount->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(f.txtTotalAmount->text(), QStringLiteral("06.00"));
        QTest::keyClick(f.txtTotalAmount, Qt::Key_Return);
    });
    form.showModal();
    boxes_.expectPrompts({"Please enter valid amount."});
    EXPECT_DOUBLE_EQ(form.ItemPrice, 2);
    EXPECT_DOUBLE_EQ(form.TotalAmount, 6);
}

TEST_F(PriceInOut, ClosedWithoutAPriceTheCallersValuesStand)
{
    auto& form = prepare(2, 5, 6);
    ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([](frmPriceInOut& f) { typePrice(f, QStringLiteral("9")); });
    form.showModal();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_DOUBLE_EQ(form.ItemPrice, 5);
    EXPECT_DOUBLE_EQ(form.TotalAmount, 12);
}

} // namespace

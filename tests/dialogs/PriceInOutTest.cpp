// The price-override dialog: start values, the price check, Proceed.
#include "DialogsFixture.h"
#include "core/EnteredFigures.h"
#include "dialogs/frmPriceInOut.h"
#include "platform/vb/TypedFigures.h"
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
        {2, "1250", "2500.00", 1250, 2500},
        // As many places as the price keeps.
        {2, "1234.5678", "2469.14", 1234.5678, 2469.1356},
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

// A price the figure rule refuses at Enter (none, 0, past the range, more
// places than a price keeps, a line amount no line takes) is refused with
// its word and the actual price comes back; a key that makes no figure is
// refused as it is typed, and the box never holds it.
TEST_F(PriceInOut, AnInvalidPriceIsRefusedAndTheActualPriceComesBack)
{
    const QString range = vb::outOfRangeMessage(core::figures::price());
    const struct {
        const char* typed;
        QString refusal;
    } refused[] = {
        {"0", range},
        {"", QStringLiteral("Please enter the price.")},
        {"10000000", range},
        {"1.23456", range},
        {"9999999", QStringLiteral("Please enter a smaller price: its amount is more than 99,999,999.99, the most a "
                                   "line takes.")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        boxes_.clear();
        auto& form = prepare(20, 5, 6);
        ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([&](frmPriceInOut& f) {
            activate(f.window());
            typePrice(f, QString::fromLatin1(c.typed));
            QTest::keyClick(f.txtNewPrice, Qt::Key_Return);
            EXPECT_EQ(f.txtNewPrice->text(), QStringLiteral("05.00"));
            EXPECT_TRUE(f.txtNewPrice->hasFocus());
            // Proceed with a refused text stays open as well.
            typePrice(f, QString::fromLatin1(c.typed));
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
        boxes_.expectPrompts({c.refusal, c.refusal});
        for (const auto& box : boxes_.boxes()) {
            EXPECT_EQ(box.title, QStringLiteral("Message"));
            EXPECT_EQ(box.icon(), int(vb::vbInformation));
        }
        EXPECT_DOUBLE_EQ(form.ItemPrice, 5);
        EXPECT_DOUBLE_EQ(form.TotalAmount, 100);
    }
    for (const char* typed : {"-5", "abc", "12,50", "1.5.0", "7x", "1e15", "0x10"}) {
        SCOPED_TRACE(typed);
        boxes_.clear();
        auto& form = prepare(2, 5, 6);
        ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([&](frmPriceInOut& f) {
            activate(f.window());
            f.txtNewPrice->selectAll();
            QTest::keyClick(f.txtNewPrice, Qt::Key_Backspace);
            for (const QChar key : QString::fromLatin1(typed)) {
                const qsizetype said = boxes_.boxes().size();
                QTest::keyClicks(f.txtNewPrice, QString(key));
                if (boxes_.boxes().size() > said)
                    break; // the rest would go to the message box
            }
            EXPECT_TRUE(vb::beginsFigure(f.txtNewPrice->text())) << f.txtNewPrice->text().toStdString();
            f.unload();
        });
        form.showModal();
        ASSERT_EQ(boxes_.boxes().size(), 1);
        EXPECT_EQ(boxes_.last().prompt, vb::notAFigureMessage());
        EXPECT_DOUBLE_EQ(form.ItemPrice, 5); // closed: the caller's price stands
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
    boxes_.expectPrompts({vb::outOfRangeMessage(core::figures::price())});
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

// Where the line adds its VAT (12 %) to the price typed, the box opens on
// the price without VAT that gives the line's price back to the four
// decimals it is kept to, written to the cent where one does; taken as it
// opens, the line keeps its price, its total the cent of that price times
// the quantity. A refused price gives way to the actual price so too.
TEST_F(PriceInOut, WhereTheLineAddsItsVatTheBoxOpensOnThePriceThatGivesItBack)
{
    const struct {
        double price;
        double quantity;
        const char* opens;
        const char* total;
    } cases[] = {
        {2.80, 3, "2.50", "08.40"},
        {0.14, 7, "0.125", "00.98"},
        {8.00, 13, "7.1429", "104.00"},
        {8.00, 32767, "7.1429", "262136.00"},
        {8.0001, 10, "7.14295", "80.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        EXPECT_EQ(frmPriceInOut::beforeVat(c.price, 12), QString::fromLatin1(c.opens));
        auto& form = prepare(c.quantity, c.price, c.price);
        form.AddedVatRate = 12;
        ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([&](frmPriceInOut& f) {
            activate(f.window());
            EXPECT_EQ(f.txtNewPrice->text(), QString::fromLatin1(c.opens));
            QTest::keyClick(f.txtNewPrice, Qt::Key_Return);
            EXPECT_EQ(f.txtTotalAmount->text(), QString::fromLatin1(c.total));
            QTest::keyClick(f.txtTotalAmount, Qt::Key_Return);
        });
        form.showModal();
        EXPECT_EQ(frmPriceInOut::priceWithVat(form.ItemPrice, 12), vb::Money::fromDouble(c.price));
        EXPECT_EQ(vb::Money::fromDouble(form.TotalAmount), (vb::Money::fromDouble(c.price) * c.quantity).cents());
        EXPECT_EQ(form.AddedVatRate, 0);
    }

    auto& form = prepare(2, 11.20, 8.00);
    form.AddedVatRate = 12;
    ModalDriver driver = ModalDriver::forForm<frmPriceInOut>([](frmPriceInOut& f) {
        activate(f.window());
        typePrice(f, QStringLiteral("0"));
        QTest::keyClick(f.txtNewPrice, Qt::Key_Return);
        EXPECT_EQ(f.txtNewPrice->text(), QStringLiteral("10.00"));
        QTest::keyClick(f.txtNewPrice, Qt::Key_Return);
        EXPECT_EQ(f.txtTotalAmount->text(), QStringLiteral("22.40"));
        QTest::keyClick(f.txtTotalAmount, Qt::Key_Return);
    });
    form.showModal();
    boxes_.expectPrompts({vb::outOfRangeMessage(core::figures::priceBeforeVat())});
    EXPECT_EQ(frmPriceInOut::priceWithVat(form.ItemPrice, 12), vb::Money::fromDouble(11.20));
}

} // namespace

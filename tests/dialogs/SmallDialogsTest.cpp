// The barcode mismatch question and the pharmacy-location choice.
#include "DialogsFixture.h"
#include "dialogs/frmListDrugs.h"
#include "dialogs/frmMessageBoxBarCode.h"
#include "support/ModalDriver.h"

#include <QPushButton>
#include <QRadioButton>
#include <functional>

using dialogs::frmListDrugs;
using dialogs::frmMessageBoxBarCode;

namespace {

using BarcodeMismatch = DialogsFixture;
using LocationChoice = DialogsFixture;

TEST_F(BarcodeMismatch, EachAnswerSetsOnlyItsFlag)
{
    struct Case {
        const char* how;
        std::function<void(frmMessageBoxBarCode&)> act;
        bool retry, cancel, change;
    };
    const Case cases[] = {
        {"cancel", [](frmMessageBoxBarCode& f) { QTest::mouseClick(f.cmdCancel, Qt::LeftButton); }, false, true, false},
        // The earlier Cancel answer is cleared when the dialog loads.
        {"retry", [](frmMessageBoxBarCode& f) { QTest::mouseClick(f.cmdRetry, Qt::LeftButton); }, true, false, false},
        {"change", [](frmMessageBoxBarCode& f) { QTest::mouseClick(f.cmdChange, Qt::LeftButton); }, false, false, true},
        // Leaving without an answer is no change of the request: scan again.
        {"close box", [](frmMessageBoxBarCode& f) { f.window()->close(); }, true, false, false},
        {"esc", [](frmMessageBoxBarCode& f) { QTest::keyClick(f.window()->focusWidget(), Qt::Key_Escape); }, true, false, false},
    };
    auto& form = ui::defaultForm<frmMessageBoxBarCode>();
    for (const Case& c : cases) {
        ModalDriver driver = ModalDriver::forForm<frmMessageBoxBarCode>([&](frmMessageBoxBarCode& f) {
            EXPECT_EQ(f.lblMessage->text(), QStringLiteral("CODE NOT ACCEPTED"));
            EXPECT_FALSE(gBarcodeRetryScan);
            EXPECT_FALSE(gBarcodeCancelRequest);
            activate(f.window());
            c.act(f);
            EXPECT_FALSE(f.isLoaded()) << c.how;
        });
        form.showModal();
        EXPECT_EQ(gBarcodeRetryScan, c.retry) << c.how;
        EXPECT_EQ(gBarcodeCancelRequest, c.cancel) << c.how;
        EXPECT_EQ(gBarcodeChangeRequest, c.change) << c.how;
    }
}

TEST_F(LocationChoice, OkOrAnyCharacterKeyOnAnOptionTakesTheSelectedPharmacy)
{
    struct Case {
        const char* how;
        std::function<void(frmListDrugs&)> act;
        QString location;
    };
    const Case cases[] = {
        {"ok", [](frmListDrugs& f) { QTest::mouseClick(f.Command1, Qt::LeftButton); }, "20"},
        {"special, ok",
         [](frmListDrugs& f) {
             QTest::mouseClick(f.Option1[1], Qt::LeftButton);
             QTest::mouseClick(f.Command1, Qt::LeftButton);
         },
         "109"},
        {"arrow then enter",
         [](frmListDrugs& f) {
             f.Option1[0]->setFocus();
             QTest::keyClick(f.Option1[0], Qt::Key_Down);
             EXPECT_TRUE(f.isLoaded());
             EXPECT_TRUE(f.Option1[1]->isChecked());
             QTest::keyClick(f.Option1[1], Qt::Key_Return);
         },
         "109"},
        // Esc on an option is no cancel: it takes the option.
        {"esc", [](frmListDrugs& f) { QTest::keyClick(f.Option1[0], Qt::Key_Escape); }, "20"},
        {"letter", [](frmListDrugs& f) { QTest::keyClick(f.Option1[0], Qt::Key_X); }, "20"},
        {"space", [](frmListDrugs& f) { QTest::keyClick(f.Option1[0], Qt::Key_Space); }, "20"},
    };
    auto& form = ui::defaultForm<frmListDrugs>();
    for (const Case& c : cases) {
        form.LocationID.clear();
        ModalDriver driver = ModalDriver::forForm<frmListDrugs>([&](frmListDrugs& f) {
            // Each showing offers Regular Pharmacy, whatever was chosen before.
            EXPECT_TRUE(f.Option1[0]->isChecked()) << c.how;
            EXPECT_FALSE(f.window()->hasCloseBox());
            activate(f.window());
            c.act(f);
            EXPECT_FALSE(f.isLoaded()) << c.how;
        });
        form.showModal();
        EXPECT_EQ(form.LocationID, c.location) << c.how;
    }
}

} // namespace

// The gallery form, driven once as the forms use their controls: shown
// modally through the seam, with every event its controls raise logged.
#include "support/GalleryForm.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(Gallery, EachControlRaisesItsEventsAsTheFormsUseThem)
{
    ModalDriver driver = ModalDriver::forForm<frmGallery>([](frmGallery& f) {
        QApplication::setActiveWindow(f.window());
        f.Log.clear();
        f.treCategory->selectNode(QStringLiteral("@20"));
        f.flexMSEntry->setCurrentCellRC(1, 3); // a move from code raises EnterCell
        f.editor->putTextBox(1, 3);
        ASSERT_TRUE(f.editor->isOpen());
        EXPECT_TRUE(f.editor->spinner()->isVisible());
        {
            ScriptedMessageBoxes boxes;
            QTest::keyClicks(f.editor->textBox(), QStringLiteral("12a")); // the letter refused with a word
            boxes.expect(vb::notAFigureMessage());
        }
        QTest::keyClick(f.editor->textBox(), Qt::Key_Return);
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, 3), QStringLiteral("12"));

        EXPECT_EQ(f.grdList->textAt(0, 0), QStringLiteral("C000042M"));
        const QRect row = f.lvwRequest->visualItemRect(f.lvwRequest->topLevelItem(0));
        QTest::mouseClick(f.lvwRequest->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(f.lvwRequest->viewport(), Qt::LeftButton, {}, row.center());

        f.cmbA->setListIndex(1);
        f.lblPatInfo[1]->setCaption(QStringLiteral(" 1250.5"));
        f.optOptions[1]->setChecked(true);
        f.chkSenior->setChecked(true);
        f.btnReturns->menu()->actions().at(1)->trigger();
        f.btnReturns->click(); // the body repeats "Corrections"
        QTest::mouseClick(f.UpDown1->upButton(), Qt::LeftButton);
        EXPECT_EQ(f.txtCopies->text(), QStringLiteral("2"));
        f.lblPrice->setColours({{Qt::red, Qt::white}, {Qt::white, Qt::red}});
        f.lblPrice->start(1000);
        f.lblPrice->tick();
        EXPECT_EQ(f.lblPrice->palette().color(QPalette::WindowText), QColor(Qt::white));
        EXPECT_EQ(f.dpReportDate->text(), QStringLiteral("07/03/2024"));
        EXPECT_EQ(f.sbrPharma->panelText(0), QStringLiteral(" JUANA"));
        EXPECT_FALSE(f.sbrPharma->panelText(4).isEmpty());
        QTest::mouseClick(f.cmdProceed, Qt::LeftButton);

        f.txtDiscount->setFocus();
        f.txtDiscount->setText(QStringLiteral("150"));
        f.cmdProceed->setFocus(); // a check on leaving keeps the focus
        EXPECT_EQ(QApplication::focusWidget(), f.txtDiscount.data());
        QTest::mouseClick(f.cmdClose, Qt::LeftButton); // Close skips the check and unloads
    });

    auto& form = ui::defaultForm<frmGallery>();
    form.showModal();
    EXPECT_EQ(driver.count(), 1);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.Log, (QStringList{
                            "NodeClick @20",
                            "EnterCell 1,3",
                            "Commit 12",
                            "DblClick DELA CRUZ, JUAN",
                            "cmbA 20%",
                            "lblPatInfo 1",
                            "optOptions 1",
                            "chkSenior 1",
                            "Corrections",
                            "Corrections",
                            "Proceed",
                            "Validate refused",
                        }));
    ui::resetDefaultForms();
}

} // namespace

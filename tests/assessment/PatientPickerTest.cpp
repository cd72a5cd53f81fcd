// Finding a registered customer: a known number fills the form, an unknown
// one opens the patient picker on it; the picker searches as the user types
// and its list hands the focus back to the search box by its Up-key rule.
#include "CashEntryFixture.h"

#include "assessment/frmPatientList.h"

#include <QTest>

using namespace assessment;

namespace {

class PatientPickerTest : public CashEntryFixture {};

} // namespace

TEST_F(PatientPickerTest, AnUnknownNumberOpensThePickerAndExitBlanksTheCustomer)
{
    frmCashEntry& f = open();
    f.chkInPatient->setChecked(true);
    QString title;
    QString searched;
    int listed = -1;
    auto exit = ModalDriver::forForm<frmPatientList>([&](frmPatientList& p) {
        title = p.window()->windowTitle();
        searched = p.txtSearch->text();
        listed = p.flexMSHList->rows() - 1;
        p.cmdCancel_Click();
    });
    f.txtIdNumber->setText(QStringLiteral("cruz"));
    QTest::keyClick(f.txtIdNumber, Qt::Key_Return);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(title, "PatientList (Registered IN-PATIENT )");
    EXPECT_EQ(searched, "CRUZ");
    EXPECT_GE(listed, 0);
    EXPECT_EQ(f.txtIdNumber->text(), "");
    EXPECT_EQ(f.txtHospNum->text(), "");
    EXPECT_EQ(f.txtPatName->text(), "");
    EXPECT_TRUE(f.chkInPatient->isChecked());
}

TEST_F(PatientPickerTest, APickedOutPatientIsLookedUpAgain)
{
    frmCashEntry& f = open();
    f.chkOutPatient->setChecked(true);
    auto pick = ModalDriver::forForm<frmPatientList>([](frmPatientList& p) {
        EXPECT_EQ(p.window()->windowTitle(), "PatientList (Registered OUT-PATIENT )");
        p.txtSearch->setText(QStringLiteral("REYES"));
        ASSERT_GE(p.flexMSHList->rows(), 2);
        p.flexMSHList->setCurrentCellRC(1, 0);
        p.cmdOK_Click();
    });
    f.txtIdNumber->setText(QStringLiteral("NOBODY"));
    f.cmdIdnum_Click();
    EXPECT_EQ(pick.count(), 1);
    EXPECT_EQ(f.txtIdNumber->text(), "1001A");
    EXPECT_EQ(f.txtPatName->text(), "REYES, LINDA CASTRO");
}

TEST_F(PatientPickerTest, UpOnTheFirstRowReturnsToTheSearchBox)
{
    auto& p = ui::defaultForm<frmPatientList>();
    p.ListOption = 3;
    p.SearchString.clear();
    p.load();
    p.window()->show();
    ASSERT_GE(p.flexMSHList->rows(), 3) << "the demo's in-patients";

    // From a freshly focused first row one Up goes back to the search box.
    p.flexMSHList->setCurrentCellRC(1, 0);
    emit p.flexMSHList->GotFocus();
    int up = Qt::Key_Up;
    emit p.flexMSHList->keyDown(up, Qt::NoModifier);
    EXPECT_EQ(up, 0);
    EXPECT_EQ(p.TopRowUpCount, 0);

    // Moved up to the first row from below, it takes two.
    p.flexMSHList->setCurrentCellRC(2, 0);
    p.flexMSHList->setCurrentCellRC(1, 0);
    int first = Qt::Key_Up;
    emit p.flexMSHList->keyDown(first, Qt::NoModifier);
    EXPECT_EQ(first, Qt::Key_Up);
    EXPECT_EQ(p.TopRowUpCount, 1);
    int second = Qt::Key_PageUp;
    emit p.flexMSHList->keyDown(second, Qt::NoModifier);
    EXPECT_EQ(second, 0);

    // Auto search off: typing no longer searches, Enter does.
    p.chkAuto->setChecked(false);
    EXPECT_TRUE(p.cmdSearch->isEnabled());
    const int before = p.flexMSHList->rows();
    p.txtSearch->setText(QStringLiteral("ZZZ"));
    EXPECT_EQ(p.flexMSHList->rows(), before);
    QTest::keyClick(p.txtSearch, Qt::Key_Return);
    EXPECT_EQ(p.flexMSHList->rows(), 1);
}

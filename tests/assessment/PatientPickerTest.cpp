// Finding a registered customer: a known number fills the form, an unknown
// one opens the patient picker on it; the picker searches as the user types
// and its list hands the focus back to the search box by its Up-key rule.
#include "CashEntryFixture.h"

#include "assessment/frmPatientList.h"
#include "support/FailingConnection.h"
#include "support/UserInput.h"


using namespace assessment;
using namespace testsupport;

namespace {

class PatientPickerTest : public CashEntryFixture {};

} // namespace

TEST_F(PatientPickerTest, AnUnknownNumberOpensThePickerAndExitBlanksTheCustomer)
{
    frmCashEntry& f = open();
    clickOn(f.chkInPatient);
    ASSERT_TRUE(f.chkInPatient->isChecked());
    QString title;
    QString searched;
    int listed = -1;
    auto exit = ModalDriver::forForm<frmPatientList>([&](frmPatientList& p) {
        title = p.window()->windowTitle();
        searched = p.txtSearch->text();
        listed = p.flexMSHList->rows() - 1;
        clickOn(p.cmdCancel);
    });
    retype(f.txtIdNumber, QStringLiteral("cruz"));
    pressEnter();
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
    clickOn(f.chkOutPatient);
    ASSERT_TRUE(f.chkOutPatient->isChecked());
    auto pick = ModalDriver::forForm<frmPatientList>([](frmPatientList& p) {
        EXPECT_EQ(p.window()->windowTitle(), "PatientList (Registered OUT-PATIENT )");
        retype(p.txtSearch, QStringLiteral("REYES"));
        ASSERT_GE(p.flexMSHList->rows(), 2);
        clickCell(p.flexMSHList, 1, 0);
        clickOn(p.cmdOK);
    });
    retype(f.txtIdNumber, QStringLiteral("NOBODY"));
    clickOn(f.cmdIdnum);
    EXPECT_EQ(pick.count(), 1);
    EXPECT_EQ(f.txtIdNumber->text(), "1001A");
    EXPECT_EQ(f.txtPatName->text(), "REYES, LINDA CASTRO");
}

TEST_F(PatientPickerTest, UpOnTheFirstRowReturnsToTheSearchBox)
{
    auto& p = ui::defaultForm<frmPatientList>();
    p.ListOption = 3;
    p.SearchString.clear();
    showForInput(p);
    ASSERT_GE(p.flexMSHList->rows(), 3) << "the demo's in-patients";

    // From a first row just clicked one Up goes back to the search box.
    clickCell(p.flexMSHList, 1, 0);
    ASSERT_EQ(focusedWidget(), p.flexMSHList.data());
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focusedWidget(), p.txtSearch.data());
    EXPECT_EQ(p.TopRowUpCount, 0);

    // Moved up to the first row from below, it takes two.
    clickCell(p.flexMSHList, 2, 0);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(p.flexMSHList->row(), 1);
    pressKey(Qt::Key_Up);
    EXPECT_EQ(focusedWidget(), p.flexMSHList.data());
    EXPECT_EQ(p.TopRowUpCount, 1);
    pressKey(Qt::Key_PageUp);
    EXPECT_EQ(focusedWidget(), p.txtSearch.data());

    // Auto search off: typing no longer searches, Enter does.
    clickOn(p.chkAuto);
    ASSERT_FALSE(p.chkAuto->isChecked());
    EXPECT_TRUE(p.cmdSearch->isEnabled());
    const int before = p.flexMSHList->rows();
    retype(p.txtSearch, QStringLiteral("ZZZ"));
    EXPECT_EQ(p.flexMSHList->rows(), before);
    pressEnter();
    EXPECT_EQ(p.flexMSHList->rows(), 1);
}

// A name that matches nobody, typed a key at a time with Auto search on: every
// keystroke searches, and each finds an empty list, shown as such (drawn, with
// its heading), without an error; the list takes the focus and gives it back.
TEST_F(PatientPickerTest, ANameMatchingNobodyTypedKeyByKeyShowsAnEmptyList)
{
    frmCashEntry& f = ui::defaultForm<frmCashEntry>();
    showForInput(f);
    clickOn(f.chkInPatient);
    ASSERT_EQ(focusedWidget(), f.txtIdNumber.data());
    QList<int> listed;
    QStringList headings;
    bool drawn = true;
    bool listTookFocus = false;
    auto picker = ModalDriver::forForm<frmPatientList>([&](frmPatientList& p) {
        activate(p.window());
        EXPECT_EQ(focusedWidget(), p.txtSearch.data()) << (focusedWidget() ? focusedWidget()->metaObject()->className() : "none") << " " << (focusedWidget() ? focusedWidget()->objectName().toStdString() : "");
        EXPECT_GE(p.flexMSHList->rows() - 1, 3) << "the empty search lists every in-patient";
        for (QChar c : QStringLiteral("qzx")) {
            typeKeys(QString(c));
            listed << p.flexMSHList->rows() - 1;
            drawn = drawn && p.flexMSHList->updatesEnabled();
        }
        EXPECT_EQ(p.txtSearch->text(), "QZX");
        headings << p.flexMSHList->textMatrix(0, 0).trimmed() << p.flexMSHList->textMatrix(0, 2).trimmed();
        pressKey(Qt::Key_Down);
        listTookFocus = focusedWidget() == p.flexMSHList.data();
        pressKey(Qt::Key_Up);
        EXPECT_EQ(focusedWidget(), p.txtSearch.data());
        pressEscape();
    });
    pressEnter(); // no number yet: the picker opens on an empty search
    EXPECT_EQ(picker.count(), 1);
    EXPECT_EQ(listed, (QList<int>{0, 0, 0}));
    EXPECT_TRUE(drawn);
    EXPECT_EQ(headings, (QStringList{"Admission No.", "Last Name"}));
    EXPECT_TRUE(listTookFocus);
    EXPECT_EQ(f.txtPatName->text(), "");
}

// A search the database refuses says so and lists nobody: the list is drawn
// again and does not go on showing the patients of the search before.
TEST_F(PatientPickerTest, AFailedSearchLeavesAnEmptyDrawnList)
{
    auto broken = std::make_shared<FailingConnection>(hospital_.shared());
    core::setSharedConnection(broken);
    auto& p = ui::defaultForm<frmPatientList>();
    p.ListOption = 3;
    p.SearchString.clear();
    showForInput(p);
    ASSERT_GE(p.flexMSHList->rows() - 1, 3);
    broken->failWhere(QStringLiteral("Pharma_CashAssessmentInfo"));
    typeKeys(QStringLiteral("c"));
    boxes_.expect(QString::fromLatin1(FailingConnection::kErrorText));
    EXPECT_EQ(p.flexMSHList->rows(), 1);
    EXPECT_TRUE(p.flexMSHList->updatesEnabled());
    broken->heal();
    typeKeys(QStringLiteral("r"));
    EXPECT_EQ(p.flexMSHList->textMatrix(1, 2), "CRUZ");
    // Dates show in the program's date form, never as the database's raw text.
    for (int c = 0; c < p.flexMSHList->cols(); ++c)
        EXPECT_FALSE(p.flexMSHList->textMatrix(1, c).contains(QLatin1Char('T'))
                     && p.flexMSHList->textMatrix(1, c).contains(QLatin1Char(':')))
            << p.flexMSHList->textMatrix(1, c).toStdString();
}

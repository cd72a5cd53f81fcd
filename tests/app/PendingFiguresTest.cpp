// A quantity typed and not yet taken, then a command by its access key or
// Esc, as a pharmacist's hands go at the demo's counter: the key does what a
// click on the greyed command does (the figure taken, the command run), and
// Esc asks the form's close question about the line the figure completes.
#include "DemoWorkstation.h"

#include "assessment/frmCashEntry.h"
#include "company/frmEmployee.h"
#include "posting/frmEntry.h"
#include "support/PrintSink.h"
#include "support/ShownForm.h"

namespace {

using namespace testsupport;

class PendingFigures : public DemoWorkstation {
protected:
    // The drug picker, where the code typed brings it up, takes the item found.
    static ModalDriver drugPicker()
    {
        return ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) { chooseByKeys(QString()); })
            .optional();
    }

    // 100201 and its dosage committed on the first line, then 4 typed into
    // its quantity and left there.
    static void lineWithQuantityTyped(posting::ManualPostingForm& f)
    {
        {
            const ModalDriver drugs = drugPicker();
            commit(*f.editor(), 1, 1, QStringLiteral("100201"));
        }
        commit(*f.editor(), 1, 3, QStringLiteral("OD"));
        clickCell(f.flexMSEntry, 1, 4);
        pressKey(Qt::Key_A, Qt::ControlModifier); // over the quantity the dosage proposed
        typeKeys(QStringLiteral("4"));
        ASSERT_FALSE(f.cmdSave->isEnabled()) << "the line is complete before its quantity is taken";
    }

    long long storedQuantities(const QString& idNum)
    {
        return hospital_
            ->scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ? AND ItemID = "
                                    "'100201' AND Quantity = 4"),
                     {idNum})
            .toLongLong();
    }
};

// Save's and Print's access keys, pressed while the quantity that makes the
// line whole is still in its cell: the line is stored with it, on the manual
// posting and on the employee's purchase alike.
struct ByKey {
    const char* form;
    char key;
};

class PendingFigureByKey : public PendingFigures, public ::testing::WithParamInterface<ByKey> {};

TEST_P(PendingFigureByKey, TakesTheQuantityAndRunsTheCommandItEnables)
{
    const ByKey c = GetParam();
    openDemo();
    RecordingPrintSink printer;
    const bool employee = QLatin1String(c.form) == QLatin1String("frmEmployee");
    const QString patient = employee ? QStringLiteral("1003B") : QStringLiteral("24000101");
    posting::ManualPostingForm* form = nullptr;
    if (employee) {
        auto& f = employeeForm();
        ASSERT_EQ(f.txtAcctNum->text(), QStringLiteral("E1001"));
        form = &f;
    } else {
        auto& f = shownForInput<posting::frmEntry>();
        retype(f.txtFind, patient);
        pressEnter();
        ASSERT_TRUE(f.patient().accepted);
        form = &f;
    }
    boxes.clear();
    lineWithQuantityTyped(*form);
    pressAccelerator(QLatin1Char(c.key));
    settle();
    EXPECT_EQ(storedQuantities(patient), 1) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(printer.jobs.size(), c.key == 'P' ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(SaveAndPrint, PendingFigureByKey,
                         ::testing::Values(ByKey{"frmEntry", 'S'}, ByKey{"frmEntry", 'P'},
                                           ByKey{"frmEmployee", 'S'}, ByKey{"frmEmployee", 'P'}),
                         [](const ::testing::TestParamInfo<ByKey>& i) {
                             return std::string(i.param.form) + "Alt" + i.param.key;
                         });

// WIRM's assessment, empty: 100201, Enter, 4 typed into its quantity, Esc.
// The quantity is taken and the close question asked; No keeps the line,
// Yes lets the form go.
TEST_F(PendingFigures, EscWithATypedQuantityAsksTheCloseQuestionAboutTheLine)
{
    openDemo(QStringLiteral("WIRM"));
    auto& f = shownForInput<assessment::frmCashEntry>();
    {
        const ModalDriver drugs = drugPicker();
        commit(*f.editor(), 1, assessment::column::Code, QStringLiteral("100201"));
    }
    activate(f.window());
    clickCell(f.flexMSEntry, 1, assessment::column::Quantity);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("4"));
    boxes.answer(vb::vbNo);
    pressEscape();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("You have unsaved entry.  Do you wish to exit?")});
    ASSERT_TRUE(f.isLoaded());
    EXPECT_EQ(f.flexMSEntry->textMatrix(1, assessment::column::Quantity), QStringLiteral("4"));
    boxes.clear();
    activate(f.window());
    boxes.answer(vb::vbYes);
    pressEscape();
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("You have unsaved entry.  Do you wish to exit?")});
    EXPECT_FALSE(f.isLoaded());
}

} // namespace

// The one picker of the components, driven by keys: typing searches, arrows
// move, Enter chooses, Esc cancels with "".
#include "SiblingComponentDb.h"

#include "hospital/components/PickerDialog.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

using hospital::PickerSpec;
using hospital::runPicker;

namespace {

class PickerDialogTest : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        data().generic("G1", "ALPHA");
        data().generic("G2", "ALPINE");
        data().generic("G3", "BRAVO");
        data().generic("G4", "CHARLIE");
        spec_.objectName = QStringLiteral("testPicker");
        spec_.columns = {{QStringLiteral("GenericID"), QStringLiteral("ID"), 0},
                         {QStringLiteral("GenericName"), QStringLiteral("Name"), 200}};
        spec_.keyField = QStringLiteral("GenericName");
        spec_.search = [this](const QString& text) {
            ++searches_;
            return db_->execute(QStringLiteral("Select GenericID, GenericName From Inventory..tbInvGeneric "
                                               "Where GenericName Like ? Order By GenericName"),
                                {text.trimmed() + QLatin1Char('%')});
        };
    }

    static QLineEdit* box(QDialog& d) { return d.findChild<QLineEdit*>(QStringLiteral("txtSearch")); }
    static QTableWidget* grid(QDialog& d) { return d.findChild<QTableWidget*>(QStringLiteral("grdList")); }

    PickerSpec spec_;
    int searches_ = 0;
};

TEST_F(PickerDialogTest, SeedTypingArrowsAndEnter)
{
    ModalScript script(QStringLiteral("testPicker"), [](QDialog& d) {
        EXPECT_EQ(box(d)->text(), "AL");
        EXPECT_EQ(grid(d)->rowCount(), 2);
        EXPECT_TRUE(grid(d)->isColumnHidden(0));
        QTest::keyClick(box(d), Qt::Key_Backspace);
        QTest::keyClick(box(d), Qt::Key_Backspace);
        EXPECT_EQ(grid(d)->rowCount(), 4);
        QTest::keyClicks(box(d), QStringLiteral("b"));
        ASSERT_EQ(grid(d)->rowCount(), 1);
        EXPECT_EQ(grid(d)->item(0, 1)->text(), "BRAVO");
        QTest::keyClick(box(d), Qt::Key_Backspace);
        QTest::keyClick(box(d), Qt::Key_Down);
        QTest::keyClick(box(d), Qt::Key_Down);
        QTest::keyClick(box(d), Qt::Key_Up);
        QTest::keyClick(grid(d), Qt::Key_Return);
    });
    const auto picked = runPicker(spec_, QStringLiteral("AL"));
    EXPECT_TRUE(picked.chosen);
    EXPECT_EQ(picked.key, "ALPINE");
    EXPECT_EQ(picked.record.value(QStringLiteral("GenericName")).toString(), "ALPINE");
    EXPECT_EQ(script.shown, 1);
}

TEST_F(PickerDialogTest, EnterWithoutMovingTakesTheFirstRowAndNothingOnAnEmptyList)
{
    {
        ModalScript script(QStringLiteral("testPicker"), [](QDialog& d) { QTest::keyClick(box(d), Qt::Key_Return); });
        EXPECT_EQ(runPicker(spec_, QStringLiteral("CH")).key, "CHARLIE");
    }
    ModalScript script(QStringLiteral("testPicker"), [](QDialog& d) {
        QTest::keyClick(box(d), Qt::Key_Return); // nothing listed: stays open
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(box(d), Qt::Key_Escape);
    });
    const auto picked = runPicker(spec_, QStringLiteral("ZULU"));
    EXPECT_FALSE(picked.chosen);
    EXPECT_EQ(picked.key, "");
}

TEST_F(PickerDialogTest, EscapeCancelsWithAnEmptyChoice)
{
    ModalScript script(QStringLiteral("testPicker"), [](QDialog& d) {
        QTest::keyClick(box(d), Qt::Key_Down);
        QTest::keyClick(grid(d), Qt::Key_Escape);
    });
    const auto picked = runPicker(spec_, {});
    EXPECT_FALSE(picked.chosen);
    EXPECT_EQ(picked.key, "");
    EXPECT_TRUE(picked.record.isEmpty());
}

TEST_F(PickerDialogTest, TypedTextIsAValueNotStatementText)
{
    ModalScript script(QStringLiteral("testPicker"), [](QDialog& d) {
        QTest::keyClicks(box(d), QStringLiteral("' Or 1=1 --"));
        EXPECT_EQ(grid(d)->rowCount(), 0);
        QTest::keyClick(box(d), Qt::Key_Escape);
    });
    EXPECT_EQ(runPicker(spec_, {}).key, "");
    EXPECT_TRUE(messages_.prompts.isEmpty());
}

TEST_F(PickerDialogTest, ASearchErrorIsShownAndListsNothing)
{
    spec_.search = [this](const QString&) {
        return db_->execute(QStringLiteral("Select Nothing From Inventory..tbNoSuchTable"));
    };
    ModalScript script(QStringLiteral("testPicker"), [](QDialog& d) {
        EXPECT_EQ(grid(d)->rowCount(), 0);
        QTest::keyClick(box(d), Qt::Key_Escape);
    });
    EXPECT_EQ(runPicker(spec_, QStringLiteral("A")).key, "");
    EXPECT_FALSE(messages_.prompts.isEmpty());
}

} // namespace

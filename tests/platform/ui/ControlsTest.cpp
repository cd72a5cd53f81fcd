// Controls whose events fire on changes from code, control arrays,
// validate-on-leave, the bound grid and the keyed tree.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DataCombo.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Widgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

TEST(Controls, ComboClickFiresOnListIndexFromCodeAndOnEveryUserPick)
{
    ui::ComboBox combo;
    combo.addItems({"10%", "20%", "30%"});
    combo.setListIndex(-1);
    int clicks = 0;
    QObject::connect(&combo, &ui::ComboBox::Click, [&] { ++clicks; });
    combo.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    combo.setListIndex(1); // no change from code: nothing
    EXPECT_EQ(clicks, 1);
    emit combo.activated(1); // the user picks the same entry again
    EXPECT_EQ(clicks, 2);
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down); // a user's pick by key: one Click
    EXPECT_EQ(combo.listIndex(), 2);
    EXPECT_EQ(clicks, 3);

    ui::NotifyingLabel label;
    int changes = 0;
    QObject::connect(&label, &ui::NotifyingLabel::Change, [&] { ++changes; });
    label.setCaption(QStringLiteral(" 1250.5"));
    label.setCaption(QStringLiteral(" 1250.5"));
    EXPECT_EQ(changes, 1);
}

// What is typed into a list and entered is its value, not a new entry: the
// next customer is offered the list as it was.
TEST(Controls, ATypableListTakesWhatIsTypedWithoutAddingItToItsEntries)
{
    QWidget window;
    auto* list = new ui::ComboBox(&window);
    ui::makeTypable(*list);
    list->addItems({QStringLiteral("5.00"), QStringLiteral("10.00")});
    window.show();
    list->setFocus();
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("20"));
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list->currentText(), "20");
    EXPECT_EQ(list->count(), 2);
    // An entry typed as it is listed is that entry.
    list->lineEdit()->selectAll();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("10.00"));
    QTest::keyClick(list->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(list->count(), 2);
}

TEST(Controls, ControlArrayNamesElementsAndPassesTheIndex)
{
    QWidget form;
    ui::ControlArray<QLineEdit> boxes(QStringLiteral("txtInfo"));
    for (int i = 0; i < 3; ++i)
        boxes.add(i, new QLineEdit(&form));
    QList<int> changed;
    boxes.connectEach(&QLineEdit::textChanged, [&](int index, const QString&) { changed << index; });
    boxes[2]->setText(QStringLiteral("x"));
    EXPECT_EQ(changed, QList<int>{2});
    EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("txtInfo[1]")), boxes[1]);
    EXPECT_EQ(boxes.ubound(), 2);
    EXPECT_THROW(boxes[7], vb::AppError);
}

TEST(Controls, ValidateOnLeaveKeepsTheFocusUnlessTheTargetSkipsValidation)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* txtDiscount = new QLineEdit(&form);
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), &form);
    auto* cmdClose = new QPushButton(QStringLiteral("Close"), &form);
    for (QWidget* w : {static_cast<QWidget*>(txtDiscount), static_cast<QWidget*>(cmdOK), static_cast<QWidget*>(cmdClose)})
        layout->addWidget(w);
    ui::setCausesValidation(cmdClose, false);
    ui::FocusValidator validator;
    int checks = 0;
    validator.watch(txtDiscount, [&] {
        ++checks;
        return txtDiscount->text().toDouble() <= 100;
    });
    int okClicks = 0;
    QObject::connect(cmdOK, &QPushButton::clicked, [&] { ++okClicks; });
    form.show();
    QApplication::setActiveWindow(&form);

    txtDiscount->setFocus();
    txtDiscount->setText(QStringLiteral("150"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(okClicks, 0); // the click did not take effect
    EXPECT_EQ(QApplication::focusWidget(), txtDiscount);

    cmdClose->setFocus(); // Close does not cause validation
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(QApplication::focusWidget(), cmdClose);

    txtDiscount->setFocus();
    txtDiscount->setText(QStringLiteral("25"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    EXPECT_EQ(okClicks, 1);
}

TEST(Controls, ACheckOwedByABoxLeftForAControlThatSkipsValidationRunsBeforeTheNextCommand)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* txtLocation = new QLineEdit(&form);
    auto* cmdPrint = new QPushButton(QStringLiteral("Print"), &form);
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), &form);
    for (QWidget* w : {static_cast<QWidget*>(txtLocation), static_cast<QWidget*>(cmdPrint), static_cast<QWidget*>(cmdOK)})
        layout->addWidget(w);
    ui::setCausesValidation(cmdPrint, false);
    ui::FocusValidator validator;
    QStringList checked; // the value each check saw
    validator.watch(txtLocation, [&] {
        checked << txtLocation->text();
        return txtLocation->text() != QLatin1String("NOWHERE");
    });
    QStringList acted; // the value OK acted on
    QObject::connect(cmdOK, &QPushButton::clicked, [&] { acted << txtLocation->text(); });
    form.show();
    QApplication::setActiveWindow(&form);

    // Left for Print: nothing checked yet; the next command checks first.
    txtLocation->setFocus();
    txtLocation->setText(QStringLiteral("SATELLITE"));
    QTest::mouseClick(cmdPrint, Qt::LeftButton);
    EXPECT_TRUE(checked.isEmpty());
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    EXPECT_EQ(checked, QStringList{QStringLiteral("SATELLITE")});
    EXPECT_EQ(acted, QStringList{QStringLiteral("SATELLITE")});

    // A refused value owed the same way: OK does not act, the box has the focus.
    txtLocation->setFocus();
    txtLocation->setText(QStringLiteral("NOWHERE"));
    QTest::mouseClick(cmdPrint, Qt::LeftButton);
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    EXPECT_EQ(checked.size(), 2);
    EXPECT_EQ(acted.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), txtLocation);

    // Back in the box before any command: checked once, when it is left.
    txtLocation->setText(QStringLiteral("MAIN"));
    QTest::mouseClick(cmdPrint, Qt::LeftButton);
    txtLocation->setFocus();
    QTest::mouseClick(cmdOK, Qt::LeftButton);
    EXPECT_EQ(checked, (QStringList{QStringLiteral("SATELLITE"), QStringLiteral("NOWHERE"), QStringLiteral("MAIN")}));
    EXPECT_EQ(acted.last(), QStringLiteral("MAIN"));
}

TEST(Controls, BoundGridCopiesTheRecordsetAndTakesUnboundRowsAndColumns)
{
    db::Recordset rs({"Trans. Date", "Quantity"}, {{QVariant("07/03/2024"), QVariant(2)}, {QVariant(), QVariant(5)}});
    ui::BoundGrid grid;
    grid.setColWidth(1, 0); // set before binding, kept after
    grid.bind(rs);
    auto* model = grid.recordset();
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Trans. Date"));
    EXPECT_EQ(model->text(1, 0), QString()); // NULL reads as ""
    EXPECT_EQ(model->text(1, 1), QStringLiteral("5"));
    EXPECT_TRUE(grid.isColumnHidden(1));

    model->appendColumn(QStringLiteral("STATUS"));
    model->appendRow({QStringLiteral("Discontinued")});
    grid.mergeCells(2, 0, 3);
    EXPECT_EQ(grid.columnSpan(2, 0), 3);
    model->removeRow(0);
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->text(1, 0), QStringLiteral("Discontinued"));

    // A date shows as the old grids showed it.
    model->setValue(0, 1, QDateTime(QDate(2024, 7, 3), QTime(7, 30)));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("07/03/2024 07:30:00"));
}

TEST(Controls, KeyedTreeRefusesDuplicateKeysAndReportsSelection)
{
    ui::KeyedTree tree;
    ASSERT_TRUE(tree.addNode({}, QStringLiteral("_1"), QStringLiteral("Requests")));
    ASSERT_TRUE(tree.addNode(QStringLiteral("_1"), QStringLiteral("@12"), QStringLiteral("Ward 3")));
    EXPECT_EQ(tree.addNode({}, QStringLiteral("_1"), QStringLiteral("Again")), nullptr);
    QStringList clicked;
    QObject::connect(&tree, &ui::KeyedTree::nodeClicked, [&](const QString& key) { clicked << key; });
    tree.selectNode(QStringLiteral("@12"));
    EXPECT_EQ(clicked, QStringList{"@12"});

    tree.expandAll();
    tree.show();
    const QPoint top = tree.visualItemRect(tree.node(QStringLiteral("_1"))).center();
    const QPoint ward = tree.visualItemRect(tree.node(QStringLiteral("@12"))).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, top);  // another node: once
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, ward);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, ward); // the same node again
    EXPECT_EQ(clicked, (QStringList{"@12", "_1", "@12", "@12"}));
}

TEST(Controls, DropDownButtonRepeatsTheLastEntryChosen)
{
    ui::DropDownToolButton button;
    QAction* returns = button.addEntry(QStringLiteral("Returns"));
    QAction* corrections = button.addEntry(QStringLiteral("Corrections"));
    EXPECT_EQ(button.lastEntry(), returns);
    int correctionsRun = 0;
    QObject::connect(corrections, &QAction::triggered, [&] { ++correctionsRun; });
    corrections->trigger(); // chosen from the menu
    EXPECT_EQ(button.lastEntry(), corrections);
    EXPECT_EQ(button.text(), QStringLiteral("Corrections"));
    button.click(); // the body repeats it
    EXPECT_EQ(correctionsRun, 2);
}

TEST(Controls, DataComboListsAFieldAndGivesBackTheTrailingIdOrTheTypedText)
{
    const QString blanks(100, QLatin1Char(' '));
    db::Recordset rs({"Station"}, {{QVariant("ICU" + blanks + "12")}, {QVariant("PEDIA WARD" + blanks + "7")}, {QVariant()}});
    ui::DataCombo cboStation;
    cboStation.setEditable(true);
    int clicks = 0;
    QObject::connect(&cboStation, &ui::ComboBox::Click, [&] { ++clicks; });
    cboStation.setRowSource(rs, QStringLiteral("station"));
    EXPECT_EQ(cboStation.count(), 3);
    EXPECT_EQ(cboStation.listIndex(), -1);
    EXPECT_EQ(cboStation.itemText(2), QString());
    EXPECT_EQ(clicks, 0); // filling the list is no Click

    cboStation.setListIndex(1);
    EXPECT_EQ(cboStation.trailingId(10), QStringLiteral("7"));
    EXPECT_EQ(cboStation.trailingId(100), QStringLiteral("7"));
    cboStation.setEditText(QStringLiteral(" 20 ")); // typed in place of an entry
    EXPECT_EQ(cboStation.trailingId(10), QStringLiteral("20"));
    EXPECT_THROW(cboStation.setRowSource(rs, QStringLiteral("StationID")), vb::AppError);
}

// The rightmost column of the image that holds a dark pixel in the rows of rect.
int lastInkColumn(const QImage& image, const QRect& rect)
{
    for (int x = rect.right(); x >= rect.left(); --x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 96)
                return x;
    return -1;
}

TEST(Controls, ADataCombosListShowsTheIdsOfItsEntriesOneUnderTheOther)
{
    const QString blanks(100, QLatin1Char(' '));
    db::Recordset rs({"Location"}, {{QVariant("Emergency Cart" + blanks + "117")},
                                    {QVariant("Emergency Room Pharmacy" + blanks + "109")},
                                    {QVariant("Main Pharmacy" + blanks + "20")}});
    QWidget window;
    ui::DataCombo cbLocation(&window);
    cbLocation.setEditable(true);
    cbLocation.setRowSource(rs, QStringLiteral("Location"));
    cbLocation.setGeometry(10, 10, 400, 24);
    window.resize(420, 200);
    window.show();
    cbLocation.showPopup();
    QAbstractItemView* list = cbLocation.view();
    QCoreApplication::processEvents();
    const QImage shot = list->viewport()->grab().toImage();
    QList<int> idEnds;
    for (int row = 0; row < 3; ++row) {
        const QRect cell = list->visualRect(list->model()->index(row, 0));
        // Leave the selection's highlight out: only the text's ink counts.
        idEnds << lastInkColumn(shot, cell.adjusted(0, 2, 0, -2));
    }
    cbLocation.hidePopup();
    ASSERT_GT(idEnds[0], 0);
    EXPECT_NEAR(idEnds[1], idEnds[0], 2) << "109 under 117";
    EXPECT_NEAR(idEnds[2], idEnds[0], 2) << "20 under 117";
    EXPECT_GT(idEnds[0], 300) << "the ids stand at the right edge of the list";
}

} // namespace

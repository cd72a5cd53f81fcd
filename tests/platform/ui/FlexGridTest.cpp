// The flexible grid as the entry forms use it: format string, twips widths
// with hidden columns, the text matrix and the current cell's events.
#include "platform/ui/FlexGrid.h"
#include "platform/ui/GridKeys.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/vb/Colors.h"
#include "support/UserInput.h"
#include "platform/vb/Twips.h"
#include "platform/vb/AppError.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A format string holds one entry per column, split at each '|', with a leading '<' or '>'
// choosing left or right alignment. Here the base string gives entries 0 to 7, the loop adds 18
// empty entries (8 to 25), and "|<BarCode" lands at 26, so 27 entries cover columns 0 to 26 and
// column 27 keeps its empty heading.
TEST(FlexGrid, FormatStringSetsHeadersAndAlignmentAndKeepsDesignedColumns)
{
    ui::FlexGrid grid;
    grid.setCols(28);
    grid.setRows(2);
    // 27 entries: the grid keeps its 28th column, which has no header.
    QString format = QStringLiteral("< |<Code |<Product Description |<Dosage Frq. |>Requested|>Issued |>Stock |>Amount ");
    for (int i = 8; i < 26; ++i)
        format += QStringLiteral("|");
    format += QStringLiteral("|<BarCode");
    grid.setFormatString(format);
    EXPECT_EQ(grid.cols(), 28);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("Code "));
    EXPECT_EQ(grid.textMatrix(0, 4), QStringLiteral("Requested"));
    EXPECT_EQ(grid.textMatrix(0, 26), QStringLiteral("BarCode"));
    EXPECT_EQ(grid.textMatrix(0, 27), QString());
    // Only the horizontal bits are compared, so any vertical alignment flags the grid adds don't
    // affect the check.
    EXPECT_EQ(grid.colAlignment(4) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(grid.colAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    grid.setTextMatrix(1, 4, QStringLiteral("12"));
    // Model indexes leave out the fixed row and the fixed column, so grid cell (1, 4) is model
    // index (0, 3). The alignment from the format string must reach the data cells, not just the
    // heading.
    EXPECT_EQ(grid.model()->index(0, 3).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
              int(Qt::AlignRight));

    // More entries than columns add columns.
    grid.setFormatString(QStringLiteral("<a|<b|<c|<d|<e|<f|<g|<h|<i|<j|<k|<l|<m|<n|<o|<p|<q|<r|<s|<t|<u|<v|<w|<x|<y|<z|<1|<2|<3|<4"));
    // Thirty entries on a 28-column grid grow it to 30 columns.
    EXPECT_EQ(grid.cols(), 30);
}

TEST(FlexGrid, WidthsInTwipsReadBackAndZeroHidesAColumn)
{
    ui::FlexGrid grid;
    grid.setCols(15);
    const int W = 10875;
    // Integer division gives u = 10875 / 19 = 572, so 5 * u is 2860 twips and column 11 gets 3160.
    const int u = W / 19;
    grid.setColWidth(2, 5 * u);
    grid.setColWidth(9, 0);
    grid.setColWidth(0, 400);
    grid.setColWidth(11, grid.colWidth(2) + 300); // computed from another width
    // Widths read back in the twips that were set, with no round trip through pixels.
    EXPECT_EQ(grid.colWidth(2), 5 * u);
    EXPECT_EQ(grid.colWidth(11), 5 * u + 300);
    EXPECT_EQ(grid.colWidth(9), 0);
    // Grid column 9 is view column 8, because the fixed column 0 is not a view column.
    EXPECT_TRUE(grid.isColumnHidden(9 - 1));
    EXPECT_FALSE(grid.isColumnHidden(2 - 1));
    EXPECT_EQ(grid.columnWidth(2 - 1), vb::twipsToPixels(5 * u));
    grid.setColWidth(9, 600); // shown again
    EXPECT_FALSE(grid.isColumnHidden(9 - 1));
    grid.setColWidth(0, 0); // the row-number column hidden
    // Column 0 is drawn by the vertical header, so a zero width for it hides the header.
    EXPECT_FALSE(grid.verticalHeader()->isVisibleTo(&grid));
}

TEST(FlexGrid, AShownColumnIsDrawnAtLeastAsWideAsItsHeading)
{
    ui::FlexGrid grid;
    grid.setCols(6);
    // Narrow columns, headings set before and after their widths.
    grid.setColWidth(1, 944);
    grid.setFormatString(QStringLiteral("< |>Qty Requested|>Qty Issued |>Stock |Hidden Column Heading"));
    grid.setColWidth(2, 944);
    grid.setColWidth(4, 0);
    grid.setColWidth(5, 944);
    // A heading written through row 0 after its width is set must widen the column too.
    grid.setTextMatrix(0, 5, QStringLiteral("Requesting Nurse"));
    const QFontMetrics metrics = grid.horizontalHeader()->fontMetrics();
    for (int col : {1, 2, 5}) {
        EXPECT_EQ(grid.colWidth(col), 944) << col; // the width set, as read back
        // The drawn pixel width must be greater than the trimmed heading's advance, while colWidth
        // still reports the 944 twips that were set.
        EXPECT_GT(grid.columnWidth(col - 1), metrics.horizontalAdvance(grid.textMatrix(0, col).trimmed())) << col;
    }
    EXPECT_TRUE(grid.isColumnHidden(4 - 1)); // hidden stays hidden
    grid.setColWidth(3, 2000); // a wide column keeps its width
    EXPECT_EQ(grid.columnWidth(3 - 1), vb::twipsToPixels(2000));
}

TEST(FlexGrid, TextMatrixCoversFixedCellsAndRefusesCellsOutsideTheGrid)
{
    ui::FlexGrid grid;
    grid.setRows(31);
    grid.setCols(16);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
    grid.setTextMatrix(0, 0, QStringLiteral("#"));
    grid.setTextMatrix(30, 15, QStringLiteral("last"));
    EXPECT_EQ(grid.textMatrix(0, 0), QStringLiteral("#"));
    EXPECT_EQ(grid.textMatrix(7, 0), QStringLiteral("7"));
    EXPECT_EQ(grid.model()->headerData(6, Qt::Vertical).toString(), QStringLiteral("7"));
    EXPECT_EQ(grid.textMatrix(30, 15), QStringLiteral("last"));
    EXPECT_EQ(grid.textMatrix(5, 5), QString());
    // Each pair lies just outside the grid: row 31 equals rows(), column 16 equals cols(), and row
    // -1 is negative.
    for (auto [r, c] : {std::pair{31, 0}, {0, 16}, {-1, 2}})
        EXPECT_THROW(grid.textMatrix(r, c), vb::AppError) << r << "," << c;

    grid.setCellBackColorAt(3, 2, Qt::red);
    // clearGrid empties the text and cell colours but keeps the row count.
    grid.clearGrid();
    EXPECT_EQ(grid.textMatrix(7, 0), QString());
    EXPECT_FALSE(grid.cellBackColorAt(3, 2).isValid());
    EXPECT_EQ(grid.rows(), 31);

    // Tab-separated fields fill columns from 0, so the leading tab leaves column 0 empty. With no
    // index given, the row is appended as row 31.
    grid.addItem(QStringLiteral("\tA001\tParacetamol"));
    EXPECT_EQ(grid.rows(), 32);
    EXPECT_EQ(grid.textMatrix(31, 2), QStringLiteral("Paracetamol"));
    // Removing grid row 1 shifts every later row up by one, so the appended row moves to row 30.
    grid.removeItem(1);
    EXPECT_EQ(grid.rows(), 31);
    EXPECT_EQ(grid.textMatrix(30, 1), QStringLiteral("A001"));
}

TEST(FlexGrid, EnterCellFiresOnProgrammaticAndKeyMovesWithTheOldCellCurrentAtLeave)
{
    ui::FlexGrid grid;
    grid.setRows(5);
    grid.setCols(6);
    grid.show();
    QStringList log;
    // The handlers read row() and col() when they fire, so the log shows which cell is current at
    // each event.
    QObject::connect(&grid, &ui::FlexGrid::LeaveCell, [&] { log << QStringLiteral("leave %1,%2").arg(grid.row()).arg(grid.col()); });
    QObject::connect(&grid, &ui::FlexGrid::EnterCell, [&] { log << QStringLiteral("enter %1,%2").arg(grid.row()).arg(grid.col()); });

    grid.setRow(3);
    grid.setCol(4);
    grid.setCol(4); // no move, no event
    // A new grid starts at cell 1,1. Each move fires LeaveCell while the old cell is still
    // current, then EnterCell once the new cell is current.
    EXPECT_EQ(log, (QStringList{"leave 1,1", "enter 3,1", "leave 3,1", "enter 3,4"}));

    log.clear();
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"leave 3,4", "enter 4,4"}));
    // Grid row 4 is view row 3, one less because of the fixed row.
    EXPECT_EQ(grid.currentIndex().row(), 3);

    // Formatting goes through the current cell, which stays current.
    grid.setRow(2);
    grid.setCol(2);
    grid.setCellBackColor(vb::colorFromBgr(0x00FFFF00)); // BGR: cyan-ish, blue+green
    grid.setCellFontBold(true);
    EXPECT_EQ(grid.cellBackColorAt(2, 2), QColor(0, 0xFF, 0xFF));
    EXPECT_TRUE(grid.cellFontBoldAt(2, 2));
    EXPECT_EQ(grid.row(), 2);
}

// Rows as a backend keeps them, counting the values made of them.
class CountedRows final : public db::StoredRows {
public:
    // The counter is held by reference, so the caller's int must outlive these rows.
    CountedRows(QVector<QVector<QVariant>> rows, int& made) : rows_(std::move(rows)), made_(made) {}
    int rowCount() const override { return int(rows_.size()); }
    QVariant value(int row, int column) const override
    {
        // The counter is a reference, so a const read can still count every value made.
        ++made_;
        // QVector::value returns a null QVariant for a missing column instead of failing.
        return rows_.at(row).value(column);
    }

private:
    QVector<QVector<QVariant>> rows_;
    int& made_;
};

TEST(FlexGrid, ABoundListShowsItsRowsAsTextAndKeepsWhatIsSetLater)
{
    ui::FlexGrid grid;
    grid.setFixedCols(0);
    grid.setColWidth(1, 0); // widths set before binding stay
    int made = 0;
    const auto rows = std::make_shared<CountedRows>(
        QVector<QVector<QVariant>>{{QStringLiteral("H1"), 3, QVariant()}, {QStringLiteral("H2"), 4.5, QStringLiteral("*")}},
        made);
    int formatted = 0;
    // The formatter turns each stored value into cell text. The counters check that neither it nor
    // value() runs until a cell is read.
    grid.bindRows(db::Recordset::stored({QStringLiteral("Hospital #"), QStringLiteral("Qty"), QStringLiteral("STAT")}, rows),
                  [&formatted](const QVariant& v) {
                      ++formatted;
                      return v.isNull() ? QString() : QStringLiteral("[%1]").arg(v.toString());
                  });
    // Nothing is made of the rows before a cell is shown or read.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(formatted, 0);
    // One heading row plus the two stored rows gives 3 rows, and the three headings give 3
    // columns.
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.cols(), 3);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("Qty"));
    EXPECT_EQ(grid.textMatrix(2, 1), QStringLiteral("[4.5]"));
    // The stored null goes through the formatter, which returns an empty string for it.
    EXPECT_EQ(grid.textMatrix(1, 2), QString());
    EXPECT_TRUE(grid.isColumnHidden(1));
    // Model row 1 is the second stored row, because the heading row is not a model row.
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QStringLiteral("[H2]"));

    grid.setTextMatrix(1, 2, QStringLiteral("(RX) 2F"));
    grid.setCellFontBoldAt(2, 0, true);
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("(RX) 2F"));
    // Inserting at grid row 1 shifts the bound rows down, and the edited text and bold cell move
    // with them. The added row's text goes in as given, without the formatter.
    grid.addItem(QStringLiteral("H3\t\t"), 1); // the shape changes: every text stays where it was
    EXPECT_EQ(grid.textMatrix(2, 2), QStringLiteral("(RX) 2F"));
    EXPECT_EQ(grid.textMatrix(3, 0), QStringLiteral("[H2]"));
    EXPECT_TRUE(grid.cellFontBoldAt(3, 0));
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("H3"));

    // An empty source still shows one empty row under the headings.
    grid.bindRows(db::Recordset({QStringLiteral("Hospital #")}, {}), [](const QVariant& v) { return v.toString(); });
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.textMatrix(1, 0), QString());
    EXPECT_FALSE(grid.cellFontBoldAt(1, 0));
}

TEST(FlexGrid, KeyHandlersMaySwallowKeys)
{
    ui::FlexGrid grid;
    grid.setRows(5);
    grid.show();
    // The key is passed by reference. Setting it to 0 stops the grid from handling it, so the row
    // stays at 1.
    QObject::connect(&grid, &ui::FlexGrid::keyDown, [](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Down)
            key = 0;
    });
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.row(), 1);
}

// A picker's list between its search box and its Select button, in both
// grid kinds: Tab and Shift+Tab leave the list, the cell staying where it
// was; Enter on the current row presses Select, and only while the list has
// the focus.
TEST(GridKeys, TabLeavesTheListAndEnterOnARowPressesItsSelectButton)
{
    for (const bool flexible : {true, false}) {
        SCOPED_TRACE(flexible ? "FlexGrid" : "BoundGrid");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* search = new QLineEdit(&window);
        layout->addWidget(search);
        QAbstractItemView* list = nullptr;
        if (flexible) {
            auto* grid = new ui::FlexGrid(&window);
            grid->setRows(4);
            grid->setCols(3);
            grid->setCurrentCellRC(2, 1);
            list = grid;
        } else {
            auto* grid = new ui::BoundGrid(&window);
            grid->recordset()->appendColumn(QStringLiteral("Code"));
            grid->recordset()->appendColumn(QStringLiteral("Name"));
            for (int r = 0; r < 3; ++r)
                grid->recordset()->appendRow({r, QStringLiteral("item")});
            grid->setCurrentIndex(grid->model()->index(1, 1));
            list = grid;
        }
        layout->addWidget(list);
        auto* select = new QPushButton(QStringLiteral("Select"), &window);
        layout->addWidget(select);
        int pressed = 0;
        QObject::connect(select, &QPushButton::clicked, [&] { ++pressed; });
        // Enter pressed while the list has the focus is wired to click the Select button.
        ui::enterPresses(*list, *select);
        window.show();
        // The window is made active so that setFocus and the key presses reach the widgets.
        testsupport::activate(&window);
        const QModelIndex chosen = list->currentIndex();

        list->setFocus();
        testsupport::pressTab();
        EXPECT_EQ(QApplication::focusWidget(), select);
        list->setFocus();
        testsupport::pressBacktab();
        EXPECT_EQ(QApplication::focusWidget(), search);
        EXPECT_EQ(list->currentIndex(), chosen);

        // After Shift+Tab the focus is in the search box, so this Enter must not reach the list.
        testsupport::pressEnter(); // in the search box: not the list's
        EXPECT_EQ(pressed, 0);
        list->setFocus();
        testsupport::pressEnter();
        EXPECT_EQ(pressed, 1);
        // A disabled Select button is not clicked even when Enter reaches the list.
        select->setEnabled(false);
        list->setFocus();
        testsupport::pressEnter();
        EXPECT_EQ(pressed, 1);
    }
}

} // namespace

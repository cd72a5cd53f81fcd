// The shared grids size their columns from what they show: figures
// right-aligned under right-aligned headings, and columns set wider than the
// grid fitted into it without cutting a heading or a text.
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/vb/Twips.h"
#include "support/UserInput.h"

#include <QHeaderView>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// A receipt's lines as a picker lists them: codes of digits written as
// text, numbers, and amounts the database wrote out as text.
db::Recordset receiptLines()
{
    return db::Recordset({QStringLiteral("Code"), QStringLiteral("Product Description"), QStringLiteral("UniPrice"),
                          QStringLiteral("Quantity"), QStringLiteral("Balance"), QStringLiteral("Amount")},
                         {{QStringLiteral("100201"), QStringLiteral("Losartan 50 mg tablet"), 15.0, 30, 30,
                           QStringLiteral("450.00")},
                          {QStringLiteral("100202"), QStringLiteral("Paracetamol 500 mg tablet"), 3.0, 10, QVariant(),
                           QStringLiteral("30.00")}});
}

const int kTwips[] = {1500, 3000, 1500, 1000, 1000, 1500};

// The room a column's heading and texts take, as the grid draws them.
int roomFor(const ui::BoundGrid& grid, int col)
{
    QFont bold = grid.horizontalHeader()->font();
    bold.setBold(true);
    int widest = QFontMetrics(bold).horizontalAdvance(grid.model()->headerData(col, Qt::Horizontal).toString());
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        widest = std::max(widest, grid.fontMetrics().horizontalAdvance(grid.model()->index(row, col).data().toString()));
    return widest;
}

// An entry grid of four columns and four lines in `window`, headed as `format` says.
ui::FlexGrid* entryGrid(QWidget& window, const QString& format)
{
    auto* grid = new ui::FlexGrid(&window);
    grid->setFixedCols(0);
    grid->setCols(4);
    grid->setRows(4);
    grid->setFormatString(format);
    return grid;
}

} // namespace

TEST(ColumnFit, APickersFiguresAndTheirHeadingsAreRightAligned)
{
    ui::BoundGrid grid;
    grid.bind(receiptLines());
    // The form writes its own text over a figure: it stays a figure.
    grid.recordset()->setValue(0, 2, QStringLiteral("15.00"));
    const auto alignment = [&](const QVariant& v) { return v.isValid() ? Qt::Alignment(v.toInt()) : Qt::Alignment(); };
    for (int col = 0; col < 6; ++col) {
        const bool figures = col >= 2;
        SCOPED_TRACE(col);
        EXPECT_EQ(bool(alignment(grid.model()->index(0, col).data(Qt::TextAlignmentRole)) & Qt::AlignRight), figures);
        EXPECT_EQ(bool(alignment(grid.model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole)) & Qt::AlignRight),
                  figures);
    }
}

TEST(ColumnFit, ColumnsSetWiderThanTheGridGiveUpTheRoomTheirTextsDoNotUse)
{
    const struct {
        int gridWidth;
        bool asSet;   // every column at the width the form set
        bool allShow; // the last column ends inside the grid
    } cases[] = {
        {1000, true, true},  // room for the widths set
        {560, false, true},  // too little for them, enough for the texts
        {260, false, false}, // too little even for the texts: the grid scrolls
        {1000, true, true},  // room again: the widths set come back
    };
    QWidget window;
    auto* grid = new ui::BoundGrid(&window);
    for (int col = 0; col < 6; ++col)
        grid->setColWidth(col, kTwips[col]);
    grid->bind(receiptLines());
    window.resize(1100, 300);
    window.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gridWidth);
        grid->setGeometry(0, 0, c.gridWidth, 200);
        testsupport::settle();
        const int edge = grid->viewport()->width();
        for (int col = 0; col < 6; ++col) {
            SCOPED_TRACE(col);
            EXPECT_EQ(grid->colWidth(col), kTwips[col]); // what the form set reads back
            EXPECT_GT(grid->columnWidth(col), roomFor(*grid, col)); // nothing cut in its column
            if (c.asSet) {
                EXPECT_EQ(grid->columnWidth(col), vb::twipsToPixels(kTwips[col]));
            }
        }
        const int end = grid->horizontalHeader()->sectionViewportPosition(5) + grid->columnWidth(5);
        EXPECT_EQ(end <= edge, c.allShow) << end << " of " << edge;
    }
}

// An entry grid refitted while its editor is open: the editor stays over
// its cell with what was typed in it.
TEST(ColumnFit, AnOpenEditorStaysOverItsCellWhenTheColumnsAreFitted)
{
    QWidget window;
    ui::FlexGrid* grid = entryGrid(window, QStringLiteral("<Code|<Product Description|>Quantity|>Amount"));
    for (int col = 0; col < 4; ++col)
        grid->setColWidth(col, 2500);
    ui::EntryGridPolicy policy;
    policy.exemptColumns = {1, 3};
    ui::EntryGridEditor editor(grid, policy);
    window.resize(800, 300);
    grid->setGeometry(0, 0, 760, 200);
    window.show();
    testsupport::activate(&window);
    grid->setFocus();
    grid->setCurrentCellRC(1, 2);
    editor.place();
    testsupport::settle();
    auto* box = window.findChild<QLineEdit*>(QStringLiteral("txtEntry"));
    ASSERT_TRUE(box && box->isVisible());
    testsupport::typeKeys(QStringLiteral("12"));
    grid->setGeometry(0, 0, 420, 200); // the columns give up room
    testsupport::settle();
    EXPECT_LT(grid->columnWidth(1), vb::twipsToPixels(2500));
    EXPECT_EQ(box->geometry().topLeft(), grid->cellRect(1, 2).translated(grid->pos()).topLeft());
    EXPECT_EQ(box->text(), QStringLiteral("12"));
}

// An entry grid is fitted before its lines are typed: the columns marked as
// typed into keep the widths set, so a code or a name typed later shows
// whole; only the others give up their room.
TEST(ColumnFit, AnEntryGridsTypedColumnsKeepTheirWidthsWhenTheGridIsFitted)
{
    QWidget window;
    ui::FlexGrid* grid = entryGrid(window, QStringLiteral("<Code|<Product Description|>Spare|>Other"));
    const int set[] = {2000, 2500, 1500, 1500};
    for (int col = 0; col < 4; ++col)
        grid->setColWidth(col, set[col]);
    grid->setColKeepsWidth(0);
    grid->setColKeepsWidth(1);
    window.resize(800, 300);
    // Room for the two kept columns and the others' headings, not for all as set.
    grid->setGeometry(0, 0, vb::twipsToPixels(4500) + 130, 200);
    window.show();
    testsupport::settle();
    for (int col = 0; col < 4; ++col) {
        SCOPED_TRACE(col);
        if (col < 2)
            EXPECT_GE(grid->columnWidth(col), vb::twipsToPixels(set[col]));
        else
            EXPECT_LT(grid->columnWidth(col), vb::twipsToPixels(set[col]));
    }
    const int lastEnd = grid->horizontalHeader()->sectionViewportPosition(3) + grid->columnWidth(3);
    EXPECT_LE(lastEnd, grid->viewport()->width()); // and the last column is in view
}

#pragma once
// The flexible grid of the old forms: a text matrix with a fixed header row
// and a fixed row-number column, addressed as the old code does (row 0 is the
// header, column 0 the fixed column), widths in twips with 0 hiding a column,
// a current cell (Row, Col) apart from the selection, and per-cell colours,
// bold and pictures set through the current cell.
//
// Up to one fixed row and one fixed column are supported (all the forms use);
// they are the table's headers, so they stay in view while the body scrolls.
// The grid itself is never edited in place: entry forms lay an editor over
// the current cell (EntryGridEditor).
//
// It is a view over a model of its own, not an item per cell: texts are kept
// per cell only where set, formatting only where given, and a list bound with
// bindRows() keeps the recordset's rows and writes their text only when a cell
// is shown or read, so a list of ten thousand patients costs what its rows do.
//
// Events: EnterCell/LeaveCell fire on every change of the current cell, from
// the user or from code (setRow/setCol), LeaveCell while the old cell is still
// current. keyDown/keyPress may change or swallow (set to 0) the key.
#include "platform/db/Recordset.h"

#include <QIcon>
#include <QStringList>
#include <QTableView>
#include <QVariant>
#include <QVector>
#include <functional>

namespace ui {

class FlexGridModel;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Size, fixed rows and columns included.
    int rows() const;
    void setRows(int rows);
    int cols() const;
    void setCols(int cols);
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n); // 0 or 1
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n); // 0 or 1

    // "<Code |>Quantity|^Mark": one entry per column from column 0, "<" left,
    // ">" right, "^" centre; text after ";" names the fixed column's rows. It
    // sets the header texts and column alignments; the grid keeps its columns
    // beyond the entries (it only adds columns when there are more entries).
    void setFormatString(const QString& format);
    QString formatString() const { return formatString_; }

    QString textMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);
    // Text of the current cell.
    QString text() const { return textMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Widths and heights in twips. A width of 0 hides the column; reading a
    // width gives back what was set. A shown column is drawn at least as wide
    // as its heading.
    int colWidth(int col) const;
    void setColWidth(int col, int twips);
    // A column that lines are typed into keeps its set width where the
    // grid's columns are fitted into its width (texts not yet typed cannot
    // be measured); the others give up the room their texts do not use.
    void setColKeepsWidth(int col, bool keeps = true);
    // Makes a column as wide as its widest text, the heading's included.
    void fitColWidthToTexts(int col);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);
    Qt::Alignment colAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // The current cell.
    int row() const { return row_; }
    void setRow(int row);
    int col() const { return col_; }
    void setCol(int col);
    void setCurrentCellRC(int row, int col);

    // Top visible body row, and whether a row can be seen without scrolling.
    int topRow() const;
    void setTopRow(int row);
    bool rowIsVisible(int row) const;
    // Where a cell is, in pixels within the grid (its viewport offset
    // included), to lay an editor over it.
    QRect cellRect(int row, int col) const;
    int cellHeight() const; // twips, of the current cell
    int cellWidth() const;  // twips, of the current cell

    // Formatting through the current cell (the old code moves Row/Col, sets
    // the property, and leaves the cell current).
    void setCellBackColor(const QColor& color) { setCellBackColorAt(row_, col_, color); }
    void setCellForeColor(const QColor& color) { setCellForeColorAt(row_, col_, color); }
    void setCellFontBold(bool bold) { setCellFontBoldAt(row_, col_, bold); }
    void setCellPicture(const QIcon& picture) { setCellPictureAt(row_, col_, picture); }
    QColor cellBackColor() const { return cellBackColorAt(row_, col_); }
    QColor cellForeColor() const { return cellForeColorAt(row_, col_); }
    bool cellFontBold() const { return cellFontBoldAt(row_, col_); }
    bool hasCellPicture() const { return hasCellPictureAt(row_, col_); }

    void setCellBackColorAt(int row, int col, const QColor& color);
    void setCellForeColorAt(int row, int col, const QColor& color);
    void setCellFontBoldAt(int row, int col, bool bold);
    void setCellPictureAt(int row, int col, const QIcon& picture);
    QColor cellBackColorAt(int row, int col) const; // invalid when never set
    QColor cellForeColorAt(int row, int col) const;
    bool cellFontBoldAt(int row, int col) const;
    bool hasCellPictureAt(int row, int col) const;

    // Empties every cell (fixed ones too) of text and formatting; keeps the
    // size, widths and alignments.
    void clearGrid();
    // Shows a recordset's rows under its field names, from column 0 of the
    // row after the fixed ones: one row per record (at least one, empty), a
    // column per field. The grid keeps the recordset (its rows as the backend
    // read them: no value per cell is made in advance) and turns a value into
    // cell text with `text` when the cell is shown or read; cells set
    // afterwards keep their own text. Formatting is cleared.
    using CellText = std::function<QString(const QVariant&)>;
    void bindRows(const db::Recordset& rows, CellText text);
    // Shows `lines` lines of `columns` columns the same way, each cell's text
    // made by `text(line, col)` (line 0 the first under the fixed rows) when
    // the cell is shown or read: a list of a few hundred thousand lines
    // holds its own records, and the grid no text of them. The fixed row
    // shows `headings`.
    using TextSource = std::function<QString(int line, int col)>;
    void bindTexts(int lines, int columns, TextSource text, const QStringList& headings = {});
    // The bound source's texts changed: the grid shows them anew.
    void textsChanged();
    // Adds a row from tab-separated texts (at index, or at the end); removes
    // a row.
    void addItem(const QString& tabbedTexts, int index = -1);
    void removeItem(int row);

    // Painting off while a grid is filled.
    void setRedraw(bool on) { setUpdatesEnabled(on); }

    // The cell under the mouse at its last move (-1 when none).
    int mouseRow() const { return mouseRow_; }
    int mouseCol() const { return mouseCol_; }

    // Pages the current row as PgUp/PgDn would (the old code sent those keys).
    void pageUp();
    void pageDown();
    // Scrolls the cell into view.
    void scrollToCell(int row, int col);

signals:
    void EnterCell();
    void LeaveCell();
    void Click();
    void DblClick();
    void keyDown(int& keyCode, Qt::KeyboardModifiers shift);
    void keyPress(int& keyAscii);
    void mouseMoved(int mouseRow, int mouseCol);
    void Scroll();
    void GotFocus();
    void LostFocus();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void checkCell(int row, int col) const;
    int headingWidth(int col) const; // pixels
    void applyColWidth(int col);
    void moveCurrent(int row, int col);
    void syncQtCurrent();
    int visibleBodyRows() const;
    QModelIndex bodyIndex(int row, int col) const;

    FlexGridModel* model_ = nullptr;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    int row_ = 1;
    int col_ = 1;
    int mouseRow_ = -1;
    int mouseCol_ = -1;
    bool syncing_ = false;
    bool pressed_ = false;
    QString formatString_;
    QVector<int> colWidths_;  // twips; -1 = never set
    QVector<int> rowHeights_; // twips; -1 = never set
};

} // namespace ui

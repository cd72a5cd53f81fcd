/*
 * A spreadsheet-like grid built on QTableView whose cells are addressed in the grid's own
 * coordinates, where row 0 and column 0 are a fixed heading row and column when those are on.
 * FlexGridModel keeps the cells: either a row-major text vector, or a bound text source plus
 * overrides, with formats in a hash keyed by packed row and column. The view shows the body cells
 * as its items and the fixed row and column as its headers. FlexGrid keeps the current cell in
 * row_/col_, mirrors it into Qt's current index and emits LeaveCell/EnterCell around each move.
 * Column widths and row heights live in twips, with -1 meaning unset, and a bad address throws
 * vb::AppError.
 */
#include "platform/ui/FlexGrid.h"

#include "platform/ui/ColumnFit.h"
#include "platform/ui/GridKeys.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Twips.h"

#include <QAbstractButton>
#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStylePainter>

namespace ui {

namespace {

// The error code thrown, with the message "Subscript out of range", for every cell, column or row
// address outside the grid.
constexpr long kSubscriptOutOfRange = 9;
// The default body column width in twips; the constructor turns it into pixels with
// vb::twipsToPixels.
constexpr int kDefaultColWidthTwips = 975;
constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

// Turns a leading mark of a format-string entry into an alignment that is always vertically
// centred. Any other character falls to kLeft, so '<' and no mark give the same result.
Qt::Alignment alignmentOf(QChar mark)
{
    switch (mark.unicode()) {
    case '<': return Qt::AlignLeft | Qt::AlignVCenter;
    case '>': return Qt::AlignRight | Qt::AlignVCenter;
    case '^': return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return kLeft;
    }
}

} // namespace

// The grid's cells in the grid's own coordinates (row 0 and column 0 are the
// fixed ones when there are such): texts, either set one by one or bound as a
// source's rows, and formatting where some was given. The view sees the body
// as its rows and columns and the fixed row and column as its headers.
class FlexGridModel : public QAbstractTableModel {
public:
    // A cell's formatting. When isPlain is true, setFormat removes the cell's entry, so formats_
    // only ever holds cells that carry some format.
    struct Format {
        QColor back, fore;
        bool bold = false;
        QIcon icon;
        bool isPlain() const { return !back.isValid() && !fore.isValid() && !bold && icon.isNull(); }
    };

    explicit FlexGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Each of these is 0 or 1. FlexGrid clamps them and changes them only through setFixed,
    // keeping them equal to its own fixedRows_/fixedCols_.
    int fixedRows = 1;
    int fixedCols = 1;
    // Returned for FontRole on cells marked bold. FlexGrid rebuilds it from its own font on
    // construction and on every FontChange.
    QFont boldFont;
    // Holds grid column numbers, not view columns. headerData subtracts fixedCols before looking a
    // section up.
    QSet<int> keptCols; // grid columns that keep their set width (setColKeepsWidth)

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // After changes made with the model's signals blocked.
    void announceEverything() { everythingChanged(); }

    // ---- the view's side ----

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The view's rows are the grid rows below the fixed row. For example, rows_ 5 with
        // fixedRows 1 gives 4 view rows.
        return parent.isValid() ? 0 : std::max(0, rows_ - fixedRows);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : std::max(0, cols_ - fixedCols);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Shifts the view index back into grid coordinates. With both fixed parts on, view (0,0)
        // is grid cell (1,1).
        return cellData(index.row() + fixedRows, index.column() + fixedCols, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            // Answered before the fixed-row check, so a column's keep-width flag can be read even
            // when there is no heading row.
            if (role == kKeepsWidthRole)
                return keptCols.contains(section + fixedCols);
            // With no fixed row or column, the header gets an empty text; FlexGrid also hides that
            // header.
            if (fixedRows == 0)
                return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
            return cellData(0, section + fixedCols, role);
        }
        if (fixedCols == 0)
            return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
        // Row headings are always left aligned, whatever alignment column 0 was given.
        if (role == Qt::TextAlignmentRole)
            return int(kLeft);
        return cellData(section + fixedRows, 0, role);
    }

    // ---- texts ----

    QString text(int row, int col) const
    {
        // When bound, an override wins, then the source for cells inside the bound range, and
        // anything else is empty. Only the row is shifted: source line = row - fixedRows, while
        // the source's column c is grid column c, fixed column included.
        if (bound_) {
            if (!overrides_.isEmpty()) {
                const auto it = overrides_.constFind(key(row, col));
                if (it != overrides_.cend())
                    return *it;
            }
            if (row >= fixedRows && row - fixedRows < boundLines_ && col < boundCols_)
                return boundText_(row - fixedRows, col);
            return {};
        }
        // An empty vector stands for a grid whose cells are all empty. A cell is at row * cols_ +
        // col.
        return texts_.isEmpty() ? QString() : texts_.at(row * cols_ + col);
    }

    void setText(int row, int col, const QString& text)
    {
        if (bound_) {
            overrides_.insert(key(row, col), text);
        } else {
            // The vector is allocated only at the first non-empty text. Setting an empty text on
            // an all-empty grid returns at once and emits no signal.
            if (texts_.isEmpty()) {
                if (text.isEmpty())
                    return;
                texts_.resize(qsizetype(rows_) * cols_);
            }
            texts_[row * cols_ + col] = text;
        }
        changed(row, col);
    }

    // ---- formatting ----

    Format format(int row, int col) const { return formats_.value(key(row, col)); }

    // Reads and writes a whole Format, so callers change one field by reading, editing and writing
    // it back.
    void setFormat(int row, int col, const Format& f)
    {
        if (f.isPlain())
            formats_.remove(key(row, col));
        else
            formats_.insert(key(row, col), f);
        changed(row, col);
    }

    // Columns past the end of align_ read as kLeft.
    Qt::Alignment alignment(int col) const { return align_.value(col, kLeft); }

    // align_ grows to cols_ only when a column outside it is set; callers check col < cols(). A
    // whole-grid change is announced because one column's alignment shows in every cell and
    // heading of that column.
    void setAlignment(int col, Qt::Alignment a)
    {
        if (col >= align_.size())
            align_.resize(cols_, kLeft);
        align_[col] = a;
        everythingChanged();
    }

    // ---- shape ----

    void clearAll()
    {
        // Keeps the shape, the alignments and keptCols; only texts, binding and formats go.
        unbind();
        texts_.clear();
        formats_.clear();
        everythingChanged();
    }

    void bind(int lines, int columns, FlexGrid::TextSource text, const QStringList& headings)
    {
        formats_.clear();
        texts_.clear();
        bound_ = false;
        resize(fixedRows + std::max(1, lines), std::max(1, columns));
        bound_ = true;
        boundLines_ = lines;
        boundCols_ = columns;
        boundText_ = std::move(text);
        overrides_.clear();
        // Headings go into row 0 as overrides, starting at grid column 0, and only when there is a
        // fixed row to hold them.
        if (fixedRows > 0)
            for (int c = 0; c < headings.size(); ++c)
                overrides_.insert(key(0, c), headings[c]);
        everythingChanged();
    }

    // Grows or shrinks to rows x cols cells, keeping what stays inside.
    void resize(int rows, int cols)
    {
        if (rows == rows_ && cols == cols_)
            return;
        // A bound grid is turned into plain texts first, so any resize ends the binding.
        materialize();
        if (cols != cols_) {
            if (!texts_.isEmpty()) {
                // Re-lays the row-major cells with the new row stride. Each row keeps min(cols,
                // cols_) cells, and the other new cells stay empty.
                QVector<QString> wider(qsizetype(rows_) * cols);
                for (int r = 0; r < rows_; ++r)
                    for (int c = 0; c < std::min(cols, cols_); ++c)
                        wider[r * cols + c] = std::move(texts_[r * cols_ + c]);
                texts_ = std::move(wider);
            }
            dropFormats([cols](int, int c) { return c >= cols; });
            const int bodyBefore = cols_ - fixedCols;
            const int bodyAfter = cols - fixedCols;
            if (bodyAfter > bodyBefore) {
                beginInsertColumns({}, bodyBefore, bodyAfter - 1);
                cols_ = cols;
                align_.resize(cols_, kLeft);
                endInsertColumns();
            } else {
                // Removes only body columns. For example, cols_ 5 to 3 with one fixed column takes
                // the body from 4 to 2 columns and removes view columns 2 and 3.
                beginRemoveColumns({}, std::max(bodyAfter, 0), bodyBefore - 1);
                cols_ = cols;
                align_.resize(cols_, kLeft);
                endRemoveColumns();
            }
        }
        if (rows != rows_) {
            // Row-major order lets a plain resize drop or add whole rows at the end. cols_ is
            // already the new width here, because the column step ran first.
            if (!texts_.isEmpty())
                texts_.resize(qsizetype(rows) * cols_);
            dropFormats([rows](int r, int) { return r >= rows; });
            const int bodyBefore = rows_ - fixedRows;
            const int bodyAfter = rows - fixedRows;
            if (bodyAfter > bodyBefore) {
                beginInsertRows({}, bodyBefore, bodyAfter - 1);
                rows_ = rows;
                endInsertRows();
            } else {
                beginRemoveRows({}, std::max(bodyAfter, 0), bodyBefore - 1);
                rows_ = rows;
                endRemoveRows();
            }
        }
    }

    // `at` is a grid row at or below the fixed row; addItem checks this. cols_ empty cells are
    // inserted at the start of that row, and the formats of that row and below move down one.
    void insertRowAt(int at)
    {
        materialize();
        if (!texts_.isEmpty())
            texts_.insert(qsizetype(at) * cols_, cols_, QString());
        shiftFormats(at, +1);
        beginInsertRows({}, at - fixedRows, at - fixedRows);
        ++rows_;
        endInsertRows();
    }

    // The removed row's formats are dropped before the later rows shift up, so none of them lands
    // on a key that still exists.
    void removeRowAt(int at)
    {
        materialize();
        if (!texts_.isEmpty())
            texts_.remove(qsizetype(at) * cols_, cols_);
        dropFormats([at](int r, int) { return r == at; });
        shiftFormats(at + 1, -1);
        beginRemoveRows({}, at - fixedRows, at - fixedRows);
        --rows_;
        endRemoveRows();
    }

    // The fixed row or column becomes a body one or the other way round: the
    // cells stay where they are, the view's rows or columns shift by one.
    void setFixed(int newFixedRows, int newFixedCols)
    {
        // The fixed counts are only ever 0 or 1, so one view row or column at index 0 appears or
        // goes. For example, fixedRows 1 to 0 makes grid row 0 view row 0. The whole grid is then
        // announced because every header and cell now maps differently.
        if (newFixedRows != fixedRows) {
            if (newFixedRows < fixedRows) {
                beginInsertRows({}, 0, 0);
                fixedRows = newFixedRows;
                endInsertRows();
            } else {
                beginRemoveRows({}, 0, 0);
                fixedRows = newFixedRows;
                endRemoveRows();
            }
        }
        if (newFixedCols != fixedCols) {
            if (newFixedCols < fixedCols) {
                beginInsertColumns({}, 0, 0);
                fixedCols = newFixedCols;
                endInsertColumns();
            } else {
                beginRemoveColumns({}, 0, 0);
                fixedCols = newFixedCols;
                endRemoveColumns();
            }
        }
        everythingChanged();
    }

private:
    // Packs the row into the high 32 bits and the column into the low 32; dropFormats and
    // shiftFormats unpack it the same way. key(2,3) is (2<<32)|3.
    static quint64 key(int row, int col) { return (quint64(quint32(row)) << 32) | quint32(col); }

    // Text and alignment come for every cell. The format roles give a value only when the cell has
    // a Format entry with that field set.
    QVariant cellData(int row, int col, int role) const
    {
        switch (role) {
        case Qt::DisplayRole:
            return text(row, col);
        case Qt::TextAlignmentRole:
            return int(alignment(col));
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole:
        case Qt::DecorationRole: {
            if (formats_.isEmpty())
                return {};
            const auto it = formats_.constFind(key(row, col));
            if (it == formats_.cend())
                return {};
            if (role == Qt::BackgroundRole)
                return it->back.isValid() ? QVariant(QBrush(it->back)) : QVariant();
            if (role == Qt::ForegroundRole)
                return it->fore.isValid() ? QVariant(QBrush(it->fore)) : QVariant();
            if (role == Qt::FontRole)
                return it->bold ? QVariant(boldFont) : QVariant();
            return it->icon.isNull() ? QVariant() : QVariant(it->icon);
        }
        default:
            return {};
        }
    }

    // A body cell sends dataChanged, a heading sends a horizontal header change, and a row name
    // sends a vertical one. The corner cell sends nothing, so setTextMatrix repaints the corner
    // button itself.
    void changed(int row, int col)
    {
        if (row >= fixedRows && col >= fixedCols) {
            const QModelIndex i = index(row - fixedRows, col - fixedCols);
            emit dataChanged(i, i);
        } else if (row < fixedRows && col >= fixedCols) {
            emit headerDataChanged(Qt::Horizontal, col - fixedCols, col - fixedCols);
        } else if (col < fixedCols && row >= fixedRows) {
            emit headerDataChanged(Qt::Vertical, row - fixedRows, row - fixedRows);
        }
    }

    // Each signal is skipped when its range would be empty, such as a grid with no body rows.
    void everythingChanged()
    {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (columnCount() > 0)
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0)
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    // Bound rows become texts of their own before the shape changes.
    void materialize()
    {
        // The copy is read through text() while bound_ is still true, so both overrides and source
        // texts are kept; only then is the binding dropped.
        if (!bound_)
            return;
        QVector<QString> texts(qsizetype(rows_) * cols_);
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                texts[r * cols_ + c] = text(r, c);
        unbind();
        texts_ = std::move(texts);
    }

    void unbind()
    {
        bound_ = false;
        boundLines_ = 0;
        boundCols_ = 0;
        boundText_ = {};
        overrides_.clear();
    }

    template <class Pred>
    void dropFormats(Pred drop)
    {
        // erase returns the next iterator, which lets entries be removed while walking the hash.
        for (auto it = formats_.begin(); it != formats_.end();) {
            if (drop(int(it.key() >> 32), int(it.key() & 0xFFFFFFFF)))
                it = formats_.erase(it);
            else
                ++it;
        }
    }

    // Rows from `from` on move by delta.
    void shiftFormats(int from, int delta)
    {
        if (formats_.isEmpty())
            return;
        // A fresh hash is built so that a moved key cannot overwrite an entry not yet visited. For
        // example, shifting from row 3 by +1 takes (3,1) to (4,1) while (2,1) stays.
        QHash<quint64, Format> moved;
        for (auto it = formats_.cbegin(); it != formats_.cend(); ++it) {
            const int r = int(it.key() >> 32);
            const int c = int(it.key() & 0xFFFFFFFF);
            moved.insert(key(r >= from ? r + delta : r, c), it.value());
        }
        formats_ = std::move(moved);
    }

    // The fixed corner alone until the view gives a size.
    int rows_ = 1;
    // The constructor grows these to 2 x 2 right after creation.
    int cols_ = 1;
    QVector<QString> texts_; // row-major; empty while every cell is empty
    bool bound_ = false;
    // The lines as their source holds them (a backend's compact rows, a
    // form's records), each cell's text made only when it is shown or read.
    int boundLines_ = 0;
    int boundCols_ = 0;
    FlexGrid::TextSource boundText_;
    // Keyed like formats_. Headings given to bind also live here.
    QHash<quint64, QString> overrides_; // cells set after binding
    QHash<quint64, Format> formats_;
    // May be shorter than cols_ until a column is resized or an alignment is set; alignment()
    // covers the gap.
    QVector<Qt::Alignment> align_;
};

namespace {
// The fixed corner shows its text (a "#" over the row numbers) as a heading
// does: the view's own corner is a blank button.
class CornerText : public QObject {
public:
    // Parented to the corner button, so it is deleted with it. text_ is called at every paint, so
    // the corner always shows the current text.
    CornerText(QAbstractButton* corner, std::function<QString()> text)
        : QObject(corner), text_(std::move(text))
    {
        corner->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* corner = static_cast<QWidget*>(watched);
        QStylePainter painter(corner);
        QStyleOptionHeader option;
        option.initFrom(corner);
        option.rect = corner->rect();
        option.text = text_();
        option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.position = QStyleOptionHeader::OnlyOneSection;
        painter.drawControl(QStyle::CE_Header, option);
        return true;
    }

private:
    std::function<QString()> text_;
};
} // namespace

// The grid starts at 1 x 1 and is then set to 2 x 2, which with one fixed row and one fixed column
// leaves a single body cell. No cell can be edited in place, and only one cell is selected at a
// time. Row height and column width start at 240 and 975 twips.
FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new FlexGridModel(this))
{
    model_->boldFont = font();
    model_->boldFont.setBold(true);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    tabLeavesGrid(*this);
    setMouseTracking(true);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(vb::twipsToPixels(240));
    horizontalHeader()->setDefaultSectionSize(vb::twipsToPixels(kDefaultColWidthTwips));
    setRows(2);
    setCols(2);
    fitColumnsToView(*this, false); // lines typed in leave the columns where they are
    // The corner is the view's only direct QAbstractButton child. It shows grid cell (0,0) only
    // while both fixed parts exist.
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        new CornerText(corner, [this] {
            return fixedRows_ > 0 && fixedCols_ > 0 ? model_->text(0, 0) : QString();
        });
}

QModelIndex FlexGrid::bodyIndex(int row, int col) const
{
    // Gives an invalid index for a cell in the fixed row or column, because the view row or column
    // turns negative.
    return model_->index(row - fixedRows_, col - fixedCols_);
}

int FlexGrid::rows() const
{
    return model_->rows();
}

void FlexGrid::setRows(int rows)
{
    // A grid can't have fewer rows than its fixed rows. New rows get height -1, meaning unset.
    if (rows < fixedRows_)
        throw vb::AppError(30009, QStringLiteral("Invalid Row value"));
    model_->resize(rows, model_->cols());
    rowHeights_.resize(rows, -1);
    // Pulls the current row back into the body. For example, row_ 7 after shrinking to 4 rows
    // becomes min(max(7,1),3) = 3. With no body rows left it goes to fixedRows_, which is one past
    // the last row.
    if (row_ >= rows || row_ < fixedRows_)
        moveCurrent(rows > fixedRows_ ? std::min(std::max(row_, fixedRows_), rows - 1) : fixedRows_, col_);
}

int FlexGrid::cols() const
{
    return model_->cols();
}

void FlexGrid::setCols(int cols)
{
    // Same rule for columns, with its own error code.
    if (cols < fixedCols_)
        throw vb::AppError(30010, QStringLiteral("Invalid Col value"));
    const int before = model_->cols();
    model_->resize(model_->rows(), cols);
    colWidths_.resize(cols, -1);
    // Body columns added past the old count are made visible; their width entry is -1, which is
    // not set.
    for (int c = before; c < cols; ++c)
        if (c >= fixedCols_)
            setColumnHidden(c - fixedCols_, false);
    if (col_ >= cols || col_ < fixedCols_)
        moveCurrent(row_, cols > fixedCols_ ? std::min(std::max(col_, fixedCols_), cols - 1) : fixedCols_);
}

void FlexGrid::setFixedRows(int n)
{
    // Any count is clamped to 0 or 1; for example, 3 gives one fixed row. The header shows only
    // while that row exists.
    n = std::clamp(n, 0, 1);
    if (n == fixedRows_)
        return;
    fixedRows_ = n;
    model_->setFixed(fixedRows_, fixedCols_);
    horizontalHeader()->setVisible(fixedRows_ == 1);
    if (row_ < fixedRows_)
        moveCurrent(fixedRows_, col_);
}

void FlexGrid::setFixedCols(int n)
{
    n = std::clamp(n, 0, 1);
    if (n == fixedCols_)
        return;
    fixedCols_ = n;
    model_->setFixed(fixedRows_, fixedCols_);
    verticalHeader()->setVisible(fixedCols_ == 1);
    if (col_ < fixedCols_)
        moveCurrent(row_, fixedCols_);
}

// The format looks like "<Name|>Size;|Row1|Row2". Entries before ';' are separated by '|', and
// each may start with '<', '>' or '^'. For example, "^Qty" gives a centred column headed "Qty".
// The grid grows to the entry count and never shrinks. Every named column has its alignment reset,
// to kLeft when it has no mark.
void FlexGrid::setFormatString(const QString& format)
{
    formatString_ = format;
    const int semicolon = format.indexOf(QLatin1Char(';'));
    const QString columnsPart = semicolon < 0 ? format : format.left(semicolon);
    const QStringList entries = columnsPart.split(QLatin1Char('|'));
    if (entries.size() > cols())
        setCols(entries.size());
    {
        // The views hear of the new headings and alignments once, at the
        // end, rather than relayout their headers for every column.
        const QSignalBlocker quiet(model_);
        for (int c = 0; c < entries.size(); ++c) {
            QString entry = entries.at(c);
            Qt::Alignment alignment = kLeft;
            if (!entry.isEmpty() && QStringLiteral("<>^").contains(entry.at(0))) {
                alignment = alignmentOf(entry.at(0));
                entry.remove(0, 1);
            }
            // setColAlignment and setTextMatrix still check bounds and apply heading widths; only
            // the model's signals are held back.
            setColAlignment(c, alignment);
            if (fixedRows_ > 0)
                setTextMatrix(0, c, entry);
        }
        if (semicolon >= 0 && fixedCols_ > 0) {
            // Row names start at grid row 0, so the first name goes into the corner cell and row
            // 1's name is the second one. Names past the last row are ignored.
            const QStringList rowNames = format.mid(semicolon + 1).split(QLatin1Char('|'));
            for (int r = 0; r < rowNames.size() && r < rows(); ++r)
                setTextMatrix(r, 0, rowNames.at(r));
        }
    }
    model_->announceEverything();
}

// Takes grid coordinates, fixed row and column included, and throws for anything outside them.
void FlexGrid::checkCell(int row, int col) const
{
    if (row < 0 || row >= rows() || col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

QString FlexGrid::textMatrix(int row, int col) const
{
    checkCell(row, col);
    return model_->text(row, col);
}

void FlexGrid::setTextMatrix(int row, int col, const QString& text)
{
    checkCell(row, col);
    model_->setText(row, col, text);
    // A heading change re-applies its column width, so the column stays at least as wide as the
    // new heading.
    if (row < fixedRows_ && col >= fixedCols_)
        applyColWidth(col);
    if (row == 0 && col == 0 && fixedRows_ > 0 && fixedCols_ > 0) {
        // The row headings are at least as wide as the corner's text, unless
        // the form gave them a width.
        if (colWidths_.value(0, -1) < 0) {
            const QFontMetrics metrics(verticalHeader()->font());
            // Sets the minimum to the text's advance plus 12 pixels, or 0 for an empty corner
            // text.
            verticalHeader()->setMinimumWidth(text.isEmpty() ? 0 : metrics.horizontalAdvance(text) + 12);
        }
        if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            corner->update();
    }
}

void FlexGrid::bindRows(const db::Recordset& rows, CellText text)
{
    // The lambda holds its own copy of the recordset handle and the converter. Each cell's text is
    // made from the recordset value only when it is asked for, and the field names become the
    // headings.
    bindTexts(int(rows.recordCount()), rows.fieldCount(),
              [rows, text = std::move(text)](int line, int col) { return text(rows.value(line, col)); },
              rows.columns());
}

// For when the source's texts change but its line and column counts do not. The shape is not
// re-read.
void FlexGrid::textsChanged()
{
    model_->announceEverything();
}

void FlexGrid::bindTexts(int lines, int columns, TextSource text, const QStringList& headings)
{
    model_->bind(lines, columns, std::move(text), headings);
    // The width and height lists follow the new shape. The body column widths are then applied
    // again so that each column fits its new heading.
    colWidths_.resize(cols(), -1);
    rowHeights_.resize(this->rows(), -1);
    for (int c = fixedCols_; c < cols(); ++c)
        applyColWidth(c);
    if (row_ >= this->rows() || row_ < fixedRows_)
        moveCurrent(std::clamp(row_, fixedRows_, this->rows() - 1), col_);
    if (col_ >= cols())
        moveCurrent(row_, std::max(fixedCols_, cols() - 1));
}

int FlexGrid::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // A width that was set is read back exactly as given in twips. Otherwise the width on screen
    // is measured: for column 0 that is the row header's hinted width.
    const int set = colWidths_.value(col, -1);
    if (set >= 0)
        return set;
    if (col < fixedCols_)
        return vb::pixelsToTwips(verticalHeader()->sizeHint().width());
    return vb::pixelsToTwips(columnWidth(col - fixedCols_));
}

void FlexGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    // Negative widths become 0, and applyColWidth hides a column of width 0.
    colWidths_[col] = std::max(twips, 0);
    applyColWidth(col);
}

void FlexGrid::setColKeepsWidth(int col, bool keeps)
{
    if (col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (keeps)
        model_->keptCols.insert(col);
    else
        model_->keptCols.remove(col);
    // The flag is read through kKeepsWidthRole of the horizontal header, so all of its sections
    // are announced.
    emit model_->headerDataChanged(Qt::Horizontal, 0, model_->columnCount() - 1);
}

void FlexGrid::fitColWidthToTexts(int col)
{
    // Only the column is checked here; row 0 stands for any row.
    checkCell(0, col);
    // The item delegate's margin either side of the text, and the grid line.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const QFontMetrics plain(font());
    const QFontMetrics bold(model_->boldFont);
    int widest = headingWidth(col);
    for (int row = fixedRows_; row < rows(); ++row) {
        const QString text = textMatrix(row, col);
        if (text.isEmpty())
            continue;
        const QFontMetrics& metrics = cellFontBoldAt(row, col) ? bold : plain;
        // Each text is measured in the font it is drawn in, bold for cells marked bold. For
        // example, a 50-pixel text with margin 3 needs 50 + 6 + 1 = 57 pixels; the widest of
        // these, plus one, is set in twips.
        widest = std::max(widest, metrics.horizontalAdvance(text) + 2 * margin + 1);
    }
    // A pixel more than the twips can lose when they are turned back into pixels.
    setColWidth(col, vb::pixelsToTwips(widest + 1));
}

int FlexGrid::headingWidth(int col) const
{
    // The fixed column and a grid with no heading row have no heading to fit. A blank heading also
    // gives 0.
    if (fixedRows_ == 0 || col < fixedCols_)
        return 0;
    const QString heading = textMatrix(0, col).trimmed();
    if (heading.isEmpty())
        return 0;
    const QHeaderView* header = horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // A grid laid out at every opening of its form measures the same headings
    // in the same font each time: each is measured once per run. (The logical
    // resolution is the display's, one for all its screens.)
    static QHash<std::pair<QString, QFont>, int> advances;
    const std::pair<QString, QFont> key{heading, header->font()};
    auto it = advances.constFind(key);
    if (it == advances.constEnd()) {
        // The cache is emptied rather than trimmed once it holds 4096 entries.
        if (advances.size() >= 4096)
            advances.clear(); // headings of data bound one after another
        it = advances.insert(key, header->fontMetrics().horizontalAdvance(heading));
    }
    return *it + 2 * margin;
}

void FlexGrid::applyColWidth(int col)
{
    // A width of -1 means unset. For the fixed column this leaves the header alone; a width of 0
    // hides the row header, and anything else fixes its width.
    const int twips = colWidths_.value(col, -1);
    if (col < fixedCols_) {
        if (twips < 0)
            return;
        verticalHeader()->setVisible(twips > 0);
        verticalHeader()->setFixedWidth(vb::twipsToPixels(twips));
        return;
    }
    setColumnHidden(col - fixedCols_, twips == 0);
    if (twips == 0)
        return;
    // A visible column is never narrower than its heading: a heading cut in
    // half tells the user nothing. The width read back stays the one set.
    const int px = twips > 0 ? vb::twipsToPixels(twips) : columnWidth(col - fixedCols_);
    setColumnWidth(col - fixedCols_, std::max(px, headingWidth(col)));
}

int FlexGrid::rowHeight(int row) const
{
    checkCell(row, 0);
    const int set = rowHeights_.value(row, -1);
    if (set >= 0)
        return set;
    // The fixed row's height is the column header's height.
    if (row < fixedRows_)
        return vb::pixelsToTwips(horizontalHeader()->height());
    return vb::pixelsToTwips(QTableView::rowHeight(row - fixedRows_));
}

void FlexGrid::setRowHeight(int row, int twips)
{
    checkCell(row, 0);
    twips = std::max(twips, 0);
    rowHeights_[row] = twips;
    const int px = vb::twipsToPixels(twips);
    // For the fixed row, a height of 0 gives the header a height of 0 instead of hiding it. Body
    // rows of height 0 are hidden.
    if (row < fixedRows_) {
        horizontalHeader()->setFixedHeight(px);
        return;
    }
    setRowHidden(row - fixedRows_, twips == 0);
    if (twips > 0)
        QTableView::setRowHeight(row - fixedRows_, px);
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    return model_->alignment(col);
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= cols())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    model_->setAlignment(col, alignment);
}

// ---- the current cell ----

void FlexGrid::setRow(int row)
{
    checkCell(row, col_);
    moveCurrent(row, col_);
}

void FlexGrid::setCol(int col)
{
    checkCell(row_, col);
    moveCurrent(row_, col);
}

void FlexGrid::setCurrentCellRC(int row, int col)
{
    checkCell(row, col);
    moveCurrent(row, col);
}

// Moving to the cell already current only re-syncs Qt, with no signals. Otherwise LeaveCell is
// emitted while row_/col_ still hold the old cell, and EnterCell after they hold the new one.
void FlexGrid::moveCurrent(int row, int col)
{
    if (row == row_ && col == col_) {
        syncQtCurrent();
        return;
    }
    emit LeaveCell();
    row_ = row;
    col_ = col;
    syncQtCurrent();
    emit EnterCell();
}

void FlexGrid::syncQtCurrent()
{
    const int r = row_ - fixedRows_;
    const int c = col_ - fixedCols_;
    // A current cell in the fixed part or past the body, which happens when there are no body
    // rows, leaves Qt's current index where it was.
    if (r < 0 || c < 0 || r >= model_->rowCount() || c >= model_->columnCount())
        return;
    // syncing_ keeps currentChanged from treating this programmatic change as a user move and
    // emitting a second Leave/Enter pair.
    syncing_ = true;
    setCurrentIndex(model_->index(r, c));
    syncing_ = false;
}

// A move made in the view by mouse or keys is turned into grid coordinates and gives the same
// LeaveCell/EnterCell pair as moveCurrent.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid())
        return;
    const int r = current.row() + fixedRows_;
    const int c = current.column() + fixedCols_;
    if (r == row_ && c == col_)
        return;
    emit LeaveCell();
    row_ = r;
    col_ = c;
    emit EnterCell();
}

int FlexGrid::topRow() const
{
    const int r = rowAt(0);
    // rowAt(0) is -1 when no row is at the top edge; this is read as the first body row.
    return (r < 0 ? 0 : r) + fixedRows_;
}

void FlexGrid::setTopRow(int row)
{
    checkCell(row, 0);
    // The scroll bar value is set to the body row index; a fixed row does not scroll.
    if (row >= fixedRows_)
        verticalScrollBar()->setValue(row - fixedRows_);
}

int FlexGrid::visibleBodyRows() const
{
    // The first row's height stands for every row, and the default section size is used when that
    // row has no height. A 200-pixel viewport with 20-pixel rows gives 10; the result is at least
    // 1.
    const int h = QTableView::rowHeight(0) > 0 ? QTableView::rowHeight(0) : verticalHeader()->defaultSectionSize();
    return std::max(1, viewport()->height() / std::max(1, h));
}

// Only rows shown whole and not hidden count; the fixed row always counts.
bool FlexGrid::rowIsVisible(int row) const
{
    checkCell(row, 0);
    if (row < fixedRows_)
        return true;
    const int y = rowViewportPosition(row - fixedRows_);
    const int h = QTableView::rowHeight(row - fixedRows_);
    return !isRowHidden(row - fixedRows_) && y >= 0 && y + h <= viewport()->height();
}

QRect FlexGrid::cellRect(int row, int col) const
{
    checkCell(row, col);
    // Fixed cells give an empty rect. Body rects are moved from viewport to grid-widget
    // coordinates.
    if (row < fixedRows_ || col < fixedCols_)
        return {};
    const QRect r = visualRect(bodyIndex(row, col));
    return r.translated(viewport()->geometry().topLeft());
}

int FlexGrid::cellHeight() const
{
    return rowHeight(row_);
}

int FlexGrid::cellWidth() const
{
    return colWidth(col_);
}

void FlexGrid::scrollToCell(int row, int col)
{
    checkCell(row, col);
    if (row >= fixedRows_ && col >= fixedCols_)
        scrollTo(bodyIndex(row, col));
}

void FlexGrid::pageUp()
{
    // Moves the current row by one screenful but not above the first body row, then scrolls so
    // that it shows.
    const int target = std::max(fixedRows_, row_ - visibleBodyRows());
    moveCurrent(target, col_);
    scrollToCell(row_, col_);
}

void FlexGrid::pageDown()
{
    const int target = std::min(rows() - 1, row_ + visibleBodyRows());
    // The target is below fixedRows_ only when there are no body rows; then nothing moves.
    if (target < fixedRows_)
        return;
    moveCurrent(target, col_);
    scrollToCell(row_, col_);
}

// ---- cell formatting ----

void FlexGrid::setCellBackColorAt(int row, int col, const QColor& color)
{
    checkCell(row, col);
    // Read, change one field, write back, so the cell's other format fields are kept. Fixed cells
    // take formats too, which show in their headers.
    FlexGridModel::Format f = model_->format(row, col);
    f.back = color;
    model_->setFormat(row, col, f);
}

void FlexGrid::setCellForeColorAt(int row, int col, const QColor& color)
{
    checkCell(row, col);
    FlexGridModel::Format f = model_->format(row, col);
    f.fore = color;
    model_->setFormat(row, col, f);
}

void FlexGrid::setCellFontBoldAt(int row, int col, bool bold)
{
    checkCell(row, col);
    FlexGridModel::Format f = model_->format(row, col);
    f.bold = bold;
    model_->setFormat(row, col, f);
}

void FlexGrid::setCellPictureAt(int row, int col, const QIcon& picture)
{
    checkCell(row, col);
    FlexGridModel::Format f = model_->format(row, col);
    f.icon = picture;
    model_->setFormat(row, col, f);
}

QColor FlexGrid::cellBackColorAt(int row, int col) const
{
    checkCell(row, col);
    return model_->format(row, col).back;
}

QColor FlexGrid::cellForeColorAt(int row, int col) const
{
    checkCell(row, col);
    return model_->format(row, col).fore;
}

bool FlexGrid::cellFontBoldAt(int row, int col) const
{
    checkCell(row, col);
    return model_->format(row, col).bold;
}

bool FlexGrid::hasCellPictureAt(int row, int col) const
{
    checkCell(row, col);
    return !model_->format(row, col).icon.isNull();
}

// Shape, widths and alignments stay; only texts, binding and formats go.
void FlexGrid::clearGrid()
{
    model_->clearAll();
}

void FlexGrid::addItem(const QString& tabbedTexts, int index)
{
    // A negative index appends. `at` may equal rows(), which adds a row after the last one, but it
    // may not be a fixed row.
    const int at = index < 0 ? rows() : index;
    if (at < fixedRows_ || at > rows())
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    model_->insertRowAt(at);
    rowHeights_.insert(at, -1);
    // Texts fill from grid column 0, the fixed column included, and texts past the last column are
    // dropped. For example, "a\tb" at row 3 sets (3,0) to "a" and (3,1) to "b".
    const QStringList texts = tabbedTexts.split(QLatin1Char('\t'));
    for (int c = 0; c < texts.size() && c < cols(); ++c)
        setTextMatrix(at, c, texts.at(c));
}

void FlexGrid::removeItem(int row)
{
    checkCell(row, 0);
    if (row < fixedRows_)
        throw vb::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    model_->removeRowAt(row);
    rowHeights_.remove(row);
    // When the last row was removed while current, the current row moves to the new last row, or
    // to fixedRows_ when no body is left.
    if (row_ >= rows())
        moveCurrent(std::max(fixedRows_, rows() - 1), col_);
}

// ---- events ----

void FlexGrid::keyPressEvent(QKeyEvent* event)
{
    // keyDown is emitted first for every key. A key of 0 afterwards skips all further handling;
    // keyPress and an ascii of 0 work the same way for keys that carry text.
    int key = event->key();
    emit keyDown(key, event->modifiers());
    if (key == 0)
        return;
    if (!event->text().isEmpty()) {
        int ascii = event->text().at(0).unicode();
        emit keyPress(ascii);
        if (ascii == 0)
            return;
    }
    // Page keys page by visibleBodyRows and never reach QTableView.
    if (key == Qt::Key_PageUp) {
        pageUp();
        return;
    }
    if (key == Qt::Key_PageDown) {
        pageDown();
        return;
    }
    QTableView::keyPressEvent(event);
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    // Click is emitted on release only after a press inside this grid, so a release alone gives no
    // Click.
    pressed_ = true;
    QTableView::mousePressEvent(event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (pressed_) {
        pressed_ = false;
        emit Click();
    }
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event)
{
    QTableView::mouseMoveEvent(event);
    const QPoint p = event->position().toPoint();
    const int r = rowAt(p.y());
    const int c = columnAt(p.x());
    // Grid coordinates of the cell under the pointer, with -1 where no row or column is under it.
    mouseRow_ = r < 0 ? -1 : r + fixedRows_;
    mouseCol_ = c < 0 ? -1 : c + fixedCols_;
    emit mouseMoved(mouseRow_, mouseCol_);
}

void FlexGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    // The bold font follows the grid's font. headingWidth's cache is keyed by font, so headings
    // are measured again in the new one.
    if (event->type() == QEvent::FontChange) {
        model_->boldFont = font();
        model_->boldFont.setBold(true);
    }
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    emit GotFocus();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    emit LostFocus();
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    // Emitted after every scroll of the contents, for either direction.
    emit Scroll();
}

} // namespace ui

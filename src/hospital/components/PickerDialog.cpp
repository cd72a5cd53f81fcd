/*
 * Shows a search box over a grid, both built from a PickerSpec. Each change to the box's text
 * calls runSearch, which clears the rows, the late-value cache and the grid; listRows then runs
 * the spec's search behind a progress window and fills the cells. The late field is worked out
 * only for rows near the view, on scroll, show and resize, and is kept by row in late_ until the
 * next search. An event filter sends keys typed in the box or grid to handleKey, so the arrows
 * move the current row while focus stays in the box. runPicker seeds the text, shows the dialog
 * modally and returns the result that chooseCurrent filled.
 */
#include "hospital/components/PickerDialog.h"

#include "hospital/components/ModalShow.h"
#include "platform/ui/GridKeys.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Dates.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/WorkCancelled.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hospital {

namespace {

// Dates show as the program's other lists show them, not in ISO form; a
// figure with a pattern as the pattern writes it.
QString cellText(const QVariant& value, const QString& pattern)
{
    // A NULL shows as an empty cell. A value that has a pattern but does not read as a number
    // falls through and shows as its own text.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate)
        return vb::dateText(value.toDateTime());
    if (!pattern.isEmpty()) {
        bool number = false;
        const double x = value.toDouble(&number);
        if (number)
            return vb::format(x, pattern);
    }
    return value.toString();
}

} // namespace

PickerDialog::PickerDialog(PickerSpec spec, QWidget* parent)
    : QDialog(parent)
    , spec_(std::move(spec))
{
    setObjectName(spec_.objectName.isEmpty() ? QStringLiteral("PickerDialog") : spec_.objectName);
    setWindowTitle(spec_.title);
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(spec_.prompt.isEmpty() ? QStringLiteral("Search:") : spec_.prompt, this);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("txtSearch"));
    // A length of 0 or less leaves the box unlimited.
    if (spec_.searchLength > 0)
        searchBox_->setMaxLength(spec_.searchLength);
    prompt->setBuddy(searchBox_);

    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grdList"));
    grid_->setColumnCount(spec_.columns.size());
    QStringList headings;
    for (const auto& column : spec_.columns)
        headings << column.heading;
    grid_->setHorizontalHeaderLabels(headings);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui::tabLeavesGrid(*grid_);
    grid_->verticalHeader()->hide();
    // A hidden column's field stays in the rows, so chooseCurrent and resultValue still return it.
    for (int c = 0; c < spec_.columns.size(); ++c) {
        if (spec_.columns[c].width <= 0)
            grid_->setColumnHidden(c, true);
        else
            grid_->setColumnWidth(c, spec_.columns[c].width);
    }
    grid_->horizontalHeader()->setStretchLastSection(true);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblCount"));

    layout->addWidget(prompt);
    layout->addWidget(searchBox_);
    layout->addWidget(grid_, 1);
    layout->addWidget(status_);
    // The layout already exists here, since it was built on this dialog, so fitColumns can read
    // its margins.
    fitColumns();

    // Key presses reach handleKey before the line edit or the grid handles them itself.
    searchBox_->installEventFilter(this);
    grid_->installEventFilter(this);
    connect(searchBox_, &QLineEdit::textChanged, this, [this] { runSearch(); });
    // Scrolling brings in rows whose late values have not been worked out yet.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showLateValues(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
        // Makes the clicked row current, so chooseCurrent takes that row and not the one selected
        // before.
        grid_->setCurrentCell(row, 0);
        chooseCurrent();
    });
}

// Hidden columns add nothing to the width. For example, widths 90, 90, 240, 120 and 60 sum to 600;
// with the frame, the scroll bar and the margins this goes above 640, so the dialog is made that
// wide, but never wider than the screen's free area. The height is always 420.
void PickerDialog::fitColumns()
{
    int columns = 0;
    for (const auto& column : spec_.columns)
        columns += std::max(0, column.width);
    const QMargins margins = layout()->contentsMargins();
    const int needed = columns + 2 * grid_->frameWidth() + grid_->verticalScrollBar()->sizeHint().width() +
                       margins.left() + margins.right();
    int width = std::max(640, needed);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width());
    resize(width, 420);
}

void PickerDialog::setSearchText(const QString& text)
{
    // Setting the same text emits no textChanged, so the search is run directly, for example for
    // an empty seed in a new box.
    if (searchBox_->text() == text)
        runSearch();
    else
        searchBox_->setText(text); // textChanged runs the search
}

QString PickerDialog::searchText() const
{
    return searchBox_->text();
}

QVariant PickerDialog::lateValueOf(int row) const
{
    // late_ is mutable, so this const method can keep the value. Each row is worked out once until
    // runSearch clears the cache.
    auto found = late_.constFind(row);
    if (found == late_.constEnd())
        found = late_.insert(row, spec_.lateValue(rows_, row));
    return *found;
}

void PickerDialog::showLateValues()
{
    const int count = grid_->rowCount();
    // When more than one column shows the late field, the last one is filled; when none does,
    // nothing is done.
    int lateColumn = -1;
    for (int c = 0; c < spec_.columns.size(); ++c)
        if (spec_.columns[c].field == spec_.lateField)
            lateColumn = c;
    if (count == 0 || lateColumn < 0 || !spec_.lateValue)
        return;
    // The rows in view, and a page beyond them; before the list is shown,
    // the rows a list of its height would show.
    const int first = std::max(0, grid_->rowAt(0));
    const int height = grid_->viewport()->height();
    const int last = grid_->isVisible() && grid_->rowAt(height - 1) >= 0 ? grid_->rowAt(height - 1) : first + 30;
    const QString pattern = spec_.figures.value(spec_.lateField);
    for (int r = first; r <= std::min(count - 1, last + 10); ++r) {
        QTableWidgetItem* item = grid_->item(r, lateColumn);
        const QString text = item ? cellText(lateValueOf(r), pattern) : QString();
        // Only changed text is set, which avoids repainting cells on every scroll.
        if (item && item->text() != text)
            item->setText(text);
    }
}

void PickerDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showLateValues();
}

void PickerDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    showLateValues();
}

QVariant PickerDialog::resultValue(int row, const QString& field) const
{
    // A row outside the results gives null and does not call lateValue.
    if (!spec_.lateField.isEmpty() && field == spec_.lateField && spec_.lateValue)
        return row >= 0 && row < rows_.recordCount() ? lateValueOf(row) : QVariant();
    const int column = rows_.fieldIndex(field);
    return column < 0 ? QVariant() : rows_.value(row, column);
}

void PickerDialog::runSearch()
{
    // Everything is cleared first, and late_ too, because its row numbers point into the old rows.
    rows_ = db::Recordset();
    late_.clear();
    grid_->clearContents();
    grid_->setRowCount(0);
    try {
        // A search over years of history is read and listed behind the
        // progress window, with Cancel and Esc; cancelled, the list stays
        // empty and the picker open.
        const ui::LongWork searching(QStringLiteral("Searching"));
        listRows();
    } catch (const vb::WorkCancelled&) {
        rows_ = db::Recordset();
        grid_->clearContents();
        grid_->setRowCount(0);
    } catch (const vb::AppError& error) {
        // Told once the progress window is gone.
        rows_ = db::Recordset();
        grid_->clearContents();
        grid_->setRowCount(0);
        vb::MsgBox(error.description(), vb::vbCritical);
    }
    const long found = rows_.recordCount();
    // The first row is made current, so Enter chooses it straight away.
    if (found > 0)
        grid_->setCurrentCell(0, 0);
    showLateValues();
    status_->setText(found == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(found));
}

void PickerDialog::listRows()
{
    if (spec_.search)
        rows_ = spec_.search(searchBox_->text());
    // Each value is read where it is listed: the rows stay as the search
    // read them.
    const int count = int(rows_.recordCount());
    grid_->setRowCount(count);
    qint64 done = 0;
    for (int c = 0; c < spec_.columns.size(); ++c) {
        const int field = rows_.fieldIndex(spec_.columns[c].field);
        const bool figure = spec_.figures.contains(spec_.columns[c].field);
        const QString pattern = spec_.figures.value(spec_.columns[c].field);
        for (int r = 0; r < count; ++r, ++done) {
            // Progress is told every 2000 cells of a total of columns times rows; 5 columns by
            // 1000 rows report at 2000 and 4000.
            if (done > 0 && done % 2000 == 0)
                ui::reportProgress(QStringLiteral("Listing %L1 records").arg(count), done,
                                   qint64(spec_.columns.size()) * count);
            // A column whose field is not in the rows gets empty cells.
            auto* item = new QTableWidgetItem(field < 0 ? QString() : cellText(rows_.value(r, field), pattern));
            if (figure)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
}

void PickerDialog::moveCurrent(int delta)
{
    const int count = grid_->rowCount();
    if (count == 0)
        return;
    // No current row is -1, so Down gives row 0. From row 3, PageUp gives -7, which is clamped to
    // 0.
    const int row = std::clamp(grid_->currentRow() + delta, 0, count - 1);
    grid_->setCurrentCell(row, 0);
}

void PickerDialog::chooseCurrent()
{
    const int count = int(rows_.recordCount());
    if (count == 0)
        return;
    int row = grid_->currentRow();
    // Falls back to the first row when no row is current.
    if (row < 0 || row >= count)
        row = 0;
    result_ = PickerResult();
    result_.chosen = true;
    // Every field of the row is copied, hidden ones included, and the late field is added under
    // its name.
    for (int c = 0; c < rows_.fieldCount(); ++c)
        result_.record.insert(rows_.fieldName(c), rows_.value(row, c));
    if (!spec_.lateField.isEmpty() && spec_.lateValue)
        result_.record.insert(spec_.lateField, lateValueOf(row));
    const int key = rows_.fieldIndex(spec_.keyField);
    // A key field missing from the rows gives "" even though chosen is true.
    result_.key = key < 0 ? QString() : rows_.value(row, key).toString().trimmed();
    accept();
}

bool PickerDialog::handleKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        chooseCurrent();
        return true;
    case Qt::Key_Escape:
        // A fresh result makes Esc report nothing chosen and an empty key.
        result_ = PickerResult();
        reject();
        return true;
    case Qt::Key_Down:
        moveCurrent(1);
        return true;
    case Qt::Key_Up:
        moveCurrent(-1);
        return true;
    case Qt::Key_PageDown:
        moveCurrent(10);
        return true;
    case Qt::Key_PageUp:
        moveCurrent(-10);
        return true;
    default:
        return false;
    }
}

bool PickerDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops the key at the box or grid, so it is not also typed or handled there.
    if ((watched == searchBox_ || watched == grid_) && event->type() == QEvent::KeyPress)
        return handleKey(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void PickerDialog::keyPressEvent(QKeyEvent* event)
{
    // Keys sent to the dialog itself get the same handling; any other key goes on to QDialog.
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

PickerResult runPicker(const PickerSpec& spec, const QString& seed)
{
    PickerDialog dialog(spec);
    // The rows are listed before the dialog is shown, so late values fill the first rows on the
    // not-yet-visible path.
    dialog.setSearchText(seed);
    showModal(dialog);
    return dialog.result();
}

} // namespace hospital

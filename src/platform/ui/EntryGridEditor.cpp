#include "platform/ui/EntryGridEditor.h"

#include "platform/ui/CommandGate.h"
#include "platform/ui/FigureBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FocusValidator.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace ui {

namespace {
constexpr int kPickerWidthTwips = 315;
constexpr int kSpinnerWidthTwips = 240;

// The pixels a line edit needs to show text whole: the text, the box's frame
// and margins, and the cursor behind the last character.
int lineEditWidthFor(const QLineEdit& box, const QString& text)
{
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = QRect(0, 0, 1000, std::max(1, box.height()));
    option.lineWidth = box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box.style()->subElementRect(QStyle::SE_LineEditContents, &option, &box);
    const int chrome = option.rect.width() - contents.width();
    const QMargins margins = box.textMargins();
    const QMargins own = box.contentsMargins();
    constexpr int kInnerMargin = 2; // the line edit's own margin on either side
    return box.fontMetrics().horizontalAdvance(text) + chrome + margins.left() + margins.right() + own.left() +
           own.right() + 2 * kInnerMargin + 1;
}
// Every cell editor alive, for the commands of their windows to settle.
QList<EntryGridEditor*>& liveEditors()
{
    static QList<EntryGridEditor*> editors;
    return editors;
}
} // namespace

EntryGridEditor::EntryGridEditor(FlexGrid* grid, EntryGridPolicy policy, QObject* parent)
    : QObject(parent ? parent : grid)
    , grid_(grid)
    , policy_(std::move(policy))
{
    QWidget* host = grid->parentWidget() ? grid->parentWidget() : grid;
    text_ = new QLineEdit(host);
    text_->setObjectName(QStringLiteral("txtEntry"));
    picker_ = new QPushButton(QStringLiteral("..."), host);
    picker_->setObjectName(QStringLiteral("cmdEntry"));
    picker_->setAutoDefault(false);
    spinner_ = new UpDown(host);
    spinner_->setObjectName(QStringLiteral("UpDown"));
    text_->hide();
    picker_->hide();
    spinner_->hide();
    // The grid comes before its editor in the tab order, and what followed
    // the grid follows the editor.
    QWidget::setTabOrder(grid, text_);
    QWidget::setTabOrder(text_, picker_);
    QWidget::setTabOrder(picker_, spinner_);
    text_->installEventFilter(this);
    // Pasted text is held to the same rule as typed text.
    numbersOnly_ = figureShapeValidator(text_);
    // The picker and the spinner are the editor's own: the focus going there
    // leaves nothing yet; from there on to another control, it does.
    setCausesValidation(picker_, false);
    setCausesValidation(spinner_, false);
    for (QWidget* arrow : spinner_->findChildren<QWidget*>())
        setCausesValidation(arrow, false);
    leavingCheck_ = new FocusValidator(this);
    leavingCheck_->watch(text_, [this] { return takeTyped(); });
    liveEditors().append(this);
    installCommandGate();

    connect(text_, &QLineEdit::textChanged, this, [this] {
        if (editRow_ >= 0)
            fitToText();
    });
    connect(picker_, &QPushButton::clicked, this, &EntryGridEditor::pickerClicked);
    // A step of the spinner is typed as much as a key is.
    connect(spinner_, &UpDown::upClicked, this, [this] {
        text_->setText(UpDown::stepUp(text_->text()));
        text_->setModified(true);
    });
    connect(spinner_, &UpDown::downClicked, this, [this] {
        text_->setText(UpDown::stepDown(text_->text()));
        text_->setModified(true);
    });

    connect(grid_, &FlexGrid::Click, this, &EntryGridEditor::place);
    connect(grid_, &FlexGrid::EnterCell, this, [this] {
        if (hasDataRows())
            place();
    });
    connect(grid_, &FlexGrid::DblClick, this, &EntryGridEditor::gridDoubleClick);
    connect(grid_, &FlexGrid::GotFocus, this, &EntryGridEditor::gridGotFocus);
    connect(grid_, &FlexGrid::keyDown, this, [this](int& key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    connect(grid_, &FlexGrid::keyPress, this, &EntryGridEditor::gridKeyPress);
    connect(grid_, &FlexGrid::Scroll, this, &EntryGridEditor::hideEditor);
    // The grid fits its columns to what they show: an open editor stays over
    // its cell, with what was typed in it.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        if (editRow_ < 0 || !text_->isVisible())
            return;
        // A form laying its grid out anew (a list read again) resizes its
        // columns before it closes or moves the editor: a cell no longer
        // there is left alone.
        if (editRow_ >= grid_->rows() || editCol_ >= grid_->cols())
            return;
        cellBox_ = grid_->cellRect(editRow_, editCol_).translated(grid_->pos());
        fitToText();
    });
}

EntryGridEditor::~EntryGridEditor()
{
    liveEditors().removeOne(this);
    // The focus leaving a text box being destroyed commits nothing.
    delete leavingCheck_;
}

bool EntryGridEditor::hasDataRows() const
{
    return grid_->rows() > grid_->fixedRows();
}

bool EntryGridEditor::isOpen() const
{
    return text_ && text_->isVisible();
}

void EntryGridEditor::hideEditor()
{
    // Hiding the focused text box hands the focus on, maybe to the grid: its
    // focus handling waits until the editor is fully closed.
    const bool wasHiding = hiding_;
    hiding_ = true;
    editRow_ = editCol_ = -1;
    text_->hide();
    picker_->hide();
    spinner_->hide();
    hiding_ = wasHiding;
}

void EntryGridEditor::putTextBox(int row, int col)
{
    if (policy_.rowLocked && policy_.rowLocked(row))
        return;
    if (isExempt(col))
        return;
    const EditorKind kind = policy_.kinds.value(col, EditorKind::TextOnly);
    QWidget* companion = kind == EditorKind::Picker ? static_cast<QWidget*>(picker_.data())
                         : kind == EditorKind::Spinner ? static_cast<QWidget*>(spinner_.data())
                                                       : nullptr;
    const int companionWidth = kind == EditorKind::Picker    ? vb::twipsToPixels(kPickerWidthTwips)
                               : kind == EditorKind::Spinner ? vb::twipsToPixels(kSpinnerWidthTwips)
                                                             : 0;
    text_->setValidator(policy_.figureColumns.contains(col) ? numbersOnly_ : nullptr);
    // A column's length bounds what is typed, never the text its cell holds:
    // a code cut short in the box would be committed as another code.
    const QString cellText = grid_->textMatrix(row, grid_->col());
    const int maxLength = policy_.maxLengths.value(col, 0);
    text_->setMaxLength(maxLength > 0 ? std::max(maxLength, int(cellText.size())) : 32767);
    text_->setText(cellText);
    text_->setReadOnly(!takesTyping(col));

    // Over the cell, in the coordinates of the grid's parent.
    grid_->scrollToCell(row, col);
    cellBox_ = grid_->cellRect(row, col);
    cellBox_.translate(grid_->pos());
    companion_ = companion;
    companionWidth_ = companionWidth;
    if (!textSheet_.isEmpty()) {
        text_->setStyleSheet(textSheet_);
        textSheet_.clear();
    }
    fitToText();
    text_->show();
    text_->raise();
    if (companion) {
        companion->show();
        companion->raise();
    }
    editRow_ = row;
    editCol_ = col;
    if (text_->isEnabled() && text_->isVisible()) {
        text_->setFocus(Qt::OtherFocusReason);
        text_->selectAll();
    }
}

void EntryGridEditor::fitToText()
{
    // A cell narrower than its text (a code beside its picker button) would
    // show only the text's end: the box reaches over the next cells, as far
    // as the grid shows, until the text shows whole.
    text_->ensurePolished();
    const int inCell = std::max(1, cellBox_.width() - companionWidth_);
    const QRect shown = grid_->viewport()->geometry().translated(grid_->pos());
    const int room = std::max(inCell, shown.right() + 1 - cellBox_.x() - companionWidth_);
    const int width = std::clamp(lineEditWidthFor(*text_, text_->text()), inCell, room);
    text_->setGeometry(cellBox_.x(), cellBox_.y(), width, cellBox_.height());
    if (companion_)
        companion_->setGeometry(cellBox_.x() + width, cellBox_.y(), companionWidth_, cellBox_.height());
}

void EntryGridEditor::place()
{
    if (!hasDataRows())
        return;
    hideEditor();
    const int col = grid_->col();
    if (opensEditor(col))
        putTextBox(grid_->row(), col);
}

void EntryGridEditor::moveNext()
{
    if (leaving_) {
        movedOn_ = true; // the way out moves on, once the commit is done
        return;
    }
    hideEditor();
    nextCell_ = true;
    returnToGrid();
}

bool EntryGridEditor::holdsTyped() const
{
    return isOpen() && editRow_ >= 0 && text_->isModified() && !text_->isReadOnly()
           && text_->text() != grid_->textMatrix(editRow_, editCol_);
}

bool EntryGridEditor::takeTyped()
{
    return take() != Taking::Refused;
}

QStringList EntryGridEditor::textsBeside(int row, int col) const
{
    QStringList texts;
    for (int r = 0; r < grid_->rows(); ++r)
        for (int c = 0; c < grid_->cols(); ++c)
            texts << (r == row && c == col ? QString() : grid_->textMatrix(r, c));
    return texts;
}

bool EntryGridEditor::holdsAnswered() const
{
    return isOpen() && editRow_ == answeredRow_ && editCol_ == answeredCol_ && !text_->isReadOnly()
           && text_->text() == answeredText_ && text_->text() != grid_->textMatrix(editRow_, editCol_);
}

EntryGridEditor::Taking EntryGridEditor::take(Answered answered)
{
    if (leaving_ || committing_ || (!holdsTyped() && !(answered == Answered::AskedAgain && holdsAnswered())))
        return Taking::Taken;
    const int row = editRow_;
    const int col = editCol_;
    // A figure's line was in sight as it was typed; what a code or a word
    // brings to the grid was not.
    const bool figure = policy_.figureColumns.contains(col);
    const QStringList before = figure ? QStringList() : textsBeside(row, col);
    // Held until the editor is closed or has the focus back: the focus
    // moving meanwhile leaves nothing more to take.
    const QScopedValueRollback<bool> leaving(leaving_, true);
    movedOn_ = false;
    commitTyped();
    const bool taken = movedOn_ || !isOpen() || editRow_ != row || editCol_ != col;
    if (!taken) {
        if (text_->isVisible() && text_->isEnabled() && !text_->hasFocus())
            text_->setFocus(Qt::OtherFocusReason);
        return Taking::Refused;
    }
    closeTaken();
    if (figure || textsBeside(row, col) == before)
        return Taking::Taken;
    // A click on a command moves the focus first, which takes what was
    // typed; the command's gate comes next, in the same event.
    broughtMore_ = true;
    QTimer::singleShot(0, this, [this] { broughtMore_ = false; });
    return Taking::BroughtMore;
}

void EntryGridEditor::closeTaken()
{
    const QWidget* focused = QApplication::focusWidget();
    const bool hadFocus = focused && (focused == text_ || focused == picker_ || spinner_->isAncestorOf(focused)
                                      || focused == spinner_);
    const bool wasHiding = hiding_;
    hiding_ = true; // the grid takes the focus without carrying out moves
    if (hadFocus)
        grid_->setFocus(Qt::OtherFocusReason);
    hideEditor();
    hiding_ = wasHiding;
}

bool EntryGridEditor::ownsControl(const QObject* control) const
{
    if (!control)
        return false;
    for (const QWidget* own : {static_cast<const QWidget*>(text_.data()), static_cast<const QWidget*>(picker_.data()),
                               static_cast<const QWidget*>(spinner_.data())})
        if (own && control->isWidgetType()
            && (control == own || own->isAncestorOf(static_cast<const QWidget*>(control))))
            return true;
    return false;
}

bool EntryGridEditor::settleWindow(const QWidget* window, const QObject* through, Answered answered)
{
    if (!window)
        return true;
    // A copy: a commit's messages and pickers run events of their own.
    QList<QPointer<EntryGridEditor>> editors;
    for (EntryGridEditor* e : std::as_const(liveEditors())) {
        if (!e->grid_ || e->grid_->window() != window)
            continue;
        // A line brought by the way out shows before any command acts on it.
        if (std::exchange(e->broughtMore_, false))
            return false;
        if (e->isOpen() && !e->ownsControl(through))
            editors.append(e);
    }
    for (const QPointer<EntryGridEditor>& e : editors)
        if (e && e->take(answered) != Taking::Taken)
            return false;
    return true;
}

void EntryGridEditor::startAtCurrentCell()
{
    firstFocus_ = true;
    grid_->setFocus(Qt::OtherFocusReason);
    // A shown window that is not active gets no focus event: open it now. A
    // window still being opened opens it when it first takes the focus.
    if (firstFocus_ && grid_->window()->isVisible())
        gridGotFocus();
}

void EntryGridEditor::returnToGrid()
{
    grid_->setFocus(Qt::OtherFocusReason);
    // Without an active window Qt gives no focus event: carry the moves out.
    gridGotFocus();
}

void EntryGridEditor::gridGotFocus()
{
    if (handlingFocus_ || hiding_)
        return;
    handlingFocus_ = true;
    const int lastRow = grid_->rows() - 1;
    if (firstFocus_) {
        firstFocus_ = false;
        place();
    }
    if (nextCell_) {
        nextCell_ = false;
        if (grid_->col() >= policy_.lastMoveColumn) {
            if (grid_->row() < lastRow)
                grid_->setRow(grid_->row() + 1);
            grid_->setCol(policy_.nextLineColumn >= 0 ? policy_.nextLineColumn : policy_.firstColumn);
        } else {
            for (int c = grid_->col() + 1; c <= policy_.lastMoveColumn && c < grid_->cols(); ++c) {
                if (!isExempt(c)) {
                    grid_->setCol(c);
                    break;
                }
            }
        }
        place();
    }
    if (previousCell_) {
        previousCell_ = false;
        for (int c = grid_->col() - 1; c >= policy_.firstColumn; --c) {
            if (!isExempt(c)) {
                grid_->setCol(c);
                break;
            }
        }
        place();
    }
    if (rowUp_) {
        rowUp_ = false;
        if (grid_->row() > grid_->fixedRows())
            grid_->setRow(grid_->row() - 1);
    }
    if (rowDown_) {
        rowDown_ = false;
        if (grid_->row() < lastRow)
            grid_->setRow(grid_->row() + 1);
    }
    if (pageUp_ || pageDown_) {
        const int step = policy_.pageRows;
        if (pageUp_)
            step > 0 ? grid_->setRow(std::max(grid_->fixedRows(), grid_->row() - step)) : grid_->pageUp();
        else
            step > 0 ? grid_->setRow(std::min(lastRow, grid_->row() + step)) : grid_->pageDown();
        pageUp_ = pageDown_ = false;
    }
    handlingFocus_ = false;
    emit gridFocusHandled();
}

bool EntryGridEditor::takesTyping(int col) const
{
    return !policy_.pickOnlyColumns.contains(col) && !(policy_.takesNoTyping && policy_.takesNoTyping(col));
}

bool EntryGridEditor::opensEditor(int col) const
{
    return !policy_.noEditorColumns.contains(col) && !isExempt(col);
}

void EntryGridEditor::gridKeyDown(int& key)
{
    if (key == Qt::Key_Space) {
        emit gridDoubleClick();
        key = 0;
        return;
    }
    if (key == Qt::Key_Escape)
        return; // the form's Esc rule
    // A cell that opens no editor does what a double-click on it does
    // (a price change, a toggle) on F2 and Enter too.
    if ((key == Qt::Key_F2 || key == Qt::Key_Return || key == Qt::Key_Enter) && hasDataRows()
        && !opensEditor(grid_->col())) {
        emit gridDoubleClick();
        key = 0;
        return;
    }
    // The placement on the cell current before the grid handles the key.
    place();
}

void EntryGridEditor::gridKeyPress(int& ascii)
{
    if (ascii == '\r') {
        place();
        ascii = 0;
        return;
    }
    // A character typed on the grid goes to the editor just opened, under
    // the editor's own rules. It is put in directly: sent again as a key it
    // would meet the form's key preview a second time.
    if (isOpen() && ascii >= ' ') {
        typeIntoEditor(QChar(ascii));
        ascii = 0;
    }
}

int EntryGridEditor::shownColumnBeside(int col, int step) const
{
    for (int c = col + step; c >= std::max(policy_.firstColumn, grid_->fixedCols()) && c < grid_->cols(); c += step)
        if (grid_->colWidth(c) > 0 && !grid_->isColumnHidden(c - grid_->fixedCols()))
            return c;
    return -1;
}

void EntryGridEditor::typeIntoEditor(QChar c)
{
    if (!takesTyping(editCol_)) {
        typeIntoNextTypedCell(c);
        return;
    }
    if (!takesIntoNumber(QString(c)))
        return;
    text_->insert(QString(policy_.upperCase ? c.toUpper() : c));
}

void EntryGridEditor::typeIntoNextTypedCell(QChar c)
{
    const int startRow = editRow_;
    const int startCol = editCol_;
    // Each step leaves a cell nothing was typed into: there is nothing to
    // take on the way. The key goes forward only: on the grid's last line
    // the route turns back to the line's own first cell, whose code the key
    // would replace.
    bool forward = true;
    for (int steps = 0; isOpen() && !takesTyping(editCol_) && steps <= grid_->cols(); ++steps) {
        const int row = editRow_;
        const int col = editCol_;
        moveNext();
        if (editRow_ == row && editCol_ <= col) {
            forward = false;
            break;
        }
    }
    if (forward && isOpen() && takesTyping(editCol_) && (editRow_ > startRow || editCol_ > startCol)) {
        typeIntoEditor(c);
        return;
    }
    // The route reaches no cell that takes the key: the editor stays where
    // it was typed.
    if (editRow_ != startRow || editCol_ != startCol) {
        grid_->setCurrentCellRC(startRow, startCol);
        if (editRow_ != startRow || editCol_ != startCol)
            place();
    }
    QApplication::beep();
}

bool EntryGridEditor::takesIntoNumber(const QString& typed)
{
    const auto kind = policy_.figureColumns.constFind(editCol_);
    if (kind == policy_.figureColumns.cend() || text_->isReadOnly())
        return true;
    return takesIntoFigure(text_, typed, *kind);
}

void EntryGridEditor::commitTyped()
{
    if (policy_.refuseLoneZero && text_->text() == QLatin1String("0")) {
        // Refused as any figure is: the cell's own figure shows again, so
        // no 0 stands in sight of a command that goes on without it.
        refuse(QStringLiteral("Zero Value is not allowed!"));
        return;
    }
    tryCommit();
}

void EntryGridEditor::tryCommit()
{
    const int row = editRow_;
    const int col = editCol_;
    if (const auto kind = policy_.figureColumns.constFind(editCol_); kind != policy_.figureColumns.cend()) {
        const vb::TypedFigure figure = vb::readFigure(text_->text(), *kind, text_->maxLength());
        if (!figure.taken()) {
            refuse(figure.refusal);
            return;
        }
    }
    {
        // The form's commit may move the focus itself (to a box it asks
        // for): that leaves nothing to take.
        const QScopedValueRollback<bool> committing(committing_, true);
        emit commit();
    }
    // A commit the form answered without taking the text (an over-stock
    // question answered Cancel, a picker closed): the text stays for the
    // pharmacist to correct, and leaving the cell as it is asks nothing again.
    if (text_ && isOpen() && editRow_ == row && editCol_ == col) {
        text_->setModified(false);
        answeredText_ = text_->text();
        answeredRow_ = row;
        answeredCol_ = col;
    }
}

void EntryGridEditor::refuse(const QString& message, const QString& title)
{
    const int row = editRow_;
    const int col = editCol_;
    vb::MsgBox(message, vb::vbInformation, title);
    if (row < 0 || col < 0 || !text_)
        return;
    text_->setText(grid_->textMatrix(row, col));
    if (text_->isVisible() && text_->isEnabled()) {
        text_->setFocus(Qt::OtherFocusReason);
        text_->selectAll();
    }
}

bool EntryGridEditor::textBoxKey(QKeyEvent* event)
{
    const int key = event->key();
    if (hasDataRows()) {
        bool* flag = nullptr;
        switch (key) {
        case Qt::Key_Home: flag = &previousCell_; break;
        case Qt::Key_End: flag = &nextCell_; break;
        case Qt::Key_Up: flag = &rowUp_; break;
        case Qt::Key_Down: flag = &rowDown_; break;
        case Qt::Key_PageUp: flag = &pageUp_; break;
        case Qt::Key_PageDown: flag = &pageDown_; break;
        default: break;
        }
        if (flag) {
            if (takeTyped()) {
                *flag = true;
                hideEditor();
                returnToGrid();
            }
            return true;
        }
    }
    // Left at the box's start and Right at its end go on to the cell beside,
    // also to one that opens no editor but acts on Enter (a price to change).
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && event->modifiers() == Qt::NoModifier && hasDataRows()
        && !text_->hasSelectedText()) {
        const bool right = key == Qt::Key_Right;
        const int at = text_->cursorPosition();
        if (right ? at == text_->text().size() : at == 0) {
            const int col = shownColumnBeside(editCol_, right ? 1 : -1);
            if (col >= 0) {
                const int row = editRow_;
                if (takeTyped()) {
                    hideEditor();
                    grid_->setFocus(Qt::OtherFocusReason);
                    grid_->setCurrentCellRC(row, col);
                }
                return true;
            }
        }
    }
    // Tab goes on to the picker or the spinner beside the box when one shows
    // (leaving it then leaves the editor, which the focus check sees), else
    // past the grid; Shift+Tab goes back past the grid. What was typed is
    // taken first; then the editor closes, the grid has the focus, and the
    // key moves it on from there.
    const bool backwards = key == Qt::Key_Backtab || (key == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
    if ((key == Qt::Key_Tab || backwards) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (!backwards && companion_ && companion_->isVisible())
            return false;
        if (!takeTyped())
            return true;
        closeTaken();
        return false;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        commitTyped();
        return true;
    }
    if (event->matches(QKeySequence::Paste) && takesTyping(editCol_)) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        return clipboard && !takesIntoNumber(clipboard->text());
    }
    const QString typed = event->text();
    if (typed.isEmpty() || typed.at(0) < QLatin1Char(' ') || key == Qt::Key_Delete)
        return false; // Backspace, Delete, arrows, Esc: as usual
    QChar c = typed.at(0);
    if (!takesTyping(editCol_)) {
        typeIntoEditor(c);
        return true;
    }
    if (!takesIntoNumber(QString(c)))
        return true;
    if (policy_.upperCase && c.isLower()) {
        text_->insert(QString(c.toUpper()));
        return true;
    }
    return false;
}

bool EntryGridEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == text_) {
        if (event->type() == QEvent::KeyPress)
            return textBoxKey(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::MouseButtonDblClick) {
            tryCommit();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress)
            emit textBoxClicked();
        if (event->type() == QEvent::FocusIn)
            text_->selectAll();
    }
    return false;
}

} // namespace ui

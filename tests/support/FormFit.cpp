#include "support/FormFit.h"

#include "platform/vb/WholeTitle.h"
#include "support/WidgetName.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStyle>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocument>
#include <QTreeView>
#include <QListView>
#include <QScreen>
#include <QScrollBar>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QStyleOptionViewItem>
#include <functional>
#include <QToolBar>
#include <QToolButton>

namespace {

// The widest line of a text as drawn, "&" taken as a mnemonic where it is one.
int textWidth(const QFontMetrics& metrics, const QString& text, bool mnemonic)
{
    return metrics.size(mnemonic ? Qt::TextShowMnemonic : 0, text).width();
}

void checkLabel(const QLabel* label, QList<CutText>& cuts)
{
    const QString text = label->text();
    if (text.isEmpty())
        return;
    // The room QLabel leaves for its text: contents less margin and indent.
    const QRect contents = label->contentsRect();
    int indent = label->indent();
    if (indent < 0)
        indent = label->frameWidth() > 0 ? label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    const Qt::Alignment align = label->alignment();
    int room = contents.width() - 2 * label->margin();
    if (align & (Qt::AlignLeft | Qt::AlignRight))
        room -= indent;
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            cuts.append({testsupport::widgetName(label), text, needed, label->height(), true});
        return;
    }
    int needed = 0;
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        needed = int(std::ceil(doc.idealWidth()));
    } else {
        needed = textWidth(label->fontMetrics(), text, label->buddy() != nullptr);
    }
    if (needed > room)
        cuts.append({testsupport::widgetName(label), text, needed, room});
}

void checkButton(const QAbstractButton* button, QList<CutText>& cuts)
{
    const QString text = button->text();
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
    } else if (qobject_cast<const QToolButton*>(button)) {
        // A tool button shows its text only beside or under its picture, or
        // alone; it needs the size it asks for.
        const auto* tool = static_cast<const QToolButton*>(button);
        if (tool->toolButtonStyle() != Qt::ToolButtonIconOnly && tool->sizeHint().width() > tool->width())
            cuts.append({testsupport::widgetName(button), text, tool->sizeHint().width(), tool->width()});
        return;
    }
    int room = button->style()->subElementRect(contents, &option, button).width();
    int needed = textWidth(button->fontMetrics(), text, true);
    if (!option.icon.isNull())
        needed += option.iconSize.width() + 4;
    if (needed > room)
        cuts.append({testsupport::widgetName(button), text, needed, room});
}

void checkGroupBox(const QGroupBox* box, QList<CutText>& cuts)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.textAlignment = box->alignment();
    // The title may run to the right edge of the box.
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needed = textWidth(box->fontMetrics(), box->title(), true);
    const int room = box->width() - std::max(0, label.left());
    if (needed > room)
        cuts.append({testsupport::widgetName(box), box->title(), needed, room});
}

void checkHeadings(const QHeaderView* header, QList<CutText>& cuts)
{
    if (header->orientation() != Qt::Horizontal || !header->model())
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const QString text =
            header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        if (text.isEmpty())
            continue;
        QFont font = header->font();
        const QVariant own = header->model()->headerData(section, Qt::Horizontal, Qt::FontRole);
        if (own.canConvert<QFont>())
            font = own.value<QFont>();
        const int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
        const int room = header->sectionSize(section);
        if (needed > room)
            cuts.append({testsupport::widgetName(header->parentWidget()) + QStringLiteral(" column %1").arg(section), text, needed,
                         room});
    }
}

// The body cells of a grid, list or tree as drawn at their columns' widths:
// a text wider than its cell (a wrapping cell: taller than its row) is cut
// (shown with an ellipsis). The first rows are enough to see a column's cut.
void checkCells(const QAbstractItemView* view, QList<CutText>& cuts)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    constexpr int kRowsLooked = 200;
    // The item delegate's margin on either side of a cell's text.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const auto* table = qobject_cast<const QTableView*>(view);
    const auto* tree = qobject_cast<const QTreeView*>(view);
    const bool wraps = (table && table->wordWrap()) || (tree && tree->wordWrap());
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        const int rows = std::min(model->rowCount(parent), kRowsLooked);
        for (int row = 0; row < rows; ++row) {
            if ((table && table->isRowHidden(row)) || (tree && tree->isRowHidden(row, parent)))
                continue;
            for (int col = 0; col < model->columnCount(parent); ++col) {
                if ((table && table->isColumnHidden(col)) || (tree && tree->isColumnHidden(col)))
                    continue;
                const QModelIndex index = model->index(row, col, parent);
                const QString text = index.data(Qt::DisplayRole).toString();
                const QRect cell = view->visualRect(index);
                if (text.trimmed().isEmpty() || cell.width() <= 0 || cell.height() <= 0)
                    continue;
                QFont font = view->font();
                if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>())
                    font = own.value<QFont>();
                const QFontMetrics metrics(font);
                int room = cell.width() - 2 * margin;
                if (!index.data(Qt::DecorationRole).isNull())
                    room -= view->iconSize().isValid() ? view->iconSize().width() + margin
                                                       : view->style()->pixelMetric(QStyle::PM_SmallIconSize) + margin;
                if (index.data(Qt::CheckStateRole).isValid())
                    room -= view->style()->pixelMetric(QStyle::PM_IndicatorWidth) + margin;
                const QString shown = text.trimmed();
                const int needed = metrics.horizontalAdvance(shown);
                if (needed <= room)
                    continue;
                const QString where = QStringLiteral("%1 row %2 column %3").arg(testsupport::widgetName(view)).arg(row).arg(col);
                if (wraps && shown.contains(QLatin1Char(' '))) {
                    const int tall = metrics.boundingRect(QRect(0, 0, std::max(1, room), 100000),
                                                          Qt::TextWordWrap, shown).height();
                    if (tall > cell.height())
                        cuts.append({where, shown, tall, cell.height(), true});
                    continue;
                }
                cuts.append({where, shown, needed, room});
            }
            if (tree && tree->isExpanded(model->index(row, 0, parent)))
                visit(model->index(row, 0, parent));
        }
    };
    visit(QModelIndex());
}

// Controls that paint over what lies beneath them.
bool paintsOver(const QWidget* w)
{
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           w->autoFillBackground();
}

// Where a control's text is drawn, in its own coordinates.
QRect textArea(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty())
            return {};
        const QRect box = label->contentsRect();
        if (label->wordWrap())
            return box;
        const QSize text = label->fontMetrics().size(0, label->text());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text.boundedTo(box.size()), box);
    }
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
        if (box->title().isEmpty())
            return {};
        return QRect(0, 0, std::min(box->width(), box->fontMetrics().horizontalAdvance(box->title()) + 16),
                     box->fontMetrics().height());
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().isEmpty() ? QRect() : button->rect();
    return {};
}

// The first control stacked above w, or above one of its frames, that
// hides part of its text.
const QWidget* coveringControl(const QWidget* w, const QWidget* window)
{
    const QRect text = textArea(w);
    if (text.isEmpty())
        return nullptr;
    const QRect inWindow = text.translated(w->mapTo(window, QPoint(0, 0)));
    for (const QWidget* level = w; level && level != window; level = level->parentWidget()) {
        const QObjectList& siblings = level->parentWidget()->children();
        for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(level)) + 1; i < siblings.size(); ++i) {
            const auto* above = qobject_cast<const QWidget*>(siblings.at(i));
            if (!above || above->isWindow() || !above->isVisibleTo(window) || !paintsOver(above))
                continue;
            if (QRect(above->mapTo(window, QPoint(0, 0)), above->size()).intersects(inWindow))
                return above;
        }
    }
    return nullptr;
}

// How much of a control's text its frames leave in view across: a text
// that runs past the side of a frame or of the window is cut there. (A frame
// placed wholly outside, or below the edge, hides on purpose.)
int visibleTextWidth(const QWidget* w, const QWidget* window, int textWidth)
{
    const QRect text = textArea(w);
    if (text.isEmpty())
        return textWidth;
    QRect seen = text.translated(w->mapTo(window, QPoint(0, 0)));
    seen.setWidth(std::min(seen.width(), textWidth));
    const int wanted = seen.width();
    for (const QWidget* frame = w->parentWidget(); frame; frame = frame == window ? nullptr : frame->parentWidget()) {
        const QRect box(frame->mapTo(window, QPoint(0, 0)), frame->size());
        seen.setLeft(std::max(seen.left(), box.left()));
        seen.setRight(std::min(seen.right(), box.right()));
    }
    return seen.width() <= 0 ? wanted : seen.width();
}

} // namespace

QString CutText::describe() const
{
    if (!fault.isEmpty())
        return QStringLiteral("%1 \"%2\": %3").arg(control, text, fault);
    if (!coveredBy.isEmpty())
        return QStringLiteral("%1 \"%2\" is covered by %3").arg(control, text, coveredBy);
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4 px%5")
        .arg(control, text)
        .arg(needed)
        .arg(room)
        .arg(height ? QStringLiteral(" (height)") : QString());
}

// A window narrower than its title needs beside the frame's buttons: the
// window manager shortens the title.
void checkTitle(const QWidget* window, QList<CutText>& cuts)
{
    if (!window->isWindow() || (window->windowFlags() & Qt::FramelessWindowHint) ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    const int needed = vb::widthForWholeTitle(*window);
    if (window->width() < needed)
        cuts.append({QStringLiteral("the window's title"), window->windowTitle(), needed, window->width()});
}

// A toolbar too narrow for its buttons folds the last ones away behind its
// ">>" button.
void checkToolBar(const QToolBar* bar, QList<CutText>& cuts)
{
    QStringList folded;
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QWidget* shown = bar->widgetForAction(action);
        if (shown && !shown->isVisible())
            folded << (action->text().isEmpty() ? action->toolTip() : action->text());
    }
    if (!folded.isEmpty())
        cuts.append({testsupport::widgetName(bar), folded.join(QStringLiteral(", ")), bar->sizeHint().width(), bar->width()});
}

QList<CutText> cutTexts(const QWidget* window)
{
    QList<CutText> cuts;
    if (!window)
        return cuts;
    checkTitle(window, cuts);
    for (const QToolBar* bar : window->findChildren<QToolBar*>())
        if (bar->isVisibleTo(window) && bar->window() == window)
            checkToolBar(bar, cuts);
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        // Only what shows: visible, in this window, and not squeezed to
        // nothing by a hidden or collapsed parent.
        if (!w->isVisibleTo(window) || w->window() != window || w->width() <= 0)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            checkLabel(label, cuts);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            checkButton(button, cuts);
        else if (const auto* box = qobject_cast<const QGroupBox*>(w))
            checkGroupBox(box, cuts);
        else if (const auto* header = qobject_cast<const QHeaderView*>(w))
            checkHeadings(header, cuts);
        else if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
            checkCells(view, cuts);
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty() && !label->wordWrap()) {
            const int needed = textWidth(label->fontMetrics(), label->text(), label->buddy() != nullptr);
            const int seen = visibleTextWidth(label, window, needed);
            if (seen < needed)
                cuts.append({testsupport::widgetName(label), label->text(), needed, seen});
        }
        if (const QWidget* above = coveringControl(w, window)) {
            const QString text = qobject_cast<const QLabel*>(w)        ? static_cast<const QLabel*>(w)->text()
                                 : qobject_cast<const QGroupBox*>(w)    ? static_cast<const QGroupBox*>(w)->title()
                                                                        : static_cast<const QAbstractButton*>(w)->text();
            CutText cut{testsupport::widgetName(w), text};
            cut.coveredBy = testsupport::widgetName(above);
            cuts.append(cut);
        }
    }
    return cuts;
}

QList<CutText> cutLineEdits(const QWidget* window)
{
    QList<CutText> cuts;
    for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
        if (!box->isVisibleTo(window) || box->window() != window || box->text().isEmpty())
            continue;
        // The line edit draws its text inside its contents, less its text
        // margins and a margin of 2 px on either side.
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        option.state |= QStyle::State_Sunken;
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box)
                                   .marginsRemoved(box->contentsMargins());
        const QString shown = box->displayText();
        const int room = contents.width() - box->textMargins().left() - box->textMargins().right() - 4;
        const int needed = box->fontMetrics().horizontalAdvance(shown);
        if (needed > room)
            cuts.append({testsupport::widgetName(box), shown, needed, room});
    }
    return cuts;
}

QList<CutText> clippedControls(const QWidget* window)
{
    QList<CutText> cuts;
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        const QWidget* frame = w->parentWidget();
        if (!w->isVisibleTo(window) || w->window() != window || w->isWindow() || !frame || w->width() <= 0)
            continue;
        QRect inside = frame->rect();
        if (const auto* box = qobject_cast<const QGroupBox*>(frame)) {
            // Inside the line the group box draws under its title.
            QStyleOptionGroupBox option;
            option.initFrom(box);
            option.text = box->title();
            option.lineWidth = 1;
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect line = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
            inside = line.adjusted(option.lineWidth, option.lineWidth, -option.lineWidth, -option.lineWidth);
        } else if (frame != window) {
            continue; // only frames and the window cut what they hold
        }
        const QRect at = w->geometry();
        // A control placed wholly outside its frame is hidden on purpose.
        if (!at.intersects(inside))
            continue;
        if (at.left() < inside.left() || at.right() > inside.right())
            cuts.append({testsupport::widgetName(w) + QStringLiteral(" in ") + testsupport::widgetName(frame), QString(), at.width(),
                         std::min(at.right(), inside.right()) - std::max(at.left(), inside.left()) + 1});
        else if (at.top() < inside.top() || at.bottom() > inside.bottom())
            cuts.append({testsupport::widgetName(w) + QStringLiteral(" in ") + testsupport::widgetName(frame), QString(), at.height(),
                         std::min(at.bottom(), inside.bottom()) - std::max(at.top(), inside.top()) + 1, true});
    }
    return cuts;
}

QList<CutText> outsideTheWindow(const QWidget* window)
{
    QList<CutText> cuts;
    const QRect edge = window->rect();
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window || w->isWindow() || w->width() <= 0 || w->height() <= 0)
            continue;
        // What scrolls in a list or a pane is the list's to show.
        bool scrolled = false;
        for (const QWidget* up = w->parentWidget(); up && up != window && !scrolled; up = up->parentWidget())
            scrolled = qobject_cast<const QAbstractScrollArea*>(up) != nullptr;
        // Cut by its frame, if at all: the frame is checked itself.
        const QWidget* frame = w->parentWidget();
        if (scrolled || !frame || (frame != window && !edge.contains(QRect(frame->mapTo(window, QPoint(0, 0)), frame->size()))))
            continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!at.intersects(edge) || edge.contains(at))
            continue; // wholly outside: its Tab and keys are checked elsewhere
        const bool across = at.left() < edge.left() || at.right() > edge.right();
        const QRect shown = at.intersected(edge);
        CutText cut{testsupport::widgetName(w) + QStringLiteral(" at the window's edge"), QString(), across ? at.width() : at.height(),
                    across ? shown.width() : shown.height(), !across};
        cuts.append(cut);
    }
    return cuts;
}

QList<CutText> offTheScreen(const QWidget* window)
{
    QList<CutText> cuts;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!window->isWindow() || !window->isVisible() || !screen ||
        (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return cuts;
    // The window within the area; the frame round it is the window
    // manager's. One larger than the area starts at its edge, frame or not.
    const QRect area = screen->availableGeometry();
    const QRect inside = window->geometry();
    const QRect frame = window->frameGeometry();
    const auto placed = [](int start, int frameStart, int length, int areaStart, int areaLength) {
        return length >= areaLength ? start == areaStart || frameStart == areaStart
                                    : start >= areaStart && start + length <= areaStart + areaLength;
    };
    if (!placed(inside.left(), frame.left(), inside.width(), area.left(), area.width()))
        cuts.append({QStringLiteral("the window across the screen"),
                     QStringLiteral("x %1 to %2 of %3 to %4")
                         .arg(inside.left()).arg(inside.right()).arg(area.left()).arg(area.right()),
                     inside.width(), inside.intersected(area).width()});
    if (!placed(inside.top(), frame.top(), inside.height(), area.top(), area.height()))
        cuts.append({QStringLiteral("the window down the screen"),
                     QStringLiteral("y %1 to %2 of %3 to %4")
                         .arg(inside.top()).arg(inside.bottom()).arg(area.top()).arg(area.bottom()),
                     inside.height(), inside.intersected(area).height(), true});
    return cuts;
}

QList<CutText> cutTreeItems(const QWidget* window)
{
    QList<CutText> cuts;
    for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        auto* tree = qobject_cast<QTreeView*>(view);
        if (!view->isVisibleTo(window) || view->window() != window || !view->model() ||
            (!tree && !qobject_cast<QListView*>(view)))
            continue;
        // Every branch as the user may open it, from the left: a text that
        // reaches past the list's right edge is seen only by scrolling.
        QList<QPersistentModelIndex> closed;
        const int scrolled = view->horizontalScrollBar()->value();
        if (tree) {
            std::function<void(const QModelIndex&)> open = [&](const QModelIndex& parent) {
                for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
                    const QModelIndex index = tree->model()->index(row, 0, parent);
                    if (!tree->model()->hasChildren(index))
                        continue;
                    if (!tree->isExpanded(index)) {
                        closed << index;
                        tree->expand(index);
                    }
                    open(index);
                }
            };
            open(QModelIndex());
        }
        QCoreApplication::processEvents(); // the scroll bars follow the rows shown
        view->horizontalScrollBar()->setValue(0);
        const int right = view->viewport()->width();
        std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
            for (int row = 0; row < view->model()->rowCount(parent); ++row) {
                const QModelIndex index = view->model()->index(row, 0, parent);
                const QString text = index.data(Qt::DisplayRole).toString().trimmed();
                const QRect cell = view->visualRect(index);
                if (!text.isEmpty() && cell.isValid()) {
                    QStyleOptionViewItem option;
                    option.initFrom(view);
                    option.rect = cell;
                    option.text = text;
                    option.features = QStyleOptionViewItem::HasDisplay;
                    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
                    option.decorationPosition = QStyleOptionViewItem::Left;
                    if (!index.data(Qt::DecorationRole).isNull()) {
                        option.features |= QStyleOptionViewItem::HasDecoration;
                        option.decorationSize = view->iconSize().isValid()
                                                    ? view->iconSize()
                                                    : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                                            view->style()->pixelMetric(QStyle::PM_SmallIconSize));
                    }
                    option.font = view->font();
                    if (const QVariant own = index.data(Qt::FontRole); own.canConvert<QFont>())
                        option.font = own.value<QFont>();
                    option.fontMetrics = QFontMetrics(option.font);
                    const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
                    // The item's own margin closes the text on the right.
                    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
                    const int needed = option.fontMetrics.horizontalAdvance(text);
                    const int seen = std::min(room.right() + 1 - margin, right) - (room.left() + margin);
                    if (needed > seen)
                        cuts.append({testsupport::widgetName(view) + QStringLiteral(" item"), text, needed, std::max(0, seen)});
                }
                if (tree)
                    visit(index);
            }
        };
        visit(QModelIndex());
        for (const QPersistentModelIndex& index : std::as_const(closed))
            if (index.isValid())
                tree->collapse(index);
        view->horizontalScrollBar()->setValue(scrolled);
    }
    return cuts;
}

QList<CutText> beyondTheWindow(const QWidget* window)
{
    QList<CutText> cuts;
    const QRect edge = window->rect();
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->window() != window || w->isWindow() || w->width() <= 0 || w->height() <= 0)
            continue;
        // What a scroll area holds is its to show; a frame beyond the edge
        // is named, not what it holds.
        bool named = false;
        for (const QWidget* up = w->parentWidget(); up && up != window && !named; up = up->parentWidget())
            named = qobject_cast<const QAbstractScrollArea*>(up) ||
                    !QRect(up->mapTo(window, QPoint(0, 0)), up->size()).intersects(edge);
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        if (named || at.intersects(edge))
            continue;
        cuts.append({testsupport::widgetName(w) + QStringLiteral(" beyond the window's edge"),
                     QStringLiteral("at %1, %2 of a %3 x %4 window").arg(at.x()).arg(at.y()).arg(edge.width()).arg(edge.height()),
                     at.height(), 0, true});
    }
    return cuts;
}

QString describeCuts(const QString& form, const QList<CutText>& cuts)
{
    QStringList lines;
    for (const CutText& cut : cuts)
        lines << form + QStringLiteral(": ") + cut.describe();
    return lines.join(QLatin1Char('\n'));
}

namespace {

bool isFigure(const QString& text)
{
    static const QRegularExpression figure(QStringLiteral("^-?(\\d[\\d,]*\\.\\d*|\\.\\d+)$"));
    return figure.match(text).hasMatch();
}

// The room a grid's columns need to show their headings and texts whole.
int roomForEveryColumn(const QTableView* grid)
{
    const QAbstractItemModel* model = grid->model();
    const QHeaderView* header = grid->horizontalHeader();
    const int headingMargin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    QFont headingFont = header->font();
    headingFont.setBold(headingFont.bold() || header->highlightSections());
    int total = 0;
    for (int col = 0; col < model->columnCount(); ++col) {
        if (grid->isColumnHidden(col) || grid->columnWidth(col) == 0)
            continue;
        int widest = QFontMetrics(headingFont).horizontalAdvance(
                         model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().trimmed()) +
                     2 * headingMargin;
        for (int row = 0; row < std::min(model->rowCount(), 200); ++row)
            widest = std::max(widest, grid->fontMetrics().horizontalAdvance(
                                          model->index(row, col).data(Qt::DisplayRole).toString().trimmed()) +
                                          2 * cellMargin);
        total += widest;
    }
    return total;
}

// A heading the grid's edge cuts (the part of its column in view narrower
// than its text, drawn bold where the header marks the selection), where the
// grid has the room to show every column's heading and texts whole. (A grid
// whose texts need more scrolls: a column at its edge is cut by design.)
void checkHeadingsInView(const QTableView* grid, QList<CutText>& cuts)
{
    const QHeaderView* header = grid->horizontalHeader();
    if (!header->model())
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int edge = header->viewport()->width();
    if (roomForEveryColumn(grid) > edge)
        return;
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
            continue;
        const int left = header->sectionViewportPosition(section);
        const int room = std::min(left + header->sectionSize(section), edge) - std::max(left, 0);
        if (room <= 0)
            continue; // wholly out of view: the grid scrolls to it
        const QString text =
            header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
        if (text.isEmpty())
            continue;
        QFont font = header->font();
        if (const QVariant own = header->model()->headerData(section, Qt::Horizontal, Qt::FontRole);
            own.canConvert<QFont>())
            font = own.value<QFont>();
        font.setBold(font.bold() || header->highlightSections());
        const int needed = QFontMetrics(font).horizontalAdvance(text) + 2 * margin;
        if (needed > room)
            cuts.append({testsupport::widgetName(header->parentWidget()) + QStringLiteral(" column %1 in view").arg(section), text,
                         needed, room});
    }
}

// A column of figures (every text of its first rows a number with a
// decimal point) drawn left-aligned: its places do not line up.
void checkFiguresAligned(const QTableView* grid, QList<CutText>& cuts)
{
    const QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    const int rows = std::min(model->rowCount(), 200);
    for (int col = 0; col < model->columnCount(); ++col) {
        if (grid->isColumnHidden(col) || grid->columnWidth(col) == 0)
            continue;
        bool any = false;
        bool figures = true;
        bool left = false;
        for (int row = 0; row < rows && figures; ++row) {
            const QModelIndex index = model->index(row, col);
            const QString text = index.data(Qt::DisplayRole).toString().trimmed();
            if (text.isEmpty())
                continue;
            any = true;
            figures = isFigure(text);
            const QVariant align = index.data(Qt::TextAlignmentRole);
            const Qt::Alignment a = align.isValid() ? Qt::Alignment(align.toInt()) : Qt::Alignment(Qt::AlignLeft);
            left = left || !(a & (Qt::AlignRight | Qt::AlignHCenter));
        }
        if (any && figures && left) {
            CutText cut{testsupport::widgetName(grid) + QStringLiteral(" column %1").arg(col),
                        model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString()};
            cut.fault = QStringLiteral("figures left-aligned");
            cuts.append(cut);
        }
    }
}

} // namespace

QList<CutText> crowdedGrids(const QWidget* window)
{
    QList<CutText> cuts;
    for (const QTableView* grid : window->findChildren<QTableView*>()) {
        if (!grid->isVisibleTo(window) || grid->window() != window || grid->width() <= 0)
            continue;
        if (grid->horizontalHeader()->isVisibleTo(window))
            checkHeadingsInView(grid, cuts);
        checkFiguresAligned(grid, cuts);
    }
    return cuts;
}

QList<CutText> narrowCodeColumns(const QWidget* window, const QStringList& codes)
{
    QList<CutText> cuts;
    for (const QTableView* grid : window->findChildren<QTableView*>()) {
        const QAbstractItemModel* model = grid->model();
        if (!model || !grid->isVisibleTo(window) || grid->window() != window)
            continue;
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        QString widest;
        int needed = 0;
        for (const QString& code : codes) {
            const int width = grid->fontMetrics().horizontalAdvance(code) + 2 * margin + 1;
            if (width > needed) {
                needed = width;
                widest = code;
            }
        }
        for (int col = 0; col < model->columnCount(); ++col) {
            if (grid->isColumnHidden(col) || grid->columnWidth(col) == 0)
                continue;
            if (model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString().trimmed() != QLatin1String("Code"))
                continue;
            if (grid->columnWidth(col) < needed)
                cuts.append({testsupport::widgetName(grid) + QStringLiteral(" column %1 (an item's code)").arg(col), widest, needed,
                             grid->columnWidth(col)});
        }
    }
    return cuts;
}

#include "platform/ui/FigureBox.h"

#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <optional>

namespace ui {

namespace {

// Held by the box it watches (and found there): the box's kind of figure,
// and its keys checked before the box takes them.
class FigureFilter : public QObject {
public:
    FigureFilter(QLineEdit* box, const vb::FigureKind& kind, const QString& title, FigureEnter enter)
        : QObject(box), box_(box), kind_(kind), title_(title), enter_(enter)
    {
        setObjectName(QStringLiteral("figureFilter"));
    }

    const vb::FigureKind& kind() const { return kind_; }
    const QString& title() const { return title_; }
    void take(const vb::FigureKind& kind, const QString& title, FigureEnter enter)
    {
        kind_ = kind;
        title_ = title;
        enter_ = enter;
        if (!box_)
            return;
        // A paste takes the kind's shape: a minus sign first where it takes one.
        const QValidator* before = box_->validator();
        box_->setValidator(figureShapeValidator(box_, vb::takesSign(kind_)));
        if (before && before->parent() == box_)
            delete before;
    }

    // Installed again once the events at hand are done: the filter installed
    // last sees a key first, and a form installs its own handlers after the
    // box is made.
    void goFirst(QObject* watched)
    {
        QTimer::singleShot(0, this, [this, target = QPointer<QObject>(watched)] {
            if (target)
                target->installEventFilter(this);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn)
            goFirst(watched);
        if (!box_ || box_->isReadOnly())
            return false;
        if (const std::optional<QString> inserted = insertedOtherwise(event))
            return !takesIntoFigure(box_, *inserted, kind_, title_);
        if (event->type() == QEvent::ContextMenu) {
            showMenuHoldingPaste(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return enter_ == FigureEnter::Checked && !figureIn(box_).taken(); // a refused figure goes no further
        if (key->matches(QKeySequence::Paste)) {
            const QClipboard* clipboard = QGuiApplication::clipboard();
            return clipboard && !takesIntoFigure(box_, clipboard->text(), kind_, title_);
        }
        const QString typed = key->text();
        if (typed.isEmpty() || typed.at(0) < QLatin1Char(' ') || key->key() == Qt::Key_Delete
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false; // Backspace, Delete, arrows, shortcuts: as usual
        return !takesIntoFigure(box_, typed, kind_, title_);
    }

private:
    // What a drop or a middle click (the selection's paste) would insert:
    // the box's length would cut it without a word.
    std::optional<QString> insertedOtherwise(QEvent* event) const
    {
        if (event->type() == QEvent::Drop) {
            const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
            return data && data->hasText() ? std::optional<QString>(data->text()) : std::nullopt;
        }
        if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection())
            return QGuiApplication::clipboard()->text(QClipboard::Selection);
        return std::nullopt;
    }

    // The box's own menu, its Paste held to the figure rule as Ctrl+V is.
    void showMenuHoldingPaste(const QPoint& at)
    {
        QMenu* menu = box_->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            disconnect(paste, &QAction::triggered, nullptr, nullptr);
            connect(paste, &QAction::triggered, this, [this] {
                const QClipboard* clipboard = QGuiApplication::clipboard();
                if (box_ && clipboard && takesIntoFigure(box_, clipboard->text(), kind_, title_))
                    box_->paste();
            });
        }
        menu->popup(at);
    }

    QPointer<QLineEdit> box_;
    vb::FigureKind kind_;
    QString title_;
    FigureEnter enter_;
};

FigureFilter* filterOf(const QWidget* box)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        box = combo->lineEdit();
    return box ? box->findChild<FigureFilter*>(QStringLiteral("figureFilter"), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void takeFigures(QLineEdit* box, const vb::FigureKind& kind, const QString& title, FigureEnter enter)
{
    if (FigureFilter* taken = filterOf(box)) {
        taken->take(kind, title, enter); // another kind for the same box
        return;
    }
    auto* filter = new FigureFilter(box, kind, title, enter);
    filter->take(kind, title, enter);
    box->installEventFilter(filter);
    filter->goFirst(box);
    // An editable combo box takes the keys for its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(box->parentWidget()); combo && combo->lineEdit() == box) {
        combo->installEventFilter(filter);
        filter->goFirst(combo);
    }
}

QValidator* figureShapeValidator(QObject* parent, bool signedFigures)
{
    return new QRegularExpressionValidator(
        QRegularExpression(signedFigures ? QStringLiteral("-?[0-9]*\\.?[0-9]*") : QStringLiteral("[0-9]*\\.?[0-9]*")),
        parent);
}

const vb::FigureKind* figureKindOf(const QWidget* box)
{
    const FigureFilter* filter = filterOf(box);
    return filter ? &filter->kind() : nullptr;
}

vb::TypedFigure quietFigureIn(const QLineEdit* box)
{
    const FigureFilter* filter = filterOf(box);
    if (!filter)
        throw vb::AppError(5, QStringLiteral("The box %1 takes no figure.").arg(box->objectName()));
    return vb::readFigure(box->text(), filter->kind(), box->maxLength());
}

vb::TypedFigure figureIn(QLineEdit* box)
{
    const vb::TypedFigure figure = quietFigureIn(box);
    if (figure.taken())
        return figure;
    const QPointer<QLineEdit> alive(box);
    vb::MsgBox(figure.refusal, vb::vbInformation, filterOf(box)->title());
    if (alive && alive->isVisible() && alive->isEnabled()) {
        alive->setFocus(Qt::OtherFocusReason);
        alive->selectAll();
    }
    return figure;
}

bool takesIntoFigure(QLineEdit* box, const QString& typed, const vb::FigureKind& kind, const QString& title)
{
    QString text = box->text();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    text.replace(start, int(box->selectedText().size()), typed);
    // Said, not dropped without a word: "1e15" must not pass as 115 unsaid,
    // nor a sixth character be lost in a box of five (the word then names
    // the box's length).
    QString refusal;
    if (!vb::beginsFigure(text, kind))
        refusal = vb::notAFigureMessage(kind);
    else if (text.size() > box->maxLength())
        refusal = vb::outOfRangeMessage(kind, box->maxLength());
    if (refusal.isEmpty())
        return true;
    const QPointer<QLineEdit> alive(box);
    vb::MsgBox(refusal, vb::vbInformation, title);
    if (alive && alive->isVisible())
        alive->setFocus(Qt::OtherFocusReason);
    return false;
}

} // namespace ui

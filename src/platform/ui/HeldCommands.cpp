#include "platform/ui/HeldCommands.h"

#include "platform/ui/CommandGate.h"

#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/MsgBox.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSet>
#include <QTextEdit>

namespace ui {

namespace {

int liveHolds = 0;

// What a window's boxes, entry grids and choices hold, as one digest. A cell
// editor's text is left out: it is the cell's until the grid takes it. A grid
// bound to what a look-up found (the receipt whose lines are replaced) holds
// the document looked up, and a look-up again changes it; any other grid
// only shows (the previous orders of the line clicked): it is no entry.
QByteArray entriesOf(const QWidget* window)
{
    QSet<const QWidget*> cellEditors;
    QSet<const QWidget*> entryGrids;
    for (const EntryGridEditor* editor : window->findChildren<EntryGridEditor*>()) {
        cellEditors << editor->textBox() << editor->pickerButton() << editor->spinner();
        entryGrids << editor->grid();
    }
    QCryptographicHash digest(QCryptographicHash::Sha1);
    const auto add = [&](const QString& text) {
        digest.addData(text.toUtf8());
        digest.addData(QByteArrayView("\x1f", 1));
    };
    for (const QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || cellEditors.contains(w))
            continue;
        if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            add(box->text());
        } else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) {
            add(plain->toPlainText());
        } else if (const auto* rich = qobject_cast<const QTextEdit*>(w)) {
            add(rich->toPlainText());
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            add(combo->currentText());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            if (button->isCheckable())
                add(button->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) {
            const QAbstractItemModel* model = view->model();
            if (!model || !(entryGrids.contains(view) || qobject_cast<const BoundGrid*>(view)))
                continue;
            for (int r = 0; r < model->rowCount(); ++r)
                for (int c = 0; c < model->columnCount(); ++c)
                    add(model->data(model->index(r, c)).toString());
        }
    }
    return digest.result();
}

// One refusal's hold on a window, kept as the window's child.
class Hold : public QObject {
public:
    Hold(QWidget* window, QString why, QByteArray entries)
        : QObject(window), window_(window), why_(std::move(why)), entries_(std::move(entries))
    {
        ++liveHolds;
    }
    ~Hold() override { --liveHolds; }

    bool forGood() const { return entries_.isEmpty(); }
    const QString& why() const { return why_; }
    bool holds(const QWidget* control) const
    {
        return std::any_of(controls_.begin(), controls_.end(),
                           [control](const QPointer<QWidget>& held) { return held == control; });
    }

    void take(QWidget* control)
    {
        if (!control || holds(control))
            return;
        controls_.append(control);
        keepOff(control);
    }

    // The control the window's handlers enabled stays off; what they wished
    // is kept for the release.
    static void keepOff(QWidget* control)
    {
        const bool wished = !control->testAttribute(Qt::WA_ForceDisabled);
        control->setEnabled(false);
        control->setAttribute(Qt::WA_ForceDisabled, !wished);
    }

    bool windowChanged() const { return !forGood() && window_ && entriesOf(window_) != entries_; }

    // Every control as the window's handlers last set it; the hold ends.
    void release()
    {
        const QList<QPointer<QWidget>> controls = std::exchange(controls_, {});
        for (const QPointer<QWidget>& control : controls)
            if (control)
                control->setEnabled(!control->testAttribute(Qt::WA_ForceDisabled));
        deleteLater();
        entries_.clear();
        window_ = nullptr;
    }

    // The refusal again, once the key or click that asked is over.
    void tell()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QString caption = window_ ? window_->windowTitle().trimmed() : QString();
                vb::MsgBox(why_, vb::vbExclamation, caption);
            },
            Qt::QueuedConnection);
    }

    QList<QPointer<QWidget>> controls_;

private:
    QPointer<QWidget> window_;
    QString why_;
    QByteArray entries_;
};

QList<Hold*> holdsOf(const QWidget* window)
{
    if (liveHolds == 0 || !window)
        return {};
    QList<Hold*> holds;
    for (QObject* child : window->children())
        if (auto* hold = dynamic_cast<Hold*>(child); hold && !hold->controls_.isEmpty())
            holds.append(hold);
    return holds;
}

Hold* holdOf(const QWidget* control)
{
    for (Hold* hold : holdsOf(control->window()))
        if (hold->holds(control))
            return hold;
    return nullptr;
}

// Keeps held controls off and answers their clicks and access keys.
class HoldsFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (liveHolds == 0 || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::EnabledChange: {
            Hold* hold = widget->isEnabled() && !keeping_ ? holdOf(widget) : nullptr;
            if (!hold)
                return false;
            // What changed the window may have given the command back.
            if (hold->windowChanged()) {
                hold->release();
                return false;
            }
            const QScopedValueRollback<bool> keeping(keeping_, true);
            Hold::keepOff(widget);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            Hold* hold = qobject_cast<QAbstractButton*>(widget) && !widget->isEnabled() ? holdOf(widget) : nullptr;
            if (!hold || mouse->button() != Qt::LeftButton)
                return false;
            if (event->type() == QEvent::MouseButtonRelease && widget->rect().contains(mouse->position().toPoint()))
                hold->tell();
            return true;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const Qt::KeyboardModifiers chord =
                key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
            if (chord != Qt::AltModifier)
                return false;
            const QKeySequence pressed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
            for (Hold* hold : holdsOf(widget->window()))
                for (const QPointer<QWidget>& control : hold->controls_) {
                    const auto* button = qobject_cast<const QAbstractButton*>(control.data());
                    if (button && button->isVisible() && QKeySequence::mnemonic(button->text()) == pressed) {
                        hold->tell();
                        return true;
                    }
                }
            return false;
        }
        default:
            return false;
        }
    }

private:
    bool keeping_ = false;
};

void watchHolds()
{
    static QPointer<HoldsFilter> filter;
    if (!filter && qApp) {
        filter = new HoldsFilter(qApp);
        qApp->installEventFilter(filter);
        // A second press meant for a window that went is consumed before a
        // held command would say its refusal again.
        installCommandGate();
    }
}

} // namespace

void holdUntilChanged(const QList<QAbstractButton*>& commands, const QString& why)
{
    QWidget* window = nullptr;
    for (QAbstractButton* command : commands)
        if (command)
            window = command->window();
    if (!window)
        return;
    watchHolds();
    auto* hold = new Hold(window, why, entriesOf(window));
    for (QAbstractButton* command : commands)
        hold->take(command);
}

namespace {
const char* const kReadsOnly = "tolbraneReadsOnly";
} // namespace

void markReadsOnly(QAbstractButton* command)
{
    if (command)
        command->setProperty(kReadsOnly, true);
}

bool readsOnly(const QWidget* control)
{
    return control && control->property(kReadsOnly).toBool();
}

void holdAllButWayOut(QAbstractButton* wayOut, const QString& why)
{
    if (!wayOut)
        return;
    QWidget* window = wayOut->window();
    watchHolds();
    // A cell editor left open would keep what was typed in view of nothing.
    for (EntryGridEditor* editor : window->findChildren<EntryGridEditor*>())
        editor->hideEditor();
    auto* hold = new Hold(window, why, {});
    QList<const QWidget*> readers;
    for (const QWidget* control : window->findChildren<QWidget*>())
        if (readsOnly(control))
            readers << control;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control == wayOut || control->window() != window || control->isAncestorOf(wayOut) || readsOnly(control)
            || std::any_of(readers.begin(), readers.end(), [control](const QWidget* r) { return control->isAncestorOf(r); }))
            continue;
        if (qobject_cast<QAbstractButton*>(control) || control->focusPolicy() != Qt::NoFocus)
            hold->take(control);
    }
    wayOut->setEnabled(true);
    wayOut->setFocus();
}

QString onlyWayOutLeft(const QWidget* window)
{
    for (const Hold* hold : holdsOf(window))
        if (hold->forGood())
            return hold->why();
    return {};
}

bool isHeld(const QWidget* control)
{
    return control && holdOf(control) != nullptr;
}

void releaseIfChanged(QWidget* window)
{
    for (Hold* hold : holdsOf(window))
        if (hold->windowChanged())
            hold->release();
}

} // namespace ui

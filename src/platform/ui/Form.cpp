#include "platform/ui/Form.h"

#include "platform/ui/CommandGate.h"
#include "platform/ui/HandlerFrames.h"
#include "platform/ui/HeldCommands.h"
#include "platform/ui/KeyedTips.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/OptionGroups.h"
#include "platform/ui/TabRows.h"
#include "platform/ui/UntypedBoxes.h"
#include "platform/vb/NestedLoop.h"
#include "platform/vb/WholeTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QChildEvent>
#include <QCloseEvent>
#include <QBoxLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QPointer>
#include <QScopeGuard>
#include <algorithm>
#include <map>

namespace ui {

namespace {

QPointer<Form> currentActive;

QList<QPointer<Form>>& modalStack()
{
    static QList<QPointer<Form>> stack;
    return stack;
}

} // namespace

// Gives a form with key preview each key before the control it is meant for.
// Installed once on the application so that it sees keys for controls made
// at any time.
class KeyPreviewFilter : public QObject {
public:
    static void ensureInstalled()
    {
        static KeyPreviewFilter* filter = nullptr;
        if (!filter && qApp) {
            filter = new KeyPreviewFilter(qApp);
            qApp->installEventFilter(filter);
            // What a cell holds typed is taken before the form sees Esc or
            // Enter.
            installCommandGate();
            // A key typed into a box that only shows gets a word.
            installUntypedBoxWords();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || replaying_)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        auto* window = qobject_cast<FormWindow*>(widget->window());
        if (!window || !window->hasForm() || !window->form().keyPreview())
            return false;
        // A key a control ignored travels up to its parents: the form saw it
        // already when the control got it.
        QWidget* focus = window->focusWidget();
        if (focus && widget != focus && widget->isAncestorOf(focus))
            return false;
        return window->form().previewKey(watched, static_cast<QKeyEvent*>(event));
    }

private:
    using QObject::QObject;
    friend class Form;
    static inline bool replaying_ = false;
};

// ---- FormWindow ----

FormWindow::FormWindow(Form& form, QWidget* parent)
    : QDialog(parent)
    , form_(&form)
{
    setObjectName(form.name());
}

void FormWindow::setCancelButton(QAbstractButton* button)
{
    cancelButton_ = button;
}

void FormWindow::setCloseBox(bool on)
{
    closeBox_ = on;
    setWindowFlag(Qt::WindowCloseButtonHint, on);
}

void FormWindow::reject()
{
    close();
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (closingFromForm_) {
        event->accept();
        return;
    }
    // Window managers may ignore the missing close box: refuse their close.
    if (!closeBox_ && event->spontaneous()) {
        event->ignore();
        return;
    }
    if (!form_ || form_->unload(UnloadMode::FormControlMenu))
        event->accept();
    else
        event->ignore();
}

namespace {

// A push button must never answer Enter for being the first in the window
// (Qt's automatic default): only the focused one or the form's default does.
void noAutomaticDefault(QObject* object)
{
    if (auto* button = qobject_cast<QPushButton*>(object))
        button->setAutoDefault(false);
}

bool usable(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

} // namespace

bool FormWindow::event(QEvent* event)
{
    // Buttons made after the window was shown (control arrays, editors)
    // follow the same rule.
    if (event->type() == QEvent::ChildPolished)
        noAutomaticDefault(static_cast<QChildEvent*>(event)->child());
    return QDialog::event(event);
}

bool FormWindow::focusNextPrevChild(bool next)
{
    giveOptionGroupsTheirTabStop(*this);
    return QDialog::focusNextPrevChild(next);
}

void FormWindow::setVisible(bool visible)
{
    // Before QDialog::setVisible, which makes the first automatic-default
    // button the default when the form named none.
    if (visible) {
        for (QPushButton* button : findChildren<QPushButton*>())
            noAutomaticDefault(button);
        nameKeysInToolTips(*this);
        if (!isVisible())
            fitFrame();
        if (!isVisible() && centredOnScreen_)
            centreOnScreen();
    }
    QDialog::setVisible(visible);
    if (visible)
        keepOptionGroupsTabStops(*this);
}

void FormWindow::centreOnScreen()
{
    const QScreen* on = parentWidget() ? parentWidget()->screen() : screen();
    if (!on)
        return;
    QRect frame(QPoint(), size());
    frame.moveCenter(on->availableGeometry().center());
    move(frame.topLeft()); // placed: Qt no longer centres it over its owner
}

namespace {

// Widens a layout to at least this width, whatever else it holds: an empty
// item as wide as that across a grid or a column, or the difference at the
// end of a row.
void widenLayout(QLayout& layout, int width, int currentWidth)
{
    const QMargins margins = layout.contentsMargins();
    const int inner = width - margins.left() - margins.right();
    if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
        grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      std::max(1, grid->columnCount()));
    } else if (auto* box = qobject_cast<QBoxLayout*>(&layout)) {
        const bool row = box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
        box->addSpacerItem(new QSpacerItem(row ? width - currentWidth : inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
}

} // namespace

void FormWindow::fitFrame()
{
    if (windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    // The size showing would give a window never sized: its layout's, for the
    // controls the form left shown, in their polished fonts and styles.
    ensurePolished();
    if (!testAttribute(Qt::WA_Resized))
        adjustSize();
    QLayout* controls = layout();
    if (fixedBorder_ && controls)
        controls->setSizeConstraint(QLayout::SetFixedSize);
    else if (fixedBorder_)
        setFixedSize(size());
    const bool layoutFixes = controls && controls->sizeConstraint() == QLayout::SetFixedSize;
    if (layoutFixes)
        controls->activate();
    // The window manager shortens a title wider than the room its frame has
    // beside its buttons.
    const int titleNeeds = vb::widthForWholeTitle(*this);
    if (width() >= titleNeeds)
        return;
    if (layoutFixes) {
        widenLayout(*controls, titleNeeds, width());
        controls->activate();
    } else if (minimumWidth() == maximumWidth()) {
        setFixedWidth(titleNeeds);
    } else {
        setMinimumWidth(titleNeeds);
        resize(titleNeeds, height());
    }
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The cancel button, else the close box: the form's unload events
        // decide, as for a click on it.
        if (usable(cancelButton_))
            cancelButton_->click();
        else if (closeBox_ && escapeCloses_)
            close();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // A key the focused control left: a focused button is pressed, else
        // the default button of the form, if it has one.
        event->accept();
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && usable(focused) && focused->window() == this) {
            focused->click();
            return;
        }
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && usable(button) && button->window() == this) {
                button->click();
                return;
            }
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (form_)
        form_->activate();
}

void FormWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (form_ && event->type() == QEvent::ActivationChange && isActiveWindow())
        form_->activate();
}

// ---- Form ----

Form::Form(const QString& name, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
    KeyPreviewFilter::ensureInstalled();
}

Form::~Form()
{
    if (currentActive == this)
        currentActive = nullptr;
    if (window_)
        windowLetGo(window_);
    delete window_.data();
}

Form* Form::activeForm()
{
    return currentActive.data();
}

QList<Form*> Form::modalForms()
{
    QList<Form*> forms;
    for (const QPointer<Form>& f : std::as_const(modalStack()))
        if (f)
            forms.append(f.data());
    return forms;
}

void Form::load()
{
    if (window_)
        return;
    KeyPreviewFilter::ensureInstalled();
    window_ = new FormWindow(*this, nullptr);
    try {
        buildControls(*window_);
        orderRowsForTab(*window_);
        Form_Load();
    } catch (...) {
        // A load that failed leaves no half-built form behind: the next
        // showing loads it afresh.
        if (window_)
            destroyWindow();
        throw;
    }
    emit loaded();
}

int Form::showModal(QWidget* owner)
{
    // The handler showing the form goes on only if its own window is still
    // there when the form closes.
    const vb::NestedLoop loop;
    if (loop.skipped())
        return QDialog::Rejected;
    load();
    if (!window_)
        return QDialog::Rejected; // Form_Load unloaded it
    if (owner && window_->parentWidget() != owner)
        window_->setParent(owner, window_->windowFlags() | Qt::Dialog);
    window_->setModal(true);
    QPointer<Form> previous = currentActive;
    shownModally_ = true;
    modalStack().append(this);
    const int result = [this] {
        auto pop = qScopeGuard([this] { modalStack().removeAll(this); });
        return showModalWindow(*window_);
    }();
    shownModally_ = false;
    if (currentActive == this)
        currentActive = nullptr;
    // The form underneath becomes active again when the modal child closes.
    if (previous && previous != this && previous->isVisible())
        previous->activate();
    loop.returned();
    return result;
}

void Form::show(QWidget* owner)
{
    load();
    if (!window_)
        return;
    if (owner && window_->parentWidget() != owner)
        window_->setParent(owner, window_->windowFlags() | Qt::Window);
    if (window_->isVisible()) {
        window_->raise();
        window_->activateWindow();
        activate();
        return;
    }
    window_->setModal(false);
    window_->show();
}

void Form::hide(int resultCode)
{
    if (!window_)
        return;
    if (currentActive == this)
        currentActive = nullptr;
    // done() also ends a modal show.
    window_->QDialog::done(resultCode);
}

bool Form::isVisible() const
{
    return window_ && window_->isVisible();
}

bool Form::unload(UnloadMode mode)
{
    if (!window_ || unloading_)
        return true;
    // A window left with only its way out holds nothing it could save: it
    // asks nothing about it (HeldCommands.h). Else what a cell holds typed is
    // taken first, however the window goes, and its question counts it.
    const bool holdsWork = onlyWayOutLeft(window_).isEmpty();
    if (holdsWork && mode != UnloadMode::AppWindows && !settleBeforeClosing(window_))
        return false;
    if (!window_)
        return true; // what was typed closed it
    unloading_ = true;
    bool cancel = false;
    if (holdsWork)
        Form_QueryUnload(cancel, mode);
    if (!cancel)
        Form_Unload(cancel);
    unloading_ = false;
    if (cancel || !window_)
        return !cancel;
    destroyWindow();
    emit unloaded();
    return true;
}

void Form::discard()
{
    if (window_)
        destroyWindow();
}

void Form::destroyWindow()
{
    FormWindow* window = window_;
    window_ = nullptr;
    if (currentActive == this)
        currentActive = nullptr;
    window->closingFromForm_ = true;
    // The window outlives this call (deleteLater) and may outlive the form:
    // from now on its events reach no form, and its handlers waiting in a
    // nested loop stop when the loop returns.
    window->form_ = nullptr;
    windowLetGo(window);
    if (window->isVisible())
        window->QDialog::done(window->result());
    // Later: the unload may have started in a handler of one of its controls.
    window->deleteLater();
}

void Form::activate()
{
    if (currentActive == this || !window_)
        return;
    currentActive = this;
    Form_Activate();
}

bool Form::previewKey(QObject* target, QKeyEvent* event)
{
    int key = event->key();
    Form_KeyDown(key, event->modifiers());
    if (key == 0)
        return true;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    int ascii = text.at(0).unicode();
    const int typed = ascii;
    Form_KeyPress(ascii);
    if (ascii == 0)
        return true;
    if (ascii == typed)
        return false;
    // The form typed another character instead (upper-casing, for one).
    const QChar replacement(ascii);
    int replacementKey = event->key();
    if (replacement.isLetter())
        replacementKey = Qt::Key_A + (replacement.toUpper().unicode() - 'A');
    QKeyEvent retyped(QEvent::KeyPress, replacementKey, event->modifiers(), QString(replacement));
    KeyPreviewFilter::replaying_ = true;
    QCoreApplication::sendEvent(target, &retyped);
    KeyPreviewFilter::replaying_ = false;
    return true;
}

// ---- default instances ----

namespace {

std::map<std::type_index, std::unique_ptr<Form>>& defaultForms()
{
    static std::map<std::type_index, std::unique_ptr<Form>> forms;
    return forms;
}

} // namespace

namespace detail {

Form* findDefaultForm(std::type_index type)
{
    auto it = defaultForms().find(type);
    return it == defaultForms().end() ? nullptr : it->second.get();
}

void storeDefaultForm(std::type_index type, std::unique_ptr<Form> form)
{
    defaultForms()[type] = std::move(form);
}

} // namespace detail

void discardAllForms()
{
    for (auto& [type, form] : defaultForms()) {
        form->discard();
    }
}

void resetDefaultForms()
{
    // Windows their forms let go wait for deletion and may still call back
    // into those forms (a check on leaving a box): they go first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    defaultForms().clear();
    currentActive = nullptr;
}

} // namespace ui

#pragma once
// The form of the old desktop runtime on Qt. A Form is a long-lived object:
// its public members (results, choices, flags) survive closing, while its
// window and controls are built afresh at every load. The life cycle is the
// old one: Form_Load when loaded, Form_Activate whenever it becomes the
// active form (also when a modal child closes), Form_QueryUnload and
// Form_Unload (either may cancel) on every way of closing. KeyPreview lets
// the form see each key before its controls do.
//
// A subclass builds its controls in buildControls() (giving each the object
// name the code uses), keeps QPointers to them, and overrides the events it
// needs. One default instance per class: defaultForm<frmX>().
#include <QDialog>
#include <QPointer>
#include <QString>
#include <memory>
#include <typeindex>

class QAbstractButton;

namespace ui {

class Form;

// Why a form is being closed, with the old runtime's numbers.
enum class UnloadMode : int {
    FormControlMenu = 0, // the close box (or Esc routed to it)
    FormCode = 1,        // Unload from code
    AppWindows = 2,      // the program is ending
};

// The window of a loaded form. It routes every way of closing through the
// form's unload events, gives Esc to the cancel button (else to the close
// box, when the window has one), Enter to the focused button or else to the
// default button (if any), and reports activation to the form. Shown, it is
// at least as wide as its whole title needs on the window's frame.
//
// Enter is the desktop's: a push button that has the focus answers it; from
// any other control it reaches the form's default button (a button the form
// made default with setDefault(true)), and a form without one does nothing
// with it. No button becomes the default on its own: the automatic default
// of Qt's dialogs is switched off for every push button of the window.
class FormWindow : public QDialog {
    Q_OBJECT
public:
    FormWindow(Form& form, QWidget* parent);
    Form& form() const { return *form_; }
    // False once the form let go of this window (it waits for deletion).
    bool hasForm() const { return form_ != nullptr; }

    // Esc clicks this button (the form's Cancel, Exit or Close). Without
    // one, Esc closes the window as its close box does, and a window without
    // a close box ignores it; a form that gives Esc another meaning takes it
    // through key preview.
    void setCancelButton(QAbstractButton* button);
    // Off: without a cancel button Esc does nothing here (a form whose Esc
    // means something else, handled in its own way).
    void setEscapeCloses(bool on) { escapeCloses_ = on; }
    // A window without a close box refuses the window manager's close.
    void setCloseBox(bool on);
    bool hasCloseBox() const { return closeBox_; }
    // A fixed border: shown, the window keeps the size its layout gives it,
    // and the window manager can neither resize nor maximise it.
    void setFixedBorder(bool on) { fixedBorder_ = on; }
    // On: the window opens in the middle of its screen's free area (the
    // desktop less its panels), wherever its owner stands or is yet to be
    // placed; off, the window manager places it over its owner.
    void setCentredOnScreen(bool on) { centredOnScreen_ = on; }

    // Closing the window (close box, Esc through QDialog, a test driver)
    // means unloading the form.
    void reject() override;

    // Tab reaches each group of option buttons at its chosen option
    // (OptionGroups.h).
    bool focusNextPrevChild(bool next) override;

    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class Form;
    QPointer<Form> form_;
    QPointer<QAbstractButton> cancelButton_;
    void fitFrame();
    void centreOnScreen();

    bool closeBox_ = true;
    bool fixedBorder_ = false;
    bool centredOnScreen_ = false;
    bool escapeCloses_ = true;
    bool closingFromForm_ = false;
};

class Form : public QObject {
    Q_OBJECT
public:
    // name is the form's name (frmOverStock); the window carries it as its
    // object name, so tests find controls under it.
    explicit Form(const QString& name, QObject* parent = nullptr);
    ~Form() override;

    QString name() const { return objectName(); }

    // Loads the form when it is not loaded: a new window, controls built
    // afresh, then Form_Load. Loading without showing is allowed.
    void load();
    bool isLoaded() const { return window_ != nullptr; }
    FormWindow* window() const { return window_; }

    // Shows the form modally through the modal seam (loading it first) and
    // returns when it is hidden or unloaded. The form that was active gets
    // Form_Activate again afterwards. Returns the window's result code. A
    // nested loop (vb/NestedLoop.h): a caller whose own window went
    // meanwhile meets vb::HandlerStopped instead.
    int showModal(QWidget* owner = nullptr);
    // Shows the form without blocking, or brings it forward if shown.
    void show(QWidget* owner = nullptr);
    // Hides the form and ends its modal show; it stays loaded.
    void hide(int resultCode = QDialog::Rejected);
    bool isVisible() const;
    // Unloads the form: what its cell editors hold typed is taken first
    // (CommandGate.h), then Form_QueryUnload, Form_Unload, and the window and
    // its controls are destroyed. Returns false when a refusal of what was
    // typed or an event cancelled.
    bool unload(UnloadMode mode = UnloadMode::FormCode);
    // Unloads without the unload events (the program is ending).
    void discard();

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // A control of the loaded form by object name (nullptr if absent).
    template <class T = QWidget>
    T* control(const QString& name) const
    {
        return window_ ? window_->findChild<T*>(name) : nullptr;
    }

    // The form that is active now (nullptr if none).
    static Form* activeForm();
    // The forms being shown modally right now, the outermost first.
    static QList<Form*> modalForms();

signals:
    void loaded();
    void unloaded();

protected:
    // Creates the controls on a new window. Runs at every load.
    virtual void buildControls(FormWindow& window) = 0;

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(bool& cancel, UnloadMode mode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(mode);
    }
    virtual void Form_Unload(bool& cancel) { Q_UNUSED(cancel); }
    // Key preview: keyCode is a Qt::Key; set it to 0 to swallow the key.
    virtual void Form_KeyDown(int& keyCode, Qt::KeyboardModifiers shift)
    {
        Q_UNUSED(keyCode);
        Q_UNUSED(shift);
    }
    // Key preview of a typed character (13 Enter, 27 Esc, 8 Backspace); set
    // it to 0 to swallow it or to another code to type that one instead.
    virtual void Form_KeyPress(int& keyAscii) { Q_UNUSED(keyAscii); }

private:
    friend class FormWindow;
    friend class KeyPreviewFilter;
    void activate();
    void destroyWindow();
    bool previewKey(QObject* target, QKeyEvent* event);

    QPointer<FormWindow> window_;
    bool keyPreview_ = false;
    bool unloading_ = false;
    bool shownModally_ = false;
};

namespace detail {
Form* findDefaultForm(std::type_index type);
void storeDefaultForm(std::type_index type, std::unique_ptr<Form> form);
} // namespace detail

// The default instance of a form class, created on first use.
template <class F>
F& defaultForm()
{
    if (Form* existing = detail::findDefaultForm(typeid(F)))
        return static_cast<F&>(*existing);
    auto made = std::make_unique<F>();
    F& ref = *made;
    detail::storeDefaultForm(typeid(F), std::move(made));
    return ref;
}

// Unloads every loaded default form without their unload events, as the
// old runtime discarded the other forms when the main form ended.
void discardAllForms();
// Destroys every default instance (tests start from fresh forms).
void resetDefaultForms();

} // namespace ui

#pragma once
// Scripts the modal windows a test causes. A ModalDriver registers an action
// for one kind of window while it is in scope: when the code under test shows
// such a window modally, the window is loaded and shown, the action acts on it
// (types, clicks), and the window is closed if the action left it open.
//
//   ModalDriver over = ModalDriver::forForm<frmOverStock>([](frmOverStock& f) {
//       QTest::mouseClick(f.control<QPushButton>("cmdOK"), Qt::LeftButton);
//   });
//   ... run the code ...
//   EXPECT_EQ(over.count(), 1);
//
// A driver that never met its window fails the test that wrote it when it
// goes out of scope, naming the window it waited for: a script whose window
// never came, or came under another name, is a fault of the test or of the
// code. A window that may or may not come is marked optional().
//
// A modal window no driver claims fails the test that met it, naming the
// window, and is taken as cancelled (failUnscriptedModals, installed for
// every test). A test that lets a window come unscripted says so with a
// driver: ModalDriver::forName("frmX", {}).optional().
#include "platform/ui/Form.h"
#include "platform/ui/ModalSeam.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <typeinfo>
#include <type_traits>

class ModalDriver {
public:
    // Windows of the form class F (a ui::Form subclass).
    template <class F>
    static ModalDriver forForm(std::function<void(F&)> act)
    {
        return ModalDriver(
            [](const QDialog& w) { return formOf<F>(w) != nullptr; },
            [act](QDialog& w) { act(*formOf<F>(w)); }, typeName<F>());
    }

    // Plain dialogs of class D (a QDialog subclass).
    template <class D>
    static ModalDriver forDialog(std::function<void(D&)> act)
    {
        return ModalDriver(
            [](const QDialog& w) {
                if constexpr (std::is_same_v<D, QDialog>)
                    return true;
                else
                    return dynamic_cast<const D*>(&w) != nullptr;
            },
            [act](QDialog& w) { act(dynamic_cast<D&>(w)); }, typeName<D>());
    }

    // Any modal window with this object name.
    static ModalDriver forName(const QString& objectName, std::function<void(QDialog&)> act);

    ModalDriver(ModalDriver&& other) noexcept;
    ModalDriver& operator=(ModalDriver&&) = delete;
    ModalDriver(const ModalDriver&) = delete;
    ~ModalDriver();

    // How many windows this driver acted on.
    int count() const { return *count_; }

    // The window may not come: the test does not fail when it never does.
    ModalDriver& optional() &
    {
        optional_ = true;
        return *this;
    }
    ModalDriver&& optional() &&
    {
        optional_ = true;
        return std::move(*this);
    }

private:
    ModalDriver(ui::ModalMatchFn matches, std::function<void(QDialog&)> act, QString waitsFor);

    template <class T>
    static QString typeName()
    {
        return demangled(typeid(T).name());
    }
    static QString demangled(const char* name);

    template <class F>
    static F* formOf(const QDialog& w)
    {
        auto* window = qobject_cast<const ui::FormWindow*>(&w);
        return window ? dynamic_cast<F*>(&window->form()) : nullptr;
    }

    int id_ = 0;
    std::shared_ptr<int> count_;
    QString waitsFor_;
    bool optional_ = false;
};

// Installs the handler that fails the running test at each modal window no
// driver claimed; called once before the tests run.
void failUnscriptedModals();

// Records the modal windows no driver claimed (each is taken as cancelled)
// while in scope, so a test can say which came or that none did. A fixture
// that keeps one for its tests has each such window fail the test as well.
class UnexpectedModals {
public:
    enum Mode { RecordOnly, FailEach };
    explicit UnexpectedModals(Mode mode = RecordOnly);
    ~UnexpectedModals();
    UnexpectedModals(const UnexpectedModals&) = delete;
    UnexpectedModals& operator=(const UnexpectedModals&) = delete;

    // Object names (class name when unnamed) of the windows seen.
    QStringList windows;

private:
    ui::UnclaimedModalFn previous_;
};

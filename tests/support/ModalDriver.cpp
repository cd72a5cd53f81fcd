#include "support/ModalDriver.h"

#include "support/LedgerCheck.h"

#include <cxxabi.h>
#include <cstdlib>
#include <gtest/gtest.h>

ModalDriver::ModalDriver(ui::ModalMatchFn matches, std::function<void(QDialog&)> act, QString waitsFor)
    : count_(std::make_shared<int>(0))
    , waitsFor_(std::move(waitsFor))
{
    std::shared_ptr<int> count = count_;
    id_ = ui::addModalDriver(std::move(matches), [count, act](QDialog& w) {
        ++*count;
        const std::function<void()> note = testsupport::noteOnceActed(w);
        if (act) // none: the window is only allowed, and closed
            act(w);
        if (note)
            note();
    });
}

ModalDriver ModalDriver::forName(const QString& objectName, std::function<void(QDialog&)> act)
{
    return ModalDriver([objectName](const QDialog& w) { return w.objectName() == objectName; },
                       std::move(act), objectName);
}

QString ModalDriver::demangled(const char* name)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString out = QString::fromLatin1(status == 0 && readable ? readable : name);
    std::free(readable);
    return out;
}

ModalDriver::ModalDriver(ModalDriver&& other) noexcept
    : id_(other.id_)
    , count_(std::move(other.count_))
    , waitsFor_(std::move(other.waitsFor_))
    , optional_(other.optional_)
{
    other.id_ = 0;
}

ModalDriver::~ModalDriver()
{
    if (!id_)
        return; // moved from
    ui::removeModalDriver(id_);
    // A test stopped by a fatal failure never reached its windows: that
    // failure says what went wrong.
    if (*count_ == 0 && !optional_ && !::testing::Test::HasFatalFailure())
        ADD_FAILURE() << "scripted modal window never shown: " << waitsFor_.toStdString();
}

namespace {

QString windowName(const QDialog& w)
{
    return w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
}

} // namespace

void failUnscriptedModals()
{
    ui::setUnclaimedModalHandler([](QDialog& w) {
        ADD_FAILURE() << "unscripted modal window shown: " << windowName(w).toStdString();
        return int(QDialog::Rejected);
    });
}

UnexpectedModals::UnexpectedModals(Mode mode)
{
    previous_ = ui::setUnclaimedModalHandler([this, mode](QDialog& w) {
        windows << windowName(w);
        if (mode == FailEach)
            ADD_FAILURE() << "unscripted modal window shown: " << windowName(w).toStdString();
        return int(QDialog::Rejected);
    });
}

UnexpectedModals::~UnexpectedModals()
{
    ui::setUnclaimedModalHandler(std::move(previous_));
}

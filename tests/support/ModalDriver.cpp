#include "support/ModalDriver.h"

#include "support/LedgerCheck.h"

ModalDriver::ModalDriver(ui::ModalMatchFn matches, std::function<void(QDialog&)> act)
    : count_(std::make_shared<int>(0))
{
    std::shared_ptr<int> count = count_;
    id_ = ui::addModalDriver(std::move(matches), [count, act](QDialog& w) {
        ++*count;
        const std::function<void()> note = testsupport::noteOnceActed(w);
        act(w);
        if (note)
            note();
    });
}

ModalDriver ModalDriver::forName(const QString& objectName, std::function<void(QDialog&)> act)
{
    return ModalDriver([objectName](const QDialog& w) { return w.objectName() == objectName; },
                       std::move(act));
}

ModalDriver::ModalDriver(ModalDriver&& other) noexcept
    : id_(other.id_)
    , count_(std::move(other.count_))
{
    other.id_ = 0;
}

ModalDriver::~ModalDriver()
{
    if (id_)
        ui::removeModalDriver(id_);
}

UnexpectedModals::UnexpectedModals()
{
    previous_ = ui::setUnclaimedModalHandler([this](QDialog& w) {
        windows << (w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className())
                                             : w.objectName());
        return int(QDialog::Rejected);
    });
}

UnexpectedModals::~UnexpectedModals()
{
    ui::setUnclaimedModalHandler(std::move(previous_));
}

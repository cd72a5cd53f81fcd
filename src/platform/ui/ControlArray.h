#pragma once
// A control array of the old forms (lblPatInfo(0..10), optOptions(0/1)):
// controls sharing a name, told apart by index, with one handler that gets
// the index. Each element's Qt object name is "name[index]".
#include "platform/vb/AppError.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

namespace ui {

inline QString arrayElementName(const QString& name, int index)
{
    return QStringLiteral("%1[%2]").arg(name).arg(index);
}

template <class W>
class ControlArray {
public:
    explicit ControlArray(QString name = {}) : name_(std::move(name)) {}

    const QString& name() const { return name_; }

    // Adds the element at index and names it.
    W* add(int index, W* widget)
    {
        widget->setObjectName(arrayElementName(name_, index));
        elements_[index] = widget;
        return widget;
    }

    // The element; an index without one raises the runtime's error 340.
    W* operator[](int index) const
    {
        auto it = elements_.find(index);
        if (it == elements_.end() || !*it)
            throw vb::AppError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return it->data();
    }
    bool contains(int index) const { return elements_.contains(index) && elements_.value(index); }
    int count() const { return int(elements_.size()); }
    int lbound() const { return elements_.isEmpty() ? 0 : elements_.firstKey(); }
    int ubound() const { return elements_.isEmpty() ? -1 : elements_.lastKey(); }
    QList<int> indexes() const { return elements_.keys(); }

    // Connects signal of every element to handler(index, args...).
    template <class Signal, class Handler>
    void connectEach(Signal signal, Handler handler)
    {
        for (auto it = elements_.begin(); it != elements_.end(); ++it) {
            const int index = it.key();
            QObject::connect(it->data(), signal, it->data(),
                             [handler, index](auto&&... args) { handler(index, args...); });
        }
    }

    // Forgets the elements (the form's controls are rebuilt at each load).
    void clear() { elements_.clear(); }

private:
    QString name_;
    QMap<int, QPointer<W>> elements_;
};

} // namespace ui

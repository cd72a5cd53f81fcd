#pragma once
// Creates sibling components by their class name, as the start-up and the
// request tree do. A name that is not registered, or a creator that fails,
// raises ComponentCreationError (the start-up shows "Error Registering DLL").
#include "hospital/components/Component.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

namespace hospital {

class ComponentCreationError : public std::runtime_error {
public:
    explicit ComponentCreationError(const QString& className);
    const QString& className() const { return className_; }

private:
    QString className_;
};

class ComponentFactory {
public:
    using Creator = std::function<std::unique_ptr<Component>()>;

    // The factory with every component class of this folder registered.
    static ComponentFactory& instance();

    void add(const QString& className, Creator creator); // replaces an earlier one
    void remove(const QString& className);
    bool has(const QString& className) const;

    std::unique_ptr<Component> create(const QString& className) const;

    template <class T>
    std::unique_ptr<T> create(const QString& className) const
    {
        std::unique_ptr<Component> made = create(className);
        if (auto* typed = dynamic_cast<T*>(made.get())) {
            made.release();
            return std::unique_ptr<T>(typed);
        }
        throw ComponentCreationError(className);
    }

    template <class T>
    void add(const QString& className)
    {
        add(className, [] { return std::make_unique<T>(); });
    }

private:
    QHash<QString, Creator> creators_; // keys in lower case: class names are case-blind
};

// Registers the component classes of this folder on the factory (idempotent;
// instance() calls it).
void registerComponentClasses(ComponentFactory& factory);

// Registers the drug component and its neighbours (doctor, dosage, company,
// slips, issued medicines, cash); defined in DrugComponentClasses.cpp and
// called by registerComponentClasses.
void registerDrugComponentClasses(ComponentFactory& factory);

} // namespace hospital

/*
 * Keeps creators keyed by lower-cased class names and builds components from them, turning every
 * failure into ComponentCreationError.
 */
#include "hospital/components/ComponentFactory.h"

namespace hospital {

ComponentCreationError::ComponentCreationError(const QString& className)
    : std::runtime_error(("cannot create component " + className).toStdString())
    , className_(className)
{
}

ComponentFactory& ComponentFactory::instance()
{
    // Built once, on the first call, with every class already registered; C++ makes this static
    // initialisation thread-safe.
    static ComponentFactory factory = [] {
        ComponentFactory f;
        registerComponentClasses(f);
        return f;
    }();
    return factory;
}

void ComponentFactory::add(const QString& className, Creator creator)
{
    creators_.insert(className.toLower(), std::move(creator));
}

void ComponentFactory::remove(const QString& className)
{
    creators_.remove(className.toLower());
}

bool ComponentFactory::has(const QString& className) const
{
    return creators_.contains(className.toLower());
}

std::unique_ptr<Component> ComponentFactory::create(const QString& className) const
{
    const auto it = creators_.constFind(className.toLower());
    if (it == creators_.constEnd())
        throw ComponentCreationError(className);
    std::unique_ptr<Component> made;
    // An exception from the creator and a null result both become ComponentCreationError carrying
    // the name as asked, so callers handle a single error type.
    try {
        made = (*it)();
    } catch (...) {
        throw ComponentCreationError(className);
    }
    if (!made)
        throw ComponentCreationError(className);
    return made;
}

} // namespace hospital

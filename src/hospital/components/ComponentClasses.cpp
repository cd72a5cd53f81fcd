// The component classes the factory knows by name.
#include "hospital/components/ComponentFactory.h"

namespace hospital {

void registerComponentClasses(ComponentFactory& factory)
{
    (void)factory;
}

} // namespace hospital

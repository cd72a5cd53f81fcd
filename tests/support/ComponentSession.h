#pragma once
// The sibling components of a test's session: each global set to a new
// component attached to the test's connection, as start-up attaches them,
// and everything a form test leaves behind released at its end.
//
//   attachComponent(gDrug, hospital.shared());
//   ...
//   endComponentSession();   // in TearDown
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/ComponentFactory.h"
#include "platform/db/Connection.h"
#include "platform/ui/Form.h"

#include <memory>

namespace testsupport {

template <class T>
void attachComponent(std::shared_ptr<T>& global, std::shared_ptr<db::Connection> connection)
{
    global = std::make_shared<T>();
    global->attach(std::move(connection));
}

// Every sibling component start-up makes, attached to the connection and set
// in its global, as the log-in leaves them.
inline void attachEveryComponent(const std::shared_ptr<db::Connection>& connection)
{
    for (const core::ComponentSlot& slot : core::componentTable()) {
        if (slot.connectionStep == 0)
            continue;
        std::shared_ptr<hospital::Component> made =
            hospital::ComponentFactory::instance().create(QString::fromLatin1(slot.className));
        made->attach(connection);
        core::setComponentObject(QString::fromLatin1(slot.global), made);
    }
}

// Fresh forms, no components, no shared connection, start-up globals.
inline void endComponentSession()
{
    ui::resetDefaultForms();
    core::releaseComponents();
    gListDrugs.reset();
    core::setSharedConnection(nullptr);
    core::resetGlobals();
}

} // namespace testsupport

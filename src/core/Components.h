#pragma once
// The sibling component objects the start-up creates, one global each, kept
// until the program ends.
#include "hospital/components/Component.h"
#include "hospital/components/clsCurrentUser.h"

#include <QString>
#include <QVector>
#include <memory>

extern std::shared_ptr<hospital::clsCurrentUser> gCurrentUser;

namespace core {

// One row of the start-up's component table.
struct ComponentSlot {
    const char* global;    // "gDrug"
    const char* className; // "clsDrug"
    int connectionStep;    // 1..21; 0 for the current user, who owns the connection
};

// The table in creation order (creation numbers 1 to 21); the drug picker
// gListDrugs is created later, after the first site-settings load.
const QVector<ComponentSlot>& componentTable();

// The component object held in a global of the table ("gDrug"); nullptr when
// it has not been created.
std::shared_ptr<hospital::Component> componentObject(const QString& global);
void setComponentObject(const QString& global, std::shared_ptr<hospital::Component> object);

// The global connected at a step (1..21).
QString globalOfStep(int step);

// Lets go of every component object (program end, and between tests).
void releaseComponents();

} // namespace core

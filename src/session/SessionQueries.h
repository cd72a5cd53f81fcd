#pragma once
// The statements of the shared services: sign-in, idle limit, shift and
// checker, user rights. Values always go in as bound parameters.
#include "session/UserRights.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace session::queries {

// A pharmacy employee's stored (enciphered) password and identity.
struct EmployeePassword {
    QString password, name, initials, rights;
};
std::optional<EmployeePassword> employeePassword(const QString& employeeNo);

// The seconds without input after which the screen locks (59 when unset).
long idleTimeLimit();

// The shift start times and the server's time, as stored (NULL stays NULL).
struct ShiftTimes {
    QVariant firstHour, firstMin, secondHour, secondMin, thirdHour, thirdMin, serverDate;
};
std::optional<ShiftTimes> shiftTimes();

struct ShiftCaptions {
    QString first, second, third;
};
std::optional<ShiftCaptions> shiftCaptions();

// The user's own charge-slip counter (site KVT); nothing without a row.
std::optional<double> userChargeSlipCounter(const QString& userId);
// Stores whether this workstation dispenses as the satellite pharmacy.
void saveComputerLocation(bool satellite);

// The employee's rights row ("found" false when there is none).
UserRightsRow userRights(const QString& employeeId);

} // namespace session::queries

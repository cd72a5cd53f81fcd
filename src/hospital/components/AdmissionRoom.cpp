/*
 * Trims the admission number and returns "" when it is empty. Otherwise it runs the room-class
 * procedure and returns the first row's RoomClass, trimmed; it also returns "" when no row or no
 * such column comes back.
 */
#include "hospital/components/AdmissionRoom.h"

namespace hospital {

QString admissionRoomClass(db::Connection& connection, const QString& admissionNumber)
{
    const QString admission = admissionNumber.trimmed();
    if (admission.isEmpty())
        return {};
    const db::Recordset rs =
        connection.execute(QStringLiteral("Inventory..Pharma_GetRoomClassAndMarkUp ?"), {admission});
    const int column = rs.fieldIndex(QStringLiteral("RoomClass"));
    if (rs.rows().isEmpty() || column < 0)
        return {};
    return rs.rows().first().value(column).toString().trimmed();
}

} // namespace hospital

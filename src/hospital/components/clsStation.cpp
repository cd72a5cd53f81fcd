#include "hospital/components/clsStation.h"

namespace hospital {

db::Recordset clsStation::List()
{
    return connection().execute(
        QStringLiteral("Select StationID, Station From Build_File..tbCoStation "
                       "Where isnull(Status, 'A') = 'A' Order By Station, StationID"));
}

} // namespace hospital

#pragma once
// The nursing stations, for the request tree's "By Station" branches.
#include "hospital/components/Component.h"

namespace hospital {

class clsStation : public Component {
public:
    // The active stations by name: fields StationID and Station.
    db::Recordset List();
};

} // namespace hospital

#include "returns/frmReturnOP.h"

namespace returns {

frmReturnOP::frmReturnOP()
    : frmReturn(QStringLiteral("frmReturnOP"), outPatientReturnKind())
{
}

} // namespace returns

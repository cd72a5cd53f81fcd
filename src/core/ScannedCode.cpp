#include "core/ScannedCode.h"

#include "core/Lookups.h"
#include "platform/vb/Text.h"

namespace core {

QString itemCodeOfScan(const QString& typed)
{
    return GetItemIDByBarcode(vb::trim(typed));
}

} // namespace core

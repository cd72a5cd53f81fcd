#pragma once
// The pictures a request line shows in its first cell in barcode mode: not
// yet scanned, accepted, or refused.
#include <QIcon>

namespace requests {

enum class ScanPicture { Unchecked, Checked, Wrong };

QIcon scanPicture(ScanPicture kind);

} // namespace requests

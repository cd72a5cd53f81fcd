#pragma once
// The small pictures request lines show: the grid image list's three
// (white: no discount, green: discount applied or a generic line's scan cell,
// grey: set aside) and the scan marks of barcode mode (empty box, check,
// cross).
#include "requests/RequestLine.h"

#include <QIcon>

namespace requests {

// The picture of a kind; a null icon for LinePicture::None.
QIcon linePicture(LinePicture kind);

} // namespace requests

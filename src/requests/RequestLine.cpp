#include "requests/RequestLine.h"

namespace requests {

QString RequestLine::statusWord() const
{
    switch (status) {
    case LineStatus::Cancelled:
        return kCancelled;
    case LineStatus::Delayed:
        return kDelayed;
    case LineStatus::Open:
        break;
    }
    return {};
}

void setAside(RequestLine& line, LineStatus status)
{
    line.status = status;
    const ShownNumber filler{kNotCharged, 0};
    line.requested = filler;
    line.issued = filler;
    line.stock = filler;
    line.amount = filler;
    line.discountPicture = LinePicture::SetAside;
}

} // namespace requests

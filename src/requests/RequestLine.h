#pragma once
// One line of a ward request as the request forms compute with it: codes,
// quantities and prices as numbers (each with the text its cell shows), the
// line's status, its generic state, the over-stock choice, the posted and scan
// marks. A form keeps its lines in a vector it owns (index 0 is grid row 1);
// the grid only shows them (RequestGrid.h), the rules read them
// (RequestLineRules.h), the posting posts them (RequestPosting.h).
#include "entry/ShownNumber.h"

#include <QString>

namespace requests {

using entry::ShownNumber;

inline const QString kCancelled = QStringLiteral("CANCELLED");
inline const QString kDelayed = QStringLiteral("DELAYED");
inline const QString kNotCharged = QStringLiteral("XXX"); // filler of a set-aside line
inline const QString kPosted = QStringLiteral("P");

enum class LineStatus { Open, Cancelled, Delayed };

// The barcode verification mark: none outside barcode mode, "0" until the
// line is verified, empty while a scan is judged, "1" once accepted.
enum class ScanMark { None, Unscanned, Judging, Verified };

// The pictures a line's cells show: the grid image list's three (plain: no
// discount; marked: discount applied, or the scan column of a generic line;
// set aside), and the scan marks of barcode mode.
enum class LinePicture { None, Plain, Marked, SetAside, Unscanned, Scanned, Refused };

struct RequestLine {
    int number = 0;                 // the line number shown (0: none)
    QString code;                   // the item, or the generic id of an unresolved generic request
    QString description;
    QString dosage;
    ShownNumber requested;
    ShownNumber issued;
    ShownNumber stock;
    QString stockLocation;          // where the stock shown is: the location the line posts from
    ShownNumber amount;
    QString remarks;
    ShownNumber unitPrice;          // the line's price ("SellPriceIn")
    QString requestNumber;
    QString nurse;                  // the requesting nurse
    QString requestDate;
    bool discounted = false;        // the senior-citizen discount is applied ("Mark")
    QString oldAmount;              // the request's own amount, then the amount before a discount
    QString requestedCode;          // the item the ward asked for
    bool genericPending = false;    // a generic request still waiting for its item
    bool genericRequest = false;
    QString genericName;
    ShownNumber priceOut;           // the item's out-patient selling price
    ShownNumber secondPrice;        // where a price override keeps its price
    QString overStockChoice;        // the over-stock dialog's answer, logged at posting
    ShownNumber fixedCharge;
    bool posted = false;
    QString barCode;
    ScanMark scan = ScanMark::None;
    LineStatus status = LineStatus::Open;
    bool priceOverridden = false;   // the price dialog set secondPrice: it stays the line's price
    bool mdrpPriced = false;        // priced at the MDRP price (its code cell shows the MDRP colour)
    LinePicture discountPicture = LinePicture::None;
    LinePicture scanPicture = LinePicture::None;

    bool isCancelled() const { return status == LineStatus::Cancelled; }
    bool isSetAside() const { return status != LineStatus::Open; }
    // The status word of a set-aside line, "" on an open line.
    QString statusWord() const;
    // What the dosage and remarks cells show (the status word on a set-aside line).
    QString shownDosage() const { return isSetAside() ? statusWord() : dosage; }
    QString shownRemarks() const { return isSetAside() ? statusWord() : remarks; }
    // The price a quantity is charged at: the overridden price, else the unit price.
    double chargedPrice() const { return priceOverridden ? secondPrice.value : unitPrice.value; }
};

// Cancels or delays a line: the status word, "XXX" in its quantities, stock
// and amount, and the set-aside picture.
void setAside(RequestLine& line, LineStatus status);

} // namespace requests

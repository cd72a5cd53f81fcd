#pragma once
// One line for the drug component's AppendStockCard. Every slot is optional:
// a slot the caller leaves out stays distinct from an empty text or a zero,
// and the component decides what an omitted slot means. Comments give the
// slot's position and meaning.
#include "platform/vb/Money.h"

#include <QString>
#include <optional>

namespace hospital {

// The queue a request waits in: the wards' request queue, or the take-home
// (home-medicine) requests, whose numbers are a series of their own.
enum class RequestQueue { Ward, TakeHome };

// What the revenue and summary codes (slots 16 and 17) become when a caller
// leaves them out: the pharmacy's own, as a charge carries them, or nothing,
// as a replacement's new line under a paid receipt has none.
enum class OmittedCodes { Pharmacy, None };

struct StockCardLine {
    std::optional<QString> hospitalNumber;   // 1
    std::optional<QString> patientId;        // 2 admission or OPD number; "NEWOPD": a new out-patient visit
    std::optional<QString> itemId;           // 3
    std::optional<QString> transactionDate;  // 4 server time "mm/dd/yyyy hh:mm:ss"
    std::optional<QString> slip;             // 5 charge slip (returns: the slip; replacement: receipt)
    std::optional<double> quantity;          // 6
    std::optional<double> quantityIssued;    // 7 0 on charges; returns: issued; replacement: quantity
    std::optional<vb::Money> amount;         // 8 negative on a replacement's reversal line
    std::optional<QString> userId;           // 9
    std::optional<QString> dosage;           // 10
    std::optional<QString> doctor;           // 11 doctor (employee posting: company account; ward return: name)
    std::optional<QString> locationId;       // 12
    std::optional<QString> targetLocationId; // 13
    std::optional<QString> room;             // 14 "OPD" for out-patients
    std::optional<int> shift;                // 15 0 to 4
    std::optional<QString> revenueCode;      // 16 "PC" return, "PH" replacement reversal
    std::optional<QString> summaryCode;      // 17 likewise
    std::optional<QString> unitDose;         // 18 "UD"
    std::optional<QString> creditMemoCode;   // 19 "C"
    std::optional<QString> remarks;          // 20
    std::optional<QString> requestNumber;    // 21 ward (or home-medicine) request
    std::optional<QString> patientType;      // 22 "O" out-patient line
    std::optional<int> sourceKind;           // 23 1 ward request, 2 unit dose
    std::optional<int> documentKind;         // 24 2 credit memo, 3 adjustment
    // 25: with a document kind the memo or adjustment number; with a source
    // kind the requested item ("0" on out-patient ward lines); otherwise the
    // line discount as a plain number.
    std::optional<QString> slot25;
    std::optional<int> issuer;               // 26 0; returns: the receiving dispenser's code
    std::optional<QString> hostId;           // 28 workstation id (ward return: user code); keys the print rows
    std::optional<QString> accountNumber;    // 31 company account (31-slot callers only)

    // Not a slot: the queue the request of slot 21 waits in. The component
    // takes a ward request out of its queue; a take-home request is marked
    // by the take-home form itself, so the component only records its number.
    RequestQueue requestQueue = RequestQueue::Ward;
    // Not a slot: see OmittedCodes.
    OmittedCodes omittedCodes = OmittedCodes::Pharmacy;
    // Not a slot: the price the line was charged at a unit, before the
    // discount recorded beside its amount (recordChargedPrice below). The
    // stock card and the slip's print row record it; left out, the component
    // works it out from the amount and the discount of slot 25: price x
    // quantity - discount = amount.
    std::optional<vb::Money> unitPrice;
    // Not a slot: the description of the slip's print row, read beforehand
    // for a save's lines at once (DrugObject::PrintDescriptions); none: the
    // component reads it for the line.
    std::optional<QString> printDescription;
};

// Whether the line leaves a print row behind: a memo's or adjustment's
// (a document kind), or a charge slip's unless it is an out-patient's.
bool writesPrintRow(const StockCardLine& line);

// The line's discount as slot 25 carries it on a charge (a line without a
// source or a document kind); 0 otherwise.
vb::Money slot25Discount(const StockCardLine& line);

// Records the price a posting charged the line a unit, kept to the money
// column's four decimals, when it makes the line's amount with the discount
// recorded beside it: the price times the quantity, to the cent, less the
// discount (slot 25's, unless the posting records another after the line).
// A price that does not make the amount is not recorded: the component then
// works the price out of the amount. Returns whether it was recorded.
bool recordChargedPrice(StockCardLine& line, const vb::MoneyFigure& price);
bool recordChargedPrice(StockCardLine& line, const vb::MoneyFigure& price, vb::Money discount);

} // namespace hospital

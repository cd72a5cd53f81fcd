#pragma once
// A second workstation on the same hospital, WS02 with its pharmacist PH002,
// and what it does meanwhile: each step goes through the program's own
// routines on that workstation's connection, so a test sees what a real
// colleague's save leaves behind.
#include "cashsales/CashSalePosting.h"
#include "cashsales/ReplacementLine.h"
#include "hospital/components/StockCardLine.h"
#include "returns/ReturnLine.h"
#include "returns/WardReturnLine.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {
class Connection;
}

namespace meanwhile {

// Runs `work` as PH002 at WS02 on `other`, then gives this workstation back
// its connection, user and host.
void atTheOtherWorkstation(const std::shared_ptr<db::Connection>& other, const std::function<void()>& work);

// A line of a replacement, priced: `quantity` of `code` at `unitPrice`.
cashsales::ReplacementLine pricedReplacement(const QString& code, double quantity, double unitPrice);
// A line of a cash sale of a medicine, priced likewise.
cashsales::CashSaleLine pricedSale(const QString& code, double quantity, double unitPrice);
// What a walk-in's cash sale at this workstation carries on `day` ("MM/dd/yyyy").
cashsales::CashSaleHeader walkInSale(const QString& day);

// The steps below are taken inside atTheOtherWorkstation.

// The cashier's office no longer offers the discount class (its revenue
// code, "CF") at the pharmacy's cashier.
void withdrawsDiscountClass(const QString& revenueId);

// Receipt PH00000504 is replaced: two LOS50 at 15.00 take the place of what
// was given back.
void replacesOnReceipt504();
// A credit advice takes `quantity` units of `item` back from `receipt`,
// refunded at what they were paid.
void refunds(const QString& receipt, const QString& item, double quantity);
// The paracetamol of charge slip 0000001 (12 issued at 3.50), as this
// workstation's return form lists it.
returns::ReturnLine paracetamolOfFirstSlip();
// The omeprazole of that slip (4 issued at 14.00, 2 credited in the demo's
// week), likewise.
returns::ReturnLine omeprazoleOfFirstSlip();
// A credit memo of admission 24000101 takes `quantity` of `line` back.
void takesBack(returns::ReturnLine line, const QString& quantity);
// The ward memo of the patient, as that workstation's Post Return window
// opens it: its lines, each credited from what its slip charged the patient.
returns::WardReturnLines opensWardReturn(const QString& hospitalNumber, const QString& patient, const QString& memo);
// Those lines saved as the window saves them; every line is posted.
void postsWardReturn(const returns::WardReturnLines& lines, const QString& hospitalNumber, const QString& patient,
                     const QString& memo);
// One unit of `item` issued to `patient` on charge slip 0009999 at 5.00; the
// caller adds what it was dispensed for (a ward request, a unit dose) before
// appendStockCard.
hospital::StockCardLine issueOnSlip9999(const QString& hospitalNumber, const QString& patient, const QString& item);
void appendStockCard(const hospital::StockCardLine& line);

} // namespace meanwhile

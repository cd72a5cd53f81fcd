#pragma once
// The print tables that charge slips, credit memos and cash receipts print
// from. A job is the set of rows under one key (user id, patient id, slip or
// memo number): a printing form clears its key, appends one row per line, and
// prints the template with the same key.
#include "platform/vb/Money.h"

#include <QString>

namespace core {

// Clears the charge print rows of the key; isDump clears the preview table.
void EraseCharge(const QString& userId, const QString& idNum, const QString& refNum, bool isDump);
// Clears the credit-memo print rows of the key.
void EraseCM(const QString& userId, const QString& idNum, const QString& refNum);

// One charge print row. The texts are sent as the caller formatted them; the
// description is cut to 200 characters, the nurse to 100 and the senior-citizen
// number to 20. rate is the cash assessment's line rate (0 elsewhere).
void AppendCharge(const QString& userId, const QString& refNum, const QString& description,
                  const QString& quantity, const QString& amount, const QString& idNum,
                  const QString& itemId, const QString& unitPrice, const QString& discount,
                  const QString& discountType, const QString& dosage, const QString& nurse,
                  const QString& scNumber, double rate);

// The unit price a posted line's print row shows: its price before the
// line's discount (amount and discount over the quantity), so that the slip
// reads unit price x quantity - discount = amount; the posted unit price for
// a line without a quantity. Exact: the row keeps it to the column's four
// places and the paper prints it by the unit-price rule.
vb::MoneyFigure printedUnitPrice(double quantity, vb::Money amount, vb::Money discount, vb::Money postedUnitPrice);

// One row of the preview charge table (the job was cleared with isDump true).
void AppendChargeDump(const QString& userId, const QString& refNum, const QString& description,
                      double quantity, double amount, const QString& idNum, const QString& itemId,
                      double unitPrice, double discount, double discountType, const QString& dosage,
                      const QString& nurse, const QString& scNumber);

// One credit-memo print row; the description is cut to 90 characters.
void AppendCM(const QString& userId, const QString& refNum, const QString& description, double quantity,
              double amount, const QString& chargeSlip, int qtyIssued, const QString& idNum);

// Clears the cash-receipt print rows of the id. Errors are raised again with
// the source "mdlMain.DeleteCashPrint".
void DeleteCashPrint(const QString& userId);

} // namespace core

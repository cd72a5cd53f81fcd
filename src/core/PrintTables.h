#pragma once
// The print tables that charge slips, credit memos and cash receipts print
// from. A job is the set of rows under one key (user id, patient id, slip or
// memo number): a printing form clears its key, appends one row per line, and
// prints the template with the same key.
#include "platform/vb/Money.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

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

// The unit price a posted line's print row shows, the one rule of every
// paper: the price the line was charged at, as its line records it (its
// stored unit price, before the discount recorded beside its amount, to the
// column's four places), never its amount over its quantity, which is a
// price nobody charged (20.48 for 2.925 x 7 is 2.9257 a unit). The paper
// prints it by the unit-price rule, its discount in its column: the line
// multiplies out as printed. Only a line recorded without a price prints
// its amount and discount over its quantity (its stored price, none).
std::optional<vb::Money> storedOrNone(const QVariant& storedPrice);
vb::Money printedUnitPrice(const std::optional<vb::Money>& storedPrice, double quantity, vb::Money amount,
                           vb::Money discount);

// One row of the preview charge table (the job was cleared with isDump true).
void AppendChargeDump(const QString& userId, const QString& refNum, const QString& description,
                      double quantity, double amount, const QString& idNum, const QString& itemId,
                      double unitPrice, double discount, double discountType, const QString& dosage,
                      const QString& nurse, const QString& scNumber);

// One credit-memo print row; the description is cut to 90 characters.
void AppendCM(const QString& userId, const QString& refNum, const QString& description, double quantity,
              double amount, const QString& chargeSlip, int qtyIssued, const QString& idNum);

// The "Issued by" a paper prints: whoever issued a line it prints, each
// once, in the order of its lines; a paper of two sittings' lines (a reprint
// of a take-home slip dispensed twice) names both ("PH001 / PH003").
QString issuedByText(const QStringList& issuersOfPrintedLines);

// Clears the cash-receipt print rows of the id. Errors are raised again with
// the source "mdlMain.DeleteCashPrint".
void DeleteCashPrint(const QString& userId);

} // namespace core

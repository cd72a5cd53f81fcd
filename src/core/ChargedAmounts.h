#pragma once
// What a customer is charged for a stored line, and the total a paper asks
// for. The rule every slip, receipt and screen of a cash assessment keeps:
// its total is the sum of what the customer is charged for its lines, read
// from the same figures that are stored, never worked out again beside them.
//
// A stored line holds its unit price, quantity, discount and amount. At every
// site but OBRIX the amount is the charge. Site OBRIX stores a regular
// assessment's line before its discount, the discount beside it, the amount
// what its unit price (kept to four decimals) times its quantity makes to the
// cent: the charge is the amount less the discount. Its pre-numbered
// slips store the charge, as the other sites do; such a line's amount is not
// its price times its quantity once a discount came off it.
#include "platform/vb/Money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace core {

struct StoredCharge {
    vb::Money unitPrice;
    double quantity = 0;
    vb::Money discount;
    vb::Money amount;
};

// What the customer is charged for the line.
vb::Money chargedOn(const StoredCharge& line);
// The sum of what the customer is charged for the lines.
vb::Money totalCharged(const QList<StoredCharge>& lines);

// A report's row of a stored line (its UnitPrice, Quantity, Discount and
// Amount, by the query's column names) with its Amount made what the
// customer was charged for it: a printed list shows the figure its screen
// shows, and every paper's rows pass it (reports::PrepareDocument), so that
// a paper's total is the sum of its lines as printed. A row without those
// columns is left as it is.
void chargeReportRow(const QStringList& columns, QVector<QVariant>& values);
// The same rule for a report whose row carries the line's stored amount in
// other columns as well (its gross beside the discount, its net, the column
// of its kind of income): each of those moves with the Amount by what the
// rule takes off it, so every figure of the row is of what was paid.
using ReportRowRule = std::function<void(const QStringList& columns, QVector<QVariant>& values)>;
ReportRowRule chargeReportRowMoving(const QStringList& carriers);

// The VAT a line's amount holds beyond its price times its quantity, to the
// cent, less its discount: what a rule added on top of what is left after
// the discount (the employee discount of site KVT, the VAT added back after
// a manufacturer's discount) or took off with the price (an in-patient
// senior at the in-patient price). 0 for a line that adds up without it.
vb::Money vatOn(const StoredCharge& line);
// The rule every paper's rows pass (reports::PrepareDocument): a row with a
// "Vat" column beside the line's UnitPrice, Quantity and Amount (and its
// Discount) gets the line's VAT there, none where it has none, so the paper
// prints it as a figure of its own and every line multiplies out as printed:
// price x quantity - discount + VAT = amount. Other rows are left alone.
void printedVatRow(const QStringList& columns, QVector<QVariant>& values);

// The lines of an assessment slip's print job (the user, "CASH", the
// number): the charge print table's, or the preview's.
QList<StoredCharge> assessmentSlipLines(const QString& userId, const QString& refNum, bool preview);
// The lines of a stored assessment that are not revoked.
QList<StoredCharge> assessmentLines(const QString& refNum);

} // namespace core

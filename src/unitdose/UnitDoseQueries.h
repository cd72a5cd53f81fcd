#pragma once
// The statements the unit-dose form sends itself: closing an order on the
// ward's and the pharmacy's side, who closed it, and the order's state as the
// pharmacy holds it now. Values always travel as bound parameters; errors
// are raised as vb::AppError.
#include <QString>
#include <QVariant>
#include <optional>

namespace unitdose {

// Discontinues the order of the item: the ward's order and the pharmacy's
// are closed in one transaction, so that the two never disagree.
void DiscontinueOrder(const QString& admission, const QString& itemId, const QString& employeeCode);

// Closes the pharmacy's order of the item (inside the caller's transaction,
// when one is open).
void CloseOrderInPharmacy(const QString& admission, const QString& itemId, const QString& employeeCode);

struct DiscontinuedBy {
    QVariant date;  // when the pharmacy closed the order
    QString user;   // who closed it
};
// Who closed the order and when; nothing while it runs.
std::optional<DiscontinuedBy> DiscontinueInfo(const QString& admission, const QString& itemId);

// The pharmacy's order of the item as it stands now.
struct OrderState {
    bool exists = false;
    bool closed = false;   // discontinued
    QString closedBy;      // the user who closed it
};
OrderState CurrentOrderState(const QString& admission, const QString& itemId);

} // namespace unitdose

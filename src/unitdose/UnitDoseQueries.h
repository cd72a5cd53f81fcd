#pragma once
// The statements the unit-dose form sends itself: closing an order on the
// ward's side (at Discontinue) and on the pharmacy's (at the save), who
// closed it, and the order's state as the pharmacy holds it now. Values
// always travel as bound parameters; errors are raised as vb::AppError.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace unitdose {

// Closes the ward's order of the item (Discontinue). The pharmacy's order is
// closed by the save that follows.
void DiscontinueOnWard(const QString& admission, const QString& itemId);

// Closes the pharmacy's order of the item (inside the save's transaction).
void CloseOrderInPharmacy(const QString& admission, const QString& itemId, const QString& employeeCode);

struct DiscontinuedBy {
    QVariant date;  // when the pharmacy closed the order
    QString user;   // who closed it
};
// Who closed the order and when; nothing while it runs.
std::optional<DiscontinuedBy> DiscontinueInfo(const QString& admission, const QString& itemId);

// The pharmacy's order of the item as it stands now, and whether the ward's
// copy of it is closed (a Discontinue whose save never came, or the ward's
// own).
struct OrderState {
    bool exists = false;
    bool closed = false;   // discontinued in the pharmacy
    QString closedBy;      // the user who closed it
    bool closedOnWard = false;
};
// The orders of these items, as they stand now, in one statement for all of
// them; keyed by orderKey(item). An item without an order is left out.
QHash<QString, OrderState> CurrentOrderStates(const QString& admission, const QStringList& itemIds);

// Of these items, those last issued to the patient on `day` (the rule of the
// issued-today check: the item's last issue, not a credit memo, fell on that
// day), in one statement for all of them; keyed by orderKey(item).
QSet<QString> ItemsLastIssuedOn(const QString& admission, const QStringList& itemIds, const QDate& day);

// How an order's item is matched: blanks trimmed, any case.
QString orderKey(const QString& itemId);

} // namespace unitdose

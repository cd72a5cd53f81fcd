#pragma once
// The issued-medicine pickers of the returns (gIssuedMedicines): the items
// issued to a patient, on every slip or on one. Chargeslip and IssuedQuantity
// describe the latest choice; a pick that chooses nothing clears them, so a
// line never takes another pick's slip or quantity.
//
// What a slip still holds of an item is what was issued on it less what
// credit memos and adjustment slips already took back from it: the pickers
// offer only lines with something left, and IssuedQuantity is that rest, so
// a return never credits more than the patient still has.
#include "hospital/components/Component.h"

#include "platform/vb/Money.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace hospital {

// What a charge-slip line still holds for the patient: the quantity not yet
// taken back, and what is left of its charge to the cent (the charge less
// every credit drawn from it).
struct SlipLineLeft {
    double quantity = 0;
    vb::Money amount;
    double issued = 0; // what the slip issued of the item, before any return
};

class clsIssuedMedicines : public Component {
public:
    // Every item issued to the patient, one row per slip and item; the chosen
    // item code, "" when nothing is chosen. Given an item code the patient
    // still holds on one slip only, that line is chosen without a list; on
    // several, the list opens at the code.
    QString ListIssuedbyDrugs(const QString& patientId, const QString& itemId = {});
    // The items of one slip of the patient, likewise.
    QString ShowList(const QString& patientId, const QString& chargeSlip, const QString& patientName,
                     const QString& itemId = {});

    const QString& Chargeslip() const { return chargeslip_; }
    double IssuedQuantity() const { return issuedQuantity_; }

    // What the slip still holds of the item for the patient (nothing when
    // nothing was issued on it). A posting asks again inside its transaction.
    SlipLineLeft Returnable(const QString& patientId, const QString& chargeSlip, const QString& itemId);
    // The same of many slips' items of the patient at once, in one statement
    // for all of them, with whether the slip charged the item (a line of it
    // that is no credit memo and issued a quantity); keyed by
    // slipItemKey(slip, item). A slip and item without a line are left out.
    struct SlipItemLeft {
        SlipLineLeft left;
        bool charged = false;
    };
    QHash<QString, SlipItemLeft> Returnables(const QString& patientId, const QList<QPair<QString, QString>>& slipItems);
    static QString slipItemKey(const QString& chargeSlip, const QString& itemId);

private:
    QString pick(const QString& patientId, const QString& chargeSlip, const QString& title, const QString& itemId);

    QString chargeslip_;
    double issuedQuantity_ = 0;
};

} // namespace hospital

#pragma once
// The drug component (gDrug). Callers reach everything through its `Drug`
// sub-object: the item search and the current item, the generic look-up, the
// ward request queue, the unit-dose orders, the patient's profiles and posted
// lines, the slip counters and the stock-card writer.
#include "hospital/components/Component.h"
#include "hospital/components/DrugItem.h"
#include "hospital/components/StockCardLine.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace hospital {

class clsDrug;

// The error number of AppendStockCard for a ward request that is no longer
// pending; its description names the request, what became of it and by whom.
inline constexpr long kRequestNotPending = 50100;

// Drug.Generic: one generic name by its id.
class DrugGeneric {
public:
    explicit DrugGeneric(const clsDrug& owner) : owner_(owner) {}
    // True when the generic exists; GenericName then gives its name. A failed
    // search leaves the previous name.
    bool search(double genericId);
    const QString& GenericName() const { return name_; }

private:
    const clsDrug& owner_;
    QString name_;
};

// Drug.Chargeslip: the dispensing charge-slip, credit-memo and adjustment-slip
// counters. Current* read the number the next slip takes without advancing;
// Update* advance by one. Take* hand out a number and advance past it in one
// step, skipping numbers already on the stock card; postings use these so
// that no number goes to two slips, also across workstations.
class DrugChargeslip {
public:
    explicit DrugChargeslip(const clsDrug& owner) : owner_(owner) {}

    QString CurrentDispensingChargeSlip() const;
    void UpdateDispensingChargeSlip();
    QString CurrentCreditMemo() const;
    void UpdateCreditMemo();
    QString CurrentAdjustmentSlip() const;
    void UpdateAdjustmentSlip();

    QString TakeDispensingChargeSlip();
    QString TakeCreditMemo();
    QString TakeAdjustmentSlip();

private:
    const clsDrug& owner_;
};

// The `Drug` sub-object.
class DrugObject {
public:
    explicit DrugObject(const clsDrug& owner);

    // Looks the item up (blanks around the code ignored). With a location,
    // only an item stocked there is found, with its stock there. Without one
    // the item is found wherever it is, with the stock on hand of
    // stockLocation (0 where it has no row there, or none is given): a sum
    // over every location is no figure a line issues from. The patient id of
    // the search by admission is accepted and does not narrow the search.
    // True loads the item as the current one; False (unknown or empty code)
    // keeps the previous item.
    bool SearchDrug(const QString& itemId, const std::optional<QString>& locationId = std::nullopt,
                    const std::optional<QString>& patientId = std::nullopt, const QString& stockLocation = {});
    // The items of many codes read at once, each as SearchDrug finds it,
    // keyed by searchKey(code); a code not found is left out. The current
    // item stays as it was.
    QHash<QString, DrugItem> SearchDrugs(const QStringList& itemIds,
                                         const std::optional<QString>& locationId = std::nullopt,
                                         const QString& stockLocation = {}) const;
    // A code as SearchDrugs keys it: blanks around it ignored, upper-cased.
    static QString searchKey(const QString& itemId);
    // The print rows' descriptions of many items (name and description), as
    // AppendStockCard reads one, in one statement; keyed by searchKey.
    QHash<QString, QString> PrintDescriptions(const QStringList& itemIds) const;

    // The current item, whole (to keep) or member by member.
    const DrugItem& Item() const { return item_; }
    const QString& DrugCode() const { return item_.DrugCode; }
    const QString& DrugName() const { return item_.DrugName; }
    const QString& Description() const { return item_.Description; }
    const QString& GenericName() const { return item_.GenericName; }
    DrugStatus Status() const { return item_.Status; }
    bool SeniorCitizenDiscounted() const { return item_.SeniorCitizenDiscounted; }
    const QString& OralOrInjectible() const { return item_.OralOrInjectible; }
    const DrugSupplier& Supplier() const { return item_.Supplier; }
    const DrugInvent& Invent() const { return item_.Invent; }

    DrugGeneric& Generic() { return generic_; }
    DrugChargeslip& Chargeslip() { return chargeslip_; }

    // The patient's pending pharmacy ward requests from the requesting
    // station ("" = every station), oldest first. Fields: IsGeneric,
    // "Drug Code" (item code, or the generic id of a generic request), Dosage,
    // Quantity, Remarks, RequestNumber, user, "Request Date", Amount, barCode,
    // TargetLocationID, DoctorID, Doctor. kind "O" is the out-patient form's
    // call; the patient id alone tells the queues apart.
    db::Recordset ListPendingRequests(const QString& patientId, const QString& requestedStationId,
                                      const std::optional<QString>& kind = std::nullopt);

    // Takes a pending request out of its queue (marked cancelled; in the
    // ward's queue by the user). A request already posted or cancelled is
    // left as it is, so revoking twice changes nothing. With patientId only
    // that patient's request is touched; the queue says in which series the
    // number is (home-medicine and ward request numbers are separate series).
    void RevokePendingRequest(const QString& requestNumber, const QString& employeeCode,
                              const std::optional<QString>& patientId = std::nullopt,
                              RequestQueue queue = RequestQueue::Ward);

    // The admission's unit-dose orders: DrugCode, DosageID, Quantity, Amount,
    // Remark, RecordStatus ("R" discontinued), in order of ordering.
    db::Recordset ListUnitDose(const QString& patientId);

    // The patient's earlier issues of an item, newest first: "Trans. Date",
    // Frequency, Quantity, Dosage, Remark.
    db::Recordset ListProfile(const QString& idNum, const QString& itemId);
    // Likewise for every product of a generic: "Trans. Date", "Product Name",
    // Frequency, Quantity, Dosage, Remark.
    db::Recordset ListProfileGeneric(const QString& idNum, double genericId);

    // The patient's posted lines in order of posting. mode 2: by admission or
    // OPD number; 6: by hospital number. Columns by position: 0 "Trans. Date",
    // 1 "Ref. #" (charge slip, credit memo or adjustment slip), 2 "Issued by",
    // 3 "Drug Name", 4 "Drug Code", 5 "Transaction" ("Issued", "Returned",
    // "Adjusted"), 6 Quantity, 7 Amount, 8 Encoder, 9 Dosage, 10 Location,
    // 11 "Room Class" (the admission's, printed before the room), 12 Remarks, 13 "Gross Amount"
    // (the amount before any discount applied on the list).
    db::Recordset ListPostedDrugs(const QString& idNum, int mode);

    // The quantity of the item issued to the patient; 0 when never posted
    // (also for an empty code).
    double QuantityIssued(const QString& idNum, const QString& itemId);

    // Writes one stock-card line and its effects, all or nothing: a ward
    // request (slot 21 with source kind 1) leaves the pending queue, and a
    // request that is no longer pending (posted elsewhere, cancelled by the
    // ward) raises kRequestNotPending with nothing written; a
    // patient id "NEWOPD" gets a new out-patient visit, shared by every line
    // of the same slip; an in-patient charge line leaves its print row in
    // Inventory..tbPharmaChargePrint and a return or adjustment line in
    // Inventory..tbPharmaCMPrint, both under the workstation (slot 28). Runs
    // inside the caller's transaction when one is open. Errors are raised to
    // the caller with the source "clsDrug.AppendStockCard". Returns the
    // patient id the line went under (the new visit's for "NEWOPD").
    QString AppendStockCard(const StockCardLine& line);

private:
    const clsDrug& owner_;
    DrugItem item_;
    DrugGeneric generic_;
    DrugChargeslip chargeslip_;
};

class clsDrug : public Component {
public:
    clsDrug();
    DrugObject& Drug() { return drug_; }

private:
    friend class DrugObject;
    friend class DrugGeneric;
    friend class DrugChargeslip;
    db::Connection& session() const { return connection(); }

    DrugObject drug_;
};

} // namespace hospital

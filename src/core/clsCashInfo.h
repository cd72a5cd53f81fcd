#pragma once
// The cash lists of the request tree (paid, unpaid and revoked assessments,
// take-home and refill prescriptions) and the hospital header of the cash
// reports. One shared instance, gCashInfo(), created on first use.
#include "platform/db/Recordset.h"

#include <QString>

namespace core {

class clsCashInfo {
public:
    // Each list member refills the class's one rowset and returns it; the
    // next load replaces what the caller showed. Errors are raised again
    // with the member's name as their source.
    const db::Recordset& LoadPharmaPaidAssessment(int intOption, const QString& search);
    const db::Recordset& LoadPharmaPaidAssessmentItems(const QString& strORNumber);
    const db::Recordset& LoadPharmaAssessment(int intOption, const QString& strSearchPatient);
    // intHomeMed 1 take-home medicines, 0 refills.
    const db::Recordset& LoadPharmaPresctiption(int intOption, int intHomeMed);

    // Revokes one unpaid assessment and says what the database did: the
    // confirmation only when rows were revoked, else why none was (paid or
    // revoked meanwhile, or gone); a failure says "Error in Saving. ".
    // True when rows were revoked.
    bool Revoke_Assessment(const QString& RefNum);

    // Reads the server date, the hospital's name and address; false (the
    // values kept) when the hospital has no settings row.
    bool GetHospitalInfo();

    void Update_CashCommunication(const QString& RefNum);
    QString GetCashAdmNum(const QString& strIdnumber);

    QString ServerDate;
    QString HospitalName;
    QString HospitalAddress;

    const db::Recordset& rowset() const { return rs_; }
    void closeRowset() { rs_ = db::Recordset(); }

private:
    const db::Recordset& load(const char* source, const QString& sql, const QVariantList& params);
    db::Recordset rs_;
};

// The shared instance: created (and its hospital header read) on first use.
clsCashInfo& gCashInfo();
// Lets it go (between tests).
void releaseCashInfo();

} // namespace core

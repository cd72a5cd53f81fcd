#pragma once
// The take-home and ward-communication forms' fixture: the form tests'
// session on the demo hospital (fixed clock 07/03/2024 10:15, workstation
// WS01), a logged-in pharmacist at the main pharmacy.
#include "support/FormSessionFixture.h"

class HomeMedsFixture : public FormSessionFixture {
protected:
    static constexpr const char* kToday = "07/03/2024";

    HomeMedsFixture() : FormSessionFixture(testsupport::HospitalDb::demo()) {}

    void SetUp() override
    {
        FormSessionFixture::SetUp();
        // The wards' take-home orders, as at a site whose pharmacy lists them.
        hospital_.addDemoTakeHomeOrders();
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gHostID = QString::fromLatin1(testsupport::HospitalDb::kHostId);
        gLocationID = QStringLiteral("20");
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        // The credit-memo cases count this demo's three memos; the returns
        // demo's ward-announced memos are not theirs.
        hospital_.sql(QStringLiteral("DELETE FROM Inventory.tbPharmaCommunication "
                                     "WHERE CreditMemo IN ('WCM-0004', 'WCM-0005')"));
    }

    int count(const QString& sqlite, const QVariantList& params = {}) const
    {
        return hospital_.scalar(sqlite, params).toInt();
    }
};

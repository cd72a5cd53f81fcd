#pragma once
// The working day of the forms that charge the wards' medicines to a patient:
// the pharmacist's day with the drug and dosage components attached, the
// pharmacist named on the slips, at the main pharmacy of the test hospital.
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "support/PharmacistFixture.h"

class WardChargingFixture : public PharmacistFixture {
protected:
    void SetUp() override
    {
        PharmacistFixture::SetUp();
        attach(gDrug);
        attach(gDosage);
        attach(gDosageList);
        gEmployeeName = QStringLiteral("MARIA DELA CRUZ");
        gLocationID = QStringLiteral("20");
        gHospitalName = QStringLiteral("TEST HOSPITAL");
    }
};

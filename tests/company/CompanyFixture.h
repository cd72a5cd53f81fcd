#pragma once
// The form tests' session on the demo hospital (clock 07/03/2024 10:15), the
// company components attached, a pharmacist signed in.
#include "hospital/components/clsCompany.h"
#include "support/FormSessionFixture.h"

class CompanyFixture : public FormSessionFixture {
protected:
    CompanyFixture() : FormSessionFixture(testsupport::HospitalDb::demo()) {}

    void SetUp() override
    {
        FormSessionFixture::SetUp();
        attach(gCompany);
        attach(gCompanyList);
        gEmployeeCode = QStringLiteral("PH001");
        gLocationID = QStringLiteral("20");
        gHospitalAddress = QStringLiteral("Mabini Avenue, San Isidro, Laguna");
    }
};

#pragma once
// A form test's working day: the session on an in-memory hospital (clock
// 07/03/2024 10:15, workstation WS01), the patient component and the drug
// list attached to it, pharmacist PH001 logged in at WS01 and one admitted
// patient. A fixture built on it attaches the further components its forms
// use and sets its location.
#include "core/Components.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsListDrugs.h"
#include "support/FormSessionFixture.h"

class PharmacistFixture : public FormSessionFixture {
protected:
    static constexpr const char* kAdm = "24000101";

    void SetUp() override
    {
        FormSessionFixture::SetUp();
        attach(gPatient);
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(sent_.connection());
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        hospital_.user(QStringLiteral("PH001"), QStringLiteral("pharma1"));
        hospital_.admit(QString::fromLatin1(kAdm));
    }
};

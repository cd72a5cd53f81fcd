#pragma once
// The take-home form's fixture: the home-medicine session with the components
// the form reads (patient, drugs, dosages, doctors, the drug list) on the
// statement-recording connection.
#include "HomeMedsFixture.h"

#include "core/Components.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"

class TakeHomeFormFixture : public HomeMedsFixture {
protected:
    void SetUp() override
    {
        HomeMedsFixture::SetUp();
        using testsupport::attachComponent;
        attachComponent(gPatient, sent_.connection());
        attachComponent(gDrug, sent_.connection());
        attachComponent(gDosage, sent_.connection());
        attachComponent(gDosageList, sent_.connection());
        attachComponent(gDoctor, sent_.connection());
        attachComponent(gDoctorList, sent_.connection());
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(sent_.connection());
        gMaximumReceiptEntry = 20;
    }
};

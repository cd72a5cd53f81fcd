#pragma once
// The shared entry pieces' fixture: an in-memory hospital (clock 07/03/2024
// 10:15, workstation WS01) as the shared connection, the sibling components
// attached to it, a pharmacist at the main pharmacy, scripted message boxes
// and fresh dialogs. Pickers are driven with pick().
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PatientList.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsCompany.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class EntryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        using testsupport::attachComponent;
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        const auto c = hospital_.shared();
        attachComponent(gPatient, c);
        attachComponent(gAdmissionList, c);
        attachComponent(gOPDPatient, c);
        attachComponent(gOPDList, c);
        attachComponent(gOPDListPrevious, c);
        attachComponent(gDrug, c);
        attachComponent(gDosage, c);
        attachComponent(gDosageList, c);
        attachComponent(gDoctor, c);
        attachComponent(gDoctorList, c);
        attachComponent(gCompany, c);
        attachComponent(gCompanyList, c);
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(c);
        gEmployeeCode = QStringLiteral("PH001");
        gLocationID = QStringLiteral("20");
    }

    void TearDown() override { testsupport::endComponentSession(); }

    // While in scope, the picker dialog named objectName searches for text
    // and chooses the first row found; an empty text cancels it.
    static ModalDriver pick(const QString& objectName, const QString& text)
    {
        return ModalDriver::forName(objectName, [text](QDialog& d) {
            auto& picker = dynamic_cast<hospital::PickerDialog&>(d);
            if (text.isEmpty()) {
                picker.reject();
                return;
            }
            picker.setSearchText(text);
            picker.chooseCurrent();
        });
    }

    testsupport::HospitalDb hospital_;
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_;
};

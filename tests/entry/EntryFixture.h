#pragma once
// The shared entry pieces' fixture: the form tests' session on an in-memory
// hospital (clock 07/03/2024 10:15, workstation WS01), the sibling components
// attached to it, a pharmacist at the main pharmacy. Pickers are driven with
// pick().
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
#include "support/FormSessionFixture.h"
#include "support/UserInput.h"

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class EntryFixture : public FormSessionFixture {
protected:
    void SetUp() override
    {
        FormSessionFixture::SetUp();
        attach(gPatient);
        attach(gAdmissionList);
        attach(gOPDPatient);
        attach(gOPDList);
        attach(gOPDListPrevious);
        attach(gDrug);
        attach(gDosage);
        attach(gDosageList);
        attach(gDoctor);
        attach(gDoctorList);
        attach(gCompany);
        attach(gCompanyList);
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(sent_.connection());
        gEmployeeCode = QStringLiteral("PH001");
        gLocationID = QStringLiteral("20");
    }

    // While in scope, the picker dialog named objectName searches for text
    // and chooses the first row found; an empty text cancels it.
    static ModalDriver pick(const QString& objectName, const QString& text)
    {
        return ModalDriver::forName(objectName, [text](QDialog&) {
            if (text.isEmpty())
                testsupport::pressEscape();
            else
                testsupport::chooseByKeys(text);
        });
    }
};

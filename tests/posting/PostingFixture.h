#pragma once
// The manual posting forms' fixture: an in-memory hospital (clock 07/03/2024
// 10:15, workstation WS01) as the shared connection with the sibling
// components attached, a pharmacist logged in at the main pharmacy, a few
// items, an out-patient visit and an admission, scripted message boxes,
// pickers driven with pick() and fresh forms.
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
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "posting/ManualPostingForm.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

class PostingFixture : public ::testing::Test {
protected:
    static constexpr const char* kVisit = "5001A";
    static constexpr const char* kAdmission = "24000501";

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
        gEmployeeName = QStringLiteral("MARIA DELA CRUZ");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        gMaximumReceiptEntry = 20;
        gHospitalName = QStringLiteral("TEST HOSPITAL");
        gHospitalAddress = QStringLiteral("1 TEST STREET");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));

        auto& d = hospital_.data();
        d.dosage(QStringLiteral("TID"), QStringLiteral("Three times a day"), 3);
        d.dosage(QStringLiteral("OD"), QStringLiteral("Once a day"), 1);
        hospital_.drug(QStringLiteral("10001"), 4, 50, QStringLiteral("PARACETAMOL"));
        hospital_.drug(QStringLiteral("10002"), 100, 5, QStringLiteral("CEFUROXIME"));
        hospital_.drug(QStringLiteral("10003"), 20, 40, QStringLiteral("LOSARTAN"));
        d.company(QStringLiteral("C-OUT"), QStringLiteral("OUT PRICE CO"), {}, 0, true);
        d.patient({kVisit, "H5001", "REYES", "LINDA", "", "F", "1990-09-12", true, "2024-07-03 08:00:00", "", "OPD",
                   "D001"});
        hospital_.admit(QString::fromLatin1(kAdmission));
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

    // Types text into the editor on (row, col) and commits it with Enter.
    static void commit(posting::ManualPostingForm& f, int row, int col, const QString& text)
    {
        f.flexMSEntry->setCurrentCellRC(row, col);
        f.editor()->putTextBox(row, col);
        f.txtEntry->setText(text);
        f.txtEntry_DblClick();
    }

    // A complete line: item, dosage, quantity.
    static void enterLine(posting::ManualPostingForm& f, int row, const QString& code, const QString& dosage,
                          const QString& quantity)
    {
        commit(f, row, 1, code);
        commit(f, row, 3, dosage);
        commit(f, row, 4, quantity);
    }

    static QString cell(posting::ManualPostingForm& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return hospital_.scalar(sql, params); }

    testsupport::HospitalDb hospital_;
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_;
};

#pragma once
// The request forms' fixture: an in-memory hospital (clock 07/03/2024 10:15,
// workstation WS01) as the shared connection, the sibling components the
// forms use attached to it, a logged-in pharmacist at the main pharmacy,
// scripted message boxes and fresh forms.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDosage.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "requests/frmCommEntry.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

class RequestsFixture : public ::testing::Test {
protected:
    static constexpr const char* kAdm = "24000101";

    void SetUp() override
    {
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        attach(gPatient);
        attach(gDrug);
        attach(gDosage);
        attach(gDosageList);
        attach(gDoctor);
        attach(gDoctorList);
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(hospital_.shared());
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("MARIA DELA CRUZ");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        gMaximumReceiptEntry = 20;
        gHospitalName = QStringLiteral("TEST HOSPITAL");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        hospital_.admit(QString::fromLatin1(kAdm));
    }

    void TearDown() override
    {
        ui::resetDefaultForms();
        core::releaseComponents();
        gListDrugs.reset();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    template <class T>
    void attach(std::shared_ptr<T>& global)
    {
        global = std::make_shared<T>();
        global->attach(hospital_.shared());
    }

    // Opens the form as the main window does.
    requests::frmCommEntry& open(const QString& patientId = QString::fromLatin1(kAdm),
                                 const QString& station = QStringLiteral("2F"))
    {
        auto& form = ui::defaultForm<requests::frmCommEntry>();
        form.RequestedStationID = station;
        form.PatientID = patientId;
        form.load();
        form.window()->show();
        return form;
    }

    ui::FlexGrid& grid(requests::frmCommEntry& f) { return *f.flexMSEntry; }
    QString cell(requests::frmCommEntry& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // Types text into the editor on (row, col) and commits it with Enter.
    void commit(requests::frmCommEntry& f, int row, int col, const QString& text)
    {
        f.flexMSEntry->setCurrentCellRC(row, col);
        f.editor()->putTextBox(row, col);
        f.txtEntry->setText(text);
        f.txtEntry_DblClick();
    }

    int scalarInt(const QString& sql, const QVariantList& params = {})
    {
        return hospital_.scalar(sql, params).toInt();
    }

    int pendingCount() { return int(gDrug->Drug().ListPendingRequests(QString::fromLatin1(kAdm), QStringLiteral("2F")).recordCount()); }

    testsupport::HospitalDb hospital_;
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_;
};

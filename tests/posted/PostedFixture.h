#pragma once
// The posted lists' fixture: the demo hospital in memory (clock 07/03/2024
// 10:15, workstation WS01) as the shared connection, the patient and drug
// components and their pickers attached, a logged-in pharmacist, a senior
// discount of 20 %, scripted message boxes, a print sink and fresh forms.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PatientList.h"
#include "hospital/components/clsDrug.h"
#include "platform/report/Render.h"
#include "platform/ui/Form.h"
#include "platform/ui/SettingsStore.h"
#include "reports/ReportLaunch.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PostedHistory.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

class PostedFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        testsupport::setUpPostedHistory(hospital_);
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        attach(gPatient);
        attach(gOPDPatient);
        attach(gAdmissionList);
        attach(gOPDList);
        attach(gDrug);
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        gOptionsSeniorDiscount = 20;
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gHospitalAddress = QStringLiteral("Mabini Avenue, San Isidro, Laguna");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        reports::SaveChargeSlipCopiesSetting(QStringLiteral("1"));
    }

    void TearDown() override
    {
        ui::resetDefaultForms();
        core::releaseComponents();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    template <class T>
    void attach(std::shared_ptr<T>& global)
    {
        global = std::make_shared<T>();
        global->attach(hospital_.shared());
    }

    // Opens a list as an entry form does (id set) or as the menu does (empty).
    template <class F>
    F& open(const QString& id = {})
    {
        auto& form = ui::defaultForm<F>();
        form.IDNum = id;
        form.load();
        if (form.window()) // a list that closed itself while loading stays closed
            form.window()->show();
        return form;
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return hospital_.scalar(sql, params); }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // TOLBRANE_SLIP_SHOTS=folder keeps a picture of each printed first page.
    void keepPicture(const PrintedJob& job, const QString& name)
    {
        const QString folder = qEnvironmentVariable("TOLBRANE_SLIP_SHOTS");
        if (!folder.isEmpty())
            report::renderPageImage(job.document, 0, 2.0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    testsupport::HospitalDb hospital_ = testsupport::HospitalDb::demo();
    ScriptedMessageBoxes boxes_;
    RecordingPrintSink printer_;
    UnexpectedModals unexpected_;
};

#pragma once
// The posted lists' fixture: the form tests' session on the demo hospital
// (clock 07/03/2024 10:15, workstation WS01) with its posted history, the
// patient and drug components and their pickers attached, a logged-in
// pharmacist, a senior discount of 20 % and a print sink.
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PatientList.h"
#include "hospital/components/clsDrug.h"
#include "platform/report/Render.h"
#include "platform/ui/Form.h"
#include "platform/ui/SettingsStore.h"
#include "reports/ReportLaunch.h"
#include "support/FormSessionFixture.h"
#include "support/PostedHistory.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>

class PostedFixture : public FormSessionFixture {
protected:
    PostedFixture() : FormSessionFixture(testsupport::HospitalDb::demo()) {}

    void SetUp() override
    {
        testsupport::setUpPostedHistory(hospital_);
        FormSessionFixture::SetUp();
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
        reports::SaveChargeSlipCopiesSetting(QStringLiteral("1"));
    }

    // Opens a list as an entry form does (id set) or as the menu does (empty).
    template <class F>
    F& open(const QString& id = {})
    {
        auto& form = ui::defaultForm<F>();
        form.IDNum = id;
        form.load();
        if (form.window()) { // a list that closed itself while loading stays closed
            form.window()->show();
            testsupport::activate(form.window());
        }
        return form;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // TOLBRANE_SLIP_SHOTS=folder keeps a picture of each printed first page.
    void keepPicture(const PrintedJob& job, const QString& name)
    {
        const QString folder = qEnvironmentVariable("TOLBRANE_SLIP_SHOTS");
        if (!folder.isEmpty())
            report::renderPageImage(job.document, 0, 2.0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    RecordingPrintSink printer_;
};

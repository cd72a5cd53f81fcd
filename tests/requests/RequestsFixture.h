#pragma once
// The request forms' fixture: the ward-charging working day of the form
// tests with the doctor components attached as well.
#include "hospital/components/Doctor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "requests/frmCommEntry.h"
#include "support/UserInput.h"
#include "support/WardChargingFixture.h"

// The grid's columns as the in-patient form (ipc) and the out-patient form
// (opc) lay them out.
inline constexpr const requests::RequestColumns& ipc = requests::kInpatientColumns;
inline constexpr const requests::RequestColumns& opc = requests::kOutpatientColumns;

class RequestsFixture : public WardChargingFixture {
protected:
    void SetUp() override
    {
        WardChargingFixture::SetUp();
        attach(gDoctor);
        attach(gDoctorList);
        gMaximumReceiptEntry = 20;
    }

    // Opens the form as the main window does.
    requests::frmCommEntry& open(const QString& patientId = QString::fromLatin1(kAdm),
                                 const QString& station = QStringLiteral("2F"))
    {
        auto& form = ui::defaultForm<requests::frmCommEntry>();
        form.RequestedStationID = station;
        form.PatientID = patientId;
        testsupport::showForInput(form);
        return form;
    }

    ui::FlexGrid& grid(requests::frmCommEntry& f) { return *f.flexMSEntry; }
    QString cell(requests::frmCommEntry& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // A click on the cell (row, col), what the editor holds replaced by the
    // text typed, and Enter.
    void commit(requests::frmCommEntry& f, int row, int col, const QString& text)
    {
        if (!f.window()->isActiveWindow())
            testsupport::showForInput(f);
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }

    int scalarInt(const QString& sql, const QVariantList& params = {})
    {
        return hospital_.scalar(sql, params).toInt();
    }

    int pendingCount() { return int(gDrug->Drug().ListPendingRequests(QString::fromLatin1(kAdm), QStringLiteral("2F")).recordCount()); }
};

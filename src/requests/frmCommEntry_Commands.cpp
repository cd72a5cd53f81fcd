// The doctor look-up, the medication profile and the posted-medicine list
// of the in-patient request form.
#include "requests/frmCommEntry.h"

#include "core/Components.h"
#include "hospital/components/Doctor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"
#include "posted/frmListPosted.h"
#include "reports/frmView.h"

#include <QLabel>
#include <QLineEdit>

namespace requests {

void frmCommEntry::cmdDocCode_Click()
{
    QString code;
    if (gDoctor->search(txtDocCode->text()))
        code = txtDocCode->text();
    else
        code = gDoctorList->ShowList(txtDocCode->text());
    if (!code.isEmpty()) {
        if (gDoctor->search(code)) {
            setDoctor(gDoctor->DoctorCode(), QStringLiteral(" DR. ") + gDoctor->DoctorName());
            flexMSEntry->setFocus();
            return;
        }
        vb::MsgBox(QStringLiteral("Doctor's code is not found."), vb::vbExclamation);
    }
    if (txtDocCode->isEnabled())
        txtDocCode->setFocus();
}

void frmCommEntry::cmdDrugProfile_Click()
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 16;
    view.PatientName = vb::trim(patient_.name);
    view.Doctor = vb::trim(doctorCaption_);
    view.AdmNum = vb::trim(patient_.id);
    view.Room = vb::trim(patient_.roomCaption);
    view.HospNum = vb::trim(patient_.hospitalNumber);
    view.Station = vb::trim(patient_.stationCaption);
    view.Age = vb::trim(patient_.age);
    view.Sex = vb::trim(patient_.sex);
    view.Request(window());
}

void frmCommEntry::cmdPosted_Click()
{
    auto& posted = ui::defaultForm<posted::frmListPosted>();
    posted.IDNum = shownPatientId();
    posted.showModal(window());
}

} // namespace requests

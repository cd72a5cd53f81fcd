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
            txtDocCode->setText(gDoctor->DoctorCode());
            lblPatInfo[3]->setText(QStringLiteral(" DR. ") + gDoctor->DoctorName());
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
    view.PatientName = trimmedCaption(2);
    view.Doctor = trimmedCaption(3);
    view.AdmNum = trimmedCaption(7);
    view.Room = trimmedCaption(4);
    view.HospNum = trimmedCaption(0);
    view.Station = trimmedCaption(1);
    view.Age = trimmedCaption(9);
    view.Sex = trimmedCaption(10);
    view.Request(window());
}

void frmCommEntry::cmdPosted_Click()
{
    auto& posted = ui::defaultForm<posted::frmListPosted>();
    posted.IDNum = lblPatInfo[7]->text();
    posted.showModal(window());
}

} // namespace requests

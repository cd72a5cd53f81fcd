// The drug profile and the posted-medicine list of the unit-dose form.
#include "unitdose/frmUDEntry.h"

#include "posted/frmListPosted.h"
#include "reports/frmView.h"

#include <QLabel>

namespace unitdose {

void frmUDEntry::cmdDrugProfile_Click()
{
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 16;
    view.PatientName = trimmedCaption(2);
    view.Doctor = trimmedCaption(3);
    view.AdmNum = trimmedCaption(7);
    view.Room = trimmedCaption(4);
    view.HospNum = trimmedCaption(0);
    view.Station = trimmedCaption(1);
    // The profile prints this patient's age and sex, not another list's.
    view.Age = trimmedCaption(8);
    view.Sex = trimmedCaption(9);
    view.Request(window());
}

void frmUDEntry::cmdPosted_Click()
{
    auto& posted = ui::defaultForm<posted::frmListPosted>();
    posted.IDNum = trimmedCaption(7);
    posted.showModal(window());
}

} // namespace unitdose

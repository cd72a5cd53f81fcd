#include "posted/frmListPosted.h"

#include "platform/vb/Text.h"
#include "posted/PostedQueries.h"
#include "reports/frmView.h"

namespace posted {

PostedListDesign inPatientListDesign()
{
    PostedListDesign d;
    d.name = QStringLiteral("frmListPosted");
    d.caption = QStringLiteral("List of Posted Medicines ( IN-PATIENT )");
    d.searchCaption = QStringLiteral("&Admission No.");
    d.patientCaptions = {{0, QStringLiteral("Hospital No.")}, {1, QStringLiteral("Name")},
                         {2, QStringLiteral("Doctor")},       {3, QStringLiteral("Station")},
                         {4, QStringLiteral("Room No.")},     {5, QStringLiteral("Age")},
                         {6, QStringLiteral("Sex")}};
    d.emptyHeader = QStringLiteral(
        "<Trans. Date |<Ref. # |<Issued by |<Drug Name |<Drug Code |<Transaction |<Quantity |<Encoder");
    d.emptyColumns = 14;
    d.widths = {{1, 200}, {1, 100}, {3, -100}, {3, 900}, {1, 0}, {1, 100}, {1, 0},
                {1, 0},   {1, 0},   {3, -100}, {3, -100}, {1, 0}, {0, 0}, {0, 0}};
    d.totals = TotalsRule::Separate;
    d.listReport = 9;
    d.reprintTip = QStringLiteral("Print Charge Slip/Credit Memo");
    return d;
}

frmListPosted::frmListPosted()
    : PostedList(inPatientListDesign())
{
}

void frmListPosted::GetParameters(const QString& admission)
{
    // A patient without a category prints no age and sex rather than those
    // of the patient before.
    const std::optional<PatientCategory> c = GetPharmaPatientsCategory(admission);
    Age = c ? c->age : QString();
    Sex = c ? c->sex : QString();
    SR = c && c->seniorCitizen ? QStringLiteral("Y") : QStringLiteral("N");
    PM = c && c->patientsMedicines ? QStringLiteral("Y") : QStringLiteral("N");
    CASH = c && c->cash ? QStringLiteral("N") : QStringLiteral("Y");
}

void frmListPosted::cmdDrugProfile_Click()
{
    const QString admission = patient() ? patient()->id : QString();
    GetParameters(admission);
    auto& view = ui::defaultForm<reports::frmView>();
    view.WhatReport = 16;
    view.PatientName = vb::trim(lblPatInfo[1]->text());
    view.Doctor = vb::trim(lblPatInfo[2]->text());
    view.AdmNum = admission;
    view.Room = vb::trim(lblPatInfo[4]->text());
    view.HospNum = vb::trim(lblPatInfo[0]->text());
    view.Station = vb::trim(lblPatInfo[3]->text());
    view.Age = Age;
    view.Sex = Sex;
    view.Request(window());
}

} // namespace posted

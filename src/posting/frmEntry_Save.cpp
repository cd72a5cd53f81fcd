// Saving the in-patient manual posting: the stock-card line of a posted line
// for the admission on the form, the slip shown, and ChargeSlip.rpt.
#include "posting/frmEntry.h"

#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/ServerDate.h"
#include "entry/EntryQueries.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"

namespace posting {

QString frmEntry::doctorCode() const
{
    return txtDocCode->text();
}

QString frmEntry::doctorCaption() const
{
    return lblPatInfo[3]->text();
}

void frmEntry::focusDoctorBox()
{
    txtDocCode->setFocus();
}

QString frmEntry::shownSlip() const
{
    return vb::trim(lblPatInfo[5]->text());
}

void frmEntry::showSlip(const QString& slip)
{
    lblPatInfo[5]->setText(QLatin1Char(' ') + slip);
}

ManualPostingRequest frmEntry::postingRequest()
{
    ManualPostingRequest request;
    request.searchPatientId = patientId();
    const hospital::PatientInfo p = patient_.info;
    const QString doctor = txtDocCode->text();
    request.stockCardLine = [p, doctor](const ManualLine& line, const QString& slip, vb::Money amount,
                                        const QString& when) {
        hospital::StockCardLine card = inpatientStockCardLine(line, p, slip, amount, when);
        card.doctor = doctor;
        card.remarks = line.remarks;
        return card;
    };
    request.fallbackAmount = [](const ManualLine& line, const hospital::DrugItem& item) {
        // To the four places the stock card keeps.
        return (vb::MoneyFigure::of(item.Invent.SellingPriceIn) * line.qty()).units();
    };
    request.account = patient_.account;
    return request;
}

QVector<report::NamedValue> frmEntry::chargeSlipValues(const QString& slip) const
{
    const QString admission = patientId();
    const QString package = core::GetExecutivePackage(admission);
    return {
        {QStringLiteral("NAME"), vb::trim(lblPatInfo[2]->text())},
        {QStringLiteral("ADMNUM"), admission},
        {QStringLiteral("HOSPNUM"), vb::trim(lblPatInfo[0]->text())},
        {QStringLiteral("ROOM"), vb::trim(lblPatInfo[4]->text())},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), entry::slipIssuedBy(gHostID, admission, slip)},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("Original Copy")},
        {QStringLiteral("INPUTUSERID"), gHostID},
        {QStringLiteral("REFNUM"), vb::trim(slip)},
        {QStringLiteral("DOCTOR"), vb::trim(lblPatInfo[3]->text())},
        {QStringLiteral("COMPANY"), core::SearchAccount(admission)},
        {QStringLiteral("STATION"), lblPatInfo[1]->text()},
        {QStringLiteral("AGE"), vb::trim(lblPatInfo[8]->text())},
        {QStringLiteral("SEX"), vb::trim(lblPatInfo[9]->text())},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("DATEREQUEST"), vb::formatDate(core::ServerNow(), u"MM/dd/yyyy hh:mm AMPM")},
        {QStringLiteral("PACKAGE"), package},
        {QStringLiteral("POSITION"), gEmployeePosition},
    };
}

void frmEntry::PrintChargeSlip(const QString& slip)
{
    reports::PrintReportByName(QStringLiteral("ChargeSlip.rpt"), chargeSlipValues(slip), chargeSlipCopyCount(), {},
                               gHospitalName);
}

} // namespace posting

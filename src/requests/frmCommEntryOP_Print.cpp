// Print/Save of the out-patient request, its charge slip (the slip's posted
// lines read back and written to the charge print table in one go, then
// OPDChargeSlip.rpt) and its prescriptions.
#include "requests/frmCommEntryOP.h"
#include "entry/CloseAfterPrintSave.h"

#include "entry/ChargePrintRefill.h"
#include "entry/EntryQueries.h"
#include "entry/OutpatientChargeSlip.h"
#include "core/Globals.h"
#include "core/SaveCommand.h"
#include "core/SlipNumbers.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"
#include "requests/DrugSearch.h"
#include "requests/PrescriptionPrinting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace requests {

void frmCommEntryOP::cmdPrintSave_Click()
{
    const core::SaveCommand saving;
    if (!passChecks(printSaveChecks(), nullptr))
        return;
    PostingStarted = false;
    cmdPrintSave->setEnabled(false);
    // Print mode lasts this command only: a save refused leaves a plain Save
    // that prints nothing.
    const QScopedValueRollback<bool> printing(PrintMode, true);
    cmdSave_Click();
    // A prescription goes with a request that was saved, never with one the
    // save refused.
    if (gClientName == QLatin1String("ZQ") && PostingStarted)
        PrintPrescriptions(vb::trim(patient_.id), txtDocCode->text(), kWardRequestKind, lines_, true);
    CancelledForm = false;
    entry::closeAfterPrintSave(*this, PostingStarted);
}

QString frmCommEntryOP::lineDescription(const hospital::DrugItem& item) const
{
    return entry::printedLineDescription(item);
}

void frmCommEntryOP::PrintChargeSlip(const QString& slip)
{
    const QString patient = vb::trim(patient_.id);
    const QString printUser = entry::RefillChargePrint(patient, vb::trim(slip), [this](const QStringList& itemIds) {
        QHash<QString, QString> described;
        const QHash<QString, hospital::DrugItem> items = searchDrugsFor(itemIds, patient_, SearchScope::Anywhere);
        for (auto item = items.begin(); item != items.end(); ++item)
            described.insert(item.key(), lineDescription(*item));
        return described;
    });
    if (!PostingStarted)
        return;
    const int copies = reports::GetChargeSlipCopies(true);
    if (copies < 1)
        throw vb::AppError(vb::err::InvalidProcedureCall,
                           QStringLiteral("The charge-slip copies setting asks for %1 copies; nothing was printed.")
                               .arg(copies));
    const QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), vb::trim(patient_.name)},
        {QStringLiteral("ADMNUM"), patient},
        {QStringLiteral("HOSPNUM"), vb::trim(patient_.hospitalNumber)},
        {QStringLiteral("ROOM"), vb::trim(patient_.roomCaption)},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), entry::slipIssuedBy(printUser, patient, slip)},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("CF")},
        {QStringLiteral("INPUTUSERID"), printUser},
        {QStringLiteral("REFNUM"), vb::trim(slip)},
        {QStringLiteral("ACCOUNT"), vb::trim(patient_.account)},
        {QStringLiteral("@REFNUMBER"), vb::trim(slip)},
        {QStringLiteral("@IDNUM"), patient},
        {QStringLiteral("@VARUSERID"), printUser},
        {QStringLiteral("STATION"), stationName()},
        {QStringLiteral("AGE"), vb::trim(patient_.age)},
        {QStringLiteral("SEX"), vb::trim(patient_.sex)},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("POSITION"), gEmployeePosition},
        {QStringLiteral("DOCTOR"), doctorCaption_},
    };
    reports::PrintReportByName(barcodeSlip_ ? QStringLiteral("OPDChargeSlip_Barcode.rpt")
                                            : QStringLiteral("OPDChargeSlip.rpt"),
                               values, copies);
}

void frmCommEntryOP::cmdPrintPrescription_Click()
{
    if (PrintPrescriptions(vb::trim(patient_.id), txtDocCode->text(), kWardRequestKind, lines_) > 0)
        CancelledForm = false;
}

} // namespace requests

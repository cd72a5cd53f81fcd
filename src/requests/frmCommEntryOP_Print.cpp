// Print/Save of the out-patient request, its charge slip (the slip's posted
// lines read back and written to the charge print table, then
// OPDChargeSlip.rpt) and its prescriptions.
#include "requests/frmCommEntryOP.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/FieldValues.h"
#include "core/Globals.h"
#include "core/Lookups.h"
#include "core/PrintTables.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "reports/ReportLaunch.h"
#include "requests/PrescriptionPrinting.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace requests {

void frmCommEntryOP::cmdPrintSave_Click()
{
    if (!printSaveChecks())
        return;
    PostingStarted = false;
    cmdPrintSave->setEnabled(false);
    PrintMode = true;
    cmdSave_Click();
    // A prescription goes with a request that was saved, never with one the
    // save refused.
    if (gClientName == QLatin1String("ZQ") && PostingStarted)
        cmdPrintPrescription_Click();
    CancelledForm = false;
    if (PostingStarted)
        unload();
}

QString frmCommEntryOP::lineDescription(const hospital::DrugItem& item) const
{
    const QString name = vb::trim(item.DrugName);
    const QString description = vb::trim(item.Description);
    const QString generic = vb::trim(item.GenericName);
    if (gClientName != kPerUserSlipSite && !generic.isEmpty())
        return generic + QStringLiteral(" ") + description + QStringLiteral(" (") + name + QStringLiteral(")");
    return name + QStringLiteral(" ") + description;
}

void frmCommEntryOP::PrintChargeSlip()
{
    const RequestColumns& c = columns();
    const QString patient = trimmedCaption(7);
    const QString issuedBy = flexMSEntry->rows() >= 2 ? vb::trim(flexMSEntry->textMatrix(1, c.nurse)) : QString();
    QString printUser;
    db::Recordset lines = core::SQLConnection().execute(QStringLiteral("Inventory.dbo.Pharma_GetChargePrint ?, ?"),
                                                        {patient, trimmedCaption(5)});
    if (core::field::hasRow(lines)) {
        lines.moveFirst();
        printUser = core::field::textOr(lines.field(QStringLiteral("UserID")));
        core::EraseCharge(printUser, patient, core::field::textOr(lines.field(QStringLiteral("refnum"))), false);
        for (; !lines.eof(); lines.moveNext()) {
            const QString itemId = core::field::textOr(lines.field(QStringLiteral("itemid")));
            if (core::GetSwitch(core::SwitchSearchDrugByAdmission, core::kInvSwitchTable))
                gDrugFound = gDrug->Drug().SearchDrug(itemId, gLocationID, patient);
            else
                gDrugFound = gDrug->Drug().SearchDrug(itemId);
            if (!gDrugFound)
                continue;
            core::AppendCharge(core::field::textOr(lines.field(QStringLiteral("UserID"))),
                         core::field::textOr(lines.field(QStringLiteral("refnum"))),
                         lineDescription(gDrug->Drug().Item()),
                         vb::cstr(lines.field(QStringLiteral("Quantity")).toDouble()),
                         vb::cstr(lines.field(QStringLiteral("Amount")).toDouble()), patient, itemId, {}, {}, {}, {},
                         {}, {}, 0);
        }
    }
    if (!PostingStarted)
        return;
    const QVector<report::NamedValue> values{
        {QStringLiteral("NAME"), trimmedCaption(2)},
        {QStringLiteral("ADMNUM"), patient},
        {QStringLiteral("HOSPNUM"), trimmedCaption(0)},
        {QStringLiteral("ROOM"), trimmedCaption(4)},
        {QStringLiteral("ENCODER"), gEmployeeName},
        {QStringLiteral("ISSUEDBY"), issuedBy},
        {QStringLiteral("TRANSTYPE"), QStringLiteral("CF")},
        {QStringLiteral("INPUTUSERID"), printUser},
        {QStringLiteral("REFNUM"), trimmedCaption(5)},
        {QStringLiteral("ACCOUNT"), trimmedCaption(8)},
        {QStringLiteral("@REFNUMBER"), trimmedCaption(5)},
        {QStringLiteral("@IDNUM"), patient},
        {QStringLiteral("@VARUSERID"), printUser},
        {QStringLiteral("STATION"), stationName()},
        {QStringLiteral("AGE"), trimmedCaption(9)},
        {QStringLiteral("SEX"), trimmedCaption(10)},
        {QStringLiteral("HOSPITALNAME"), gHospitalName},
        {QStringLiteral("HOSPITALADDRESS"), gHospitalAddress},
        {QStringLiteral("POSITION"), gEmployeePosition},
        {QStringLiteral("DOCTOR"), lblPatInfo[3]->text()},
    };
    reports::PrintReportByName(barcodeSlip_ ? QStringLiteral("OPDChargeSlip_Barcode.rpt")
                                         : QStringLiteral("OPDChargeSlip.rpt"),
                            values, reports::GetChargeSlipCopies(true));
}

void frmCommEntryOP::cmdPrintPrescription_Click()
{
    const QString patient = trimmedCaption(7);
    SaveRequestQuantities(*flexMSEntry, columns(), patient);
    if (PrintPrescriptions(patient, txtDocCode->text(), kWardRequestKind) > 0)
        CancelledForm = false;
}

} // namespace requests

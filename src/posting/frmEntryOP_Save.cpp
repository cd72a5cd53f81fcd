// Saving the out-patient manual posting: the stock-card line of a posted
// line, the slip shown, and the out-patient charge slip printed from the
// slip's own posted lines.
#include "posting/frmEntryOP.h"

#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "core/SlipNumbers.h"
#include "entry/EntryQueries.h"
#include "entry/OutpatientChargeSlip.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"

namespace posting {

namespace {

const QString kNewVisit = QStringLiteral("NEW");

} // namespace

QString frmEntryOP::doctorCode() const
{
    return txtDocCode->text();
}

QString frmEntryOP::doctorCaption() const
{
    return lblDoctor->text();
}

void frmEntryOP::focusDoctorBox()
{
    txtDocCode->setFocus();
}

QString frmEntryOP::shownSlip() const
{
    return vb::trim(lblChargeSlip->text());
}

QString frmEntryOP::printPatientId() const
{
    return vb::trim(patient_.id);
}

void frmEntryOP::showSlip(const QString& slip)
{
    lblChargeSlip->setText(withBlank(slip));
    // A master record's first slip opened its visit: the slips after it and
    // the printed slip belong to that visit, never to a second new one.
    if (patient_.id == kNewVisit) {
        const QString visit = GetIDNumBySlip(slip);
        if (!visit.isEmpty()) {
            patient_.id = visit;
            linesPatient_ = visit;
            blnNewOPD = false;
            txtHospNum->setText(visit);
        }
    }
}

ManualPostingRequest frmEntryOP::postingRequest()
{
    ManualPostingRequest request;
    request.searchPatientId = vb::trim(patient_.id);
    const QString doctor = vb::trim(txtDocCode->text());
    request.stockCardLine = [this, doctor](const ManualLine& line, const QString& slip, vb::Money amount,
                                           const QString& when) {
        hospital::StockCardLine card = outpatientStockCardLine(line, patient_, slip, amount, when);
        card.doctor = doctor;
        card.slot25 = line.discount.text(2);
        card.accountNumber = QString();
        return card;
    };
    const bool outPrice = entry::isForOutPrice(vb::trim(strAccountNum));
    request.fallbackAmount = [outPrice](const ManualLine& line, const hospital::DrugItem& item) {
        // To the four places the stock card keeps.
        return (vb::MoneyFigure::of(outPrice ? item.Invent.SellingPriceOut : item.Invent.SellingPriceIn) * line.qty())
            .units();
    };
    request.account = account_;
    return request;
}

void frmEntryOP::PrintChargeSlip(const QString& slip)
{
    entry::OutpatientChargeSlip print;
    print.templateName = QStringLiteral("OPDChargeSlip.rpt");
    print.patient = patient_;
    print.room = lblDoctor->text();
    print.account = QStringLiteral("(") + vb::trim(txtAcctNum->text()) + QStringLiteral(")") + vb::trim(lblAccount->text());
    print.station = slipStation();
    print.copies = [this] { return chargeSlipCopyCount(); };
    entry::printOutpatientChargeSlip(print, slip);
}

} // namespace posting

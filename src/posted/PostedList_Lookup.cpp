// Opening the list, looking the patient up, and showing the lines, the flags
// and the totals.
#include "posted/PostedList.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Lookups.h"
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PatientList.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "posted/PostedQueries.h"

namespace posted {

namespace {

constexpr int kGridWidthTwips = 10515;
constexpr int kAmountColumn = 7;
// A long list says how far it has come every so many lines.
constexpr int kLinesBetweenProgress = 2000;

// A line's amount, as column 7 shows it.
QString money(vb::Money amount)
{
    return vb::amountText(amount);
}

// A total, as its label shows it: "###,###,##0.00".
QString total(vb::Money amount)
{
    return vb::groupedAmountText(amount);
}

QString firstLetter(const QString& text)
{
    return vb::left(text, 1);
}

} // namespace

void PostedList::Form_Load()
{
    patient_.reset();
    lines_.clear();
    shown_ = {};
    ClearGridList();
    const bool fromEntryForm = !IDNum.isEmpty();
    setSeniorCaption(fromEntryForm || design_.seniorBoxReadyAtOpening);
    chkSenior->setEnabled(design_.seniorBoxReadyAtOpening);
    chkPatientsMed->setEnabled(false);
    if (fromEntryForm) {
        txtFind->setText(vb::trim(IDNum));
        txtFind->setEnabled(false);
        lookupWithRetry();
    } else {
        // The number is typed first, whatever stands above the search box.
        txtFind->setFocus();
    }
}

void PostedList::setSeniorCaption(bool withPercent)
{
    chkSenior->setText(withPercent
                           ? QStringLiteral("&Senior Citizen (") + vb::str(gOptionsSeniorDiscount) + QStringLiteral(" %)")
                           : QStringLiteral("&Senior Citizen"));
}

void PostedList::cmdFind_Click()
{
    lookupWithRetry();
}

void PostedList::lookupWithRetry()
{
    for (;;) {
        try {
            lookup();
            return;
        } catch (const vb::WorkCancelled&) {
            // The user stopped the reading: the window stays as it was.
            flexMSHList->setRedraw(true);
            return;
        } catch (const vb::AppError& e) {
            flexMSHList->setRedraw(true);
            if (!retriesOnError()) {
                vb::MsgBox(e.description(), vb::vbCritical);
                return;
            }
            const int answer = vb::MsgBox(e.description() + QStringLiteral(": Click Yes to Retry, NO to Exit"),
                                          vb::vbYesNo | vb::vbQuestion, QStringLiteral("Message : Error"));
            if (answer != vb::vbYes) {
                unload();
                return;
            }
        }
    }
}

void PostedList::lookup()
{
    const std::optional<ListedPatient> found = findPatient();
    if (!found)
        return;
    // What the list shows is read whole before the window changes, so a
    // failed or cancelled read leaves the previous patient on the screen. A
    // long history is read behind the progress window, with Cancel and Esc.
    const ui::LongWork reading(QStringLiteral("Reading the medicines posted to %1").arg(found->id));
    PostedLines lines = loadLines(*found);
    const bool senior = (found->outPatient ? VisitSeniorFlag(found->id) : AdmissionSeniorFlag(found->id)).value_or(false);
    const std::optional<bool> ownMedicines = found->outPatient ? std::nullopt : PatientsMedFlag(found->id);
    ClearAll();
    flexMSHList->setRedraw(false);
    patient_ = *found;
    showPatient(*found);
    cmdFind->setEnabled(false);
    lines_ = lines.lines;
    try {
        if (lines_.isEmpty())
            ClearGridList();
        else
            showLines(lines);
    } catch (const vb::WorkCancelled&) {
        // Stopped while the lines were put on the screen: the list shows
        // nobody rather than a part of the patient's lines.
        forgetPatient();
        throw;
    }
    ComputeTotals();
    chkSenior->setEnabled(true);
    chkPatientsMed->setEnabled(true);

    chkSenior->setChecked(senior);
    if (!found->outPatient)
        chkPatientsMed->setChecked(ownMedicines.value_or(false));
    showSeniorState(senior);

    flexMSHList->setRedraw(true);
    flexMSHList->setCurrentCellRC(1, 0);
    if (txtFind->isEnabled() && flexMSHList->isEnabled() && flexMSHList->isVisible())
        flexMSHList->setFocus();
    core::SetGridCellColors(*flexMSHList, true);
}

std::optional<ListedPatient> PostedList::findAdmission()
{
    if (!vb::isNumeric(txtFind->text()))
        txtFind->setText(gAdmissionList->ShowList(txtFind->text(), hospital::PatientList::kWithDischarged));
    const QString id = vb::trim(txtFind->text());
    if (id.isEmpty())
        return std::nullopt;
    if (!gPatient->LoadInfo(id)) {
        vb::MsgBox(QStringLiteral("Patient number not found!"), vb::vbInformation);
        if (txtFind->isEnabled())
            txtFind->setFocus();
        return std::nullopt;
    }
    return listedAdmission(gPatient->Info());
}

std::optional<ListedPatient> PostedList::findVisit()
{
    if (!gOPDPatient->search(txtFind->text()))
        txtFind->setText(gOPDList->ShowList(txtFind->text()));
    const QString id = vb::trim(txtFind->text());
    if (id.isEmpty())
        return std::nullopt;
    if (!gOPDPatient->search(id)) {
        vb::MsgBox(QStringLiteral("Patient number not found!"), vb::vbInformation);
        if (txtFind->isEnabled() && window()->isVisible())
            txtFind->setFocus();
        return std::nullopt;
    }
    return listedVisit(gOPDPatient->Info());
}

PostedLines PostedList::loadLines(const ListedPatient& patient)
{
    return ListPostedDrugs(patient.id);
}

void PostedList::showPatient(const ListedPatient& p)
{
    txtFind->setText(QLatin1Char(' ') + p.id);
    const QMap<QString, QString> values{
        {QStringLiteral("Hospital No."), p.hospitalNumber},
        {QStringLiteral("Name"), p.name},
        {QStringLiteral("Doctor"), p.doctor},
        {QStringLiteral("Station"), p.stationId.isEmpty() ? QString() : p.stationId + QStringLiteral(" - ") + p.station},
        {QStringLiteral("Room No."), p.roomNumber.isEmpty() ? QString() : p.roomNumber + QStringLiteral(" - ") + p.room},
        {QStringLiteral("Age"), p.age},
        {QStringLiteral("Sex"), firstLetter(p.sex)},
    };
    for (auto it = design_.patientCaptions.cbegin(); it != design_.patientCaptions.cend(); ++it)
        lblPatInfo[it.key()]->setText(QLatin1Char(' ') + values.value(it.value()));
}

void PostedList::forgetPatient()
{
    patient_.reset();
    lines_.clear();
    shown_ = {};
    ClearAll();
    showTotalsLabels();
    cmdFind->setEnabled(true);
}

void PostedList::ClearGridList()
{
    flexMSHList->clearGrid();
    flexMSHList->setCols(design_.emptyColumns);
    flexMSHList->setRows(2);
    flexMSHList->setFormatString(design_.emptyHeader);
    setGridWidths(design_.emptyColumns);
}

void PostedList::ClearAll()
{
    txtFind->setText(QString());
    for (int i : lblPatInfo.indexes())
        lblPatInfo[i]->setText(QString());
    ClearGridList();
}

void PostedList::setGridWidths(int columns)
{
    const int w = qRound(kGridWidthTwips / 11.0);
    for (int c = 0; c < columns; ++c) {
        const ColumnWidth width = design_.widths.value(c);
        flexMSHList->setColWidth(c, width.times * w + width.plus);
    }
}

void PostedList::showLines(const PostedLines& lines)
{
    QStringList headings;
    for (int c = 0; c < lines.headers.size(); ++c)
        headings << (c == kAmountColumn ? QStringLiteral(">") : QStringLiteral("<")) + lines.headers[c];
    const QString format = headings.join(QLatin1Char('|'));
    flexMSHList->clearGrid();
    flexMSHList->setCols(int(lines.headers.size()));
    flexMSHList->setRows(int(lines_.size()) + 1);
    flexMSHList->setFormatString(format);
    setGridWidths(int(lines.headers.size()));
    for (int r = 0; r < lines_.size(); ++r) {
        if (r > 0 && r % kLinesBetweenProgress == 0)
            ui::reportProgress(QStringLiteral("Showing %L1 of %L2 lines").arg(r).arg(lines_.size()), r, lines_.size());
        const QStringList& cells = lines_[r].cells;
        for (int c = 0; c < cells.size(); ++c)
            flexMSHList->setTextMatrix(r + 1, c, cells[c]);
    }
    showAmounts();
    widenToContents();
}

// A loaded list's shown columns are at least as wide as what they hold.
void PostedList::widenToContents()
{
    const QFontMetrics metrics(flexMSHList->font());
    const int rows = flexMSHList->rows() - 1;
    for (int c = 0; c < flexMSHList->cols(); ++c) {
        if (flexMSHList->colWidth(c) == 0)
            continue;
        int widest = 0;
        for (int r = 1; r <= rows; ++r) {
            if (r > 0 && r % kLinesBetweenProgress == 0)
                ui::reportProgress(QStringLiteral("Fitting column %1 to %L2 lines").arg(c + 1).arg(rows), r, rows);
            widest = std::max(widest, metrics.horizontalAdvance(flexMSHList->textMatrix(r, c)));
        }
        const int needed = vb::pixelsToTwips(widest + 12);
        if (needed > flexMSHList->colWidth(c))
            flexMSHList->setColWidth(c, needed);
    }
}

// Column 7 shows each line's amount as the list counts it.
void PostedList::showAmounts()
{
    if (flexMSHList->cols() <= kAmountColumn)
        return;
    for (int r = 0; r < lines_.size() && r + 1 < flexMSHList->rows(); ++r)
        flexMSHList->setTextMatrix(r + 1, kAmountColumn, money(lines_[r].shownAmount()));
}

void PostedList::ComputeTotals()
{
    const ListTotals t = posted::ComputeTotals(lines_, design_.totals);
    shown_.posted = t.posted;
    shown_.returned = t.returned;
    shown_.adjusted = t.adjusted;
    shown_.total = t.total;
    showTotalsLabels();
}

void PostedList::SCDiscounter(bool apply)
{
    flexMSHList->setRedraw(false);
    const DiscountTotals d = posted::SCDiscounter(lines_, apply, gOptionsSeniorDiscount,
                                                  [](const QString& itemId) { return core::IsSeniorDiscounted(itemId); });
    showAmounts();
    flexMSHList->setRedraw(true);
    shown_.discount = d.discount;
    shown_.total = d.total;
    showTotalsLabels();
}

void PostedList::showTotalsLabels()
{
    lblTotalPosted->setText(total(shown_.posted));
    lblTotalReturn->setText(total(shown_.returned));
    if (lblAdjusted)
        lblAdjusted->setText(total(shown_.adjusted));
    lblDiscount->setText(total(shown_.discount));
    lblTotal->setText(total(shown_.total));
}

// The senior-citizen state of the list: the discount on its lines, the card
// frame and the senior list's button.
void PostedList::showSeniorState(bool on)
{
    SCDiscounter(on);
    fraSC->setVisible(on);
    cmdPrintSeniorList->setVisible(on && design_.seniorListButton);
}

} // namespace posted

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
    cells_.reset();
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
    const QVector<int> widths = fittedWidths(lines);
    const bool senior = (found->outPatient ? VisitSeniorFlag(found->id) : AdmissionSeniorFlag(found->id)).value_or(false);
    const std::optional<bool> ownMedicines = found->outPatient ? std::nullopt : PatientsMedFlag(found->id);
    ClearAll();
    flexMSHList->setRedraw(false);
    patient_ = *found;
    showPatient(*found);
    cmdFind->setEnabled(false);
    lines_ = std::move(lines.lines);
    cells_ = std::move(lines.cells);
    try {
        if (lines_.isEmpty())
            ClearGridList();
        else
            showLines(lines.headers, widths);
        ComputeTotals();
        chkSenior->setEnabled(true);
        chkPatientsMed->setEnabled(true);

        chkSenior->setChecked(senior);
        if (!found->outPatient)
            chkPatientsMed->setChecked(ownMedicines.value_or(false));
        showSeniorState(senior);
    } catch (const vb::WorkCancelled&) {
        // Stopped while the lines were put on the screen or discounted: the
        // list shows nobody rather than a part of the patient's lines.
        forgetPatient();
        throw;
    }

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
    cells_.reset();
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
    for (int c = 0; c < columns; ++c)
        flexMSHList->setColWidth(c, designedWidth(c));
}

int PostedList::designedWidth(int col) const
{
    const int w = qRound(kGridWidthTwips / 11.0);
    const ColumnWidth width = design_.widths.value(col);
    return width.times * w + width.plus;
}

// The grid shows the lines as they are kept: each cell's text is made when
// it is shown or read, so putting a patient's years on the screen costs
// nothing per line, and the list holds no second copy of what it shows.
void PostedList::showLines(const QStringList& headers, const QVector<int>& widths)
{
    QStringList headings;
    for (int c = 0; c < headers.size(); ++c)
        headings << (c == kAmountColumn ? QStringLiteral(">") : QStringLiteral("<")) + headers[c];
    flexMSHList->clearGrid();
    flexMSHList->bindTexts(int(lines_.size()), int(headers.size()),
                           [this](int line, int col) { return shownText(line, col); });
    flexMSHList->setFormatString(headings.join(QLatin1Char('|')));
    setGridWidths(int(headers.size()));
    for (int c = 0; c < widths.size() && c < flexMSHList->cols(); ++c)
        if (widths[c] > flexMSHList->colWidth(c))
            flexMSHList->setColWidth(c, widths[c]);
}

QString PostedList::shownText(int line, int col) const
{
    if (line < 0 || line >= lines_.size())
        return {};
    return cellText(lines_[line], cells_.get(), line, col);
}

QString PostedList::cellText(const PostedLine& line, const db::TextRows* cells, int at, int col) const
{
    // Column 7 shows each line's amount as the list counts it.
    if (col == kAmountColumn)
        return money(line.shownAmount());
    if (col == design_.discountColumn)
        return money(line.discount);
    return cells ? cells->at(at, col) : QString();
}

// How wide each column of the lines must be, in twips, to show what it
// holds (0 for a hidden column), worked out before the window changes: a
// look-up stopped here leaves the list as it was. Each distinct text is
// measured once.
QVector<int> PostedList::fittedWidths(const PostedLines& lines) const
{
    const QFontMetrics metrics(flexMSHList->font());
    const int count = int(lines.lines.size());
    const db::TextRows* cells = lines.cells.get();
    QVector<int> shown;
    for (int c = 0; c < lines.headers.size(); ++c)
        if (designedWidth(c) > 0)
            shown << c;
    QVector<int> widest(shown.size(), 0);
    QVector<int> measured(cells ? cells->textCount() : 0, -1);
    for (int r = 0; r < count; ++r) {
        if (r > 0 && r % kLinesBetweenProgress == 0)
            ui::reportProgress(QStringLiteral("Fitting the columns to %L1 of %L2 lines").arg(r).arg(count), r, count);
        for (int i = 0; i < shown.size(); ++i) {
            const int c = shown[i];
            const bool made = c == kAmountColumn || c == design_.discountColumn;
            const int number = made || !cells ? -1 : cells->textNumber(r, c);
            if (number < 0) {
                widest[i] = std::max(widest[i], metrics.horizontalAdvance(cellText(lines.lines[r], cells, r, c)));
                continue;
            }
            if (measured[number] < 0)
                measured[number] = metrics.horizontalAdvance(cells->textOf(number));
            widest[i] = std::max(widest[i], measured[number]);
        }
    }
    QVector<int> widths(lines.headers.size(), 0);
    for (int i = 0; i < shown.size(); ++i)
        widths[shown[i]] = vb::pixelsToTwips(widest[i] + 12);
    return widths;
}

void PostedList::showAmounts()
{
    flexMSHList->textsChanged();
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

/*
 * Runs the discharge-notice workflow opened from the main window. OpenDischargeNotices shows the
 * notice list modally and, only when the list reports a valid choice, shows the clearing form for
 * that admission number. Both forms hide and silence Merlin when they load. The list's unload
 * restarts only the notice timer, while the clearing form's unload restarts both timers. The list
 * refuses a notice whose admission still has pending requests, and the clearing form passes the
 * typed remarks to clearPatientForDischarge, which can refuse for one of three reasons, each
 * reported in a message. Shared helpers draw the status icons, format dates and list pending
 * requests with a cap of ten.
 */
#include "shell/DischargeNotices.h"

#include "core/Globals.h"
#include "core/ServerDate.h"
#include "hospital/components/TakeHomeSites.h"
#include "platform/ui/GridKeys.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "reports/frmView.h"
#include "shell/PendingWorkPolling.h"
#include "shell/ReportMenuCommands.h"
#include "shell/ShellQueries.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The status pictures of the list: a green tick ("clear") or a red dot ("open").
QIcon statusIcon(bool cleared)
{
    // The icon is drawn at runtime on a transparent 16x16 pixmap, so no image resource is needed;
    // the same picture serves the list rows, the legend and the title band.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (cleared) {
        p.setPen(QPen(QColor(0, 140, 0), 3));
        // The tick is two strokes: from (3,8) down to (7,12), then up to (13,3).
        p.drawLine(3, 8, 7, 12);
        p.drawLine(7, 12, 13, 3);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(3, 3, 10, 10);
    }
    return QIcon(pixmap);
}

// The general date format: date and time, the time left out at midnight.
QString generalDate(const QVariant& value)
{
    // A null value, such as a notice not yet cleared, shows as empty text.
    if (value.isNull())
        return {};
    const QDateTime d = value.toDateTime();
    // A value that does not convert to a date is shown as its own text rather than dropped.
    if (!d.isValid())
        return value.toString();
    // The C locale keeps the pattern unlocalized. A midnight value shows only M/d/yyyy, while
    // 14:07:09 on the same day adds "2:07:09 PM".
    return QLocale::c().toString(d, d.time() == QTime(0, 0) ? QStringLiteral("M/d/yyyy")
                                                            : QStringLiteral("M/d/yyyy h:mm:ss AP"));
}

// The title band across the top of both dialogs.
QWidget* titleBand(QWidget* parent, const QString& title, const QFont& font)
{
    auto* band = new QWidget(parent);
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QLabel(band);
    // The left cell always shows the red "open" dot, whichever dialog it heads.
    left->setPixmap(statusIcon(false).pixmap(16, 16));
    left->setStyleSheet(QStringLiteral("background: #C0C0FF; padding: 6px;"));
    auto* right = new QLabel(title, band);
    right->setFont(font);
    right->setStyleSheet(QStringLiteral("background: #000080; color: white; padding: 6px;"));
    row->addWidget(left);
    // Stretch factor 1 gives all spare width to the title cell, while the icon cell keeps its
    // size.
    row->addWidget(right, 1);
    return band;
}

// Where the pharmacist finds a pending request: the branch of the request
// tree whose patient list shows it.
QString listOf(shell::queries::PendingRequest::List list)
{
    using List = shell::queries::PendingRequest::List;
    // InPatient breaks out to share the fallback return, so a value outside the enum also reads as
    // In-Patient.
    switch (list) {
    case List::OutPatient:
        return QStringLiteral("Out-Patient");
    case List::Emergency:
        return QStringLiteral("E.R. Patient");
    case List::TakeHome:
        return QStringLiteral("Take-Home-Meds > In-Patient > Current");
    case List::InPatient:
        break;
    }
    return QStringLiteral("In-Patient");
}

// One line per pending request: its item, its number and where it is
// processed ("- PAR500, request 56: under In-Patient").
QString pendingLines(const QVector<shell::queries::PendingRequest>& requests)
{
    // At most ten requests are written out. For example, 13 requests give ten lines followed by
    // "and 3 more.".
    constexpr int kShown = 10;
    QStringList lines;
    for (const shell::queries::PendingRequest& r : requests) {
        // The cap is checked before a line is added, so the summary appears only when an eleventh
        // request exists; exactly ten requests give no summary line.
        if (lines.size() == kShown) {
            lines << QStringLiteral("and %1 more.").arg(requests.size() - kShown);
            break;
        }
        const bool takeHome = r.list == shell::queries::PendingRequest::List::TakeHome;
        // Take-home requests are worded differently because they are processed under a different
        // branch of the tree.
        lines << QStringLiteral("- %1, %2 %3: under %4")
                     .arg(r.itemId, takeHome ? QStringLiteral("take-home request") : QStringLiteral("request"),
                          r.requestNumber, listOf(r.list));
    }
    return lines.join(QLatin1Char('\n'));
}

// The site lists the wards' take-home orders (its tree has their branch).
bool takeHomeListed()
{
    // This flag is passed to both pending queries, so they know whether this site's tree has the
    // take-home branch.
    return hospital::listsTakeHomeOrders(gClientName);
}

void stopMerlin(shell::PendingWorkPolling* notices)
{
    // A form opened without a polling object skips all Merlin handling.
    if (!notices)
        return;
    // Merlin is stopped and hidden, and both timers are halted as well; each form's Form_Unload
    // restarts the timers it needs.
    notices->merlin()->StopAll();
    notices->merlin()->Hide();
    notices->timer(QStringLiteral("tmrMerlin"))->stop();
    notices->timer(QStringLiteral("tmrNotice"))->stop();
}

} // namespace

namespace shell {

void OpenDischargeNotices(PendingWorkPolling* polling, QWidget* owner)
{
    // The notice timer stops before either dialog is built; the list's Form_Load then stops
    // Merlin's timer too.
    if (polling)
        polling->timer(QStringLiteral("tmrNotice"))->stop();
    try {
        // The inputs are set before showModal, which runs Form_Load; IDNum and Valid are read only
        // after the list closes.
        auto& list = ui::defaultForm<frmDischargeNotice>();
        list.Notices = polling;
        list.showModal(owner);
        // Valid is true only after a Select that found no pending requests. Close, a refused
        // Select, or closing the window leave it false, so the clearing form is skipped.
        if (list.Valid) {
            auto& clear = ui::defaultForm<frmClearPatient>();
            clear.Notices = polling;
            // The admission number read from the list's third column is the key the clearing form
            // loads its notice by.
            clear.IDNum = list.IDNum;
            clear.showModal(owner);
        }
    } catch (...) {
        // A dialog that could not open leaves Merlin to his timers.
        if (polling) {
            // If either dialog throws, both timers are restarted here, because that form's unload
            // may not have run; the exception is then rethrown to the caller.
            polling->timer(QStringLiteral("tmrNotice"))->start();
            polling->timer(QStringLiteral("tmrMerlin"))->start();
        }
        throw;
    }
    // Once the dialogs close, one notice tick runs immediately instead of waiting for the timer's
    // next interval.
    if (polling)
        polling->tmrNotice_Timer();
}

} // namespace shell

// --- the list ---

frmDischargeNotice::frmDischargeNotice() : ui::Form(QStringLiteral("frmDischargeNotice")) {}

void frmDischargeNotice::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Discharge Notice"));
    window.setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    window.resize(694, 308); // 10410 x 4620 twips
    auto* column = new QVBoxLayout(&window);
    column->addWidget(titleBand(&window, QStringLiteral("Discharge Notice"), QFont(QStringLiteral("Arial"), 12, QFont::Bold)));
    auto* frame = new QGroupBox(&window);
    auto* frameLayout = new QVBoxLayout(frame);
    lvwRequest = new QTreeWidget(frame);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setRootIsDecorated(false);
    lvwRequest->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwRequest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frameLayout->addWidget(lvwRequest);
    column->addWidget(frame);
    // Double-clicking a row does the same as Select.
    connect(lvwRequest, &QTreeWidget::itemDoubleClicked, this, [this] { cmdSelect_Click(); });

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Legend:"), &window));
    auto* imgClear = new QLabel(&window);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    bottom->addWidget(imgClear);
    bottom->addWidget(new QLabel(QStringLiteral("Cleared"), &window));
    auto* imgOpen = new QLabel(&window);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));
    bottom->addWidget(imgOpen);
    bottom->addWidget(new QLabel(QStringLiteral("Not Cleared"), &window));
    bottom->addStretch();
    const char* names[] = {"cmdSelect", "cmdPrint", "cmdClose"};
    const char* captions[] = {"&Select", "&Print", "&Close"};
    // The three arrays are matched by index, so names, captions and handlers must stay in the same
    // order.
    void (frmDischargeNotice::*clicks[])() = {&frmDischargeNotice::cmdSelect_Click, &frmDischargeNotice::cmdPrint_Click,
                                              &frmDischargeNotice::cmdClose_Click};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), &window);
        b->setObjectName(QString::fromLatin1(names[i]));
        connect(b, &QPushButton::clicked, this, clicks[i]);
        bottom->addWidget(b);
        // Pressing Enter in the list triggers Select, the first button.
        if (i == 0)
            ui::enterPresses(*lvwRequest, *b);
        // Close is registered as the window's cancel button.
        if (i == 2)
            window.setCancelButton(b);
    }
    column->addLayout(bottom);
}

void frmDischargeNotice::Form_Load()
{
    // Merlin is silenced on every opening, and the previous result is reset so a reopened list
    // starts with no choice.
    stopMerlin(Notices);
    IDNum.clear();
    Valid = false;
    ui::BusyCursor busy;
    // The busy cursor stays up for the query and the filling of the list, until Form_Load returns.
    const QVector<shell::queries::DischargeNotice> notices = shell::queries::dischargeNotices();
    // The list is cleared first, so each load rebuilds it from the query instead of appending
    // rows.
    lvwRequest->clear();
    lvwRequest->setHeaderLabels({QStringLiteral("Patient"), QStringLiteral("Room"), QStringLiteral("Adm. #"),
                                 QStringLiteral("Nurse"), QStringLiteral("Notice Time")});
    lvwRequest->setColumnWidth(0, 200); // 3000 twips
    lvwRequest->setColumnWidth(4, 140); // 2100 twips
    for (const shell::queries::DischargeNotice& notice : notices) {
        auto* item = new QTreeWidgetItem(lvwRequest);
        item->setText(0, notice.patientName);
        item->setText(1, notice.roomId);
        // Column 2 holds the admission number that cmdSelect_Click reads back.
        item->setText(2, notice.idNum);
        // The notice list gives no billing date: the column is the nurse's
        // who gave the notice, headed as the printed list heads it.
        item->setText(3, notice.dischargeNurse);
        item->setText(4, generalDate(notice.noticeDate));
        item->setIcon(0, statusIcon(notice.cleared));
    }
    // The legend pictures come from the same function as the row icons, so the two always match.
    control<QLabel>(QStringLiteral("imgClear"))->setPixmap(statusIcon(true).pixmap(16, 16));
    control<QLabel>(QStringLiteral("imgOpen"))->setPixmap(statusIcon(false).pixmap(16, 16));
}

shell::queries::PendingCheck frmDischargeNotice::CheckPending(const QString& IDNum)
{
    // CheckPending is static and uses no control, so it can be called without the list open.
    return shell::queries::pendingRequestsOf(IDNum, takeHomeListed());
}

void frmDischargeNotice::cmdSelect_Click()
{
    // With no current row, Select does nothing and the list stays open.
    QTreeWidgetItem* item = lvwRequest->currentItem();
    if (!item)
        return;
    IDNum = item->text(2);
    // Valid is reset before the check, so a failed or refused check never leaves a stale true.
    Valid = false;
    shell::queries::PendingCheck pending;
    try {
        pending = CheckPending(IDNum);
    } catch (const vb::AppError& error) {
        // The notice cannot be checked now: the list stays open for another try.
        vb::MsgBox(error.description(), vb::vbCritical);
        return;
    }
    if (pending.pending) {
        QString told = QStringLiteral("Sorry, but you cannot clear patient with pending requests.\n"
                                      "Please process the request/s first.");
        // pending can be true with an empty request list, meaning none of the requests are on this
        // site's lists; then only the general message is shown.
        if (!pending.requests.isEmpty())
            told += QStringLiteral("\n\n") + pendingLines(pending.requests);
        vb::MsgBox(told, vb::vbInformation, QStringLiteral("With Pending"));
        Valid = false;
        return;
    }
    // This is the only place Valid becomes true. Unloading here closes the modal list, so
    // OpenDischargeNotices goes on to the clearing form.
    Valid = true;
    unload();
}

void frmDischargeNotice::cmdPrint_Click()
{
    // The report date is today at midnight by the server's clock, set on the viewer form before
    // the report is requested.
    ui::defaultForm<reports::frmView>().ReportDate = QDateTime(core::ServerNow().date(), QTime(0, 0));
    shell::RequestViewerReport(17, window());
}

void frmDischargeNotice::cmdClose_Click()
{
    // Close clears the result, so the caller skips the clearing form.
    IDNum.clear();
    Valid = false;
    unload();
}

void frmDischargeNotice::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // Only the notice timer restarts here and Merlin's timer stays stopped; the clearing form's
    // unload restarts both.
    if (Notices)
        Notices->timer(QStringLiteral("tmrNotice"))->start();
}

// --- the clearing form ---

frmClearPatient::frmClearPatient() : ui::Form(QStringLiteral("frmClearPatient")) {}

void frmClearPatient::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Clear Patient"));
    window.setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // Unlike the list, which is only resized, this window cannot be resized.
    window.setFixedSize(603, 357); // 9045 x 5355 twips
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);
    column->addWidget(titleBand(&window, QStringLiteral("Clear Patient for Discharge"),
                                QFont(QStringLiteral("Century Gothic"), 12, QFont::Bold)));
    // Two columns of frames: the patient and the hospital on the left, the
    // notice and its clearing on the right.
    auto* sides = new QHBoxLayout;
    sides->setSpacing(6);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Equal stretch factors make the two columns the same width.
    for (QVBoxLayout* side : {left, right}) {
        side->setSpacing(2);
        sides->addLayout(side, 1);
    }
    column->addLayout(sides, 1);
    // Each frame gets a grid layout so that box and text can append label/field rows below the
    // last used row, taken from rowCount.
    auto frame = [&](QVBoxLayout* side, const QString& title) {
        auto* f = new QGroupBox(title, &window);
        auto* grid = new QGridLayout(f);
        grid->setContentsMargins(6, 2, 6, 4);
        grid->setVerticalSpacing(2);
        side->addWidget(f);
        return f;
    };
    auto box = [](QGroupBox* f, QPointer<QLineEdit>& target, const char* name, const QString& label) {
        // The static_cast depends on frame having installed a QGridLayout on every group box
        // passed here.
        auto* grid = static_cast<QGridLayout*>(f->layout());
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(label, f), row, 0);
        target = new QLineEdit(f);
        target->setObjectName(QString::fromLatin1(name));
        // Every single-line box is read-only; only the clearing remarks can be typed.
        target->setReadOnly(true);
        grid->addWidget(target, row, 1);
    };
    auto text = [](QGroupBox* f, QPointer<QPlainTextEdit>& target, const char* name) {
        auto* grid = static_cast<QGridLayout*>(f->layout());
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("Remarks"), f), row, 0, Qt::AlignTop);
        target = new QPlainTextEdit(f);
        target->setObjectName(QString::fromLatin1(name));
        target->setFixedHeight(44);
        grid->addWidget(target, row, 1);
    };
    QGroupBox* name = frame(left, QStringLiteral("Patient's Name"));
    box(name, txtSname, "txtSname", QStringLiteral("Last Name "));
    box(name, txtFname, "txtFname", QStringLiteral("First Name  "));
    box(name, txtMname, "txtMname", QStringLiteral("Middle Name "));
    QGroupBox* hospital = frame(left, QStringLiteral("Hospital Information"));
    box(hospital, txtHospNo, "txtHospNo", QStringLiteral("Hospital No."));
    box(hospital, txtAdmNo, "txtAdmNo", QStringLiteral("Admission No."));
    box(hospital, txtAdmDate, "txtAdmDate", QStringLiteral("Admission Date"));
    box(hospital, txtRoomNo, "txtRoomNo", QStringLiteral("Room No."));
    box(hospital, txtDoctor, "txtDoctor", QStringLiteral("Attending Doctor"));
    left->addStretch();
    QGroupBox* notice = frame(right, QStringLiteral("Notice Information"));
    box(notice, txtNoticeDate, "txtNoticeDate", QStringLiteral("Notice Date/Time "));
    box(notice, txtOrderDate, "txtOrderDate", QStringLiteral("Order Date/Time "));
    box(notice, txtDischargeNurse, "txtDischargeNurse", QStringLiteral("Discharge Nurse"));
    text(notice, txtRemarks, "txtRemarks");
    // The nurse's remarks are shown for reading, while the clearing remarks stay editable.
    txtRemarks->setReadOnly(true);
    QGroupBox* clearing = frame(right, QStringLiteral("Clearing Information"));
    box(clearing, txtClearedBy, "txtClearedBy", QStringLiteral("Cleared by:"));
    box(clearing, txtClearDate, "txtClearDate", QStringLiteral("Cleared Date:"));
    text(clearing, txtClearRemarks, "txtClearRemarks");
    txtClearRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), &window);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), &window);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdIgnore);
    // The Save and Ignore buttons sit under the left column, below its stretch, rather than across
    // the window.
    left->addLayout(buttons);
    // Ignore is the cancel button and only unloads the form, so nothing is stored.
    window.setCancelButton(cmdIgnore);
    connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::cmdSave_Click);
    connect(cmdIgnore, &QPushButton::clicked, this, &frmClearPatient::cmdIgnore_Click);
}

void frmClearPatient::Form_Load()
{
    const std::optional<shell::queries::DischargeNoticePatient> notice = shell::queries::dischargeNoticePatient(IDNum);
    // Without a notice there is nothing to clear.
    cmdSave->setEnabled(false);
    if (notice) {
        txtSname->setText(notice->lastName);
        txtFname->setText(notice->firstName);
        txtMname->setText(notice->middleName);
        txtHospNo->setText(notice->hospNum);
        txtAdmNo->setText(notice->idNum);
        txtAdmDate->setText(generalDate(notice->admDate));
        txtRoomNo->setText(notice->roomId);
        txtDoctor->setText(notice->doctor);
        txtNoticeDate->setText(generalDate(notice->noticeDate));
        txtOrderDate->setText(generalDate(notice->orderedDate));
        txtDischargeNurse->setText(notice->dischargeNurse);
        txtRemarks->setPlainText(notice->remarks);
        // A null userId shows the current employee as "(code) name", the person who would clear
        // the notice; otherwise the stored value is shown.
        txtClearedBy->setText(notice->userId.isNull()
                                  ? QStringLiteral("(") + gEmployeeCode + QStringLiteral(") ") + gEmployeeName
                                  : notice->userId.toString());
        // A null clear date makes the notice clearable. Otherwise the form only shows the earlier
        // clearing, its remarks become read-only and Ignore is relabelled Close.
        if (notice->clearDate.isNull()) {
            txtClearDate->setText(QStringLiteral("For clearing"));
            cmdSave->setEnabled(true);
        } else {
            txtClearDate->setText(generalDate(notice->clearDate));
            txtClearRemarks->setPlainText(notice->clearRemarks.toString());
            txtClearRemarks->setReadOnly(true);
            cmdIgnore->setText(QStringLiteral("&Close"));
        }
    }
    // The work here is the clearing remarks; a cleared notice is only read.
    if (cmdSave->isEnabled())
        txtClearRemarks->setFocus();
    else
        cmdIgnore->setFocus();
    // The list's unload restarted the notice timer, so Merlin is silenced again for as long as
    // this form is open.
    stopMerlin(Notices);
}

void frmClearPatient::cmdSave_Click()
{
    // Save acts only for a notice that loaded as not yet cleared.
    if (!cmdSave->isEnabled())
        return;
    std::optional<shell::queries::ClearingRefused> refused;
    try {
        // The busy cursor ends with the try block, before any message box is shown.
        ui::BusyCursor busy;
        // The clearing remarks are stored with a backquote for each apostrophe.
        QString remarks = txtClearRemarks->toPlainText();
        // Apostrophes are replaced before the call; for example, "it's done" is stored as "it`s
        // done".
        remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
        // An empty result means the clearing was stored, while a value explains the refusal. The
        // admission number is read from txtAdmNo, which shows the notice's own idNum.
        refused =
            shell::queries::clearPatientForDischarge(txtAdmNo->text(), gEmployeeCode, remarks, takeHomeListed());
    } catch (const vb::AppError& error) {
        // Not cleared: the form stays open with the remarks as typed.
        vb::MsgBox(error.description(), vb::vbCritical);
        return;
    }
    if (refused) {
        // Not cleared: the form stays open with the remarks as typed; another
        // workstation's clearing stands as it was written.
        const QString admission = txtAdmNo->text().trimmed();
        QString told;
        // Each refusal has its own message; the pending case lists the requests with the same
        // ten-line cap as Select.
        switch (refused->why) {
        case shell::queries::ClearingRefused::Why::NoticeGone:
            told = QStringLiteral("Nothing was saved: the discharge notice of %1 is no longer there.").arg(admission);
            break;
        case shell::queries::ClearingRefused::Why::ClearedMeanwhile:
            told = QStringLiteral("Nothing was saved: %1 was cleared for discharge meanwhile by %2 on %3.")
                       .arg(admission, refused->clearedBy.toString().trimmed(), generalDate(refused->clearDate));
            break;
        case shell::queries::ClearingRefused::Why::Pending:
            told = QStringLiteral("Nothing was saved: %1 has pending requests that came in after it was selected "
                                  "for clearing.")
                       .arg(admission);
            if (!refused->pending.isEmpty())
                told += QStringLiteral("\n\n") + pendingLines(refused->pending);
            told += QStringLiteral("\n\nClose this window with Ignore, process the request/s, then clear the "
                                   "patient again.");
            break;
        }
        // After any refusal the form stays open, so the user can close it with Ignore.
        vb::MsgBox(told, vb::vbExclamation);
        return;
    }
    // Only a successful save unloads the form.
    vb::MsgBox(QStringLiteral("Patient has been cleared for discharge."), vb::vbInformation);
    unload();
}

void frmClearPatient::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    if (Notices) {
        // Both timers restart, ending the silence that began when the list opened;
        // OpenDischargeNotices then runs one notice tick.
        Notices->timer(QStringLiteral("tmrMerlin"))->start();
        Notices->timer(QStringLiteral("tmrNotice"))->start();
    }
}

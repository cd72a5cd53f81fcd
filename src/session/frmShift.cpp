#include "session/frmShift.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/KeyFilters.h"
#include "hospital/components/Dispensers.h"
#include "platform/ui/ProgramPictures.h"
#include "platform/ui/Refusals.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/WorkCancelled.h"
#include "session/clsShift.h"
#include "session/ProgramVersion.h"
#include "session/SessionQueries.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace session {

namespace {
bool isKvt()
{
    return gClientName == QLatin1String("KVT");
}
} // namespace

frmShift::frmShift() : ui::Form(QStringLiteral("frmShift")) {}

void frmShift::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Shift Entry"));
    dialogs::makeFixedDialogWithoutCloseBox(window);
    // Shown as the main window first opens, before it stands where it will.
    window.setCentredOnScreen(true);
    setKeyPreview(true);
    auto* column = new QVBoxLayout(&window);

    auto* shiftFrame = new QGroupBox(QStringLiteral("SHIFT"), &window);
    auto* grid = new QGridLayout(shiftFrame);
    shifts_ = new QButtonGroup(shiftFrame);
    QFont bold = window.font();
    bold.setBold(true);
    const char* names[] = {"optFirst", "optSecond", "optThird"};
    const char* captions[] = {"&1st Shift", "&2nd Shift", "&3rd Shift"};
    const char* labels[] = {"lblFirst", "lblSecond", "lblThird"};
    QPointer<QRadioButton>* options[] = {&optFirst, &optSecond, &optThird};
    QPointer<QLabel>* captionsOf[] = {&lblFirst, &lblSecond, &lblThird};
    for (int i = 0; i < 3; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), shiftFrame);
        option->setObjectName(QString::fromLatin1(names[i]));
        shifts_->addButton(option, i + 1);
        auto* label = new QLabel(shiftFrame);
        label->setObjectName(QString::fromLatin1(labels[i]));
        label->setFont(bold);
        grid->addWidget(option, i, 0);
        grid->addWidget(label, i, 1);
        *options[i] = option;
        *captionsOf[i] = label;
    }
    // Never shown: carries the workstation's stored dispensing location.
    auto* location = new QGroupBox(shiftFrame);
    location->setObjectName(QStringLiteral("fraLocation"));
    auto* locationRow = new QVBoxLayout(location);
    locationRow->addWidget(optMain.add(0, new QRadioButton(QStringLiteral("Main"), location)));
    locationRow->addWidget(optMain.add(1, new QRadioButton(QStringLiteral("Satelite"), location)));
    optMain[0]->setChecked(true);
    location->hide();
    grid->addWidget(location, 3, 0, 1, 2);
    column->addWidget(shiftFrame);

    fraChargeslip_ = new QGroupBox(QStringLiteral("CHARGESLIP #"), &window);
    auto* slipRow = new QVBoxLayout(fraChargeslip_);
    txtChargeslip = new QLineEdit(fraChargeslip_);
    txtChargeslip->setObjectName(QStringLiteral("txtChargeslip"));
    txtChargeslip->setAlignment(Qt::AlignCenter);
    txtChargeslip->setMaxLength(10);
    QFont large = bold;
    large.setPointSize(18);
    txtChargeslip->setFont(large);
    slipRow->addWidget(txtChargeslip);
    column->addWidget(fraChargeslip_);

    fraChecker_ = new QGroupBox(QStringLiteral("CHECKER"), &window);
    auto* checkerRow = new QGridLayout(fraChecker_);
    txtCheckerID = new QLineEdit(fraChecker_);
    txtCheckerID->setObjectName(QStringLiteral("txtCheckerID"));
    txtCheckerID->setMaxLength(80);
    cmdSearch = new QPushButton(ui::programPicture(ui::ProgramPicture::Search), QString(), fraChecker_);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Search"));
    txtCheckerName = new QLineEdit(fraChecker_);
    txtCheckerName->setObjectName(QStringLiteral("txtCheckerName"));
    txtCheckerName->setMaxLength(80);
    txtCheckerName->setReadOnly(true);
    checkerRow->addWidget(txtCheckerID, 0, 0);
    checkerRow->addWidget(cmdSearch, 0, 1);
    checkerRow->addWidget(txtCheckerName, 1, 0, 1, 2);
    column->addWidget(fraChecker_);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), &window);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Enter on the shift chosen (or suggested) takes it.
    cmdOk->setDefault(true);
    column->addWidget(cmdOk);

    connect(cmdOk, &QPushButton::clicked, this, &frmShift::cmdOk_Click);
    connect(cmdSearch, &QPushButton::clicked, this, &frmShift::cmdSearch_Click);
    dialogs::onEnter(txtChargeslip, [this] { txtCheckerID->setFocus(); });
    dialogs::onEnter(txtCheckerID, [this] { cmdSearch_Click(); });
    // A checker id edited after a search is a new, unchecked id.
    connect(txtCheckerID, &QLineEdit::textEdited, this, [this] { checkerFound_ = false; });
}

void frmShift::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    // A shift changed from the menu may be left as it was with Esc; the
    // log-in's must be chosen.
    if (keyCode == Qt::Key_Escape && !gFirstActivation && shiftAtOpening_ != 0) {
        keyCode = 0;
        unload();
    }
}

void frmShift::selectShift(int shift)
{
    if (QAbstractButton* b = shifts_->button(shift))
        b->setChecked(true);
}

void frmShift::selectNone()
{
    shifts_->setExclusive(false);
    for (QAbstractButton* b : shifts_->buttons())
        b->setChecked(false);
    shifts_->setExclusive(true);
}

int frmShift::choice() const
{
    if (optThird->isChecked()) return 3;
    if (optSecond->isChecked()) return 2;
    if (optFirst->isChecked()) return 1;
    return 0;
}

void frmShift::Form_Load()
{
    shiftAtOpening_ = Shift;
    checkerFound_ = false;
    optFirst->setChecked(true);

    if (const std::optional<queries::ShiftCaptions> captions = queries::shiftCaptions()) {
        lblFirst->setText(QStringLiteral("( ") + captions->first + QStringLiteral(" )"));
        lblSecond->setText(QStringLiteral("( ") + captions->second + QStringLiteral(" )"));
        lblThird->setText(QStringLiteral("( ") + captions->third + QStringLiteral(" )"));
    }

    if (gShiftChanged) {
        selectShift(Shift);
    } else if (!gShift().GetShiftTime()) {
        selectNone();
    } else {
        suggestShift();
    }

    if (isKvt()) {
        GetChargeSlipNumber();
    } else {
        for (QGroupBox* frame : {fraChargeslip_.data(), fraChecker_.data()}) {
            frame->hide();
            frame->setEnabled(false);
        }
        window()->adjustSize();
    }
    if (core::IsSatelliteLocation())
        optMain[1]->setChecked(true);
}

void frmShift::suggestShift()
{
    const clsShift& times = gShift();
    const int starts[] = {times.FirstHour, times.SecondHour, times.ThirdHour};
    QRadioButton* options[] = {optFirst, optSecond, optThird};
    QLabel* labels[] = {lblFirst, lblSecond, lblThird};
    for (int k = 0; k < 3; ++k) {
        options[k]->hide();
        labels[k]->hide();
        if (starts[k] > 0) {
            options[k]->show();
            labels[k]->show();
        }
    }
    // The highest-numbered shift whose start hour has been reached.
    for (int k = 0; k < 3; ++k) {
        if (starts[k] <= 0 || times.ServerHour < starts[k])
            continue;
        if (gIsHasAutoDetectShift) {
            // Only the detected shift can be chosen, and it is chosen: a
            // disabled option left selected would stamp postings with it.
            for (int j = 0; j < 3; ++j)
                options[j]->setEnabled(j == k);
        }
        options[k]->setChecked(true);
    }
}

void frmShift::GetChargeSlipNumber()
{
    const std::optional<double> counter = queries::userChargeSlipCounter(gEmployeeCode);
    txtChargeslip->setText(counter ? vb::format(*counter, u"000000") : QStringLiteral("000001"));
}

void frmShift::cmdSearch_Click()
{
    const QString id = txtCheckerID->text().trimmed();
    if (gDispensers && gDispensers->search(id)) {
        txtCheckerName->setText(gDispensers->DispenserName());
        checkerFound_ = true;
    } else if (gDispenserList && gDispensers) {
        const QString picked = gDispenserList->ShowList(id);
        if (!picked.isEmpty() && gDispensers->search(picked)) {
            txtCheckerID->setText(QLatin1Char(' ') + gDispensers->Code());
            txtCheckerName->setText(QLatin1Char(' ') + gDispensers->DispenserName());
            checkerFound_ = true;
        }
    }
    cmdOk->setFocus();
}

void frmShift::cmdOk_Click()
{
    const int chosen = choice();
    // Every posting is stamped with the shift: one must be chosen.
    if (chosen == 0) {
        vb::MsgBox(QStringLiteral("Please choose the shift."), vb::vbInformation, QStringLiteral("MESSAGE"));
        return;
    }
    int taken = Shift;
    bool changed = false;
    if (gFirstActivation) {
        taken = chosen;
    } else if (chosen != shiftAtOpening_) {
        if (vb::MsgBox(QStringLiteral("Are you sure to change the shift?"), vb::vbQuestion | vb::vbYesNo) == vb::vbYes) {
            changed = true;
            taken = chosen;
        }
    }
    if (isKvt()) {
        // A checker typed without a search is looked up now; only a known one is taken.
        if (!checkerFound_ && !txtCheckerID->text().trimmed().isEmpty() && gDispensers
            && gDispensers->search(txtCheckerID->text().trimmed())) {
            txtCheckerName->setText(gDispensers->DispenserName());
            checkerFound_ = true;
        }
        if (txtCheckerID->text().trimmed().isEmpty() || !checkerFound_) {
            vb::MsgBox(QStringLiteral("Please enter the Checker's UserID."), vb::vbInformation,
                       QStringLiteral("MESSAGE"));
            txtCheckerID->setFocus();
            return;
        }
    }
    try {
        queries::saveComputerLocation(optMain[1]->isChecked());
    } catch (const vb::WorkCancelled&) {
        // The pharmacist stopped the wait for another workstation's save:
        // the dialog stays as it was, its choice to take with Ok.
        return;
    } catch (const vb::AppError& error) {
        // Another workstation saved longer than this one may wait: nothing
        // was stored, and Ok is there to press again with the choice as it is.
        if (ui::tellRefusal(error))
            return;
        // The shift and checker are taken all the same: the location stored
        // before stays (the dialog only stores again what it read), and a
        // dialog without a close box must not hold the user while the
        // database is away.
        vb::MsgBox(error.description(), vb::vbCritical);
    }
    Shift = taken;
    if (changed)
        gShiftChanged = true;
    gCheckerID = txtCheckerID->text().trimmed();
    gCheckerName = txtCheckerName->text();
    unload();
}

QString ShiftCaption(int shift)
{
    static const char* const names[] = {"First", "Second", "Third"};
    if (shift < 1 || shift > 3)
        return {};
    return QStringLiteral("Tolbrane (%1 Shift) v.%2").arg(QString::fromLatin1(names[shift - 1]), programVersion());
}

void ChangeShift(QWidget* mainWindow)
{
    frmShift& dialog = ui::defaultForm<frmShift>();
    const int before = dialog.Shift;
    dialog.showModal(mainWindow);
    const QString caption = ShiftCaption(dialog.Shift);
    if (mainWindow && !caption.isEmpty())
        mainWindow->setWindowTitle(caption);
    if (dialog.Shift != before)
        gShiftChanged = true;
}

} // namespace session

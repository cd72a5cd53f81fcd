#include "shell/frmPharma.h"

#include "core/clsCashInfo.h"
#include "core/clsDrugInfo.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/MasterPatientInfo.h"
#include "shell/ShellQueries.h"
#include "core/SiteSettings.h"
#include "hospital/components/clsCurrentUser.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/LongWork.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Twips.h"
#include "session/clsShift.h"
#include "session/frmLogOff.h"
#include "session/frmShift.h"
#include "session/IdleLock.h"
#include "session/UserRights.h"
#include "shell/PendingWorkPolling.h"
#include "shell/ReportMenuCommands.h"

#include <QApplication>
#include <QScopeGuard>
#include <QStyleHints>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QShortcut>
#include <QHeaderView>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

shell::frmPharma* gMainForm = nullptr;

namespace shell {

namespace {

bool isDatabaseDamage(const vb::AppError& e)
{
    return e.number() == 824; // a damaged file, on a server as in the embedded database
}

} // namespace

frmPharma::frmPharma(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPharma"));
    setWindowTitle(QStringLiteral("Tolbrane"));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    setFont(font);
    resize(1047, 557); // 15705 x 8355 twips
    setWindowState(Qt::WindowMaximized);

    auto* status = new ui::PanelStatusBar(5, this);
    status->setObjectName(QStringLiteral("sbrPharma"));
    setStatusBar(status);
    for (int i = 0; i < 5; ++i)
        panels_[i] = status->panel(i);
    status->setPanelKind(2, ui::PanelKind::CapsLock);
    status->setPanelKind(3, ui::PanelKind::Insert);
    status->setPanelKind(4, ui::PanelKind::Date);

    buildMenus();
    buildToolbar();
    buildWatchers();
    buildRegions();
    buildKeys();

    // Esc and F5 belong to the window whatever control has the focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, [this] { close(); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { runCommand([this] { mnuDrugsInquiry_Click(); }); });
}

frmPharma::~frmPharma()
{
    if (gMainForm == this)
        gMainForm = nullptr;
}

QLabel* frmPharma::panel(int index) const
{
    return index >= 1 && index <= 5 ? panels_[index - 1] : nullptr;
}

QAction* frmPharma::action(const QString& name) const
{
    return actions_.value(name);
}

QAction* frmPharma::button(int index) const
{
    return index >= 1 && index <= 18 ? buttons_[index] : nullptr;
}

QWidget* frmPharma::indicator(const QString& name) const
{
    return polling_->control(name);
}

QTimer* frmPharma::timer(const QString& name) const
{
    if (name == QLatin1String("TimerAutoLock"))
        return lock_->TimerAutoLock();
    return polling_->timer(name);
}

ui::Blink* frmPharma::blink(const QString& name) const
{
    return polling_->blink(name);
}

void frmPharma::setItemVisible(const QString& name, bool on)
{
    if (QAction* a = action(name))
        a->setVisible(on);
    else if (QWidget* w = indicator(name))
        w->setVisible(on);
}

void frmPharma::setItemEnabled(const QString& name, bool on)
{
    if (QAction* a = action(name))
        a->setEnabled(on);
}

// ---- regions ----

void frmPharma::buildRegions()
{
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("imgSplitter"));
    splitter_->setChildrenCollapsible(false);

    fraCategory = new QGroupBox(QStringLiteral("&Category"), splitter_);
    fraCategory->setObjectName(QStringLiteral("fraCategory"));
    fraCategory->installEventFilter(this);
    auto* categoryLayout = new QVBoxLayout(fraCategory);
    treCategory = new ui::KeyedTree(fraCategory);
    treCategory->setObjectName(QStringLiteral("treCategory"));
    // A node's caption is never cut: the pane scrolls sideways instead.
    treCategory->header()->setStretchLastSection(false);
    treCategory->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    categoryLayout->addWidget(treCategory, 1);

    pictSearch = new QWidget(fraCategory);
    pictSearch->setObjectName(QStringLiteral("pictSearch"));
    auto* searchLayout = new QHBoxLayout(pictSearch);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(new QLabel(QStringLiteral("Patient / #:"), pictSearch));
    txtSearch = new QLineEdit(pictSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    // The lists search the assessment's name (100 characters) or its numbers.
    txtSearch->setMaxLength(100);
    searchLayout->addWidget(txtSearch, 1);
    categoryLayout->addWidget(pictSearch);
    pictSearch->hide();
    txtSearch->installEventFilter(this);
    connect(txtSearch, &QLineEdit::returnPressed, this,
            [this] { runCommand([this] { LoadPatientSearch(txtSearch->text()); }); });

    fraList = new QGroupBox(QStringLiteral("Patient &List"), splitter_);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(fraList);
    flexMSHList = new ui::FlexGrid(fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setFixedCols(0);
    flexMSHList->setSelectionMode(QAbstractItemView::SingleSelection);
    listLayout->addWidget(flexMSHList, 1);

    // The location caption with its shadow, under the list.
    auto* location = new QWidget(fraList);
    auto* stack = new QGridLayout(location);
    stack->setContentsMargins(0, 0, 0, 0);
    const QFont big(QStringLiteral("Arial"), 36, QFont::Bold, true);
    lblLocationBack = new QLabel(location);
    lblLocationBack->setObjectName(QStringLiteral("lblLocationBack"));
    lblLocationBack->setFont(big);
    lblLocationBack->setAlignment(Qt::AlignCenter);
    lblLocationBack->setStyleSheet(QStringLiteral("color: #808080; padding-top: 6px; padding-left: 6px;"));
    lblLocation = new QLabel(location);
    lblLocation->setObjectName(QStringLiteral("lblLocation"));
    lblLocation->setFont(big);
    lblLocation->setAlignment(Qt::AlignCenter);
    lblLocation->setStyleSheet(QStringLiteral("color: #FF8000; background: transparent;")); // 0x0080FF
    stack->addWidget(lblLocationBack, 0, 0);
    stack->addWidget(lblLocation, 0, 0);
    listLayout->addWidget(location);

    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({width() / 4, width() - width() / 4});
    connect(splitter_, &QSplitter::splitterMoved, this, [this](int pos) { MoveSplitter(pos); });
    setCentralWidget(splitter_);

    // The tree's NodeClick: a new current node (mouse or keys), or a click on
    // the node that is current already.
    connect(treCategory, &ui::KeyedTree::nodeClicked, this, [this](const QString& key) {
        if (selectingFromCode_ || loading_)
            return;
        changedByCurrent_ = treCategory->node(key);
        runCommand([this, key] { NodeClick(key); });
    });
    connect(treCategory, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item == changedByCurrent_) {
            changedByCurrent_ = nullptr;
            return;
        }
        const QString key = treCategory->keyOf(item);
        runCommand([this, key] { NodeClick(key); });
    });
    treCategory->installEventFilter(this);

    connect(flexMSHList, &ui::FlexGrid::DblClick, this, [this] { runCommand([this] { flexMSHList_DblClick(); }); });
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, [this] { rememberedRow_ = flexMSHList->row(); });
    // The highlight follows the current cell: a cell entered or a list that
    // takes the focus shows it, a cell left or a list that loses the focus
    // gets the window colours back. (A press moves the cell, so it enters.)
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, [this] { core::SetGridCellColors(*flexMSHList, true); });
    connect(flexMSHList, &ui::FlexGrid::GotFocus, this, [this] { core::SetGridCellColors(*flexMSHList, true); });
    connect(flexMSHList, &ui::FlexGrid::LeaveCell, this, [this] { core::SetGridCellColors(*flexMSHList, false); });
    connect(flexMSHList, &ui::FlexGrid::LostFocus, this, [this] { core::SetGridCellColors(*flexMSHList, false); });
    connect(flexMSHList, &ui::FlexGrid::keyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
        int code = keyCode;
        runCommand([this, &code] { flexMSHList_KeyDown(code); });
        keyCode = code;
    });
    connect(flexMSHList, &ui::FlexGrid::keyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            // A pharmacist who presses Enter twice on a form's Print/Save
            // means one save: the second press, queued while the save ran,
            // reaches the list as the form closes and must not open the same
            // patient's work again.
            if (!isRestOfClosingPress())
                runCommand([this] { flexMSHList_DblClick(); });
        }
    });
    flexMSHList->viewport()->installEventFilter(this);
}

void frmPharma::MoveSplitter(int categoryWidthPixels)
{
    if (!splitter_)
        return;
    const int outer = width();
    int left = categoryWidthPixels;
    if (left < outer / 4)
        left = outer / 4;
    else if (left > outer / 2)
        left = outer / 2;
    const QList<int> sizes = splitter_->sizes();
    if (sizes.size() == 2 && sizes[0] != left) {
        QSignalBlocker block(splitter_);
        splitter_->setSizes({left, sizes[0] + sizes[1] - left});
    }
    // The list's columns share its new width: the name gets three parts of
    // six, the hidden columns stay hidden.
    ui::FlexGrid& g = *flexMSHList;
    g.setRedraw(false);
    const int w = qRound(vb::pixelsToTwips(g.width()) / 6.0);
    const int widths[] = {w, w, 3 * w, w, 0, 0, w, 0, 0};
    for (int c = 0; c < 9 && c < g.cols(); ++c)
        g.setColWidth(c, widths[c]);
    g.setRedraw(true);
}

// ---- load ----

void frmPharma::Form_Load()
{
    panels_[0]->setText(QLatin1Char(' ') + gEmployeeName);
    loading_ = true;
    try {
        runLoadSteps();
    } catch (const vb::AppError& e) {
        // A half-done load must not leave work open that the rights would
        // have closed: every work command stays off until the next log-in.
        disableWorkCommands();
        if (isDatabaseDamage(e)) {
            vb::MsgBox(e.description(), vb::vbCritical);
            damaged_ = true;
        } else {
            vb::MsgBox(e.description() + QStringLiteral(" frmpharma_Load"));
        }
    } catch (const std::exception& e) {
        disableWorkCommands();
        vb::MsgBox(QString::fromLocal8Bit(e.what()) + QStringLiteral(" frmpharma_Load"));
    }
    loading_ = false;
    // The work starts in the category tree.
    treCategory->setFocus();
    emit loadFinished();
}

void frmPharma::runLoadSteps()
{
    auto& logOff = ui::defaultForm<session::frmLogOff>();
    // The report entries by site (steps 1, 7, 8, 17, 24, 26, 27, 29 and 30
    // for the entries themselves), before the rights may override them.
    for (const QString& name : shell::ReportMenuCommandNames())                       // 1
        if (QAction* a = action(name)) {
            a->setVisible(shell::IsReportMenuShown(name));
            a->setText(shell::ReportMenuCaption(name));
        }
    setItemVisible(QStringLiteral("mnuSurcharge"), core::atSite({"ZEK"}));                      // 2
    if (gCurrentUser)                                                                 // 3
        panels_[1]->setText(gCurrentUser->ServerName());
    lock_->startAtLoad();                                                             // 4, 11
    setItemVisible(QStringLiteral("mnuChargeSlip"), core::atSite({"SIVKA", "ZEK"}));            // 5
    // 6, 9, 10: the strip, its alerts and the characters follow at the end.
    rememberedRow_ = 1;                                                               // 11
    gRefreshListPending = false;
    dropDownChoice_.clear();
    LoadTreeView();                                                                   // 12
    logOff.Entered = true;                                                            // 13
    LoadUserSettings(gEmployeeCode);                                                  // 14
    SetLocation();                                                                    // 15
    setItemVisible(QStringLiteral("mnuIncomeTransdate"), core::atSite({"KVT"}));                // 16
    setPendingCommand(false);                                                         // 18
    setRevokeCommand(false); // offered only while an unpaid-assessment list is shown
    button(16)->setVisible(!core::atSite({"ZQ"}));                                          // 19
    setItemVisible(QStringLiteral("mnuAutoDispense"), core::atSite({"QUOLB"}));                 // 20
    button(2)->setVisible(false);                                                     // 21
    action(QStringLiteral("mnuFIFO"))->setChecked(false);                             // 22
    setItemVisible(QStringLiteral("mnuCompany"), gCompanyMarkup);                         // 23
    // 25: the E.R. indicator, with the strip.
    setItemVisible(QStringLiteral("sep103"), core::atSite({"VELSKA"}));                         // 27
    // 28: the package-request indicator, with the strip.
    if (core::atSite({"KRB"}))                                                              // 29
        action(QStringLiteral("mnuEmployeesMeds"))->setText(QStringLiteral("Sister's Medicines"));
    setItemVisible(QStringLiteral("mnuTabulatedIncomeReport"), core::atSite({"ZEK"}));         // 31
    polling_->prepareAtLoad();                                                        // 6, 9, 25, 28, 32
}

void frmPharma::LoadUserSettings(const QString& employeeId)
{
    session::LoadUserSettings(this, employeeId);
}

void frmPharma::disableWorkCommands()
{
    for (const char* name : {"mnuPending", "mnuAutoDispense", "mnuManualPosting", "mnuPostReturnedMedicines",
                             "mnuAdjustment", "mnuListOfMedicinesPosted", "mnuDrugsInquiry", "mnuVerification",
                             "mnuReport", "mnuEmployeesMeds", "mnuCompany", "mnuAssessment", "mnuSurcharge",
                             "mnuProcessTranscription", "mnuConfirmMeds"})
        setItemEnabled(QString::fromLatin1(name), false);
    for (int i : {1, 2, 4, 5, 7, 8, 10, 11, 14, 16, 18})
        button(i)->setEnabled(false);
    gCanProcessRequest = gCanUnitDose = gCanManualPosting = gCanReturned = gCanCorrection = false;
    gCanViewPostedMeds = gCanDrugInquiry = gCanVerification = gCanViewReport = false;
}

void frmPharma::SetLocation()
{
    gLocationID = core::IsSatelliteLocation() ? QStringLiteral("186") : QStringLiteral("20");
    const QString caption =
        gLocationID == QLatin1String("20") ? QStringLiteral("Pharmacy Main") : QStringLiteral("Pharmacy Satelite");
    lblLocation->setText(caption);
    lblLocationBack->setText(caption);
}

// ---- activation ----

void frmPharma::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        // The first activation runs once the window is on screen, from the
        // event loop (it opens the shift dialog).
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
}

// Damage in the hospital database found before the work starts (by the load,
// or by the first activation, whose shift dialog makes the session's first
// save) ends the program as a damaged file does at the log-in, its message
// shown once and whole.
void frmPharma::endForDamage()
{
    gExitRequested = true;
    close();
}

void frmPharma::Form_Activate()
{
    if (unloaded_)
        return;
    if (damaged_) {
        endForDamage();
        return;
    }
    const bool starting = gFirstActivation;
    try {
        if (gFirstActivation) {
            repaint();
            auto& shift = ui::defaultForm<session::frmShift>();
            shift.Shift = 0;
            {
                // The dialog takes its first choice as the shift, without
                // asking whether to change it; it is never shown this way again.
                auto done = qScopeGuard([] { gFirstActivation = false; });
                shift.showModal(this);
            }
            // Damage named by then (its save refused, with the message the
            // dialog has shown) ends the program.
            if (queries::databaseDamaged()) {
                endForDamage();
                return;
            }
            const QString caption = session::ShiftCaption(shift.Shift);
            if (!caption.isEmpty())
                setWindowTitle(caption);
        }
        SetLocation();
        if (ui::defaultForm<session::frmLogOff>().Entered) {
            if (gRefreshListPending) {
                gRefreshListPending = false;
                ClickTreeView();
                if (flexMSHList->isEnabled())
                    flexMSHList->setFocus();
            }
            panels_[0]->setText(QLatin1Char(' ') + gEmployeeName);
        } else {
            close();
        }
        if (!unloaded_) {
            polling_->onActivated(); // the notice ticks
            emit activated();
        }
    } catch (const vb::AppError& e) {
        if (!isDatabaseDamage(e)) {
            vb::MsgBox(e.description() + QStringLiteral(" frmpharma_Activate"));
            return;
        }
        vb::MsgBox(e.description(), vb::vbCritical);
        if (starting)
            endForDamage();
    }
}

int frmPharma::showWorkForm(ui::Form& form)
{
    return form.showModal(this);
}

void frmPharma::runCommand(const std::function<void()>& command)
{
    const int modalsBefore = ui::modalShowsEnded();
    // The list or the tree the command was started from (menus and keys
    // leave the window's focus where it was).
    QWidget* origin = commandDepth_ == 0 ? focusWidget() : nullptr;
    if (origin != flexMSHList && origin != treCategory)
        origin = nullptr;
    ++commandDepth_;
    try {
        command();
    } catch (...) {
        // An error no command handles stops that command only.
        ui::showUncaughtError(std::current_exception());
    }
    --commandDepth_;
    // A form or dialog the command showed has closed: the window is active
    // again, once the outermost command has finished.
    if (commandDepth_ == 0 && ui::modalShowsEnded() != modalsBefore) {
        Form_Activate();
        if (origin && !unloaded_)
            returnFocus(origin);
        windowClosedAt_ = ui::workClockNow();
    }
}

bool frmPharma::isRestOfClosingPress() const
{
    return windowClosedAt_ &&
           ui::workClockNow() - *windowClosedAt_ < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

void frmPharma::returnFocus(QWidget* origin)
{
    // A list that emptied on its reload gave the focus away to the next
    // control (a toolbar button a stray Space would press): it goes back to
    // the list, or to the tree when the list has nothing to take it.
    QWidget* now = focusWidget();
    if (now == flexMSHList || now == treCategory)
        return;
    if (origin == flexMSHList && flexMSHList->isEnabled())
        flexMSHList->setFocus();
    else if (treCategory->isEnabled())
        treCategory->setFocus();
}

// ---- closing ----

bool frmPharma::Form_QueryUnload()
{
    if (gExitRequested)
        return true;
    // No is the default: an Enter meant for a window that has just closed
    // must not end the program.
    return vb::askBeforeLosing(QStringLiteral("Are you sure to close this program?"), vb::vbInformation | vb::vbYesNo,
                               QStringLiteral("MESSAGE"))
        == vb::vbYes;
}

void frmPharma::Form_Unload()
{
    unloaded_ = true;
    emit unloading();
    for (QTimer* t : polling_->findChildren<QTimer*>())
        t->stop();
    for (ui::Blink* b : polling_->findChildren<ui::Blink*>())
        b->stop();
    lock_->TimerAutoLock()->stop();
    core::releaseMasterPatientInfo();
    session::releaseShift();
    core::releaseSharedRecordset();
    // Every other form goes without its own closing events.
    ui::discardAllForms();
}

void frmPharma::closeEvent(QCloseEvent* event)
{
    if (unloaded_) {
        event->accept();
        return;
    }
    if (!Form_QueryUnload()) {
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

} // namespace shell

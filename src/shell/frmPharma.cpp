#include "shell/frmPharma.h"

#include "core/Components.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "dialogs/MasterPatientInfo.h"
#include "hospital/components/clsCurrentUser.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "shell/ProgramVersion.h"
#include "shell/UserRights.h"
#include "shell/clsCashInfo.h"
#include "shell/forms/WorkForms.h"
#include "shell/frmLogOff.h"
#include "shell/frmShift.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

frmPharma* gMainForm = nullptr;

namespace {

bool atSite(std::initializer_list<const char*> sites)
{
    for (const char* site : sites)
        if (gClientName == QLatin1String(site))
            return true;
    return false;
}

} // namespace

frmPharma::frmPharma(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPharma"));
    setWindowTitle(QStringLiteral("Tolbrane"));
    setFont(QFont(QStringLiteral("Arial"), 10));
    resize(1047, 557); // 15705 x 8355 twips
    setWindowState(Qt::WindowMaximized);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("sbrPharma"));
    setStatusBar(status);
    for (int i = 0; i < 5; ++i) {
        panels_[i] = new QLabel(status);
        panels_[i]->setObjectName(QStringLiteral("sbrPharmaPanel%1").arg(i + 1));
        if (i == 0)
            status->addWidget(panels_[i], 1);
        else
            status->addPermanentWidget(panels_[i]);
    }

    buildMenus();
    buildToolbar();
    buildIndicators();
    buildRegions();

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

QLabel* frmPharma::indicator(const QString& name) const
{
    return indicators_.value(name);
}

QTimer* frmPharma::timer(const QString& name) const
{
    return timers_.value(name);
}

void frmPharma::setVisible(const QString& name, bool on)
{
    if (QAction* a = action(name))
        a->setVisible(on);
    else if (QLabel* l = indicator(name))
        l->setVisible(on);
}

void frmPharma::setEnabled(const QString& name, bool on)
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
    auto* categoryLayout = new QVBoxLayout(fraCategory);
    treCategory = new ui::KeyedTree(fraCategory);
    treCategory->setObjectName(QStringLiteral("treCategory"));
    categoryLayout->addWidget(treCategory, 1);

    pictSearch = new QWidget(fraCategory);
    pictSearch->setObjectName(QStringLiteral("pictSearch"));
    auto* searchLayout = new QHBoxLayout(pictSearch);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(new QLabel(QStringLiteral("Patient / #:"), pictSearch));
    txtSearch = new QLineEdit(pictSearch);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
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
    connect(flexMSHList, &ui::FlexGrid::keyDown, this, [this](int& keyCode, Qt::KeyboardModifiers) {
        int code = keyCode;
        runCommand([this, &code] { flexMSHList_KeyDown(code); });
        keyCode = code;
    });
    connect(flexMSHList, &ui::FlexGrid::keyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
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
}

// ---- load ----

void frmPharma::Form_Load()
{
    panels_[0]->setText(QLatin1Char(' ') + gEmployeeName);
    panels_[4]->setText(QLocale::c().toString(QDate::currentDate(), QStringLiteral("MM/dd/yyyy")));
    loading_ = true;
    try {
        runLoadSteps();
    } catch (const vb::AppError& e) {
        // A half-done load must not leave work open that the rights would
        // have closed: every work command stays off until the next log-in.
        disableWorkCommands();
        vb::MsgBox(e.description() + QStringLiteral(" frmpharma_Load"));
    } catch (const std::exception& e) {
        disableWorkCommands();
        vb::MsgBox(QString::fromLocal8Bit(e.what()) + QStringLiteral(" frmpharma_Load"));
    }
    loading_ = false;
    emit loadFinished();
}

void frmPharma::runLoadSteps()
{
    auto& logOff = ui::defaultForm<frmLogOff>();
    setVisible(QStringLiteral("mnuListOfCorrectedItems"), atSite({"TROQ"}));          // 1
    setVisible(QStringLiteral("mnuSurcharge"), atSite({"ZEK"}));                      // 2
    if (gCurrentUser)                                                                 // 3
        panels_[1]->setText(gCurrentUser->ServerName());
    if (!atSite({"SIVKA"}))                                                           // 4
        timer(QStringLiteral("TimerAutoLock"))->start();
    setVisible(QStringLiteral("mnuChargeSlip"), atSite({"SIVKA", "ZEK"}));            // 5
    if (atSite({"QUOLB"})) {                                                          // 6
        indicator(QStringLiteral("pctCash"))->show();
        timer(QStringLiteral("tmrCash"))->start();
    }
    setVisible(QStringLiteral("mnuStockCard"), atSite({"QUOLB", "SIVKA", "ZEK"}));    // 7
    for (const char* name : {"mnuCensus", "mnuPHICList", "mnuEmployeeMedicines", "mnuCardTransactions",
                             "mnuSeniorCash", "mnuDCSRep"})                           // 8
        setVisible(QString::fromLatin1(name), !atSite({"QUOLB"}));
    const bool critical = GetSwitch(SwitchCriticalStockAlert, kPharmaSwitchTable);    // 9
    indicator(QStringLiteral("lblCriticalStocks"))->setVisible(critical);
    critical ? timer(QStringLiteral("tmrCriticalStocks"))->start() : timer(QStringLiteral("tmrCriticalStocks"))->stop();
    const bool expiring = GetSwitch(SwitchExpiringDrugAlert, kPharmaSwitchTable);
    indicator(QStringLiteral("lblExpiringDrugs"))->setVisible(expiring);
    expiring ? timer(QStringLiteral("tmrExpiringDrugs"))->start() : timer(QStringLiteral("tmrExpiringDrugs"))->stop();
    // 10: the animated characters are drawn by the notices themselves.
    rememberedRow_ = 1;                                                               // 11
    gRefreshListPending = false;
    dropDownChoice_.clear();
    LoadTreeView();                                                                   // 12
    logOff.Entered = true;                                                            // 13
    LoadUserSettings(gEmployeeCode);                                                  // 14
    SetLocation();                                                                    // 15
    setVisible(QStringLiteral("mnuIncomeTransdate"), atSite({"KVT"}));                // 16
    setVisible(QStringLiteral("mnuSOAL"), atSite({"HUXA"}));                          // 17
    setPendingCommand(false);                                                         // 18
    button(16)->setVisible(!atSite({"ZQ"}));                                          // 19
    setVisible(QStringLiteral("mnuAutoDispense"), atSite({"QUOLB"}));                 // 20
    button(2)->setVisible(false);                                                     // 21
    action(QStringLiteral("mnuFIFO"))->setChecked(false);                             // 22
    setVisible(QStringLiteral("mnuCompany"), gCompanyMarkup);                         // 23
    if (!gShowColorAntibioticClass)                                                   // 24
        setVisible(QStringLiteral("mnuAntibiotic"), false);
    if (!gIsSeparateER) {                                                             // 25
        timer(QStringLiteral("TimerER"))->stop();
        timer(QStringLiteral("TimerERB"))->stop();
        for (const char* name : {"lblPendingBlackER", "lblPendingBlueER", "Picture3"})
            indicator(QString::fromLatin1(name))->hide();
    }
    if (atSite({"DALVO"}))                                                            // 26
        for (const char* name : {"mnuDIRIP", "mnuInSummary", "mnuDIROut", "mnuDCSRep"})
            setVisible(QString::fromLatin1(name), true);
    if (atSite({"VELSKA"})) {                                                         // 27
        for (const char* name : {"mnuIPDOPD", "mnuConsumption1", "mnuTotalDailyOutPut", "mnuSummReturns",
                                 "mnuFirstDoseReport", "mnuPackageRequest", "sep103", "mnuAdmissionListDateRange"})
            setVisible(QString::fromLatin1(name), true);
        setVisible(QStringLiteral("mnuAdmissionList"), false);
        action(QStringLiteral("mnuDischarge"))->setText(QStringLiteral("Discharge List Report"));
    }
    if (!gIsPharmaPackageRequest) {                                                   // 28
        timer(QStringLiteral("tmrDetectQELT"))->stop();
        timer(QStringLiteral("tmrQELTB"))->stop();
        for (const char* name : {"lblQELT", "lblQELTBlue", "picQELT"})
            indicator(QString::fromLatin1(name))->hide();
    }
    if (atSite({"KRB"})) {                                                            // 29
        action(QStringLiteral("mnuEmployeesMeds"))->setText(QStringLiteral("Sister's Medicines"));
        setVisible(QStringLiteral("mnuMonCash"), true);
    }
    for (const char* name : {"mnuFastClassification", "mnuNotFastMovingClassification"}) // 30
        setVisible(QString::fromLatin1(name), !atSite({"SIVKA", "ZEK"}));
    setVisible(QStringLiteral("mnuTabulatedIncomeReport"), atSite({"ZEK"}));         // 31
    // 32: the first tick of the request poll belongs to the notices.
}

void frmPharma::LoadUserSettings(const QString& employeeId)
{
    shell::LoadUserSettings(this, employeeId);
}

void frmPharma::disableWorkCommands()
{
    for (const char* name : {"mnuPending", "mnuAutoDispense", "mnuManualPosting", "mnuPostReturnedMedicines",
                             "mnuAdjustment", "mnuListOfMedicinesPosted", "mnuDrugsInquiry", "mnuVerification",
                             "mnuReport", "mnuEmployeesMeds", "mnuCompany", "mnuAssessment", "mnuSurcharge",
                             "mnuProcessTranscription", "mnuConfirmMeds"})
        setEnabled(QString::fromLatin1(name), false);
    for (int i : {1, 2, 4, 5, 7, 8, 10, 11, 14, 16, 18})
        button(i)->setEnabled(false);
    gCanProcessRequest = gCanUnitDose = gCanManualPosting = gCanReturned = gCanCorrection = false;
    gCanViewPostedMeds = gCanDrugInquiry = gCanVerification = gCanViewReport = false;
}

void frmPharma::SetLocation()
{
    gLocationID = IsSatelliteLocation() ? QStringLiteral("186") : QStringLiteral("20");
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

void frmPharma::Form_Activate()
{
    if (unloaded_)
        return;
    try {
        if (gFirstActivation) {
            gFirstActivation = false;
            repaint();
            auto& shift = ui::defaultForm<frmShift>();
            shift.Shift = 0;
            shift.showModal(this);
            static const char* const names[] = {"First", "Second", "Third"};
            if (shift.Shift >= 1 && shift.Shift <= 3)
                setWindowTitle(QStringLiteral("Tolbrane (%1 Shift) v.%2")
                                   .arg(QString::fromLatin1(names[shift.Shift - 1]), shell::programVersion()));
        }
        SetLocation();
        if (ui::defaultForm<frmLogOff>().Entered) {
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
        if (!unloaded_)
            emit activated(); // the notice ticks
    } catch (const vb::AppError& e) {
        vb::MsgBox(e.description() + QStringLiteral(" frmpharma_Activate"));
    }
}

int frmPharma::showWorkForm(ui::Form& form)
{
    formShown_ = true;
    return form.showModal(this);
}

void frmPharma::runCommand(const std::function<void()>& command)
{
    const bool outer = formShown_;
    formShown_ = false;
    try {
        command();
    } catch (const vb::AppError& e) {
        // An error no command handles stops that command only.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        vb::MsgBox(e.description());
    }
    const bool shown = formShown_;
    formShown_ = outer;
    // A form the command showed has closed: the window is active again.
    if (shown)
        Form_Activate();
}

// ---- closing ----

bool frmPharma::Form_QueryUnload()
{
    if (gExitRequested)
        return true;
    return vb::MsgBox(QStringLiteral("Are you sure to close this program?"), vb::vbInformation | vb::vbYesNo,
                      QStringLiteral("MESSAGE")) == vb::vbYes;
}

void frmPharma::Form_Unload()
{
    unloaded_ = true;
    emit unloading();
    for (const auto& t : std::as_const(timers_))
        t->stop();
    releaseMasterPatientInfo();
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

// The main window's menus, toolbar and indicator strip, in their design
// state; the load and the rights then show, hide, enable and disable them.
#include "shell/frmPharma.h"

#include "dialogs/frmChargeSlipCopies.h"
#include "platform/ui/ModalSeam.h"
#include "platform/ui/Form.h"
#include "requests/frmListPosted.h"
#include "requests/frmListPostedOP.h"
#include "shell/forms/WorkForms.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace shell;

// Creates a menu item and gives it the object name, then files it in actions_ under that name,
// where the load and the rights look items up. A null command leaves the item with no handler
// connected here. Otherwise every trigger goes through runCommand. The action is returned so a
// caller can chain a shortcut, visibility or check state onto it.
QAction* frmPharma::addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> command)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    actions_.insert(name, a);
    if (command)
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    return a;
}

// A null parent puts the menu in the menu bar; any other parent nests it as a submenu. The menu
// and its menu action share the name, and the action is what goes into actions_. Hiding or
// disabling that entry therefore hides or disables the whole submenu in its parent.
QMenu* frmPharma::addMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    actions_.insert(name, m->menuAction());
    return m;
}

// Builds the menus in their design state. Items the load decides on start hidden, and some also
// start disabled. Work forms open through show, which hands a form's default instance to
// showWorkForm. Items that set a field first (isTransNote, ReturnOrAdjustment, IDNum, fromMain) do
// so before showWorkForm receives the form.
void frmPharma::buildMenus()
{
    auto show = [this](ui::Form& form) { showWorkForm(form); };

    QMenu* post = addMenu(nullptr, QStringLiteral("mnuPostPrescriptions"), QStringLiteral("&Post Prescriptions"));
    addItem(post, QStringLiteral("mnuPending"), QStringLiteral("P&rocess Pending Requests"),
            [this] { mnuPending_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    addItem(post, QStringLiteral("mnuAutoDispense"), QStringLiteral("&Automatic Dispensing"),
            [this] { mnuAutoDispense_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    QAction* transcription = addItem(post, QStringLiteral("mnuProcessTranscription"),
                                     QStringLiteral("&Process Transcription Note"),
                                     [this] { mnuProcessTranscription_Click(); });
    // The item is both hidden and disabled, so showing it alone still leaves it unusable until it
    // is enabled too.
    transcription->setVisible(false);
    transcription->setEnabled(false);
    addItem(post, QStringLiteral("mnuAssessment"), QStringLiteral("Assessment Entry"), [show] {
        auto& form = ui::defaultForm<frmCashEntry>();
        form.isTransNote = false;
        show(form);
    })->setVisible(false);
    // These items have no command: triggering them does nothing from this file.
    addItem(post, QStringLiteral("mnuProcessAssessment"), QStringLiteral("Process Paid Assessment"))->setVisible(false);
    QMenu* manual = addMenu(post, QStringLiteral("mnuManualPosting"), QStringLiteral("&Manual Posting"));
    addItem(manual, QStringLiteral("mnuManualInPatient"), QStringLiteral("&In-Patient"),
            [show] { show(ui::defaultForm<frmEntry>()); });
    addItem(manual, QStringLiteral("mnuManualOutPatient"), QStringLiteral("&Out-Patient"),
            [show] { show(ui::defaultForm<frmEntryOP>()); });
    addItem(post, QStringLiteral("mnuEmployeesMeds"), QStringLiteral("&Employee's Medicines"),
            [show] { show(ui::defaultForm<frmEmployee>()); });
    QMenu* company = addMenu(post, QStringLiteral("mnuCompany"), QStringLiteral("Company Medicines"));
    addItem(company, QStringLiteral("mnuCompanyMeds"), QStringLiteral("In-Patient"),
            [show] { show(ui::defaultForm<frmEntryMarkup>()); });
    addItem(company, QStringLiteral("mnuCompanyOut"), QStringLiteral("Out-Patient"),
            [show] { show(ui::defaultForm<frmEntryOPMarkUp>()); });

    QMenu* others = addMenu(nullptr, QStringLiteral("mnuOthers"), QStringLiteral("&Others"));
    QMenu* returned = addMenu(others, QStringLiteral("mnuPostReturnedMedicines"), QStringLiteral("&Post Returned Medicines"));
    // The lambda is generic, so it takes either return form type. Kind 1 is passed by the Post
    // Returned Medicines items and kind 2 by the Correction Entry items. frmReturn, for example,
    // opens with ReturnOrAdjustment 1 from one menu and 2 from the other.
    auto returnForm = [show](auto& form, int kind) {
        form.ReturnOrAdjustment = kind;
        show(form);
    };
    addItem(returned, QStringLiteral("mnuPostInPatient"), QStringLiteral("&In-Patient"),
            [returnForm] { returnForm(ui::defaultForm<frmReturn>(), 1); });
    addItem(returned, QStringLiteral("mnuPostOutPatient"), QStringLiteral("&Out-Patient"),
            [returnForm] { returnForm(ui::defaultForm<frmReturnOP>(), 1); });
    addItem(returned, QStringLiteral("mnuCash"), QStringLiteral("Cash"), [show] { show(ui::defaultForm<frmReturnCash>()); });
    QMenu* adjustment = addMenu(others, QStringLiteral("mnuAdjustment"), QStringLiteral("&Correction Entry"));
    addItem(adjustment, QStringLiteral("mnuAdjustmentInPatient"), QStringLiteral("&In-Patient"),
            [returnForm] { returnForm(ui::defaultForm<frmReturn>(), 2); });
    addItem(adjustment, QStringLiteral("mnuAdjustmentOutPatient"), QStringLiteral("&Out-Patient"),
            [returnForm] { returnForm(ui::defaultForm<frmReturnOP>(), 2); });
    QAction* cashAdjustment = addItem(others, QStringLiteral("mnuCashAdjustment"), QStringLiteral("&Cash Adjustment"));
    cashAdjustment->setVisible(false);
    cashAdjustment->setEnabled(false);
    addItem(others, QStringLiteral("mnuConfirmMeds"), QStringLiteral("Confirm Return Meds by station"),
            [show] { show(ui::defaultForm<frmListPharmaCommunication>()); });
    QMenu* posted = addMenu(others, QStringLiteral("mnuListOfMedicinesPosted"), QStringLiteral("&List of Medicines Posted"));
    addItem(posted, QStringLiteral("mnuListInPatient"), QStringLiteral("&In-Patient"), [show] {
        // IDNum is cleared every time, so a value left on the same default form from an earlier
        // use is not carried into this opening.
        auto& form = ui::defaultForm<::frmListPosted>();
        form.IDNum.clear();
        show(form);
    });
    addItem(posted, QStringLiteral("mnuListOutPatient"), QStringLiteral("&Out-Patient"), [show] {
        auto& form = ui::defaultForm<::frmListPostedOP>();
        form.IDNum.clear();
        show(form);
    });
    addItem(posted, QStringLiteral("mnuListPostedCash"), QStringLiteral("Cash"),
            [show] { show(ui::defaultForm<frmListPostedCash>()); });
    addItem(others, QStringLiteral("mnuDrugsInquiry"), QStringLiteral("&Drugs Inquiry"), [this] { mnuDrugsInquiry_Click(); });
    addItem(others, QStringLiteral("mnuSurcharge"), QStringLiteral("Surcharge"), [show] { show(ui::defaultForm<frmSurcharge>()); });
    addItem(others, QStringLiteral("mnuVerification"), QStringLiteral("&Verification"));

    // The report items whose presence the load decides; the report
    // commands themselves come with the report menus.
    QMenu* reports = addMenu(nullptr, QStringLiteral("mnuReport"), QStringLiteral("&Reports"));
    // name serves as both the object name and the actions_ key, and shown gives the starting
    // visibility. None of these items is given a command here.
    struct Item {
        const char* name;
        const char* caption;
        bool shown;
    };
    static const Item reportItems[] = {
        {"mnuDailyIncome", "&Daily Income Report", true},
        {"mnuDIRIP", "&In-Patient (Standard Format)", false},
        {"mnuDIROut", "Out-Patient (Standard Format)", false},
        {"mnuInSummary", "Income Report (Standard Format)", false},
        {"mnuIncomeTransdate", "Income Report (By TransDate)", true},
        {"mnuDCSRep", "Daily Credit Sales Report", true},
        {"mnuAdmissionList", "&Admission List", true},
        {"mnuAdmissionListDateRange", "&Admission List By Date Range", true},
        {"mnuDischarge", "Da&ily Discharge Report", true},
        {"mnuCensus", "Daily Prescription Census", true},
        {"mnuPHICList", "PHIC List of Available Meds", true},
        {"mnuEmployeeMedicines", "Employee Medicines", true},
        {"mnuCardTransactions", "Card Transactions", true},
        {"mnuSeniorCash", "Senior Citizen Discount Logbook (CASH)", true},
        {"mnuAntibiotic", "Antibiotic Monitoring Report", true},
        {"mnuFastClassification", "Fast Moving Drugs by Classification", true},
        {"mnuNotFastMovingClassification", "Slow Moving Drugs by Classification", true},
        {"mnuListOfCorrectedItems", "List of Corrected Items", true},
        {"mnuStockCard", "Stock Card", true},
        {"mnuSOAL", "Statement Of Account Listing", true},
        {"mnuIPDOPD", "Summary IPD/OPD && Sales", false},
        {"mnuConsumption1", "CMB/Pharmacy Issuance Report", false},
        {"mnuTotalDailyOutPut", "CMB / Pharmacy Total Daily Output By Shift", false},
        {"mnuSummReturns", "&Summary Report of Credit Advise", false},
        {"mnuFirstDoseReport", "First Dose Issuances Report", false},
        {"mnuPackageRequest", "Package Request Report", false},
    };
    // Captions keep their & mnemonics. The doubled && in the IPD/OPD caption shows as a single
    // ampersand instead of marking a mnemonic.
    for (const Item& item : reportItems)
        addItem(reports, QString::fromLatin1(item.name), QString::fromLatin1(item.caption))->setVisible(item.shown);
    // The separator is filed in actions_ so it can be shown by name like the items around it. It
    // starts hidden.
    QAction* sep = reports->addSeparator();
    sep->setObjectName(QStringLiteral("sep103"));
    sep->setVisible(false);
    actions_.insert(QStringLiteral("sep103"), sep);
    QMenu* monthly = addMenu(reports, QStringLiteral("mnuMonthlyCash"), QStringLiteral("&Monthly Income Report"));
    addItem(monthly, QStringLiteral("mnuMonCash"), QStringLiteral("Cash"))->setVisible(false);
    addItem(monthly, QStringLiteral("mnuTabulatedIncomeReport"), QStringLiteral("Tabulated"));

    QMenu* view = addMenu(nullptr, QStringLiteral("mnuView"), QStringLiteral("&View"));
    // The click handlers set the check marks themselves: the mark Qt has
    // just toggled is put back first.
    QAction* sorted = addItem(view, QStringLiteral("mnuSorted"), QStringLiteral("&Sorted"));
    sorted->setCheckable(true);
    sorted->setChecked(true);
    connect(sorted, &QAction::triggered, this, [this, sorted](bool checked) {
        // For example, with Sorted checked, a click makes Qt uncheck it and emit triggered(false).
        // setChecked(true) restores the mark, and then mnuSorted_Click decides the final state.
        sorted->setChecked(!checked);
        runCommand([this] { mnuSorted_Click(); });
    });
    QAction* fifo = addItem(view, QStringLiteral("mnuFIFO"), QStringLiteral("&FIFO"));
    fifo->setCheckable(true);
    fifo->setChecked(true);
    connect(fifo, &QAction::triggered, this, [this, fifo](bool checked) {
        fifo->setChecked(!checked);
        runCommand([this] { mnuFIFO_Click(); });
    });
    addItem(view, QStringLiteral("mnuRefresh"), QStringLiteral("&Refresh"), [this] { mnuRefresh_Click(); });

    QMenu* options = addMenu(nullptr, QStringLiteral("mnuOptionsChange"), QStringLiteral("Option&s"));
    // The printer and the dialog live only inside this lambda. The dialog, named "cd", runs
    // through ui::execModal.
    addItem(options, QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer &Setup"), [this] {
        QPrinter printer;
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("cd"));
        ui::execModal(dialog);
    });
    addItem(options, QStringLiteral("mnuChargeSlip"), QStringLiteral("Charge Slip Copies"), [show] {
        auto& form = ui::defaultForm<frmChargeSlipCopies>();
        form.fromMain = true;
        show(form);
    });
    // These four options items have no command connected here.
    addItem(options, QStringLiteral("mnuChangeShift"), QStringLiteral("C&hanges Shift"));
    addItem(options, QStringLiteral("mnuLogOff"), QStringLiteral("&Log-Off"));
    addItem(options, QStringLiteral("mnuUserSetting"), QStringLiteral("&User Settings"));
    addItem(options, QStringLiteral("mnuDiscountType"), QStringLiteral("Build Discount Percentage"));

    // Menus that never show in the bar: the list's popups and the pending
    // checks the notices call.
    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
    // Unlike Sorted and FIFO, these checkable items are not put back, so Qt has already toggled
    // the mark when the handler runs.
    QAction* rxOn = addItem(mnuPopUp, QStringLiteral("mnuRxOn"), QStringLiteral("Rx O&N"), [this] { mnuRxOn_Click(); });
    rxOn->setCheckable(true);
    QAction* rxOff = addItem(mnuPopUp, QStringLiteral("mnuRxOFF"), QStringLiteral("Rx O&FF"), [this] { mnuRxOFF_Click(); });
    rxOff->setCheckable(true);

    mnuPopUp2 = new QMenu(this);
    mnuPopUp2->setObjectName(QStringLiteral("mnuPopUp2"));
    addItem(mnuPopUp2, QStringLiteral("mnuReprintAssess"), QStringLiteral("Reprint Assessment"),
            [this] { mnuReprintAssess_Click(); });
    addItem(mnuPopUp2, QStringLiteral("mnuRevokeAssess"), QStringLiteral("Revoke Assessment"),
            [this] { mnuRevokeAssess_Click(); });
    mnuPopUp2->addSeparator();
    addItem(mnuPopUp2, QStringLiteral("mnuHelpSearch"), QStringLiteral("Help Search Patient"),
            [this] { mnuHelpSearch_Click(); });

    // Only this form holds the menu, as a child named mnuCheckPending. The numbers passed to
    // CheckPending follow the captions: 1 for in-patient, 2 for out-patient, 3 for ER.
    auto* check = new QMenu(QStringLiteral("Check Pending"), this);
    check->setObjectName(QStringLiteral("mnuCheckPending"));
    addItem(check, QStringLiteral("mnuInpatient"), QStringLiteral("In Patient"), [this] { CheckPending(1); });
    addItem(check, QStringLiteral("mnuOutPatient"), QStringLiteral("Out Patient"), [this] { CheckPending(2); });
    addItem(check, QStringLiteral("mnuERpatient"), QStringLiteral("ER Patient"), [this] { CheckPending(3); });
}

// buttons_ is indexed 1 to 18 by position. The same index appears in each object name as
// tbrPharmaButtonN and is what tbrPharma_ButtonClick and tbrPharma_ButtonMenuClick receive.
// buildIndicators finds this toolbar by name, so this must run first.
void frmPharma::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbrPharma"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, bar);

    // With text-only buttons, the tooltip repeats the text. A button with no command gets no
    // handler.
    auto plain = [this, bar](int index, const QString& tip, std::function<void()> command) {
        QAction* a = bar->addAction(tip);
        a->setToolTip(tip);
        a->setObjectName(QStringLiteral("tbrPharmaButton%1").arg(index));
        if (command)
            connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        buttons_[index] = a;
        return a;
    };
    // Separators are kept in buttons_ too, so one can be hidden by index, as number 13 is.
    auto separator = [this, bar](int index) {
        buttons_[index] = bar->addSeparator();
        buttons_[index]->setObjectName(QStringLiteral("tbrPharmaButton%1").arg(index));
        return buttons_[index];
    };
    // In MenuButtonPopup mode, clicking the main part emits clicked, which calls
    // tbrPharma_ButtonClick(index). The arrow opens the menu, whose two entries call
    // tbrPharma_ButtonMenuClick(index, 1) or (index, 2); button 4's Out-Patient entry, for
    // example, gives (4, 2). buttons_ keeps the action addWidget returns, and hiding that action
    // hides the button.
    auto dropDown = [this, bar](int index, const QString& tip, const QString& first, const QString& second) {
        auto* tool = new QToolButton(bar);
        tool->setText(tip);
        tool->setToolTip(tip);
        tool->setPopupMode(QToolButton::MenuButtonPopup);
        auto* menu = new QMenu(tool);
        QAction* one = menu->addAction(first);
        QAction* two = menu->addAction(second);
        tool->setMenu(menu);
        connect(one, &QAction::triggered, this, [this, index] { tbrPharma_ButtonMenuClick(index, 1); });
        connect(two, &QAction::triggered, this, [this, index] { tbrPharma_ButtonMenuClick(index, 2); });
        connect(tool, &QToolButton::clicked, this, [this, index] { tbrPharma_ButtonClick(index); });
        buttons_[index] = bar->addWidget(tool);
        buttons_[index]->setObjectName(QStringLiteral("tbrPharmaButton%1").arg(index));
        buttons_[index]->setToolTip(tip);
        return buttons_[index];
    };

    plain(1, QStringLiteral("Process Pending Requests"), [this] { mnuPending_Click(); });
    plain(2, QStringLiteral("Automatic Dispensing"), [this] { mnuAutoDispense_Click(); });
    separator(3);
    dropDown(4, QStringLiteral("Manual Posting"), QStringLiteral("In-Patient"), QStringLiteral("Out-Patient"));
    plain(5, QStringLiteral("Employee's Medicines"), [this] { tbrPharma_ButtonClick(5); });
    separator(6);
    dropDown(7, QStringLiteral("Post Returned Medicines"), QStringLiteral("InPatient"), QStringLiteral("OutPatient"));
    dropDown(8, QStringLiteral("Correction Entry"), QStringLiteral("In-Patient"), QStringLiteral("Out-Patient"));
    // Buttons 9 and 17 get no command and start hidden.
    plain(9, QStringLiteral("Patient's Drug Profile"), {})->setVisible(false);
    dropDown(10, QStringLiteral("List Posted Medicines"), QStringLiteral("In-Patient"), QStringLiteral("Out-Patient"));
    plain(11, QStringLiteral("Drug Inquiry"), [this] { mnuDrugsInquiry_Click(); });
    plain(12, QStringLiteral("Log off"), [this] { tbrPharma_ButtonClick(12); });
    separator(13)->setVisible(false);
    plain(14, QStringLiteral("Transcription Notes"), [this] { mnuProcessTranscription_Click(); })->setVisible(false);
    separator(15);
    plain(16, QStringLiteral("Assessment Entry - Cash"), [this] { tbrPharma_ButtonClick(16); });
    plain(17, QStringLiteral("Processess Paid Assessment"), {})->setVisible(false);
    plain(18, QStringLiteral("Revoke Assessment Request"), [this] { tbrPharma_ButtonClick(18); });
}

void frmPharma::buildIndicators()
{
    // The indicator strip: its behaviour (polls, blinking) is the notices'.
    auto* bar = findChild<QToolBar*>(QStringLiteral("tbrPharma"));
    bar->addSeparator();
    // Each label is parented to the toolbar and filed in indicators_ under its name.
    auto label = [this, bar](const char* name, const QString& text = {}) {
        auto* l = new QLabel(text, bar);
        l->setObjectName(QString::fromLatin1(name));
        indicators_.insert(l->objectName(), l);
        return l;
    };
    // These twelve labels are only parented to the toolbar. The next group is also added to it as
    // toolbar widgets.
    for (const char* name : {"lblPendingBlue", "lblPendingRed", "lblPendingBlueIn", "lblPendingBlackIn",
                             "lblPendingBlueOut", "lblPendingBlackOut", "lblPendingBlackER", "lblPendingBlueER",
                             "lblQELT", "lblQELTBlue", "lblCriticalStocks", "lblExpiringDrugs"})
        label(name);
    indicators_.value(QStringLiteral("lblQELT"))->setText(QStringLiteral("Package Request"));
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture4", "Picture5", "picQELT", "pictPending",
                             "pctBlinks"})
        bar->addWidget(label(name));
    // pctCash starts hidden. lblCashPatient is moved inside it, so it hides with the box, and this
    // form filters its events.
    QLabel* cash = label("pctCash");
    cash->hide();
    QLabel* cashPatient = label("lblCashPatient", QStringLiteral("CASH Patient"));
    cashPatient->setParent(cash);
    cashPatient->installEventFilter(this);
    // The alert labels and the pulse holder start hidden, leaving the blue labels showing.
    for (const char* name : {"lblPendingBlackIn", "lblPendingBlackOut", "lblPendingRed"})
        indicators_.value(QString::fromLatin1(name))->hide();

    // Each timer is created stopped, with its interval, and filed in timers_ by name. Nothing here
    // connects their timeouts.
    struct TimerDef {
        const char* name;
        int ms;
    };
    static const TimerDef defs[] = {
        {"timerDetect", 10000}, {"TimerOut", 10000}, {"timerB", 500}, {"TimerOutB", 500},
        {"TimerER", 1000},      {"TimerERB", 500},   {"tmrCash", 5000}, {"tmrCriticalStocks", 60000},
        {"tmrExpiringDrugs", 60000}, {"tmrNotice", 60000}, {"tmrPeedyNotice", 10000}, {"Timer1", 10000},
        {"tmrDetectQELT", 10000}, {"tmrQELTB", 500}, {"TimerAutoLock", 1000},
    };
    for (const TimerDef& def : defs) {
        auto* t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(def.name));
        t->setInterval(def.ms);
        timers_.insert(t->objectName(), t);
    }
}

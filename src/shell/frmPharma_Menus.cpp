// The main window's menus and toolbar, in their design state; the load and the rights then show, hide, enable and disable them.
#include "shell/frmPharma.h"

#include "assessment/frmCashEntry.h"
#include "assessment/frmSurcharge.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmReturnCash.h"
#include "company/frmEmployee.h"
#include "company/frmEntryMarkup.h"
#include "company/frmEntryOPMarkUp.h"
#include "homemeds/frmListPharmaCommunication.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyedTips.h"
#include "platform/report/Printing.h"
#include "platform/ui/ModalSeam.h"
#include "posted/frmListPosted.h"
#include "posted/frmListPostedCash.h"
#include "posted/frmListPostedOP.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "reports/frmChargeSlipCopies.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"
#include "session/frmShift.h"
#include "session/IdleLock.h"
#include "shell/frmUserSetting.h"
#include "shell/ReportMenuCommands.h"
#include "shell/SettingsForms.h"

#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolBar>
#include <QToolButton>

namespace shell {

namespace {

// The toolbar's buttons show their names in the window's font; with the
// style's wide padding the last of them fell behind the toolbar's ">>" on a
// 1366-pixel screen. Each button keeps a few pixels either side of its text.
class SnugToolButtons : public QProxyStyle {
public:
    explicit SnugToolButtons(QObject* owner)
        : QProxyStyle()
    {
        setParent(owner);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget) const override
    {
        QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
        if (type == CT_ToolButton)
            size.rwidth() -= kPaddingTaken;
        return size;
    }

private:
    static constexpr int kPaddingTaken = 6;
};

} // namespace

QAction* frmPharma::addItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> command)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    actions_.insert(name, a);
    if (command)
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
    return a;
}

QMenu* frmPharma::addMenu(QMenu* parent, const QString& name, const QString& caption)
{
    QMenu* m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    actions_.insert(name, m->menuAction());
    return m;
}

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
    transcription->setVisible(false);
    transcription->setEnabled(false);
    addItem(post, QStringLiteral("mnuAssessment"), QStringLiteral("Assessment Entry"), [show] {
        auto& form = ui::defaultForm<assessment::frmCashEntry>();
        form.isTransNote = false;
        show(form);
    })->setVisible(false);
    addItem(post, QStringLiteral("mnuProcessAssessment"), QStringLiteral("Process Paid Assessment"))->setVisible(false);
    QMenu* manual = addMenu(post, QStringLiteral("mnuManualPosting"), QStringLiteral("&Manual Posting"));
    addItem(manual, QStringLiteral("mnuManualInPatient"), QStringLiteral("&In-Patient"),
            [show] { show(ui::defaultForm<posting::frmEntry>()); });
    addItem(manual, QStringLiteral("mnuManualOutPatient"), QStringLiteral("&Out-Patient"),
            [show] { show(ui::defaultForm<posting::frmEntryOP>()); });
    addItem(post, QStringLiteral("mnuEmployeesMeds"), QStringLiteral("&Employee's Medicines"),
            [show] { show(ui::defaultForm<company::frmEmployee>()); });
    QMenu* company = addMenu(post, QStringLiteral("mnuCompany"), QStringLiteral("Company Medicines"));
    addItem(company, QStringLiteral("mnuCompanyMeds"), QStringLiteral("In-Patient"),
            [show] { show(ui::defaultForm<company::frmEntryMarkup>()); });
    addItem(company, QStringLiteral("mnuCompanyOut"), QStringLiteral("Out-Patient"),
            [show] { show(ui::defaultForm<company::frmEntryOPMarkUp>()); });

    QMenu* others = addMenu(nullptr, QStringLiteral("mnuOthers"), QStringLiteral("&Others"));
    QMenu* returned = addMenu(others, QStringLiteral("mnuPostReturnedMedicines"), QStringLiteral("&Post Returned Medicines"));
    auto returnForm = [show](auto& form, int kind) {
        form.ReturnOrAdjustment = kind;
        show(form);
    };
    addItem(returned, QStringLiteral("mnuPostInPatient"), QStringLiteral("&In-Patient"),
            [returnForm] { returnForm(ui::defaultForm<returns::frmReturn>(), 1); });
    addItem(returned, QStringLiteral("mnuPostOutPatient"), QStringLiteral("&Out-Patient"),
            [returnForm] { returnForm(ui::defaultForm<returns::frmReturnOP>(), 1); });
    addItem(returned, QStringLiteral("mnuCash"), QStringLiteral("Cash"), [show] { show(ui::defaultForm<cashsales::frmReturnCash>()); });
    QMenu* adjustment = addMenu(others, QStringLiteral("mnuAdjustment"), QStringLiteral("&Correction Entry"));
    addItem(adjustment, QStringLiteral("mnuAdjustmentInPatient"), QStringLiteral("&In-Patient"),
            [returnForm] { returnForm(ui::defaultForm<returns::frmReturn>(), 2); });
    addItem(adjustment, QStringLiteral("mnuAdjustmentOutPatient"), QStringLiteral("&Out-Patient"),
            [returnForm] { returnForm(ui::defaultForm<returns::frmReturnOP>(), 2); });
    QAction* cashAdjustment = addItem(others, QStringLiteral("mnuCashAdjustment"), QStringLiteral("&Cash Adjustment"),
                                      [show] { show(ui::defaultForm<cashsales::frmCashReplace>()); });
    cashAdjustment->setVisible(false);
    cashAdjustment->setEnabled(false);
    addItem(others, QStringLiteral("mnuConfirmMeds"), QStringLiteral("Confirm Return Meds by station"),
            [show] { show(ui::defaultForm<homemeds::frmListPharmaCommunication>()); });
    QMenu* posted = addMenu(others, QStringLiteral("mnuListOfMedicinesPosted"), QStringLiteral("&List of Medicines Posted"));
    addItem(posted, QStringLiteral("mnuListInPatient"), QStringLiteral("&In-Patient"), [show] {
        auto& form = ui::defaultForm<posted::frmListPosted>();
        form.IDNum.clear();
        show(form);
    });
    addItem(posted, QStringLiteral("mnuListOutPatient"), QStringLiteral("&Out-Patient"), [show] {
        auto& form = ui::defaultForm<posted::frmListPostedOP>();
        form.IDNum.clear();
        show(form);
    });
    addItem(posted, QStringLiteral("mnuListPostedCash"), QStringLiteral("Cash"),
            [show] { show(ui::defaultForm<posted::frmListPostedCash>()); });
    addItem(others, QStringLiteral("mnuDrugsInquiry"), QStringLiteral("&Drugs Inquiry"), [this] { mnuDrugsInquiry_Click(); });
    addItem(others, QStringLiteral("mnuSurcharge"), QStringLiteral("Surcharge"), [show] { show(ui::defaultForm<assessment::frmSurcharge>()); });
    addItem(others, QStringLiteral("mnuVerification"), QStringLiteral("&Verification"),
            [this] { RunReportMenuCommand(QStringLiteral("mnuVerification"), this); });
    addItem(others, QStringLiteral("mnuOptions"), QStringLiteral("&Options"),
            [this] { OpenOptions(this); })
        ->setVisible(false);

    // The report entries: each runs its report command; the load shows them
    // by site and the rights enable the whole menu.
    QMenu* reports = addMenu(nullptr, QStringLiteral("mnuReport"), QStringLiteral("&Reports"));
    auto report = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const QString n = QString::fromLatin1(name);
            addItem(menu, n, ReportMenuCaption(n),
                    [this, n] { RunReportMenuCommand(n, this); });
        }
    };
    report(reports, {"mnuStockCard", "mnuAdmissionList", "mnuAdmissionListDateRange", "mnuCensusStation", "mnuDischarge",
                     "mnuUnitDoseList", "mnuForDischarge"});
    QMenu* daily = addMenu(reports, QStringLiteral("mnuDailyIncome"), QStringLiteral("&Daily Income Report"));
    report(addMenu(daily, QStringLiteral("mnuDIRIPGrp"), QStringLiteral("&In-Patient")),
           {"mnuInDetailed", "mnuInSummarized", "mnuDIRIP"});
    report(addMenu(daily, QStringLiteral("mnuDIROPD"), QStringLiteral("&Out-Patient")),
           {"mnuOutDetailed", "mnuOutSummarized", "mnuDIROut"});
    report(daily, {"mnuDIRCashSales"});
    QMenu* monthly = addMenu(reports, QStringLiteral("mnuMonthlyCash"), QStringLiteral("&Monthly Income Report"));
    report(addMenu(monthly, QStringLiteral("mnuMonIn"), QStringLiteral("In-Patient")), {"mnuMonDet", "mnuMonSumIn"});
    report(addMenu(monthly, QStringLiteral("mnuMonOut"), QStringLiteral("Out-Patient")), {"mnuMonOutDet", "mnuMonSum"});
    report(monthly, {"mnuMonCash"});
    report(addMenu(monthly, QStringLiteral("mnuTabulatedIncomeReport"), QStringLiteral("Tabulated")),
           {"mnuTabDetailed", "mnuTabSummary"});
    report(reports, {"mnuECIR", "mnuCashDiscount", "mnuIncomeSummary", "mnuConsumption", "mnuDispenserReport"});
    report(addMenu(reports, QStringLiteral("mnuAdditional"), QStringLiteral("&Additional Reports")),
           {"mnuDRDrugConsumption", "mnuPatientConfinement"});
    report(reports, {"mnuCensus"});
    report(addMenu(reports, QStringLiteral("mnuIncomeTransdate"), QStringLiteral("Income Report (By TransDate)")),
           {"mnuIncomeTransIn", "mnuIncomeTransOut", "mnuIncomeTransCash"});
    report(reports, {"mnuInSummary", "mnuPHICList", "mnuEmployeeMedicines", "mnuCardTransactions", "mnuSeniorCash",
                     "mnuSOAL", "mnuAntibiotic", "mnuIPDOPD", "mnuConsumption1", "mnuTotalDailyOutPut",
                     "mnuSummReturns", "mnuFirstDoseReport", "mnuPackageRequest"});
    QAction* sep = reports->addSeparator();
    sep->setObjectName(QStringLiteral("sep103"));
    actions_.insert(QStringLiteral("sep103"), sep);
    report(reports, {"mnuDCSRep", "mnuConsReport"});
    report(addMenu(reports, QStringLiteral("mnuFastMoving"), QStringLiteral("Fast Moving Drugs")),
           {"mnuFastSummary", "mnuFastClassification"});
    report(addMenu(reports, QStringLiteral("mnuNotFastMoving"), QStringLiteral("Slow Moving Drugs")),
           {"mnuNotFastSummary", "mnuNotFastMovingClassification"});
    report(reports, {"mnuPDEA", "mnuExpriringDrugs", "mnuListOfCorrectedItems"});
    // Design state: the site entries stay hidden until the load shows them.
    for (const char* name : {"mnuDIRIP", "mnuDIROut", "mnuMonCash", "mnuInSummary", "mnuIPDOPD", "mnuConsumption1",
                             "mnuTotalDailyOutPut", "mnuSummReturns", "mnuFirstDoseReport", "mnuPackageRequest",
                             "sep103"})
        action(QString::fromLatin1(name))->setVisible(false);

    QMenu* view = addMenu(nullptr, QStringLiteral("mnuView"), QStringLiteral("&View"));
    // The click handlers set the check marks themselves: the mark Qt has
    // just toggled is put back first.
    QAction* sorted = addItem(view, QStringLiteral("mnuSorted"), QStringLiteral("&Sorted"));
    sorted->setCheckable(true);
    sorted->setChecked(true);
    connect(sorted, &QAction::triggered, this, [this, sorted](bool checked) {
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
    addItem(options, QStringLiteral("mnuPrinterSetup"), QStringLiteral("Printer &Setup"),
            [this] { report::runPrinterSetup(this); });
    addItem(options, QStringLiteral("mnuChargeSlip"), QStringLiteral("Charge Slip Copies"), [show] {
        auto& form = ui::defaultForm<reports::frmChargeSlipCopies>();
        form.fromMain = true;
        show(form);
    });
    addItem(options, QStringLiteral("mnuChangeShift"), QStringLiteral("C&hanges Shift"),
            [this] { session::ChangeShift(this); });
    // The lock screen activates the window again itself when it closes.
    addItem(options, QStringLiteral("mnuLogOff"), QStringLiteral("&Log-Off"), [this] { lock_->mnuLogOff_Click(); })
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    addItem(options, QStringLiteral("mnuUserSetting"), QStringLiteral("&User Settings"),
            [this] { OpenUserSettings(this); });
    addItem(options, QStringLiteral("mnuDiscountType"), QStringLiteral("Build Discount Percentage"),
            [this] { OpenBuildDiscount(this); });

    // Menus that never show in the bar: the list's popups and the pending
    // checks the notices call.
    mnuPopUp = new QMenu(this);
    mnuPopUp->setObjectName(QStringLiteral("mnuPopUp"));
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

    auto* check = new QMenu(QStringLiteral("Check Pending"), this);
    check->setObjectName(QStringLiteral("mnuCheckPending"));
    addItem(check, QStringLiteral("mnuInpatient"), QStringLiteral("In Patient"), [this] { CheckPending(1); });
    addItem(check, QStringLiteral("mnuOutPatient"), QStringLiteral("Out Patient"), [this] { CheckPending(2); });
    addItem(check, QStringLiteral("mnuERpatient"), QStringLiteral("ER Patient"), [this] { CheckPending(3); });
}

void frmPharma::buildToolbar()
{
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbrPharma"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, bar);

    auto plain = [this, bar](int index, const QString& tip, std::function<void()> command) {
        QAction* a = bar->addAction(tip);
        a->setToolTip(tip);
        a->setObjectName(QStringLiteral("tbrPharmaButton%1").arg(index));
        if (command)
            connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        buttons_[index] = a;
        return a;
    };
    auto separator = [this, bar](int index) {
        buttons_[index] = bar->addSeparator();
        buttons_[index]->setObjectName(QStringLiteral("tbrPharmaButton%1").arg(index));
        return buttons_[index];
    };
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
    plain(9, QStringLiteral("Patient's Drug Profile"), {})->setVisible(false);
    dropDown(10, QStringLiteral("List Posted Medicines"), QStringLiteral("In-Patient"), QStringLiteral("Out-Patient"));
    plain(11, QStringLiteral("Drug Inquiry"), [this] { mnuDrugsInquiry_Click(); });
    plain(12, QStringLiteral("Log off"), [this] { tbrPharma_ButtonClick(12); });
    separator(13)->setVisible(false);
    plain(14, QStringLiteral("Transcription Notes"), [this] { mnuProcessTranscription_Click(); })->setVisible(false);
    separator(15);
    // The two commands no menu offers take a key, named in their tool tips.
    auto keyed = [](QAction* a, QKeyCombination key) {
        a->setShortcut(QKeySequence(key));
        a->setToolTip(ui::tipWithKey(a->toolTip(), a->shortcut()));
    };
    keyed(plain(16, QStringLiteral("Assessment Entry - Cash"), [this] { tbrPharma_ButtonClick(16); }),
          Qt::CTRL | Qt::Key_E);
    plain(17, QStringLiteral("Processess Paid Assessment"), {})->setVisible(false);
    keyed(plain(18, QStringLiteral("Revoke Assessment Request"), [this] { tbrPharma_ButtonClick(18); }),
          Qt::CTRL | Qt::Key_R);
    // A button whose command has a key names it as well.
    for (const auto& [index, key] : {std::pair{1, action(QStringLiteral("mnuPending"))->shortcut()},
                                     std::pair{2, action(QStringLiteral("mnuAutoDispense"))->shortcut()},
                                     std::pair{11, QKeySequence(Qt::Key_F5)},
                                     std::pair{12, action(QStringLiteral("mnuLogOff"))->shortcut()}})
        if (!key.isEmpty())
            buttons_[index]->setToolTip(ui::tipWithKey(buttons_[index]->toolTip(), key));

    auto* snug = new SnugToolButtons(bar);
    for (QAction* a : bar->actions())
        if (QWidget* shown = bar->widgetForAction(a); qobject_cast<QToolButton*>(shown))
            shown->setStyle(snug);
}

} // namespace shell

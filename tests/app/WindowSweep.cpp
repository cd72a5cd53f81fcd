#include "WindowSweep.h"

#include "cashsales/frmCashReplace.h"
#include "cashsales/frmEntryCash.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "cashsales/frmUnpostedCreditAdvise.h"
#include "platform/report/ReportViewer.h"
#include "reports/ReportLaunch.h"
#include "company/frmEmployeeList.h"
#include "company/frmEmployeeReport.h"
#include "company/frmEntryMarkup.h"
#include "company/frmEmployee.h"
#include "company/frmEntryOPMarkUp.h"
#include "reports/frmReportViewer.h"
#include "assessment/frmCashEntry.h"
#include "assessment/frmPatientList.h"
#include "assessment/frmCardMaster.h"
#include "assessment/frmCardTransactions.h"
#include "assessment/frmChangeInvoiceNumber.h"
#include "assessment/frmChargeslip.h"
#include "assessment/frmSurcharge.h"
#include "assessment/frmSurchargeList.h"
#include "app/frmSplash.h"
#include "reports/frmView.h"
#include "reports/frmChargeSlipCopies.h"
#include "reports/frmItemSearch.h"
#include "dialogs/frmDeletePassword.h"
#include "dialogs/frmListDrugs.h"
#include "dialogs/frmLookup.h"
#include "dialogs/frmMessageBoxBarCode.h"
#include "dialogs/frmOverQty.h"
#include "dialogs/frmOverStock.h"
#include "homemeds/frmCommEntryPres.h"
#include "homemeds/frmListPharmaCommunication.h"
#include "homemeds/frmRequestQELT.h"
#include "homemeds/frmTranscription.h"
#include "dialogs/frmPriceInOut.h"
#include "hospital/components/Doctor.h"
#include "hospital/components/LoginDialog.h"
#include "hospital/components/clsCurrentUser.h"
#include "hospital/db/DemoSites.h"
#include "platform/ui/AnimatedCharacter.h"
#include "shell/DischargeNotices.h"
#include "shell/SettingsForms.h"
#include "posted/frmListPosted.h"
#include "posted/frmListPostedCash.h"
#include "posted/frmListPostedOP.h"
#include "reports/frmItemLookup.h"
#include "reports/frmStockCard.h"
#include "returns/frmPostReturn.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"
#include "session/frmLogOff.h"
#include "session/frmShift.h"
#include "shell/frmUserSetting.h"
#include "support/GalleryForm.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QToolBar>
#include <QTreeWidgetItemIterator>
#include <functional>


namespace windowsweep {

DecliningMessageBoxes::DecliningMessageBoxes()
{
    previous_ = vb::setMessageBoxPresenter(this);
}

DecliningMessageBoxes::~DecliningMessageBoxes()
{
    vb::setMessageBoxPresenter(previous_);
}

int DecliningMessageBoxes::show(const QString& prompt, int buttons, const QString&)
{
    prompts << prompt;
    switch (buttons & 0x7) {
    case vb::vbOKCancel:
    case vb::vbYesNoCancel:
    case vb::vbRetryCancel:
        return vb::vbCancel;
    case vb::vbYesNo:
        return vb::vbNo;
    case vb::vbAbortRetryIgnore:
        return vb::vbIgnore;
    default:
        return vb::vbOK;
    }
}

bool isOurs(const QWidget& window)
{
    return !qobject_cast<const QMessageBox*>(&window) && !qobject_cast<const QFileDialog*>(&window) &&
           !qobject_cast<const QPrintDialog*>(&window) && !qobject_cast<const QColorDialog*>(&window);
}

QString nameOf(const QWidget& window)
{
    return window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                         : window.objectName();
}

void sizeForDesktop(QWidget& window)
{
    if (window.windowState() & Qt::WindowMaximized) {
        window.setWindowState(Qt::WindowNoState);
        QCoreApplication::processEvents(); // the platform restores the normal size first
        window.setGeometry(QRect(QPoint(0, 0), kDesktop));
    }
}

namespace {

// The windows the main window's commands do not open by themselves: each
// opens its window as its caller does and returns it, shown. A window filled
// for the sweep is filled through its commands' handlers, not with clicks:
// the sweep checks the focus a window opens with, which a click would move.
struct OtherWindow {
    const char* name;
    std::function<QWidget*()> open;
};

template <class F>
QWidget* openForm(std::function<void(F&)> setUp = {})
{
    F& form = ui::defaultForm<F>();
    if (setUp)
        setUp(form);
    form.load();
    if (!form.window())
        return nullptr;
    form.window()->show();
    return form.window();
}

// A receipt form opened and the demo's paid receipt looked up in it. The
// sweep checks where a window puts the focus as it opens, so these set-ups
// call the handlers: a click would move the focus it checks.
template <class F>
QWidget* openWithReceipt()
{
    QWidget* w = openForm<F>();
    auto& f = ui::defaultForm<F>();
    f.txtORNumber->setText(QStringLiteral("OR-0004501"));
    f.cmdORNumber_Click(); // a click would move the focus the sweep checks
    return w;
}

// The stock card listing a month of an item's movements at the main pharmacy.
reports::frmStockCard& stockCardWithMovements()
{
    gInventoryRights = QStringLiteral("A"); // as start-up leaves it
    gStockCardLocationID = QStringLiteral("21");
    openForm<reports::frmStockCard>();
    auto& f = ui::defaultForm<reports::frmStockCard>();
    f.cboLocation->setEditText(QStringLiteral("Main Pharmacy"));
    f.cboLocation_Validate();
    f.txtProdCode->setText(QStringLiteral("LOS50"));
    f.txtProdCode_Validate();
    f.txtStartDate->setValue(f.txtEndDate->value().date().addDays(-30));
    f.cmdOK_Click(); // a click would move the focus the sweep checks
    return f;
}

const OtherWindow kOtherWindows[] = {
    {"frmOverStock", [] { return openForm<dialogs::frmOverStock>(); }},
    {"frmCashEntry with every panel", [] {
         gIsValidateCardNumber = gIsPharmaOptDiscountType = gPreNumberAssessment = gIsPelmora = true;
         QWidget* w = openForm<assessment::frmCashEntry>();
         gIsValidateCardNumber = gIsPharmaOptDiscountType = gPreNumberAssessment = gIsPelmora = false;
         return w;
     }},
    {"frmCashEntry with the GSIS options", [] {
         const QString site = gClientName;
         gClientName = QStringLiteral("KRB");
         gIsPharmaOptDiscountType = true;
         QWidget* w = openForm<assessment::frmCashEntry>();
         gIsPharmaOptDiscountType = false;
         gClientName = site;
         return w;
     }},
    {"frmPatientList of in-patients", [] {
         return openForm<assessment::frmPatientList>([](assessment::frmPatientList& f) { f.ListOption = 3; });
     }},
    {"frmChargeslip", [] {
         return openForm<assessment::frmChargeslip>([](assessment::frmChargeslip& f) {
             f.Chargeslip = QStringLiteral("PH00000123");
         });
     }},
    {"frmChangeInvoiceNumber", [] { return openForm<assessment::frmChangeInvoiceNumber>(); }},
    {"frmSurcharge", [] { return openForm<assessment::frmSurcharge>(); }},
    {"frmSurchargeList", [] { return openForm<assessment::frmSurchargeList>(); }},
    {"frmCardTransactions", [] { return openForm<assessment::frmCardTransactions>(); }},
    {"frmCardMaster", [] { return openForm<assessment::frmCardMaster>(); }},
    {"frmOverQty", [] {
         return openForm<dialogs::frmOverQty>([](dialogs::frmOverQty& f) {
             f.DrugName = QStringLiteral("AMOXICILLIN TRIHYDRATE 500 MG CAPSULE (AMOXIL)");
             f.Quantity = 12500;
             f.UnitPrice = 1234.75;
         });
     }},
    {"frmPriceInOut", [] {
         return openForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& f) {
             f.ItemDesc = QStringLiteral("CEFTRIAXONE 1 G VIAL (ROCEPHIN)");
             f.ItemQuantity = 120;
             f.ItemPrice = 1850.5;
             f.NewItemPrice = 1850.5;
             f.TotalAmount = 222060;
         });
     }},
    {"frmDeletePassword", [] { return openForm<dialogs::frmDeletePassword>(); }},
    {"frmMessageBoxBarCode", [] { return openForm<dialogs::frmMessageBoxBarCode>(); }},
    {"frmListDrugs", [] { return openForm<dialogs::frmListDrugs>(); }},
    {"frmLookup card types", [] {
         return openForm<dialogs::frmLookup>([](dialogs::frmLookup& f) { f.LookupType = dialogs::frmLookup::CardType; });
     }},
    {"frmLookup card numbers", [] {
         return openForm<dialogs::frmLookup>([](dialogs::frmLookup& f) { f.LookupType = dialogs::frmLookup::CardNumber; });
     }},
    {"frmLookup business classes", [] {
         return openForm<dialogs::frmLookup>(
             [](dialogs::frmLookup& f) { f.LookupType = dialogs::frmLookup::BusinessClass; });
     }},
    {"frmChargeSlipCopies", [] { return openForm<reports::frmChargeSlipCopies>(); }},
    {"frmItemSearch", [] { return openForm<reports::frmItemSearch>(); }},
    {"frmShift", [] { return openForm<session::frmShift>(); }},
    {"frmLogOff", [] { return openForm<session::frmLogOff>(); }},
    {"frmDischargeNotice", [] { return openForm<frmDischargeNotice>(); }},
    {"frmClearPatient", [] {
         return openForm<frmClearPatient>([](frmClearPatient& f) { f.IDNum = QStringLiteral("24000101"); });
     }},
    {"frmReportViewer", [] { return openForm<reports::frmReportViewer>([](reports::frmReportViewer& f) { f.Caption = QStringLiteral("Report"); }); }},
    {"frmView with the census", [] {
         auto& view = ui::defaultForm<reports::frmView>();
         view.StartDate = QStringLiteral("07/03/2024");
         view.Station = QStringLiteral("2F");
         view.WhatReport = 32;
         view.Request();
         return static_cast<QWidget*>(nullptr);
     }},
    {"frmView with a report without groups", [] {
         ui::defaultForm<reports::frmView>().WhatReport = 81;
         ui::defaultForm<reports::frmView>().Request();
         return static_cast<QWidget*>(nullptr);
     }},
    {"frmEmployeeList", [] {
         return openForm<company::frmEmployeeList>([](company::frmEmployeeList& f) { f.search = QStringLiteral("N"); });
     }},
    {"frmEmployeeReport", [] { return openForm<company::frmEmployeeReport>(); }},
    {"frmEntryMarkup", [] { return openForm<company::frmEntryMarkup>(); }},
    {"frmEntryOPMarkUp", [] { return openForm<company::frmEntryOPMarkUp>(); }},
    {"frmEmployee", [] { return openForm<company::frmEmployee>(); }},
    {"frmEmployee with the credit figures", [] {
         const QString site = gClientName;
         gClientName = QStringLiteral("KVT");
         QWidget* w = openForm<company::frmEmployee>();
         gClientName = site;
         return w;
     }},
    {"frmUserSetting", [] { return openForm<frmUserSetting>(); }},
    {"frmOptions", [] { return openForm<frmOptions>(); }},
    {"frmSplash", [] {
         auto* splash = new app::frmSplash;
         splash->setAttribute(Qt::WA_DeleteOnClose);
         splash->show();
         return static_cast<QWidget*>(splash);
     }},
    {"the log-in", [] {
         static hospital::clsCurrentUser user;
         auto* login = new hospital::LoginDialog(user);
         login->setAttribute(Qt::WA_DeleteOnClose);
         login->show();
         return static_cast<QWidget*>(login);
     }},
    {"the gallery", [] { return openForm<frmGallery>(); }},
    {"frmListPharmaCommunication", [] { return openForm<homemeds::frmListPharmaCommunication>(); }},
    {"frmRequestQELT", [] { return openForm<homemeds::frmRequestQELT>(); }},
    {"frmTranscription", [] { return openForm<homemeds::frmTranscription>(); }},
    {"frmCommEntryPres with take-home requests", [] {
         return openForm<homemeds::frmCommEntryPres>([](homemeds::frmCommEntryPres& f) {
             f.isHomeMed = true;
             f.RequestedStationID = QStringLiteral("2F");
             f.PatientID = QStringLiteral("24000101");
         });
     }},
    {"frmListPosted with a senior patient", [] {
         QWidget* w = openForm<posted::frmListPosted>([](posted::frmListPosted& f) { f.IDNum = QStringLiteral("24000101"); });
         ui::defaultForm<posted::frmListPosted>().chkSenior->click();
         return w;
     }},
    {"frmEntryCash with a transcription", [] {
         return openForm<cashsales::frmEntryCash>([](cashsales::frmEntryCash& f) {
             f.IDNum = QStringLiteral("24000103");
             f.RoomID = QStringLiteral("ICU-1");
         });
     }},
    {"frmCashReplace with a receipt", [] { return openWithReceipt<cashsales::frmCashReplace>(); }},
    {"frmReturnCash with a receipt", [] { return openWithReceipt<cashsales::frmReturnCash>(); }},
    {"frmDeletePassword as a save's sign-in", [] {
         return openForm<dialogs::frmDeletePassword>(
             [](dialogs::frmDeletePassword& d) { d.setHeight(dialogs::frmDeletePassword::kCompactHeight); });
     }},
    {"frmPostedOR with a receipt", [] {
         return openForm<cashsales::frmPostedOR>([](cashsales::frmPostedOR& f) { f.ORNum = QStringLiteral("OR-0004501"); });
     }},
    {"frmUnpostedCreditAdvise", [] {
         return openForm<cashsales::frmUnpostedCreditAdvise>([](cashsales::frmUnpostedCreditAdvise& f) {
             f.ORNumber = QStringLiteral("OR-0004502");
             f.itemid = QStringLiteral("MET500");
         });
     }},
    {"frmListPostedOP with a patient", [] {
         return openForm<posted::frmListPostedOP>([](posted::frmListPostedOP& f) { f.IDNum = QStringLiteral("1001A"); });
     }},
    {"frmReturn with a patient", [] {
         return openForm<returns::frmReturn>([](returns::frmReturn& f) {
             f.ReturnOrAdjustment = 2;
             f.PatientID = QStringLiteral("24000101");
         });
     }},
    {"frmReturnOP with a patient", [] {
         return openForm<returns::frmReturnOP>([](returns::frmReturnOP& f) {
             f.ReturnOrAdjustment = 1;
             f.PatientID = QStringLiteral("1001A");
         });
     }},
    {"frmPostReturn with a ward's return", [] {
         return openForm<returns::frmPostReturn>([](returns::frmPostReturn& f) {
             f.IDNum = QStringLiteral("24000102");
             f.HospNum = QStringLiteral("H0001002");
             f.CMSlip = QStringLiteral("WCM-0004");
             f.PatientName = QStringLiteral("SANTOS, ANA LOPEZ");
         });
     }},
    {"frmListPostedCash with purchases", [] {
         QWidget* w = openForm<posted::frmListPostedCash>();
         auto& f = ui::defaultForm<posted::frmListPostedCash>();
         f.txtFind->setText(QStringLiteral("24000102"));
         f.cmdFind_Click(); // a click would move the focus the sweep checks
         return w;
     }},
    {"frmItemLookup at a location", [] {
         return openForm<reports::frmItemLookup>([](reports::frmItemLookup& f) {
             f.LocationCode = QStringLiteral("20");
             f.LocationName = QStringLiteral("Main Pharmacy");
         });
     }},
    {"frmReportViewer with the stock card", [] {
         auto& f = stockCardWithMovements();
         f.cmdPrint_Click(); // the card's window, checked as it shows
         f.chkTabular->setChecked(false);
         f.cmdPrint_Click(); // and the card layout
         return static_cast<QWidget*>(nullptr);
     }},
    {"frmStockCard with movements", [] { return static_cast<QWidget*>(stockCardWithMovements().window()); }},
};

} // namespace

void WindowSweep::SetUp()
{
    // Every modal window of our making is checked, then closed (as no
    // action leaves it open); a test that opens none is not failed for it.
    everyModal = std::make_unique<ModalDriver>(ModalDriver::forDialog<QDialog>([this](QDialog& w) {
        if (!isOurs(w))
            return;
        QPointer<QDialog> alive(&w);
        check(w);
        // Gone as a user closes it: the next showing loads the form afresh
        // (a window only hidden would come back as it was left).
        if (auto* form = qobject_cast<ui::FormWindow*>(alive.data()); form && form->hasForm() && form->isVisible())
            form->form().discard();
    }).optional());
}

void WindowSweep::TearDown()
{
    closeOtherWindows();
    everyModal.reset();
    MainWindowFixture::TearDown();
}

void WindowSweep::checkOtherWindows()
{
    for (const QPointer<QWidget>& w : otherWindows())
        if (w && w->isVisible() && isOurs(*w) && !qobject_cast<ui::AnimatedCharacter*>(w)) {
            check(*w);
            if (w)
                close(*w);
        }
}

void WindowSweep::closeOtherWindows()
{
    for (const QPointer<QWidget>& w : otherWindows())
        if (w && w->isVisible())
            close(*w);
    letGoClosedWindows();
}

void letGoClosedWindows()
{
    // The event loop deletes them once the command's handler returns; a
    // command run from here returns to none, and the windows it closed would
    // pile up, hidden, under the main window until the site ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QList<QPointer<QWidget>> WindowSweep::otherWindows() const
{
    QList<QPointer<QWidget>> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window.get())
            others << w;
    return others;
}

void WindowSweep::close(QWidget& w)
{
    if (auto* form = qobject_cast<ui::FormWindow*>(&w); form && form->hasForm())
        form->form().discard();
    else
        w.hide();
}

void WindowSweep::sweepMainWindow(const QString& site, bool separateER, bool antibioticColours, const QString& folder)
{
    load(site, separateER, folder);
    gShowColorAntibioticClass = antibioticColours;
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    window->show();
    fillDesktop();
    check(*window);

    for (QAction* a : window->findChildren<QAction*>()) {
        if (a->menu() || a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        a->trigger();
        checkOtherWindows();
        letGoClosedWindows();
    }
    for (const QString& key : nodeKeys()) {
        click(key);
        if (grid().isEnabled() && grid().rows() > 1) {
            grid().setRow(1);
            window->flexMSHList_DblClick(); // a click would move the focus the sweep checks
        }
        checkOtherWindows();
        letGoClosedWindows();
    }
    fillDesktop();
    check(*window);
}

void WindowSweep::sweepSites()
{
    // The settings a site may take besides its code, spread over the sites
    // so that each is met: the separate E.R. tree at QUOLB, the entry forms'
    // legend of font colours at every other site.
    for (qsizetype i = 0; i < hospital::demoSiteCodes().size(); ++i) {
        const QString& site = hospital::demoSiteCodes()[i];
        SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
        sweptSite = site;
        sweepMainWindow(site, site == QLatin1String("QUOLB"), i % 2 == 0);
        closeOtherWindows();
        MainWindowFixture::TearDown();
        hospital_.reset();
    }
}

void WindowSweep::sweepOtherWindows()
{
    sweptSite = QStringLiteral("(other windows)");
    load();
    hospital_->addDemoTakeHomeOrders(); // the take-home form's lines, as at a site that lists them
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    for (const OtherWindow& other : kOtherWindows) {
        SCOPED_TRACE(other.name);
        const qsizetype before = checked.size();
        // A window shown modally is checked as it shows.
        if (QWidget* w = other.open())
            check(*w);
        EXPECT_GT(checked.size(), before) << other.name << " showed no window";
        closeOtherWindows();
    }
}

void WindowSweep::fillDesktop()
{
    window->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents(); // the platform restores the normal size first
    window->setGeometry(QRect(QPoint(0, 0), kDesktop));
}

QStringList WindowSweep::nodeKeys() const
{
    QStringList keys;
    for (QTreeWidgetItemIterator it(window->treCategory); *it; ++it)
        keys << window->treCategory->keyOf(*it);
    return keys;
}

QChar accessKeyOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

} // namespace windowsweep

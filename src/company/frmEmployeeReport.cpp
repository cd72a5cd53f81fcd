/*
 * Collects the options for the employee medicines summary report and launches it. The options are
 * a date range, either one company account or one business class (chkBC decides which input is
 * enabled), and a patient type. Form_Load sets both dates to today, which comes from the server or
 * else the workstation, and selects In-Patient in company mode. Leaving the company or class box
 * validates it and fills in its name or description. OK turns the controls into a template name
 * and an ordered list of values, then opens and shows the report.
 */
#include "core/ServerDate.h"
#include "company/frmEmployeeReport.h"

#include "company/CompanyQueries.h"
#include "company/clsBusinessClass.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "dialogs/KeyFilters.h"
#include "hospital/components/clsCompany.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportDates.h"
#include "reports/ReportDialogParts.h"
#include "reports/ReportLaunch.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace company {

namespace {

// The same account kind goes to both gCompany->search and gCompanyList->ShowList, so typed codes
// and list picks are checked against the same kind.
const QString kOrdinaryAccount = QStringLiteral("Y");

// Builds the small picker buttons beside the company and business class boxes, using the style's
// standard file-dialog contents icon.
QToolButton* pictureButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(QStyle::SP_FileDialogContentsView));
    return b;
}

} // namespace

frmEmployeeReport::frmEmployeeReport() : ui::Form(QStringLiteral("frmEmployeeReport"))
{
    // Key preview lets Form_KeyPress see and rewrite every key before the focused control receives
    // it.
    setKeyPreview(true);
}

void frmEmployeeReport::buildControls(ui::FormWindow& window)
{
    auto* outer = new QVBoxLayout(&window);
    auto* frame = new QGroupBox(QStringLiteral("REPORT OPTIONS"), &window);
    outer->addWidget(frame);
    auto* grid = new QGridLayout(frame);

    dtpBeginningDate = reports::addDatePicker(*frame, "dtpBeginningDate");
    dtpEndDate = reports::addDatePicker(*frame, "dtpEndDate");
    auto* dates = new QHBoxLayout;
    dates->addWidget(dtpBeginningDate);
    dates->addWidget(new QLabel(QStringLiteral("TO"), frame));
    dates->addWidget(dtpEndDate);
    grid->addWidget(new QLabel(QStringLiteral("Report Date"), frame), 0, 0);
    grid->addLayout(dates, 0, 1, 1, 3);

    // txtAccount holds four boxes: 0 is the typed company code, 1 the company name shown, 3 the
    // typed business class code and 2 its description.
    for (int i = 0; i < 4; ++i)
        txtAccount.add(i, new QLineEdit(frame));
    for (int i : {0, 3})
        dialogs::upperCaseInput(txtAccount[i]);
    // Boxes 1 and 2 are display only and are filled by the validations.
    for (int i : {1, 2}) {
        txtAccount[i]->setReadOnly(true);
        txtAccount[i]->setEnabled(false);
    }
    txtAccount[1]->setMinimumWidth(260);
    cmdFind = pictureButton(frame, "cmdFind");
    cmdBC = pictureButton(frame, "cmdBC");
    grid->addWidget(new QLabel(QStringLiteral("Company"), frame), 1, 0);
    grid->addWidget(txtAccount[0], 1, 1);
    grid->addWidget(cmdFind, 1, 2);
    grid->addWidget(txtAccount[1], 1, 3);
    chkBC = new QCheckBox(QStringLiteral("By BusinessClass"), frame);
    chkBC->setObjectName(QStringLiteral("chkBC"));
    grid->addWidget(chkBC, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Business Class"), frame), 3, 0);
    grid->addWidget(txtAccount[3], 3, 1);
    grid->addWidget(cmdBC, 3, 2);
    grid->addWidget(txtAccount[2], 3, 3);

    auto* type = new QGroupBox(QStringLiteral("Patient Type"), frame);
    auto* typeRow = new QHBoxLayout(type);
    optInPatient = new QRadioButton(QStringLiteral("In-Patient"), type);
    optInPatient->setObjectName(QStringLiteral("optInPatient"));
    optOutPatient = new QRadioButton(QStringLiteral("Out-Patient"), type);
    optOutPatient->setObjectName(QStringLiteral("optOutPatient"));
    optAll = new QRadioButton(QStringLiteral("ALL"), type);
    optAll->setObjectName(QStringLiteral("optAll"));
    for (QRadioButton* o : {optInPatient.data(), optOutPatient.data(), optAll.data()})
        typeRow->addWidget(o);
    grid->addWidget(type, 4, 0, 1, 4);

    auto* buttons = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Enter Account Number for specific company  or <ESC>/Cancel to exit"), &window);
    hint->setWordWrap(true);
    buttons->addWidget(hint, 1);
    // optOptions index 0 is OK and index 1 is Cancel.
    auto* ok = optOptions.add(0, reports::addButton(window, QStringLiteral("&OK    "), "optOptionsOK"));
    auto* cancel = optOptions.add(1, reports::addButton(window, QStringLiteral("&Cancel"), "optOptionsCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    window.setCancelButton(cancel);
    // Cancel skips validation, so leaving with a half-typed code does not open the company list or
    // a message first.
    ui::setCausesValidation(cancel, false);

    validator_ = new ui::FocusValidator(&window);
    // Both watchers return true, so focus leaves the box even after a failed check.
    validator_->watch(txtAccount[0], [this] {
        validateAccount();
        return true;
    });
    validator_->watch(txtAccount[3], [this] {
        validateBusinessClass();
        return true;
    });
    connect(chkBC, &QCheckBox::clicked, this, &frmEmployeeReport::chkBC_Click);
    // Focus goes into the box first, then validation runs; an unknown code opens the company list.
    connect(cmdFind, &QToolButton::clicked, this, [this] {
        txtAccount[0]->setFocus();
        validateAccount();
    });
    connect(cmdBC, &QToolButton::clicked, this, [this] {
        txtAccount[3]->setFocus();
        validateBusinessClass();
    });
    connect(ok, &QPushButton::clicked, this, &frmEmployeeReport::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &frmEmployeeReport::cmdCancel_Click);
    reports::makeReportDialog(window, QStringLiteral("REPORT OPTIONS"));
}

void frmEmployeeReport::Form_Load()
{
    const QDate today = core::ServerNowElseWorkstation().date();
    dtpBeginningDate->setValue(today);
    // The start date cannot be later than today; the end date has no cap here.
    dtpBeginningDate->setMaxDate(today);
    dtpEndDate->setValue(today);
    optInPatient->setChecked(true);
    setBusinessClassMode(false);
}

void frmEmployeeReport::Form_KeyPress(int& keyAscii)
{
    // Enter (13) is swallowed and acts like Tab, moving to the next control.
    if (keyAscii == 13) {
        keyAscii = 0;
        if (QWidget* from = QApplication::focusWidget())
            ui::focusNextControl(from);
    } else if (keyAscii == '\'') {
        // Typed apostrophes are discarded.
        keyAscii = 0;
    } else if (keyAscii >= 'a' && keyAscii <= 'z') {
        // Lowercase letters become uppercase, for example 'b' (98) becomes 'B' (66).
        keyAscii = keyAscii - 'a' + 'A';
    }
}

void frmEmployeeReport::setBusinessClassMode(bool on)
{
    // Exactly one of the company and business class inputs, with its picker, is enabled at a time.
    txtAccount[0]->setEnabled(!on);
    cmdFind->setEnabled(!on);
    txtAccount[3]->setEnabled(on);
    cmdBC->setEnabled(on);
}

void frmEmployeeReport::chkBC_Click()
{
    const bool on = chkBC->isChecked();
    // Switching modes clears the inputs being disabled, so request() sends an empty company when
    // reporting by class and an empty class when reporting by company.
    if (on) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
    } else {
        txtAccount[3]->clear();
        txtAccount[2]->clear();
    }
    setBusinessClassMode(on);
}

void frmEmployeeReport::validateAccount()
{
    const QString typed = txtAccount[0]->text().trimmed();
    // A typed code that the search finds is kept; otherwise the list opens filtered by the typed
    // text and the trimmed pick is used.
    const QString account =
        gCompany->search(typed, kOrdinaryAccount) ? typed : gCompanyList->ShowList(typed, kOrdinaryAccount).trimmed();
    // An empty pick clears both the code and the name and puts focus back in the box.
    if (account.isEmpty()) {
        txtAccount[0]->clear();
        txtAccount[1]->clear();
        txtAccount[0]->setFocus();
        return;
    }
    // The code is searched again to load its record; the box is rewritten with the stored code,
    // and the name is shown with a leading space.
    if (gCompany->search(account, kOrdinaryAccount)) {
        txtAccount[0]->setText(gCompany->CompanyCode());
        txtAccount[1]->setText(QLatin1Char(' ') + gCompany->CompanyName());
        return;
    }
    // A pick that the search still rejects leaves the boxes as they are after a message.
    vb::MsgBox(QStringLiteral("Account code does not exist."), vb::vbExclamation);
    if (txtAccount[0]->isEnabled())
        txtAccount[0]->setFocus();
}

void frmEmployeeReport::validateBusinessClass()
{
    clsBusinessClass found;
    // A found class rewrites the code box and shows the description; otherwise only a message
    // appears and both boxes keep their text.
    if (found.SearchBusinessClass(txtAccount[3]->text().trimmed())) {
        txtAccount[3]->setText(found.Code);
        txtAccount[2]->setText(found.Description);
        return;
    }
    vb::MsgBox(kNoBusinessClass, vb::vbInformation, QStringLiteral("MESSAGE"));
}

frmEmployeeReport::ReportRequest frmEmployeeReport::request() const
{
    const QString account = txtAccount[0]->text().trimmed();
    const AccountName name = accountName(account);
    const QString type = optInPatient->isChecked() ? QStringLiteral("I")
                         : optOutPatient->isChecked() ? QStringLiteral("O")
                                                      : QStringLiteral("A");
    const QString file = chkBC->isChecked() ? QStringLiteral("EmployeeMedBC_Summary.rpt")
                                            : QStringLiteral("EmployeeMed_Summary.rpt");
    // The values go in this order: account, hospital address, company name and address in
    // uppercase, start and end day text, patient type, business class code.
    return {file,
            {account, gHospitalAddress, name.company.toUpper(), name.address.toUpper(),
             reports::DayText(dtpBeginningDate->value().date()), reports::DayText(dtpEndDate->value().date()),
             type, txtAccount[3]->text().trimmed()}};
}

void frmEmployeeReport::cmdOK_Click()
{
    const ReportRequest r = request();
    // The report is shown only if the template opened successfully.
    if (reports::OpenReport(reports::ReportFolder() + QLatin1Char('/') + r.templateName, r.values))
        reports::ShowReport(true, QStringLiteral("Employee Medicines"), false, true);
}

} // namespace company

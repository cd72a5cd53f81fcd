/*
 * Builds and runs the credit memo list. A search box, a day picker and three exclusive option
 * buttons choose which lines creditMemoLines returns, and RefreshList binds those lines to the
 * grid under the headings of kColumns. Each option click, the search button, Enter in the search
 * box and every activation of the form list again, all inside session::RunTrapped. Confirm reads
 * the admission, memo, item and description from the current row, checks that the line still
 * waits, asks, confirms it under gEmployeeCode, prints the memo as report 57 and lists again.
 * Print List hands the chosen view's type and title, with the day, to the viewer as report 56.
 */
#include "homemeds/frmListPharmaCommunication.h"

#include "core/Globals.h"
#include "platform/ui/Refusals.h"
#include "core/ServerDate.h"
#include "dialogs/KeyFilters.h"
#include "homemeds/ListColumn.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "reports/frmView.h"
#include "session/UntrappedErrors.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace homemeds {

namespace {

// These are the positions, in the bound rows, of the fields Confirm reads from the current row.
// They must stay in step with the column order that kColumns labels, or Confirm would check and
// confirm the wrong values.
constexpr int kAdmissionColumn = 0;
constexpr int kCreditMemoColumn = 3;
constexpr int kItemColumn = 4;
constexpr int kDescriptionColumn = 5;

// The list's headings and widths (twips), column by column.
constexpr ListColumn kColumns[] = {
    {"Adm #", 1000},        {"Patients", 2300},   {"ChargeSlip", 1100},    {"CreditMemo", 1150},
    {"Code", 900},          {"Description", 2700}, {"Issued", 700},        {"Returned", 850},
    {"Amount", 900},        {"Status", 1650},     {"Returned Date", 1600}, {"ReturnedBy", 2000},
    {"ConfirmedDate", 1600}, {"Confirmed By", 2000},
};

// Keeps only the date part, as month and day padded to two digits and the year to four, separated
// by slashes. The time of day is dropped, so any moment of a day lists the same lines.
QString dayText(const QDateTime& value)
{
    return value.date().toString(QStringLiteral("MM/dd/yyyy"));
}

// Checkable and auto-exclusive, so the buttons sharing a parent act as one radio group: checking
// one unchecks the others, and view() reads which one is down.
QPushButton* optionButton(const char* name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);
    b->setAutoExclusive(true);
    return b;
}

} // namespace

frmListPharmaCommunication::frmListPharmaCommunication() : ui::Form(QStringLiteral("frmListPharmaCommunication")) {}

void frmListPharmaCommunication::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("List Credit Memo Communication"));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.resize(1120, 580);
    auto* layout = new QVBoxLayout(&window);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search"), &window));
    txtSearch = new QLineEdit(&window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    dialogs::upperCaseInput(txtSearch);
    top->addWidget(txtSearch, 1);
    cmdSearch = new QToolButton(&window);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setText(QStringLiteral("..."));
    top->addWidget(cmdSearch);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("Date"), &window));
    dtDate = new ui::DatePicker(&window);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    top->addWidget(dtDate);
    top->addSpacing(12);
    optUnRet = optionButton("optUnRet", "UnConfirmed", &window);
    optRet = optionButton("optRet", "Confirmed", &window);
    optAll = optionButton("optAll", "ALL", &window);
    // UnConfirmed starts checked, so the first listing shows the lines still waiting to be
    // confirmed.
    optUnRet->setChecked(true);
    for (QPushButton* b : {optUnRet.data(), optRet.data(), optAll.data()})
        top->addWidget(b);
    layout->addLayout(top);

    gdList = new ui::BoundGrid(&window);
    gdList->setObjectName(QStringLiteral("gdList"));
    gdList->setSelectionBehavior(QAbstractItemView::SelectRows);
    gdList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The widths come from kColumns, whose widths are given in twips; the headings are set only
    // later, after each bind in RefreshList.
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        gdList->setColWidth(c, kColumns[c].width);
    layout->addWidget(gdList, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("&Print List"), &window);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdConfirm = new QPushButton(QStringLiteral("&Confirm"), &window);
    cmdConfirm->setObjectName(QStringLiteral("cmdConfirm"));
    cmdExit = new QPushButton(QStringLiteral("Exit"), &window);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdPrint.data(), cmdConfirm.data(), cmdExit.data()}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Turns a member handler into a slot that runs it inside session::RunTrapped. Exit is the only
    // command connected without it.
    const auto trapped = [this](void (frmListPharmaCommunication::*handler)()) {
        return [this, handler] { session::RunTrapped([this, handler] { (this->*handler)(); }); };
    };
    // These react to clicked, not toggled, so a click lists again once, even a click on the option
    // that is already checked.
    for (QPushButton* b : {optUnRet.data(), optRet.data(), optAll.data()})
        connect(b, &QPushButton::clicked, this, trapped(&frmListPharmaCommunication::RefreshList));
    connect(cmdSearch, &QToolButton::clicked, this, trapped(&frmListPharmaCommunication::RefreshList));
    dialogs::onEnter(txtSearch, trapped(&frmListPharmaCommunication::RefreshList));
    connect(cmdConfirm, &QPushButton::clicked, this, trapped(&frmListPharmaCommunication::cmdConfirm_Click));
    // A double-click on a row confirms it, the same as the Confirm button.
    connect(gdList, &QAbstractItemView::doubleClicked, this, trapped(&frmListPharmaCommunication::cmdConfirm_Click));
    connect(cmdPrint, &QPushButton::clicked, this, trapped(&frmListPharmaCommunication::cmdPrint_Click));
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmListPharmaCommunication::Form_Load()
{
    // The list needs a day to start from: the server's, or the workstation's
    // when the server cannot be asked.
    const QDateTime today = core::ServerNowElseWorkstation();
    dtDate->setValue(today);
}

// Lists again each time Form_Activate runs, so a return from the viewer also shows the state of
// memos confirmed meanwhile.
void frmListPharmaCommunication::Form_Activate()
{
    session::RunTrapped([this] { RefreshList(); });
}

// Unconfirmed and Confirmed each win when their button is down. Any other state, including one
// with no button checked, gives All.
CreditMemoView frmListPharmaCommunication::view() const
{
    if (optUnRet->isChecked())
        return CreditMemoView::Unconfirmed;
    if (optRet->isChecked())
        return CreditMemoView::Confirmed;
    return CreditMemoView::All;
}

// The grid's recordset is cleared before the new rows are bound. The headings are written after
// the bind so they label the columns the bind put there. The first row is selected so that Confirm
// and a double-click have a current row.
void frmListPharmaCommunication::RefreshList()
{
    ui::BusyCursor busy;
    gdList->recordset()->clear();
    gdList->bind(creditMemoLines(view(), dayText(dtDate->value()), txtSearch->text()));
    for (int c = 0; c < int(std::size(kColumns)); ++c)
        gdList->recordset()->setHeader(c, QString::fromLatin1(kColumns[c].heading));
    if (gdList->recordset()->rowCount() > 0)
        gdList->selectRow(0);
}

QString frmListPharmaCommunication::currentText(int column) const
{
    return gdList->textAt(gdList->currentRowIndex(), column);
}

void frmListPharmaCommunication::cmdConfirm_Click()
{
    // The memo is the patient's: the line names the admission it came for.
    const QString admission = currentText(kAdmissionColumn);
    const QString creditMemo = currentText(kCreditMemoColumn);
    const QString item = currentText(kItemColumn);
    const QString description = currentText(kDescriptionColumn);
    // The same text serves both when the check finds the line confirmed and when confirmCreditMemo
    // returns false. For example, memo 12, item A1 and description X give "(12) A1-X", a line
    // break, then "is already confirmed."
    const QString already = QStringLiteral("(") + creditMemo + QStringLiteral(") ") + item + QStringLiteral("-") +
                            description + QStringLiteral(" \n") + QStringLiteral("is already confirmed.");
    // The check runs before the question, so a line that is already confirmed is turned away
    // without asking the user anything.
    if (!isUnconfirmedCreditMemoLine(creditMemo, admission, item)) {
        vb::MsgBox(already, vb::vbInformation, QStringLiteral("Message"));
        return;
    }
    if (vb::MsgBox(QStringLiteral("Are you sure you want to confirm this transaction?"), vb::vbQuestion | vb::vbYesNo,
                   QStringLiteral("Message")) != vb::vbYes)
        return;
    // On a database error nothing is listed again: tellRefusal shows a refusal it recognises, and
    // any other error gets the generic "Can't save." message.
    bool confirmed = false;
    try {
        confirmed = confirmCreditMemo(creditMemo, admission, item, gEmployeeCode);
    } catch (const vb::AppError& error) {
        if (!ui::tellRefusal(error))
            vb::MsgBox(QStringLiteral("Can't save."), vb::vbInformation, QStringLiteral("Message"));
        return;
    }
    if (!confirmed) {
        // Another workstation confirmed the memo since the line was checked.
        vb::MsgBox(already, vb::vbInformation, QStringLiteral("Message"));
        RefreshList();
        return;
    }
    // The memo prints only after a confirm that returned true, as report 57, keyed by the memo
    // number and the admission together.
    vb::MsgBox(QStringLiteral("Transaction successfully confirmed."), vb::vbInformation, QStringLiteral("MESSAGE"));
    auto& viewer = ui::defaultForm<reports::frmView>();
    viewer.WhatReport = 57;
    viewer.CreditMemo = creditMemo;
    viewer.AdmNum = admission; // another ward's memo may carry the same number
    viewer.Request(window());
    // Lists again so the confirmed line shows its new state, or leaves the UnConfirmed view.
    RefreshList();
    // The next memo is searched for: its number replaces the last one.
    txtSearch->setFocus();
    txtSearch->selectAll();
}

void frmListPharmaCommunication::cmdPrint_Click()
{
    // Besides handing them to the viewer, ReportType and ReportTitle are also kept on this form.
    // Both follow the view the options choose at the moment of printing.
    switch (view()) {
    case CreditMemoView::Unconfirmed:
        ReportType = QStringLiteral("1");
        ReportTitle = QStringLiteral("List of Unreturned Credit Memo by Station");
        break;
    case CreditMemoView::Confirmed:
        ReportType = QStringLiteral("2");
        ReportTitle = QStringLiteral("List of Returned Credit Memo by Station");
        break;
    case CreditMemoView::All:
        ReportType = QStringLiteral("3");
        ReportTitle = QStringLiteral("Daily List of Credit Memo by Station");
        break;
    }
    auto& viewer = ui::defaultForm<reports::frmView>();
    viewer.WhatReport = 56;
    // The viewer gets the picker's day at midnight, with the time of day dropped as in the
    // listing.
    viewer.ReportDate = QDateTime(dtDate->value().date(), QTime(0, 0));
    viewer.CreditMemoListType = ReportType;
    viewer.CreditMemoListTitle = ReportTitle;
    viewer.Request(window());
}

} // namespace homemeds

/*
 * Lists one day's package requests in a header grid and the items of the selected request in a
 * details grid, and processes the selected request. packageRequests fills the header from the
 * hidden day picker, the Pendings or Show all choice and the search text. showCurrentItems then
 * reads the charge slip in the current header row and fills the details from packageItems. The
 * listing_ flag stops row changes made while the header is rebound from reading items row by row;
 * reload reads them once afterwards. Process calls processPackageRequest for the current slip and
 * patient, and prints report 72 only when that reports the request processed.
 */
#include "homemeds/frmRequestQELT.h"

#include "core/Globals.h"
#include "platform/ui/Refusals.h"
#include "core/ServerDate.h"
#include "dialogs/KeyFilters.h"
#include "homemeds/HomeMedsQueries.h"
#include "homemeds/ListColumn.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "reports/frmView.h"
#include "session/UntrappedErrors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace homemeds {

namespace {

// These are the columns of the header rows read from the current row: the patient's ID, and the
// charge slip that keys both the items and the processing.
constexpr int kPatientIdColumn = 1;
constexpr int kChargeSlipColumn = 4;

constexpr ListColumn kHeaderColumns[] = {
    {"Hosp No.", 1200}, {"ID No.", 1200}, {"Patient Name", 3400}, {"Company", 3200}, {"ChargeSlip", 1500}};
// The first detail column has no heading and a narrow width.
constexpr ListColumn kDetailColumns[] = {{"", 400},         {"Charge Slip", 1500}, {"Item Code", 1200}, {"Item Name", 3800},
                                     {"Quantity", 1000}, {"Amount", 1200},      {"Status", 1300}};

template <std::size_t N>
void setHeadings(ui::BoundGrid& grid, const ListColumn (&columns)[N])
{
    for (int c = 0; c < int(N); ++c)
        grid.recordset()->setHeader(c, QString::fromLatin1(columns[c].heading));
}

// Single selection by whole rows, so the current row always names one request.
template <std::size_t N>
ui::BoundGrid* listGrid(const char* name, const ListColumn (&columns)[N], QWidget* parent)
{
    auto* grid = new ui::BoundGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < int(N); ++c)
        grid->setColWidth(c, columns[c].width);
    return grid;
}

// Rows into the grid with their headings, or an empty grid.
template <std::size_t N>
void showRows(ui::BoundGrid& grid, const db::Recordset& rows, const ListColumn (&columns)[N])
{
    // An empty result clears the grid instead of binding it, so no headings are written and no row
    // is selected.
    if (rows.recordCount() == 0) {
        grid.recordset()->clear();
        return;
    }
    grid.bind(rows);
    setHeadings(grid, columns);
    // Selecting row 0 makes the first request the current one, which is the row reload then reads
    // items for.
    grid.selectRow(0);
}

} // namespace

frmRequestQELT::frmRequestQELT() : ui::Form(QStringLiteral("frmRequestQELT")) {}

void frmRequestQELT::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Package Request Status"));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.resize(900, 600);
    auto* layout = new QVBoxLayout(&window);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Search Package # or  Last Name:"), &window));
    txtSearchPackage = new QLineEdit(&window);
    txtSearchPackage->setObjectName(QStringLiteral("txtSearchPackage"));
    dialogs::upperCaseInput(txtSearchPackage);
    top->addWidget(txtSearchPackage, 1);
    auto* viewType = new QGroupBox(QStringLiteral("View Type"), &window);
    auto* views = new QHBoxLayout(viewType);
    // Index 0 is Pendings and index 1 is Show all. pendingOnly reads index 0 alone, and it starts
    // checked.
    views->addWidget(optPending.add(0, new QRadioButton(QStringLiteral("Pendings"), viewType)));
    views->addWidget(optPending.add(1, new QRadioButton(QStringLiteral("Show all"), viewType)));
    optPending[0]->setChecked(true);
    top->addWidget(viewType);
    layout->addLayout(top);

    auto* header = new QGroupBox(QStringLiteral("Header"), &window);
    auto* headerLayout = new QVBoxLayout(header);
    grdList = listGrid("grdList", kHeaderColumns, header);
    headerLayout->addWidget(grdList);
    layout->addWidget(header, 1);

    auto* details = new QGroupBox(QStringLiteral("Details"), &window);
    auto* detailsLayout = new QVBoxLayout(details);
    grdDetails = listGrid("grdDetails", kDetailColumns, details);
    detailsLayout->addWidget(grdDetails);
    layout->addWidget(details, 1);

    // The list's day lies in a frame that is never shown.
    auto* dateFrame = new QGroupBox(&window);
    dateFrame->setVisible(false);
    auto* dateLayout = new QHBoxLayout(dateFrame);
    // The day is set only in Form_Load and its frame is hidden, so the list keeps the day the form
    // loaded on.
    dtTransDate = new ui::DatePicker(dateFrame);
    dtTransDate->setObjectName(QStringLiteral("dtTransDate"));
    dateLayout->addWidget(dtTransDate);
    layout->addWidget(dateFrame);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdProcess = new QPushButton(QStringLiteral("Process"), &window);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdExit = new QPushButton(QStringLiteral("E&xit"), &window);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    for (QPushButton* b : {cmdProcess.data(), cmdExit.data()}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Wraps any handler so that it runs inside session::RunTrapped. Exit is connected without it.
    const auto trapped = [](std::function<void()> handler) {
        return [handler = std::move(handler)] { session::RunTrapped(handler); };
    };
    for (int i : optPending.indexes())
        connect(optPending[i], &QRadioButton::toggled, this, [this, trapped](bool on) {
            if (on)
                trapped([this] { reload(); })();
        });
    dialogs::onEnter(txtSearchPackage, trapped([this] { reload(); }));
    // A click on a request, or entering another request's row, shows its items.
    connect(grdList, &QAbstractItemView::clicked, this, trapped([this] { showCurrentItems(); }));
    // Ignored while listing_ is set, so rebinding the header does not read items for each row it
    // passes through.
    connect(grdList->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this, trapped] {
        if (!listing_)
            trapped([this] { showCurrentItems(); })();
    });
    connect(cmdProcess, &QPushButton::clicked, this, trapped([this] { cmdProcess_Click(); }));
    connect(cmdExit, &QPushButton::clicked, this, [this] { unload(); });
}

void frmRequestQELT::Form_Load()
{
    // The day's list starts from the server's date, else the workstation's.
    dtTransDate->setValue(core::ServerNowElseWorkstation());
    // The lists are read once on load; there is no reload on activation as in the credit memo
    // list.
    session::RunTrapped([this] { reload(); });
}

bool frmRequestQELT::pendingOnly() const
{
    return optPending[0]->isChecked();
}

// The order matters: the header must be bound before showCurrentItems reads its current slip.
void frmRequestQELT::reload()
{
    Load_QELTRequest();
    showCurrentItems();
}

void frmRequestQELT::Load_QELTRequest()
{
    ui::BusyCursor busy;
    // Only the date part is passed, with month and day padded to two digits and the year to four.
    const QString day = dtTransDate->value().date().toString(QStringLiteral("MM/dd/yyyy"));
    const db::Recordset rows = packageRequests(day, pendingOnly(), txtSearchPackage->text());
    // The items follow once the list is there (reload), not row by row.
    listing_ = true;
    showRows(*grdList, rows, kHeaderColumns);
    listing_ = false;
}

void frmRequestQELT::Load_QELTRequestDetails(const QString& chargeSlip)
{
    // The pending-only choice filters the items as well as the requests.
    showRows(*grdDetails, packageItems(chargeSlip, pendingOnly()), kDetailColumns);
}

QString frmRequestQELT::currentChargeSlip() const
{
    // Trimmed, so a slip made only of blanks counts as no request at all.
    return grdList->textAt(grdList->currentRowIndex(), kChargeSlipColumn).trimmed();
}

void frmRequestQELT::showCurrentItems()
{
    const QString slip = currentChargeSlip();
    // Without a request there are no items to show.
    if (slip.isEmpty())
        grdDetails->recordset()->clear();
    else
        Load_QELTRequestDetails(slip);
}

// Returns true only when processPackageRequest reports the request processed. Every other outcome
// shows a message and returns false, and only the case of processing elsewhere reloads the lists.
// The patient ID is read from the header's current row at the moment of processing.
bool frmRequestQELT::SavePackage(const QString& chargeSlip)
{
    const QString patientId = grdList->textAt(grdList->currentRowIndex(), kPatientIdColumn).trimmed();
    PackageProcessing done;
    try {
        done = processPackageRequest(chargeSlip, patientId, gEmployeeCode);
        // A true processed flag ends the save here, so the caller goes on to print.
        if (done.processed)
            return true;
    } catch (const vb::AppError& error) {
        // Nothing was written: the request stays listed for Process.
        // Another workstation's save of it is said as the refusal it is; any
        // other answer of the database is named, so that a Process that did
        // nothing never looks like one still to come.
        if (!ui::tellRefusal(error))
            vb::MsgBox(QStringLiteral("Package request %1 was not processed; nothing was written.\nThe database "
                                      "answered: %2")
                           .arg(chargeSlip, error.description()),
                       vb::vbExclamation, QStringLiteral("MESSAGE"));
        return false;
    }
    // Billing closed the bill meanwhile: said as a fresh look-up says it; the
    // request stays listed for when Billing opens the account again.
    if (!done.refusal.isEmpty()) {
        vb::MsgBox(done.refusal, vb::vbExclamation, QStringLiteral("MESSAGE"));
        return false;
    }
    // Here the request was not processed and no refusal was given; this case is told as processing
    // done at another workstation.
    vb::MsgBox(QStringLiteral("Package request %1 was processed at another workstation meanwhile; nothing was "
                              "written here.\nThe lists are read again: choose the next request and Process.")
                   .arg(chargeSlip),
               vb::vbInformation, QStringLiteral("MESSAGE"));
    // Lists again so the request handled elsewhere no longer looks pending.
    reload();
    return false;
}

void frmRequestQELT::cmdProcess_Click()
{
    const QString slip = currentChargeSlip();
    // Without a package request listed there is nothing to process.
    if (slip.isEmpty() || !SavePackage(slip))
        return;
    // Report 72 prints for the slip only after SavePackage returned true.
    auto& viewer = ui::defaultForm<reports::frmView>();
    viewer.WhatReport = 72;
    viewer.Chargeslip = slip;
    viewer.Request(window());
    // The next package is searched for; Enter must not process this one again.
    txtSearchPackage->setFocus();
    txtSearchPackage->selectAll();
}

} // namespace homemeds

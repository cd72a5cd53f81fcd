/*
 * Builds and runs the transcription picker. A grid lists the patients that transcribedPatients
 * returns, a label shows the current row's orders from prescriptionOrders, and Print, Process and
 * Close buttons act on the current row. Form_Load clears IDNum, lays out the grid, ticks Sorted
 * without its signal and then lists once; each later toggle lists again. Entering a data row shows
 * its remarks. Process copies the row's cells into the public fields and unloads, and it can be
 * started by the button, a double click or Enter, the last two only while the button is enabled.
 */
#include "homemeds/frmTranscription.h"

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "homemeds/HomeMedsQueries.h"
#include "homemeds/TranscriptionNote.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/Text.h"
#include "session/UntrappedErrors.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace homemeds {

namespace {

// The list's columns, in the order the listing procedure gives them.
enum TranscriptionColumn {
    HospitalNumber = 0,
    Admission = 1,
    PatientName = 2,
    RoomColumn = 3,
    StationColumn = 4,
    StationId = 5,
    Billed = 6,
    RequestedBy = 7,
    AddressColumn = 8,
    ColumnCount = 9,
};

// Widths are given in the grid's own units. StationId and AddressColumn are zero wide, so they
// stay in the grid but are not shown; Process still reads the address from its cell.
constexpr int kWidths[ColumnCount] = {1100, 1100, 3200, 900, 2200, 0, 700, 1600, 0};

} // namespace

frmTranscription::frmTranscription() : ui::Form(QStringLiteral("frmTranscription")) {}

void frmTranscription::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Transcription Notes"));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.resize(860, 520);
    setKeyPreview(true);
    auto* layout = new QVBoxLayout(&window);

    auto* listFrame = new QGroupBox(QStringLiteral("List of Patients"), &window);
    auto* listLayout = new QVBoxLayout(listFrame);
    flexMSHList = new ui::FlexGrid(listFrame);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setFixedCols(0);
    listLayout->addWidget(flexMSHList);
    chkSorted = new QCheckBox(QStringLiteral("&Sorted"), listFrame);
    chkSorted->setObjectName(QStringLiteral("chkSorted"));
    listLayout->addWidget(chkSorted);
    layout->addWidget(listFrame, 3);

    auto* remarksFrame = new QGroupBox(QStringLiteral("Remarks"), &window);
    auto* remarksLayout = new QVBoxLayout(remarksFrame);
    lblRemarks = new QLabel(remarksFrame);
    lblRemarks->setObjectName(QStringLiteral("lblRemarks"));
    lblRemarks->setWordWrap(true);
    lblRemarks->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblRemarks->setMinimumHeight(60);
    remarksLayout->addWidget(lblRemarks);
    layout->addWidget(remarksFrame, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdPrint = new QPushButton(QStringLiteral("&Print"), &window);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdProcess = new QPushButton(QStringLiteral("P&rocess"), &window);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), &window);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdPrint.data(), cmdProcess.data(), cmdClose.data()}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // Wraps a handler so that it runs inside session::RunTrapped. The Sorted toggle, cell entry
    // and Print go through it, while Process and Close are connected directly.
    const auto trapped = [](std::function<void()> handler) {
        return [handler = std::move(handler)] { session::RunTrapped(handler); };
    };
    connect(chkSorted, &QCheckBox::toggled, this, trapped([this] { LoadList(); }));
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, trapped([this] {
        // Row 0 is the header, so entering it shows no remarks.
        if (flexMSHList->row() >= 1)
            LoadRemarks(vb::trim(currentCell(Admission)));
    }));
    connect(flexMSHList, &ui::FlexGrid::GotFocus, this, [this] { core::SetGridCellColors(*flexMSHList, true); });
    connect(flexMSHList, &ui::FlexGrid::LostFocus, this, [this] { core::SetGridCellColors(*flexMSHList, false); });
    connect(flexMSHList, &ui::FlexGrid::DblClick, this, [this] {
        if (cmdProcess->isEnabled())
            cmdProcess_Click();
    });
    connect(flexMSHList, &ui::FlexGrid::keyPress, this, [this](int& keyAscii) {
        // 13 is the Enter key's code. Enter, like a double click, acts as Process only while the
        // button is enabled, which is only while the list has rows.
        if (keyAscii == 13 && cmdProcess->isEnabled())
            cmdProcess_Click();
    });
    connect(cmdProcess, &QPushButton::clicked, this, [this] { cmdProcess_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, trapped([this] { cmdPrint_Click(); }));
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frmTranscription::Form_Load()
{
    // Cleared at load, so closing with Esc before any Process leaves it empty for the caller.
    IDNum.clear();
    prepareList();
    {
        // Ticking the box lists the patients once, below.
        const QSignalBlocker quiet(chkSorted);
        chkSorted->setChecked(true);
    }
    session::RunTrapped([this] { LoadList(); });
}

void frmTranscription::Form_KeyPress(int& keyAscii)
{
    // Esc closes the picker and keeps what it held.
    if (keyAscii == 27) {
        keyAscii = 0;
        unload();
    }
}

void frmTranscription::prepareList()
{
    flexMSHList->clearGrid();
    flexMSHList->setCols(ColumnCount);
    // Two rows are the header plus one empty data row, so row 1 exists even when nothing is
    // listed.
    flexMSHList->setRows(2);
    flexMSHList->setFormatString(
        QStringLiteral("<Hosp. # |<Adm. # |<Patient Name |<Room |<Station |<Station ID |<Billed |<Requested By |<Address"));
    for (int c = 0; c < ColumnCount; ++c)
        flexMSHList->setColWidth(c, kWidths[c]);
}

void frmTranscription::LoadList()
{
    ui::BusyCursor busy;
    // The rows are read before the grid is cleared. With no rows, Process and Print are disabled
    // and the grid keeps its single empty row.
    const db::Recordset rows = transcribedPatients(chkSorted->isChecked());
    prepareList();
    const bool any = rows.recordCount() > 0;
    cmdProcess->setEnabled(any);
    cmdPrint->setEnabled(any);
    if (!any)
        return;
    // One grid row per record plus the header, so 3 records give 4 rows and record r lands on row
    // r + 1. Columns beyond nine or beyond the record's field count are skipped, and NULL is
    // written as "".
    flexMSHList->setRows(int(rows.recordCount()) + 1);
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < ColumnCount && c < rows.fieldCount(); ++c) {
            const QVariant v = rows.value(r, c);
            flexMSHList->setTextMatrix(r + 1, c, v.isNull() ? QString() : v.toString());
        }
    core::SetGridCellColors(*flexMSHList, true);
    // The first patient becomes current and its remarks are shown straight away.
    flexMSHList->setRow(1);
    LoadRemarks(vb::trim(currentCell(Admission)));
}

void frmTranscription::LoadRemarks(const QString& admission)
{
    // When prescriptionOrders yields nothing, the label keeps whatever text it showed before.
    if (const auto orders = prescriptionOrders(admission))
        lblRemarks->setText(*orders);
}

QString frmTranscription::currentCell(int column) const
{
    return flexMSHList->textMatrix(flexMSHList->row(), column);
}

void frmTranscription::cmdProcess_Click()
{
    // RoomID and Room both take the Room column.
    RoomID = vb::trim(currentCell(RoomColumn));
    IDNum = vb::trim(currentCell(Admission));
    RequestBy = vb::trim(currentCell(RequestedBy));
    Address = vb::trim(currentCell(AddressColumn));
    Room = vb::trim(currentCell(RoomColumn));
    Station = vb::trim(currentCell(StationColumn));
    unload();
}

void frmTranscription::cmdPrint_Click()
{
    ui::BusyCursor busy;
    PrintTranscriptionNote(vb::trim(currentCell(Admission)), gEmployeeName, window());
}

void frmTranscription::cmdClose_Click()
{
    // Only RoomID and IDNum are cleared; RequestBy, Address, Room and Station keep the values from
    // an earlier Process.
    RoomID.clear();
    IDNum.clear();
    unload();
}

} // namespace homemeds

/*
 * Lists surcharges of one state in a grid and lets an unpaid one be reprinted or revoked. Three
 * radio buttons pick Unpaid, Paid or Revoked. Checking one, or any change of the search text,
 * refills the grid through fillGrid and searchSurcharges. Form_Load applies unpaidOnly by
 * disabling Paid and Revoked, then makes sure the Unpaid view is filled. REVOKE and REPRINT act on
 * the number in column 2 of the current row and are shown only in the Unpaid view.
 */
#include "assessment/frmSurchargeList.h"

#include "assessment/SurchargeSaving.h"
#include "core/FieldValues.h"
#include "platform/vb/MsgBox.h"
#include "session/UntrappedErrors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace assessment {

frmSurchargeList::frmSurchargeList()
    : ui::Form(QStringLiteral("frmSurchargeList"))
{
}

void frmSurchargeList::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Surcharge"));
    auto* layout = new QVBoxLayout(&window);
    auto* options = new QHBoxLayout;
    const char* captions[] = {"Unpaid", "Paid", "Revoked"};
    for (int i = 0; i < 3; ++i) {
        optSurcharge[i] = new QRadioButton(QString::fromLatin1(captions[i]), &window);
        optSurcharge[i]->setObjectName(QStringLiteral("optSurcharge_%1").arg(i));
        options->addWidget(optSurcharge[i]);
        // toggled fires for the button being unchecked as well. Filling only on the checked one
        // keeps a switch to one query.
        connect(optSurcharge[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                session::RunTrapped([this] { fillGrid(); });
        });
    }
    options->addStretch();
    layout->addLayout(options);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Search by Chargeslip or ORNumber:"), &window));
    txtSearch = new QLineEdit(&window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    search->addWidget(txtSearch);
    layout->addLayout(search);
    fgSurchargeList = new ui::FlexGrid(&window);
    fgSurchargeList->setObjectName(QStringLiteral("fgSurchargeList"));
    fgSurchargeList->setMinimumSize(640, 260);
    layout->addWidget(fgSurchargeList);
    auto* buttons = new QHBoxLayout;
    cmdRevoke = new QPushButton(QStringLiteral("REVOKE"), &window);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdReprint = new QPushButton(QStringLiteral("REPRINT"), &window);
    cmdReprint->setObjectName(QStringLiteral("cmdReprint"));
    buttons->addStretch();
    buttons->addWidget(cmdRevoke);
    buttons->addWidget(cmdReprint);
    layout->addLayout(buttons);
    // textChanged fires on every change of the text, so each keystroke runs a new search.
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { session::RunTrapped([this] { fillGrid(); }); });
    connect(cmdRevoke, &QPushButton::clicked, this, [this] { session::RunTrapped([this] { cmdRevoke_Click(); }); });
    connect(cmdReprint, &QPushButton::clicked, this, [this] { session::RunTrapped([this] { cmdReprint_Click(); }); });
}

void frmSurchargeList::Form_Load()
{
    // The enabled states are set on every load, so a form shown before for Browse is locked again
    // when opened for REVOKE.
    optSurcharge[1]->setEnabled(!unpaidOnly);
    optSurcharge[2]->setEnabled(!unpaidOnly);
    // setChecked(true) on an already checked button emits no toggled, so that case fills the grid
    // directly. Otherwise checking Unpaid emits toggled, which fills it.
    if (optSurcharge[0]->isChecked())
        fillGrid();
    else
        optSurcharge[0]->setChecked(true);
    txtSearch->setFocus(); // a slip or receipt number typed at once
}

void frmSurchargeList::fillGrid()
{
    // With no button checked, the view counts as Unpaid.
    const SurchargeState state = optSurcharge[1]->isChecked() ? SurchargeState::Paid
        : optSurcharge[2]->isChecked()                       ? SurchargeState::Revoked
                                                              : SurchargeState::Unpaid;
    const bool unpaid = state == SurchargeState::Unpaid;
    cmdRevoke->setVisible(unpaid);
    cmdReprint->setVisible(unpaid);
    const db::Recordset rs = searchSurcharges(state, txtSearch->text());
    fgSurchargeList->clearGrid();
    // Column 0 is the fixed column with no header, so field f lands in column f + 1. For example,
    // 4 fields give 5 columns.
    const int cols = rs.fieldCount() + 1;
    fgSurchargeList->setCols(cols);
    // One header row plus one row per record. With no records only the header remains and no cell
    // is selected.
    fgSurchargeList->setRows(int(rs.recordCount()) + 1);
    fgSurchargeList->setFixedRows(1);
    fgSurchargeList->setFixedCols(1);
    fgSurchargeList->setColWidth(0, 300);
    for (int c = 1; c < cols; ++c)
        fgSurchargeList->setTextMatrix(0, c, rs.fieldName(c - 1));
    for (long r = 0; r < rs.recordCount(); ++r) {
        for (int c = 1; c < cols; ++c)
            fgSurchargeList->setTextMatrix(int(r) + 1, c, core::field::textOr(rs.value(r, c - 1)));
    }
    if (rs.recordCount() > 0)
        fgSurchargeList->setCurrentCellRC(1, 1);
}

// Column 2 holds the recordset's second field. The header row or a row past the end gives an empty
// number, and both callers then do nothing.
QString frmSurchargeList::currentNumber() const
{
    const int row = fgSurchargeList->row();
    if (row < 1 || row >= fgSurchargeList->rows())
        return {};
    return fgSurchargeList->textMatrix(row, 2).trimmed();
}

void frmSurchargeList::cmdReprint_Click()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    // The "Reprint" label goes to printSurchargeSlip. The surcharge form prints a new slip with an
    // empty label.
    if (vb::MsgBox(QStringLiteral("Reprint Chargeslip#: ") + number, vb::vbQuestion | vb::vbOKCancel) != vb::vbOK)
        return;
    printSurchargeSlip(number, QStringLiteral("Reprint"));
}

void frmSurchargeList::cmdRevoke_Click()
{
    const QString number = currentNumber();
    if (number.isEmpty())
        return;
    if (vb::askBeforeLosing(QStringLiteral("Revoke Chargeslip #: ") + number, vb::vbQuestion | vb::vbOKCancel)
        != vb::vbOK)
        return;
    // A positive revoked count means success. Otherwise nothingWhy carries the reason shown.
    const core::RevokeOutcome revoked = revokeSurcharge(number);
    if (revoked.revoked > 0)
        vb::MsgBox(QStringLiteral("Surcharge revoked."), vb::vbInformation);
    else
        vb::MsgBox(revoked.nothingWhy, vb::vbExclamation);
    // The grid is refilled after either outcome, so a revoked surcharge leaves the Unpaid view.
    fillGrid();
}

} // namespace assessment

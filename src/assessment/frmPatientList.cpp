#include "assessment/frmPatientList.h"

#include "core/CellText.h"
#include "core/GridHelpers.h"
#include "core/clsAssessInfo.h"
#include "dialogs/KeyFilters.h"
#include "entry/FormLayout.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Twips.h"
#include "session/UntrappedErrors.h"

#include <QApplication>
#include <QGroupBox>
#include <QScopeGuard>

namespace assessment {

namespace {

using entry::px;

} // namespace

frmPatientList::frmPatientList()
    : ui::Form(QStringLiteral("frmPatientList"))
{
}

void frmPatientList::buildControls(ui::FormWindow& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(px(9645 - 120), px(5955 - 400));
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    setKeyPreview(true);

    auto* search = new QGroupBox(QStringLiteral("&1. Type first few letters of first name."), &window);
    search->setObjectName(QStringLiteral("fraSearch(0)"));
    search->setGeometry(px(120), px(60), px(9285), px(700));
    txtSearch = new QLineEdit(search);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setMaxLength(20);
    QFont bold = txtSearch->font();
    bold.setBold(true);
    txtSearch->setFont(bold);
    txtSearch->setGeometry(px(120), px(300), px(4000), px(315));
    cmdSearch = new QPushButton(QStringLiteral("?"), search);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Find Name"));
    cmdSearch->setAutoDefault(false);
    cmdSearch->setGeometry(px(4150), px(300), px(400), px(315));
    chkAuto = new QCheckBox(QStringLiteral("&Auto search"), search);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    chkAuto->setGeometry(px(4800), px(315), px(1800), px(285));

    auto* list = new QGroupBox(QStringLiteral("&2. Select patient then click OK button."), &window);
    list->setObjectName(QStringLiteral("fraSearch(1)"));
    list->setGeometry(px(120), px(820), px(9285), px(3900));
    flexMSHList = new ui::FlexGrid(list);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setGeometry(px(120), px(270), px(9045), px(3500));

    cmdOK = new QPushButton(QStringLiteral("&OK"), &window);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setToolTip(QStringLiteral("Ok"));
    cmdOK->setAutoDefault(false);
    cmdOK->setGeometry(px(6300), px(4850), px(1400), px(450));
    cmdCancel = new QPushButton(QStringLiteral("E&xit"), &window);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setToolTip(QStringLiteral("Close Window"));
    cmdCancel->setAutoDefault(false);
    cmdCancel->setGeometry(px(7850), px(4850), px(1400), px(450));

    dialogs::upperCaseInput(txtSearch);
    dialogs::selectAllOnFocus(txtSearch);
    connect(txtSearch, &QLineEdit::textChanged, this, [this] {
        if (chkAuto->isChecked())
            session::RunTrapped([this] { Search(); });
    });
    dialogs::onEnter(txtSearch, [this] { session::RunTrapped([this] { Search(); }); });
    dialogs::onKeyPress(txtSearch, [this](int key, const QString&) {
        if (key != Qt::Key_Down || !flexMSHList->isEnabled())
            return false;
        flexMSHList->setFocus();
        return true;
    });
    connect(chkAuto, &QCheckBox::toggled, this, [this](bool on) { cmdSearch->setEnabled(!on); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { session::RunTrapped([this] { Search(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    window.setCancelButton(cmdCancel);

    connect(flexMSHList, &ui::FlexGrid::GotFocus, this, [this] {
        core::SetGridCellColors(*flexMSHList, true);
        if (flexMSHList->row() == 1)
            TopRowUpCount = 1;
    });
    connect(flexMSHList, &ui::FlexGrid::LeaveCell, this, [this] { core::SetGridCellColors(*flexMSHList, false); });
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, [this] {
        core::SetGridCellColors(*flexMSHList, true);
        if (flexMSHList->row() != 1)
            TopRowUpCount = 0;
    });
    connect(flexMSHList, &ui::FlexGrid::Click, this, [this] {
        if (flexMSHList->row() == 1)
            TopRowUpCount = 1;
    });
    connect(flexMSHList, &ui::FlexGrid::DblClick, this, [this] { cmdOK_Click(); });
    connect(flexMSHList, &ui::FlexGrid::keyDown, this, [this](int& key, Qt::KeyboardModifiers) { listKeyDown(key); });
}

void frmPatientList::Form_Load()
{
    isCancel = true;
    chkAuto->setChecked(true);
    window()->setWindowTitle(ListOption == 3 ? QStringLiteral("PatientList (Registered IN-PATIENT )")
                                             : QStringLiteral("PatientList (Registered OUT-PATIENT )"));
    if (SearchString.isEmpty())
        Search();
    else
        txtSearch->setText(SearchString);
    // The pharmacist starts by typing the first letters of the name.
    txtSearch->setFocus();
}

void frmPatientList::Search()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    flexMSHList->setRedraw(false);
    // However the search ends, the list is drawn again and the pointer restored.
    const auto restore = qScopeGuard([this] {
        flexMSHList->setRedraw(true);
        QApplication::restoreOverrideCursor();
    });
    std::optional<db::Recordset> rows;
    try {
        rows = core::gAssessInfo().PatientList(ListOption, 1, txtSearch->text());
    } catch (...) {
        // A failed search lists nobody rather than the last search's patients.
        showRows(std::nullopt);
        throw;
    }
    showRows(rows);
}

void frmPatientList::showRows(const std::optional<db::Recordset>& rows)
{
    const int fields = rows ? rows->fieldCount() : 5;
    const long count = rows ? rows->recordCount() : 0;
    flexMSHList->clearGrid();
    flexMSHList->setFixedCols(0);
    flexMSHList->setCols(std::max(fields, 5));
    flexMSHList->setRows(int(count) + 1);
    flexMSHList->setFixedRows(1);
    for (long r = 0; r < count; ++r)
        for (int c = 0; c < fields; ++c)
            flexMSHList->setTextMatrix(int(r) + 1, c, core::CellText(rows->value(r, c)));
    flexMSHList->setFormatString(
        QStringLiteral("<Admission No. |<Hospital No. |<Last Name|<First Name |<Middle Name"));
    const int first = vb::pixelsToTwips(flexMSHList->width()) / 6;
    const int widths[] = {first, first, first + 100, first + 100, first + 100, first, first + 1000};
    for (int c = 0; c < flexMSHList->cols() && c < 7; ++c)
        flexMSHList->setColWidth(c, widths[c]);
    if (count > 0)
        flexMSHList->setCurrentCellRC(1, 0);
    core::SetGridCellColors(*flexMSHList, true);
}

void frmPatientList::listKeyDown(int& key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        cmdOK_Click();
        return;
    }
    if ((key != Qt::Key_Up && key != Qt::Key_PageUp) || flexMSHList->row() != 1)
        return;
    if (TopRowUpCount == 1) {
        TopRowUpCount = 0;
        key = 0;
        txtSearch->setFocus();
    } else {
        ++TopRowUpCount;
    }
}

void frmPatientList::cmdOK_Click()
{
    isCancel = false;
    HospNumber = flexMSHList->rows() > 1 && flexMSHList->row() >= 1 ? flexMSHList->textMatrix(flexMSHList->row(), 0)
                                                                     : QString();
    unload();
}

void frmPatientList::cmdCancel_Click()
{
    isCancel = true;
    unload();
}

void frmPatientList::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        cmdCancel_Click();
    }
}

} // namespace assessment

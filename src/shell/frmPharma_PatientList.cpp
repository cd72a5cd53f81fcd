// The patient list: one read-only grid showing the rows of the selected
// tree node. Other code reads its cells by position, per kind of list.
#include "shell/frmPharma.h"

#include "core/clsCashInfo.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "hospital/components/Patient.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Widgets.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Twips.h"
#include "shell/ShellQueries.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMenu>

namespace shell {

namespace {

QString cellText(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return QLocale::c().toString(value.toDateTime(), QStringLiteral("M/d/yyyy h:mm:ss AP"));
    if (value.typeId() == QMetaType::QDate)
        return QLocale::c().toString(value.toDate(), QStringLiteral("M/d/yyyy"));
    return value.toString();
}

hospital::Patient& patientComponent()
{
    if (!gPatient)
        throw vb::AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *gPatient;
}

} // namespace

void frmPharma::setPendingCommand(bool on)
{
    setItemEnabled(QStringLiteral("mnuPending"), on);
    button(1)->setEnabled(on);
}

void frmPharma::setAutoDispenseCommand(bool on)
{
    setItemEnabled(QStringLiteral("mnuAutoDispense"), on);
    button(2)->setEnabled(on);
}

void frmPharma::setRevokeCommand(bool on)
{
    button(18)->setEnabled(on);
}

QString frmPharma::rawCell(int col) const
{
    const int row = flexMSHList->row();
    if (row < 0 || row >= flexMSHList->rows() || col >= flexMSHList->cols())
        return {};
    return flexMSHList->textMatrix(row, col);
}

QString frmPharma::cell(int col) const
{
    return rawCell(col).trimmed();
}

int frmPharma::Sorted() const
{
    if (action(QStringLiteral("mnuSorted"))->isChecked())
        return 2;
    if (action(QStringLiteral("mnuFIFO"))->isChecked())
        return 1;
    return 0;
}

void frmPharma::ClearGrid()
{
    ui::FlexGrid& g = *flexMSHList;
    g.clearGrid();
    g.setFixedRows(1);
    g.setRows(2);
    g.setCols(9);
    g.setFormatString(QStringLiteral("<Hospital # |<Admission # |<Patient Name |<Room"));
    const int w = qRound(vb::pixelsToTwips(g.width()) / 6.0);
    g.setColWidth(0, w);
    for (int c : {1, 3, 6, 8})
        g.setColWidth(c, w);
    g.setColWidth(2, 3 * w);
    for (int c : {4, 5, 7})
        g.setColWidth(c, 0);
}

void frmPharma::adjustGrid()
{
    ui::FlexGrid& g = *flexMSHList;
    const int w = qRound(vb::pixelsToTwips(g.width()) / 7.0);
    for (int c : {0, 1, 2, 4, 5})
        if (c < g.cols())
            g.setColWidth(c, w);
    if (g.cols() > 3)
        g.setColWidth(3, 3 * w);
    for (int c : {6, 7, 8})
        if (c < g.cols())
            g.setColWidth(c, 0);
}

void frmPharma::bindRows(const db::Recordset& rows)
{
    // The grid keeps the rows as read and writes a cell's text when it is
    // shown or read: a long list costs its rows, not a copy of them as
    // values or as text.
    flexMSHList->bindRows(rows, cellText);
}

// The loaders' common end: bind or disable, the command, the remembered row.
void frmPharma::finishLoad(bool hasRows, const std::function<void(bool)>& command)
{
    ui::FlexGrid& g = *flexMSHList;
    g.setEnabled(hasRows);
    if (command)
        command(hasRows);
    if (g.rows() - 1 < rememberedRow_)
        rememberedRow_ = g.rows() - 1;
    const int row = rememberedRow_;
    g.setRow(row);
    rememberedRow_ = row;
    g.setRedraw(true);
    core::SetGridCellColors(g, true);
}

bool frmPharma::LoadList(const QString& strStation, const QString& strSearch, int intOption, int intSorted,
                         const QString& strInOut)
{
    listKind_ = ListKind::Requests;
    // The list shown lets go of its rows before the new ones are read, as the
    // current rowset is closed first: two long lists never sit in memory
    // together, and a refresh costs no more than the first load.
    flexMSHList->setRedraw(false);
    ClearGrid();
    const db::Recordset rs = patientComponent().LoadCommunication(strStation, strSearch, intOption, intSorted, strInOut);
    ClearGrid();
    const bool has = rs.recordCount() > 0;
    if (has)
        bindRows(rs);
    finishLoad(has, [this](bool rows) { setPendingCommand(rows && gCanProcessRequest); });
    if (flexMSHList->isEnabled())
        Mark_Stat();
    return true;
}

bool frmPharma::LoadListER(const QString& strStation, const QString& strSearch, int intOption, int intSorted,
                           const QString& strInOut)
{
    try {
        listKind_ = ListKind::Emergency;
        const db::Recordset rs = queries::emergencyPatients(strStation, strSearch, intOption, intSorted, strInOut);
        flexMSHList->setRedraw(false);
        ClearGrid();
        const bool has = rs.recordCount() > 0;
        if (has)
            bindRows(rs);
        finishLoad(has, [this](bool rows) { setPendingCommand(rows && gCanProcessRequest); });
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("frmPharma.LoadList"));
    }
    return true;
}

bool frmPharma::LoadUnitDoseList(const QString& strStationID, int intOption, int intSorted)
{
    Q_UNUSED(intSorted); // the View menu's choice is read again
    try {
        listKind_ = ListKind::UnitDose;
        flexMSHList->setRedraw(false);
        ClearGrid(); // the rows shown go first, as in LoadList
        const db::Recordset rs = patientComponent().ListUnitDosePatients(strStationID, intOption, Sorted());
        ClearGrid();
        const bool has = rs.recordCount() > 0;
        if (has)
            bindRows(rs);
        // Rows alone do not open the unit-dose work: the right does.
        finishLoad(has, [this](bool rows) { setAutoDispenseCommand(rows && gCanUnitDose); });
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("frmPharma.LoadUnitDoseList"));
    }
    return true;
}

bool frmPharma::LoadListAssessment(int intWhat, int intType, const QString& strSearchPatient)
{
    ui::BusyCursor busy;
    bool has = false;
    try {
        core::clsCashInfo& cash = core::gCashInfo();
        const db::Recordset* rs = nullptr;
        switch (intWhat) {
        case 1:
            listKind_ = ListKind::Paid;
            rs = &cash.LoadPharmaPaidAssessment(intType, strSearchPatient);
            break;
        case 5:
            listKind_ = ListKind::Prescriptions;
            rs = &cash.LoadPharmaPresctiption(intType, 1);
            break;
        case 6:
            listKind_ = ListKind::Prescriptions;
            rs = &cash.LoadPharmaPresctiption(intType, 0);
            break;
        default:
            listKind_ = intType >= 3 ? ListKind::Revoked : ListKind::Unpaid;
            rs = &cash.LoadPharmaAssessment(intType, strSearchPatient);
            break;
        }
        flexMSHList->setRedraw(false);
        ClearGrid();
        has = rs->recordCount() > 0;
        if (has)
            bindRows(*rs);
        finishLoad(has, {});
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("frmPharma.LoadList"));
    }
    return has;
}

bool frmPharma::LoadTranscription(const QString& RevenueID, int intOption)
{
    bool has = false;
    try {
        listKind_ = ListKind::Transcriptions;
        const db::Recordset rs = queries::transcriptions(RevenueID, intOption);
        has = rs.recordCount() > 0;
        if (has) {
            bindRows(rs);
            // No width was set for these columns (the list keeps whatever
            // the grid had): each is made as wide as its names and addresses.
            for (int c = 0; c < flexMSHList->cols(); ++c)
                flexMSHList->fitColWidthToTexts(c);
        }
        finishLoad(has, [this](bool rows) { setPendingCommand(rows); });
    } catch (...) {
        vb::rethrowWithSource(QStringLiteral("frmPharma.LoadTranscription"));
    }
    return has;
}

void frmPharma::LoadPostReturnsList(const QString& key)
{
    listKind_ = ListKind::PostReturns;
    const db::Recordset rs = queries::wardReturnsToPost(key);
    const bool has = rs.recordCount() > 0;
    if (!has) {
        ClearGrid();
    } else {
        bindRows(rs);
        adjustGrid();
    }
    // Enabled again after an empty list, as every list is.
    finishLoad(has, {});
}

void frmPharma::Mark_Stat()
{
    ui::FlexGrid& g = *flexMSHList;
    if (g.cols() <= 7)
        return;
    for (int r = 1; r < g.rows(); ++r) {
        if (g.textMatrix(r, 7) != QLatin1String("*"))
            continue;
        for (int c = 0; c <= 7; ++c) {
            g.setCellFontBoldAt(r, c, true);
            g.setCellForeColorAt(r, c, QColor(255, 0, 0));    // 0x0000FF
            g.setCellBackColorAt(r, c, QColor(255, 224, 192)); // 0xC0E0FF
        }
    }
}

void frmPharma::LoadPatientSearch(const QString& strSearchPatient)
{
    const QString key = selectedKey();
    struct Search {
        const char* key;
        int what;
        int type;
        bool unpaid;
    };
    static const Search searches[] = {
        {"_4.1.1", 1, 1, false}, {"_4.1.2", 1, 2, false}, {"_4.2.1", 2, 1, true},
        {"_4.2.2", 2, 2, true},  {"_4.3.1", 2, 3, false}, {"_4.3.2", 2, 4, false},
    };
    for (const Search& s : searches) {
        if (key != QLatin1String(s.key))
            continue;
        if (!LoadListAssessment(s.what, s.type, strSearchPatient))
            ClearGrid();
        if (s.unpaid) {
            setItemEnabled(QStringLiteral("mnuProcessAssessment"), false);
            button(14)->setEnabled(false);
        }
        return;
    }
}

void frmPharma::flexMSHList_KeyDown(int& keyCode)
{
    if (keyCode == Qt::Key_Left) {
        if (treCategory->isEnabled())
            treCategory->setFocus();
        return;
    }
    if (keyCode == Qt::Key_Delete) {
        // Only the request and unit-dose lists carry the Rx mark in column 3
        // and a patient id in column 1; elsewhere Delete marks nothing.
        if (listKind_ != ListKind::Requests && listKind_ != ListKind::UnitDose)
            return;
        if (!cell(3).startsWith(QLatin1String("(RX)")))
            mnuRxOn_Click();
        else
            mnuRxOFF_Click();
    }
}

QMenu* frmPharma::PopupMenuFor(int row)
{
    ui::FlexGrid& g = *flexMSHList;
    g.setRedraw(false);
    g.setRow(row);
    core::SetGridCellColors(g, true);
    g.setRedraw(true);
    if (row == 0)
        return nullptr;
    const QString p = parentKey();
    if (p == QLatin1String("_3") || p.startsWith(QLatin1String("_3."))) {
        const bool marked = cell(3).startsWith(QLatin1String("(RX)"));
        action(QStringLiteral("mnuRxOn"))->setChecked(marked);
        action(QStringLiteral("mnuRxOFF"))->setChecked(!marked);
        return mnuPopUp;
    }
    if (p.startsWith(QLatin1String("_4.1")) || p.startsWith(QLatin1String("_4.2")) ||
        p.startsWith(QLatin1String("_4.3"))) {
        QAction* reprint = action(QStringLiteral("mnuReprintAssess"));
        QAction* revoke = action(QStringLiteral("mnuRevokeAssess"));
        reprint->setVisible(true);
        revoke->setVisible(true);
        if (p.startsWith(QLatin1String("_4.1")))
            revoke->setVisible(false);
        if (p.startsWith(QLatin1String("_4.3"))) {
            reprint->setVisible(false);
            revoke->setVisible(false);
        }
        return mnuPopUp2;
    }
    return nullptr;
}

} // namespace shell

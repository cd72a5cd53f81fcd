#include "shell/frmUserSetting.h"

#include "platform/vb/Twips.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "hospital/components/clsCurrentUser.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Twips.h"
#include "session/UserRights.h"
#include "shell/ShellQueries.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmUserSetting::frmUserSetting() : ui::Form(QStringLiteral("frmUserSetting")) {}

QList<QCheckBox*> frmUserSetting::nineBoxes() const
{
    // The order of the save procedure's arguments.
    return {chkManualPosting, chkProcessRequest, chkUnitDose, chkReturned, chkCorrection,
            chkViewPostedMeds, chkDrugInquiry, chkVerification, chkViewReport};
}

void frmUserSetting::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("User Setting"));
    auto* column = new QVBoxLayout(&window);
    auto* frames = new QHBoxLayout;
    auto* list = new QGroupBox(QStringLiteral("Employee List"), &window);
    auto* listLayout = new QVBoxLayout(list);
    txtSearch = new QLineEdit(list);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    grdList = new ui::FlexGrid(list);
    grdList->setObjectName(QStringLiteral("grdList"));
    grdList->setMinimumSize(360, 260);
    listLayout->addWidget(txtSearch);
    listLayout->addWidget(grdList);
    frames->addWidget(list);

    auto* rights = new QGroupBox(QStringLiteral("Employee Rights"), &window);
    auto* rightsLayout = new QVBoxLayout(rights);
    auto box = [&](QPointer<QCheckBox>& target, const char* name, const char* caption, QWidget* parent) {
        target = new QCheckBox(QString::fromLatin1(caption), parent);
        target->setObjectName(QString::fromLatin1(name));
        return target.data();
    };
    rightsLayout->addWidget(box(chkManualPosting, "chkManualPosting", "Manual Posting", rights));
    rightsLayout->addWidget(box(chkProcessRequest, "chkProcessRequest", "Process Request", rights));
    rightsLayout->addWidget(box(chkUnitDose, "chkUnitDose", "Unit Dose (Automatic Dispensing)", rights));
    rightsLayout->addWidget(box(chkReturned, "chkReturned", "Post Return", rights));
    rightsLayout->addWidget(box(chkCorrection, "chkCorrection", "Post Correction", rights));
    rightsLayout->addWidget(box(chkViewPostedMeds, "chkViewPostedMeds", "Can View Posted Meds", rights));
    rightsLayout->addWidget(box(chkDrugInquiry, "chkDrugInquiry", "Drug Inquiry", rights));
    rightsLayout->addWidget(box(chkVerification, "chkVerification", "Verification", rights));
    rightsLayout->addWidget(box(chkViewReport, "chkViewReport", "View Report", rights));
    rightsLayout->addWidget(box(chkIncomeReport, "chkIncomeReport", "View Income Report", rights));
    rightsLayout->addWidget(box(chkSelectAll, "chkSelectAll", "Select All", rights));
    chkSelectAll->setStyleSheet(QStringLiteral("color: red;"));
    frames->addWidget(rights);
    column->addLayout(frames);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(box(chkCanViewCorrected, "chkCanViewCorrected", "View List of Corrected Report", &window));
    bottom->addStretch();
    cmdSave = new QPushButton(QStringLiteral("&Save"), &window);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), &window);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdClose);
    column->addLayout(bottom);

    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        try {
            SearchEmployee(text);
        } catch (const vb::AppError& error) {
            // The list stays as it was; the next key searches again.
            vb::MsgBox(error.description(), vb::vbCritical, QStringLiteral("Warning!"));
        }
    });
    connect(grdList, &ui::FlexGrid::Click, this, [this] { grdList_Click(grdList->row()); });
    // A row made current with the keys loads as a clicked one does: the boxes
    // belong to the employee highlighted, the one Save writes.
    connect(grdList, &ui::FlexGrid::EnterCell, this, [this] {
        const int row = grdList->row();
        if (grdList->hasFocus() && QApplication::mouseButtons() == Qt::NoButton && row >= 1 && row < grdList->rows()
            && grdList->textMatrix(row, 1).trimmed() != loaded_)
            grdList_Click(row);
    });
    connect(chkSelectAll, &QCheckBox::clicked, this, &frmUserSetting::chkSelectAll_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmUserSetting::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, [this] { unload(); });
}

void frmUserSetting::Form_Load()
{
    loaded_.clear();
    cmdSave->setEnabled(false); // until an employee's rights are loaded
    SearchEmployee(QString());
    chkIncomeReport->setVisible(core::atSite({"QUOLB"}));
    chkCanViewCorrected->setVisible(core::atSite({"TROQ"}));
}

void frmUserSetting::SearchEmployee(const QString& text)
{
    const QVector<shell::queries::EmployeeEntry> employees = shell::queries::searchEmployees(text);
    grdList->clearGrid();
    grdList->setCols(3);
    grdList->setFixedRows(1);
    grdList->setRows(1 + int(employees.size()));
    grdList->setTextMatrix(0, 0, QStringLiteral("#"));
    grdList->setTextMatrix(0, 1, QStringLiteral("Employee Code"));
    grdList->setTextMatrix(0, 2, QStringLiteral("Name"));
    int row = 1;
    for (const shell::queries::EmployeeEntry& employee : employees) {
        grdList->setTextMatrix(row, 1, employee.code);
        grdList->setTextMatrix(row, 2, employee.name);
        ++row;
    }
    // Code and name whole: each column as wide as its widest text.
    for (int col : {1, 2}) {
        int widest = 0;
        for (int r = 0; r < grdList->rows(); ++r)
            widest = std::max(widest, grdList->fontMetrics().horizontalAdvance(grdList->textMatrix(r, col)));
        grdList->setColWidth(col, vb::pixelsToTwips(widest + 16));
    }
}

void frmUserSetting::grdList_Click(int row)
{
    if (row < 1 || row >= grdList->rows())
        return;
    const QString code = grdList->textMatrix(row, 1).trimmed();
    if (code.isEmpty())
        return;
    LoadUserRights(code);
}

void frmUserSetting::LoadUserRights(const QString& employeeId)
{
    const session::UserRightsRow row = session::ReadUserRights(employeeId);
    const QList<QCheckBox*> boxes = nineBoxes();
    const session::Right order[9] = {session::Right::ManualPosting, session::Right::ProcessRequest, session::Right::UnitDose,
                                   session::Right::Returned, session::Right::Correction, session::Right::ViewPostedMeds,
                                   session::Right::DrugInquiry, session::Right::Verification, session::Right::ViewReport};
    for (int i = 0; i < 9; ++i)
        boxes[i]->setChecked(row.found && row.has(order[i]));
    const auto truthy = [](const QVariant& v) { return !v.isNull() && v.toInt() != 0; };
    if (core::atSite({"QUOLB"}))
        chkIncomeReport->setChecked(row.found && truthy(row.canViewIncomeReport));
    if (core::atSite({"TROQ"}) && row.found)
        chkCanViewCorrected->setChecked(truthy(row.canViewListofCorectedReports));
    loaded_ = employeeId;
    cmdSave->setEnabled(true);
}

void frmUserSetting::chkSelectAll_Click()
{
    const bool on = chkSelectAll->isChecked();
    for (QCheckBox* b : nineBoxes())
        b->setChecked(on);
    chkCanViewCorrected->setChecked(on);
}

void frmUserSetting::cmdSave_Click()
{
    // Rights are saved only for the employee whose rights the boxes show.
    if (loaded_.isEmpty())
        return;
    try {
        std::array<bool, 9> rights{};
        const QList<QCheckBox*> boxes = nineBoxes();
        for (int i = 0; i < 9; ++i)
            rights[size_t(i)] = boxes[i]->isChecked();
        shell::queries::saveEmployeeRights(loaded_, rights);
        if (core::atSite({"QUOLB"}))
            shell::queries::saveIncomeReportRight(loaded_, chkIncomeReport->isChecked());
        if (core::atSite({"TROQ"}))
            shell::queries::saveCorrectedListRight(loaded_, chkCanViewCorrected->isChecked());
    } catch (const vb::AppError& error) {
        vb::MsgBox(error.description(), vb::vbCritical, QStringLiteral("Warning!"));
        return;
    }
    vb::MsgBox(QStringLiteral("Data successfully saved!"), vb::vbOKOnly, QStringLiteral("MESSAGE"));
}

namespace shell {

void OpenUserSettings(QWidget* mainWindow)
{
    if (!gCurrentUser || !gCurrentUser->checkusersettings())
        return;
    ui::defaultForm<frmUserSetting>().showModal(mainWindow);
    session::LoadUserSettings(mainWindow, gEmployeeCode);
}

} // namespace shell

/*
 * Runs the employee search dialog. Each edit of the search box refills the grid through
 * searchEmployees, and Down or Up/PageUp moves focus between the box and the grid. Enter or a
 * double-click on a row registers that row. Form_Load empties CompanyID and the shared
 * registration's OPD_ID before anything is chosen. Register checks the row's account as kind "S"
 * before saving it as "C", while OK only copies the row's account into CompanyID. Both close the
 * form.
 */
#include "company/frmEmployeeList.h"

#include "company/CompanyQueries.h"
#include "company/clsEmployeeReg.h"
#include "dialogs/KeyFilters.h"
#include "platform/vb/AppError.h"
#include "platform/vb/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace company {

namespace {
// The column order fixes the cell indices read through currentCell: 0 is the hospital number and 4
// the account.
const QString kFormat = QStringLiteral(
    "<HospNum    |<LastName                |<FirstName                 |MiddleName|<Account # ");
}

frmEmployeeList::frmEmployeeList() : ui::Form(QStringLiteral("frmEmployeeList")) {}

void frmEmployeeList::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Employee List"));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.resize(640, 380);
    auto* layout = new QGridLayout(&window);
    auto* label = new QLabel(QStringLiteral("&Search"), &window);
    txtSearch = new QLineEdit(&window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    label->setBuddy(txtSearch);
    dialogs::upperCaseInput(txtSearch);
    dialogs::selectAllOnFocus(txtSearch);
    layout->addWidget(label, 0, 0);
    layout->addWidget(txtSearch, 0, 1);

    flexMSHList = new ui::FlexGrid(&window);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setFixedCols(0);
    flexMSHList->setSelectionBehavior(QAbstractItemView::SelectRows);
    flexMSHList->setFormatString(kFormat);
    layout->addWidget(flexMSHList, 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdRegister = new QPushButton(QStringLiteral("&Register"), &window);
    cmdRegister->setObjectName(QStringLiteral("cmdRegister"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), &window);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("E&xit"), &window);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // No button becomes the default on focus, so Enter in the grid reaches its own handler, which
    // registers.
    for (QPushButton* b : {cmdRegister.data(), cmdOK.data(), cmdCancel.data()}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons, 2, 0, 1, 2);
    window.setCancelButton(cmdCancel);

    connect(cmdRegister, &QPushButton::clicked, this, &frmEmployeeList::cmdRegister_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmEmployeeList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmEmployeeList::cmdCancel_Click);
    // Every keystroke reruns the search, so a text that finds nobody leaves the previous result
    // highlighted and Register still acts on it.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& text) { LoadEmployee(text); });
    dialogs::onKeyPress(txtSearch, [this](int key, const QString&) {
        // Down enters the grid only while it is enabled; returning false lets the key through
        // unchanged.
        if (key != Qt::Key_Down || !flexMSHList->isEnabled())
            return false;
        flexMSHList->setFocus();
        return true;
    });
    dialogs::onKeyPress(flexMSHList, [this](int key, const QString&) {
        // Row 0 is the header, so Up or PageUp on the first data row goes back to the search box;
        // on lower rows the grid moves normally.
        if ((key == Qt::Key_Up || key == Qt::Key_PageUp) && flexMSHList->row() <= 1) {
            txtSearch->setFocus();
            return true;
        }
        return false;
    });
    dialogs::onEnter(flexMSHList, [this] { cmdRegister_Click(); });
    connect(flexMSHList, &QAbstractItemView::doubleClicked, this, [this] { cmdRegister_Click(); });
}

void frmEmployeeList::Form_Load()
{
    // CompanyID is emptied at every load, so after the dialog closes it holds an account only if
    // OK was pressed this time.
    CompanyID.clear();
    employeeRegistration().OPD_ID.clear();
    // This leaves the header plus one empty data row until a search fills the grid.
    flexMSHList->setRows(2);
    // Setting a non-empty search text fires textChanged, which does the load; otherwise the load
    // is called directly with the box's text.
    if (search.isEmpty())
        LoadEmployee(txtSearch->text());
    else
        txtSearch->setText(search);
}

void frmEmployeeList::LoadEmployee(const QString& text)
{
    flexMSHList->setFormatString(kFormat);
    const QVector<EmployeeRow> rows = searchEmployees(text);
    if (rows.isEmpty())
        return;
    // Row 0 is the header, so 3 employees found give 4 rows with data in rows 1 to 3.
    flexMSHList->setRows(int(rows.size()) + 1);
    for (int i = 0; i < rows.size(); ++i) {
        const EmployeeRow& e = rows[i];
        const QStringList cells{e.hospitalNumber, e.lastName, e.firstName, e.middleName, e.account};
        for (int col = 0; col < cells.size(); ++col)
            flexMSHList->setTextMatrix(i + 1, col, cells[col]);
    }
    // The first employee is selected so that Register or OK works without a click.
    flexMSHList->setCurrentCellRC(1, 0);
}

QString frmEmployeeList::currentCell(int col) const
{
    const int row = flexMSHList->row();
    // A current row outside 1..rows-1 gives an empty string, so Register and OK then pass an empty
    // hospital number or account.
    return row >= 1 && row < flexMSHList->rows() ? flexMSHList->textMatrix(row, col) : QString();
}

void frmEmployeeList::cmdRegister_Click()
{
    const QString hospitalNumber = currentCell(0);
    const QString account = currentCell(4);
    clsEmployeeReg& registration = employeeRegistration();
    try {
        // An account that is not valid as kind "S" is refused with a message, and the form closes
        // without saving.
        if (!registration.isValidAccount(account, QStringLiteral("S"))) {
            vb::MsgBox(kNoAdvancesAccount, vb::vbInformation, QStringLiteral("MESSAGE"));
            unload();
            return;
        }
        // The dialog closes only when the save reports success; a false result leaves it open for
        // another row.
        if (registration.SaveData(hospitalNumber, account, QStringLiteral("C")))
            unload();
    } catch (const vb::AppError& e) {
        // Nothing of the visit was kept: the user may try again or leave.
        vb::MsgBox(QStringLiteral("The employee could not be registered: ") + e.description(), vb::vbCritical,
                   QStringLiteral("MESSAGE"));
    }
}

void frmEmployeeList::cmdOK_Click()
{
    // The account cell is copied even when it is empty.
    CompanyID = currentCell(4);
    unload();
}

} // namespace company

/*
 * Two small settings dialogs and the functions that open them. The discount editor lays out four
 * percent boxes in two frames and fills them from the stored percentages, or "0" when nothing is
 * stored. On save it takes each box's figure, writes all four, reloads the discount types and
 * closes. The options dialog reads its two values from gOptions. On OK it checks both boxes,
 * copies the figures into the globals and gOptions, then closes; Esc also closes it. Both dialogs
 * check their boxes through figureOf and stop at the first box that yields no figure, leaving the
 * dialog open.
 */
#include "shell/SettingsForms.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/Globals.h"
#include "core/SiteSettings.h"
#include "hospital/components/clsOptions.h"
#include "platform/ui/FigureBox.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "shell/ShellQueries.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

QLineEdit* percentBox(QGroupBox* frame, const char* name, const QString& caption)
{
    // The cast relies on the caller having set a QGridLayout on the frame before the first call,
    // as buildControls does.
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    // Each call appends a new row of caption, box and "%", so boxes stack in the order they are
    // added.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, frame), row, 0);
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString::fromLatin1(name));
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), frame), row, 2);
    // A discount or a tax is a share of a price: from none to all of it.
    ui::takeFigures(box, core::figures::percent(), QStringLiteral("Message"));
    return box;
}

// The figure of a box its rule takes; an empty box is refused too. The
// refusal is said and the box keeps the focus.
std::optional<double> figureOf(QLineEdit* box, const QString& emptyRefusal)
{
    const vb::TypedFigure figure = ui::figureIn(box);
    // Only the empty-box case is reported here; a box that yields no value for any other reason
    // just returns nothing.
    if (figure.empty && figure.taken()) {
        vb::MsgBox(emptyRefusal, vb::vbExclamation, QStringLiteral("Message"));
        box->setFocus();
    }
    return figure.value;
}

} // namespace

// --- discount editor ---

frmBuildDiscount::frmBuildDiscount() : ui::Form(QStringLiteral("frmBuildDiscount")) {}

void frmBuildDiscount::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("BUILD FILE"));
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    auto* column = new QVBoxLayout(&window);
    auto* discount = new QGroupBox(QStringLiteral("Discount"), &window);
    new QGridLayout(discount);
    txtCash = percentBox(discount, "txtCash", QStringLiteral("Cash"));
    txtEmployee = percentBox(discount, "txtEmployee", QStringLiteral("Employee"));
    txtSC = percentBox(discount, "txtSC", QStringLiteral("Senior Citizen"));
    column->addWidget(discount);
    auto* vat = new QGroupBox(QStringLiteral("VAT"), &window);
    new QGridLayout(vat);
    txtVAT = percentBox(vat, "txtVAT", QStringLiteral("VAT"));
    column->addWidget(vat);
    cmdSave = new QPushButton(QStringLiteral("SAVE"), &window);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    connect(cmdSave, &QPushButton::clicked, this, &frmBuildDiscount::cmdSave_Click);
    column->addWidget(cmdSave);
}

void frmBuildDiscount::Form_Load()
{
    // The lambda picks the field through a pointer to member, so one line serves all four boxes.
    const std::optional<shell::queries::DiscountPercentages> stored = shell::queries::discountPercentages();
    const auto show = [&](QLineEdit* box, double shell::queries::DiscountPercentages::*percent) {
        box->setText(stored ? vb::cstr((*stored).*percent) : QStringLiteral("0"));
    };
    show(txtCash, &shell::queries::DiscountPercentages::cash);
    show(txtEmployee, &shell::queries::DiscountPercentages::employee);
    show(txtSC, &shell::queries::DiscountPercentages::seniorCitizen);
    show(txtVAT, &shell::queries::DiscountPercentages::vat);
}

void frmBuildDiscount::cmdSave_Click()
{
    // Set before the checks, so a refusal by a box leaves it true; only a failed write clears it.
    saved_ = true;
    // A typo must not set a site-wide percentage to 0: every box must hold a number.
    QVector<double> values;
    // The box order (cash, employee, senior citizen, VAT) must match the field order of
    // DiscountPercentages that values[0..3] fill below.
    for (QLineEdit* box : {txtCash.data(), txtEmployee.data(), txtSC.data(), txtVAT.data()}) {
        const std::optional<double> value = figureOf(box, QStringLiteral("Please enter a valid percentage."));
        if (!value)
            return;
        // The box is rewritten with the figure as taken, so it shows what is about to be stored.
        box->setText(vb::cstr(*value));
        values << *value;
    }
    try {
        shell::queries::saveDiscountPercentages({values[0], values[1], values[2], values[3]});
        // Reloads the discount types after the write so the new percentages are used.
        core::LoadDiscountTypes();
        vb::MsgBox(QStringLiteral("Data successfully saved."), vb::vbInformation, QStringLiteral("Message"));
    } catch (const vb::AppError& error) {
        saved_ = false;
        vb::MsgBox(error.description(), vb::vbOKOnly, QStringLiteral("Message"));
    }
    // Reached after both a successful and a failed write, so the dialog closes either way once
    // every box held a figure.
    unload();
}

// --- options ---

frmOptions::frmOptions() : ui::Form(QStringLiteral("frmOptions")) {}

void frmOptions::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Options"));
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    // Key preview lets Form_KeyPress see keys before the focused box does, so Esc works from
    // either field.
    setKeyPreview(true);
    auto* column = new QVBoxLayout(&window);
    const auto frame = [&](const QString& title, const QString& label, const char* name, const QString& unit) {
        auto* f = new QGroupBox(title, &window);
        auto* grid = new QGridLayout(f);
        grid->addWidget(new QLabel(label, f), 0, 0);
        auto* box = new QLineEdit(f);
        box->setObjectName(QString::fromLatin1(name));
        grid->addWidget(box, 0, 1);
        grid->addWidget(new QLabel(unit, f), 0, 2);
        column->addWidget(f);
        return box;
    };
    txtSCDiscount = frame(QStringLiteral("Senior Citizens"), QStringLiteral("Senior Citizen Discount"),
                          "txtSCDiscount", QStringLiteral("%"));
    txtRefreshRate = frame(QStringLiteral("Communication Files"), QStringLiteral("Comm. File List Refresh Rate"),
                           "txtRefreshRate", QStringLiteral("mins."));
    // The senior percent is kept whole; the rate in whole minutes.
    ui::takeFigures(txtSCDiscount, core::figures::wholePercent(), QStringLiteral("Message"));
    ui::takeFigures(txtRefreshRate, core::figures::minutes(), QStringLiteral("Message"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), &window);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    column->addWidget(cmdOK);
}

void frmOptions::Form_Load()
{
    // Without an options component the boxes stay empty.
    if (!gOptions)
        return;
    // Refreshes the component before reading, so the boxes show its current values.
    gOptions->GetOptions();
    txtSCDiscount->setText(QString::number(gOptions->SeniorCitizenDiscount()));
    txtRefreshRate->setText(QString::number(gOptions->CommunicationTimer()));
}

void frmOptions::Form_KeyPress(int& keyAscii)
{
    // Esc closes the dialog without saving; zeroing the key stops it from going any further.
    if (keyAscii == 27) {
        keyAscii = 0;
        unload();
    }
}

void frmOptions::cmdOK_Click()
{
    const std::optional<double> senior = figureOf(txtSCDiscount, QStringLiteral("Please enter a valid percentage."));
    if (!senior)
        return;
    const std::optional<double> refresh = figureOf(txtRefreshRate, QStringLiteral("Please enter the refresh rate."));
    if (!refresh)
        return;
    // int() truncates toward zero, so 12.9 would become 12, though these boxes take whole figures
    // only.
    gCommunicationTimer = int(*refresh);
    gOptionsSeniorDiscount = int(*senior);
    // The globals are updated even when no options component exists; only the stored copy is
    // skipped.
    if (gOptions)
        gOptions->UpdateOptions(gCommunicationTimer, gOptionsSeniorDiscount);
    unload();
}

namespace shell {

void OpenBuildDiscount(QWidget* mainWindow)
{
    ui::defaultForm<frmBuildDiscount>().showModal(mainWindow);
}

void OpenOptions(QWidget* mainWindow)
{
    // A null main window is allowed. The window is disabled only while show runs, because show
    // does not wait for the dialog.
    if (mainWindow)
        mainWindow->setEnabled(false);
    ui::defaultForm<frmOptions>().show(mainWindow);
    if (mainWindow)
        mainWindow->setEnabled(true);
}

} // namespace shell

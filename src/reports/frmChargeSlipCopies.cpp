#include "reports/frmChargeSlipCopies.h"

#include "core/EnteredFigures.h"
#include "platform/ui/FigureBox.h"
#include "platform/vb/MsgBox.h"
#include "reports/ReportLaunch.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace reports {

frmChargeSlipCopies::frmChargeSlipCopies() : ui::Form(QStringLiteral("frmChargeSlipCopies")) {}

void frmChargeSlipCopies::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("ChargeslipCopies"));
    window.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    auto* grid = new QGridLayout(&window);
    auto* label = new QLabel(QStringLiteral("# of Copies:"), &window);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(13.5);
    label->setFont(bold);
    txtCopies_ = new QLineEdit(&window);
    txtCopies_->setObjectName(QStringLiteral("txtCopies"));
    // The number is typed (a digit or two) or set with the spinner.
    txtCopies_->setMaxLength(2);
    ui::takeFigures(txtCopies_, core::figures::copies());
    txtCopies_->setFixedWidth(40);
    // The spinner shows only its arrows; its value goes into the box on every change.
    UpDown_ = new QSpinBox(&window);
    UpDown_->setObjectName(QStringLiteral("UpDown"));
    UpDown_->setRange(1, 99);
    UpDown_->setFixedWidth(18);
    UpDown_->setFocusPolicy(Qt::NoFocus); // clicked, never typed into: the box takes the typed number
    connect(UpDown_, &QSpinBox::valueChanged, this, [this](int value) { txtCopies_->setText(QString::number(value)); });
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmChargeSlipCopies::cmdOK_Click);
    grid->addWidget(label, 0, 0);
    grid->addWidget(txtCopies_, 0, 1);
    grid->addWidget(UpDown_, 0, 2);
    grid->addWidget(ok, 1, 0, 1, 3);
    window.setFixedSize(window.sizeHint());
}

void frmChargeSlipCopies::Form_Load()
{
    NumCopies = 0;
    txtCopies_->setText(fromMain ? QString::number(reports::GetChargeSlipCopies(false)) : QStringLiteral("1"));
    // The number typed replaces the one shown.
    txtCopies_->selectAll();
    txtCopies_->setFocus();
}

void frmChargeSlipCopies::cmdOK_Click()
{
    const std::optional<double> copies = ui::figureIn(txtCopies_).value;
    if (!copies) {
        if (txtCopies_->text().isEmpty())
            vb::MsgBox(QStringLiteral("Please enter the number of copies."), vb::vbInformation, QStringLiteral("MESSAGE"));
        txtCopies_->setFocus();
        return;
    }
    if (fromMain) reports::SaveChargeSlipCopiesSetting(QString::number(int(*copies)));
    else NumCopies = int(*copies);
    unload();
}

void frmChargeSlipCopies::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    fromMain = false;
}

} // namespace reports

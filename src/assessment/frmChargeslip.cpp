#include "assessment/frmChargeslip.h"

#include "platform/vb/Twips.h"

#include <QVBoxLayout>
#include <algorithm>

namespace assessment {

frmChargeslip::frmChargeslip()
    : ui::Form(QStringLiteral("frmChargeslip"))
{
}

void frmChargeslip::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("CHARGESLIP"));
    window.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(&window);
    lblChargeslip = new QLabel(&window);
    lblChargeslip->setObjectName(QStringLiteral("lblChargeslip"));
    lblChargeslip->setAlignment(Qt::AlignCenter);
    lblChargeslip->setFrameShape(QFrame::Box);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(72);
    lblChargeslip->setFont(font);
    lblChargeslip->setStyleSheet(QStringLiteral("color: red;"));
    lblChargeslip->setMinimumSize(vb::twipsToPixels(6945), vb::twipsToPixels(1755));
    layout->addWidget(lblChargeslip);
    cmdOK = new QPushButton(QStringLiteral("OK"), &window);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    layout->addWidget(cmdOK, 0, Qt::AlignCenter);
    connect(cmdOK, &QPushButton::clicked, this, [this] { unload(); });
}

void frmChargeslip::Form_Load()
{
    lblChargeslip->setText(Chargeslip);
    // A pre-printed slip's ten characters are wider than the designed box.
    const int textWidth = lblChargeslip->fontMetrics().horizontalAdvance(Chargeslip) + 2 * lblChargeslip->frameWidth() + 24;
    lblChargeslip->setMinimumWidth(std::max(vb::twipsToPixels(6945), textWidth));
    window()->adjustSize();
}

} // namespace assessment

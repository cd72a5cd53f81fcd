#include "posted/frmListPosted.h"

#include "platform/vb/Text.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace posted {

frmListPosted::frmListPosted()
    : ui::Form(QStringLiteral("frmListPosted"))
{
}

void frmListPosted::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("List of Posted Medicines"));
    auto* layout = new QVBoxLayout(&window);
    txtSearch = new QLineEdit(&window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    layout->addWidget(txtSearch);
}

void frmListPosted::Form_Load()
{
    if (!IDNum.isEmpty()) {
        txtSearch->setText(vb::trim(IDNum));
        txtSearch->setEnabled(false);
    }
}

} // namespace posted

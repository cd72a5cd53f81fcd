#include "posted/frmListPostedOP.h"

#include "platform/vb/Text.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace posted {

frmListPostedOP::frmListPostedOP()
    : ui::Form(QStringLiteral("frmListPostedOP"))
{
}

void frmListPostedOP::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("List of Posted Medicines ( OUT-PATIENT )"));
    auto* layout = new QVBoxLayout(&window);
    txtSearch = new QLineEdit(&window);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    layout->addWidget(txtSearch);
}

void frmListPostedOP::Form_Load()
{
    if (!IDNum.isEmpty()) {
        txtSearch->setText(vb::trim(IDNum));
        txtSearch->setEnabled(false);
    }
}

} // namespace posted

#include "cashsales/frmUnpostedCreditAdvise.h"

#include "cashsales/CashSaleQueries.h"
#include "cashsales/CreditAdvicePrint.h"

#include "entry/FormLayout.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "session/UntrappedErrors.h"

#include <QApplication>

namespace cashsales {

namespace {

using entry::px;

} // namespace

frmUnpostedCreditAdvise::frmUnpostedCreditAdvise()
    : ui::Form(QStringLiteral("frmUnpostedCreditAdvise"))
{
}

void frmUnpostedCreditAdvise::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Unposted Credit Advise"));
    window.setFixedSize(px(11000), px(3800));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    fgList = new ui::BoundGrid(&window);
    fgList->setObjectName(QStringLiteral("fgList"));
    fgList->setGeometry(px(120), px(120), px(10760), px(2900));
    cmdReprint = new QPushButton(QStringLiteral("Reprint Credit Advise"), &window);
    cmdReprint->setObjectName(QStringLiteral("cmdReprint"));
    cmdReprint->setGeometry(px(8380), px(3140), px(2500), px(450));
    connect(cmdReprint, &QPushButton::clicked, this, [this] { session::RunTrapped([this] { cmdReprint_Click(); }); });
    connect(fgList, &QAbstractItemView::doubleClicked, this,
            [this] { session::RunTrapped([this] { cmdReprint_Click(); }); });
}

void frmUnpostedCreditAdvise::Form_Load()
{
    fgList->bind(UnpostedCreditAdvice(ORNumber, itemid));
    // Each advice's unit price and amount as every money cell shows them:
    // the price to the places it was paid at, so that it multiplies out.
    ui::RecordsetModel* rows = fgList->recordset();
    for (int r = 0; r < rows->rowCount() && rows->columnCount() > 7; ++r) {
        if (!rows->value(r, 5).isNull())
            rows->setValue(r, 5, vb::unitPriceText(rows->value(r, 5).toDouble()));
        if (!rows->value(r, 7).isNull())
            rows->setValue(r, 7, vb::amountText(rows->value(r, 7).toDouble()));
    }
    if (fgList->recordset()->rowCount() > 0)
        fgList->selectRow(0);
}

void frmUnpostedCreditAdvise::cmdReprint_Click()
{
    const QModelIndex current = fgList->currentIndex();
    // An empty list offers no advice to reprint.
    if (!current.isValid())
        return;
    const QString advice = fgList->recordset()->value(current.row(), 2).toString().trimmed();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ReprintCreditAdvice(ORNumber.trimmed(), advice);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
}

} // namespace cashsales

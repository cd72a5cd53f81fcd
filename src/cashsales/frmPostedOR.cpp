#include "cashsales/frmPostedOR.h"

#include "cashsales/CashSaleQueries.h"
#include "cashsales/CreditAdvice.h"
#include "cashsales/frmUnpostedCreditAdvise.h"

#include "entry/FormLayout.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Money.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Twips.h"
#include "platform/vb/UnitPrice.h"
#include "session/UntrappedErrors.h"

#include <QGroupBox>

namespace cashsales {

namespace {

using entry::px;

} // namespace

frmPostedOR::frmPostedOR()
    : ui::Form(QStringLiteral("frmPostedOR"))
{
}

void frmPostedOR::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Posted Medicines"));
    window.setFixedSize(px(11000), px(4600));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* frame = new QGroupBox(QStringLiteral("OR Details"), &window);
    frame->setGeometry(px(120), px(60), px(10760), px(3500));
    flexORDetails = new ui::BoundGrid(frame);
    flexORDetails->setObjectName(QStringLiteral("flexORDetails"));
    flexORDetails->setGeometry(px(60), px(240), px(10640), px(3180));
    auto* caption = new QLabel(QStringLiteral("Total Charges:"), &window);
    caption->setGeometry(px(120), px(3720), px(1400), px(300));
    lblTotal = new QLabel(&window);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFrameShape(QFrame::Box);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setGeometry(px(1560), px(3700), px(1800), px(330));
    cmdSelect = new QPushButton(QStringLiteral("&Select Item"), &window);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    // Enter on a line of the list takes it, as a double-click does.
    cmdSelect->setDefault(true);
    cmdSelect->setGeometry(px(7200), px(3680), px(1700), px(450));
    cmdCancel = new QPushButton(QStringLiteral("&Close"), &window);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(9060), px(3680), px(1700), px(450));
    connect(cmdSelect, &QPushButton::clicked, this, [this] { session::RunTrapped([this] { cmdSelect_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(flexORDetails, &QAbstractItemView::doubleClicked, this, [this] {
        if (!cell(2).trimmed().isEmpty())
            session::RunTrapped([this] { cmdSelect_Click(); });
    });
}

void frmPostedOR::Form_Load()
{
    chosen_ = false;
    const db::Recordset rs = LoadORDetails(ORNum);
    flexORDetails->bind(rs);
    static const char* headers[] = {"TransDate", "Refnum", "Code", "Product Description", "UniPrice", "Quantity",
                                    "Balance", "Amount"};
    static const int widths[] = {2000, 1500, 1000, 3000, 1500, 1000, 1000, 1500};
    for (int c = 0; c < 8 && c < flexORDetails->recordset()->columnCount(); ++c) {
        flexORDetails->recordset()->setHeader(c, QString::fromLatin1(headers[c]));
        flexORDetails->setColumnWidth(c, px(widths[c]));
    }
    // Each line shows what was paid for it (after an exchange, what is left
    // of its payment) and what one of its units was paid, which times the
    // quantity is that amount; the total adds up the amounts shown. What is
    // left to refund of the receipt, by the rule the refunds follow, decides
    // whether a line can be credited.
    ui::RecordsetModel* rows = flexORDetails->recordset();
    refundable_ = vb::Money();
    shownTotal_ = vb::Money();
    if (rows->columnCount() > 7 && rows->rowCount() > 0) {
        const QHash<QString, ReceiptLineBalance> now = ReceiptLinesNow(ORNum);
        for (int r = 0; r < rows->rowCount(); ++r) {
            const auto line = now.constFind(rows->text(r, 2).trimmed());
            if (line == now.cend()) {
                // A line of no item of the receipt's now: its figures as listed.
                for (const int c : {4, 7})
                    if (vb::isNumeric(rows->text(r, c)))
                        rows->setValue(r, c, c == 4 ? vb::unitPriceText(vb::val(rows->text(r, c)))
                                                    : vb::amountText(vb::val(rows->text(r, c))));
                continue;
            }
            const vb::Money paid = line->paidAmount.cents();
            const vb::Money unit = line->paidQuantity > 0
                                      ? vb::priceMakingAmount(paid, line->paidQuantity, paid / line->paidQuantity)
                                      : line->unitPrice;
            rows->setValue(r, 4, vb::unitPriceText(unit));
            rows->setValue(r, 7, vb::amountText(paid));
            refundable_ += refundable(*line);
        }
    }
    for (int r = 0; r < rows->rowCount() && rows->columnCount() > 7; ++r)
        shownTotal_ += vb::Money::fromDouble(vb::val(rows->text(r, 7)));
    const bool any = flexORDetails->recordset()->rowCount() > 0;
    if (any)
        flexORDetails->selectRow(0);
    cmdSelect->setEnabled(any);
    lblTotal->setText(TotalCharges() + QStringLiteral(" "));
}

QString frmPostedOR::TotalCharges() const
{
    return vb::amountText(shownTotal_);
}

QString frmPostedOR::cell(int col) const
{
    const int row = flexORDetails->currentIndex().isValid() ? flexORDetails->currentIndex().row() : -1;
    return row < 0 ? QString() : flexORDetails->recordset()->value(row, col).toString();
}

void frmPostedOR::cmdSelect_Click()
{
    const QString refnum = cell(1).trimmed();
    const QString code = cell(2).trimmed();
    if (code.isEmpty() || refnum.startsWith(QLatin1String("CM")))
        return;
    const double returned = cashsales::ReturnedQuantity(refnum, code);
    ReturnedQuantity = vb::cstr(returned);
    if (vb::val(cell(5)) <= returned) {
        vb::MsgBox(QStringLiteral("All quantities have been returned!"), vb::vbInformation);
        if (HasPendingCreditAdvice(refnum, code)) {
            vb::MsgBox(QStringLiteral("There are pending Credit Advises."), vb::vbInformation);
            auto& list = ui::defaultForm<frmUnpostedCreditAdvise>();
            list.itemid = code;
            list.ORNumber = refnum;
            list.showModal(window());
        }
        return;
    }
    if (refundable_ <= vb::Money()) {
        vb::MsgBox(QStringLiteral("Can't Process credit advise for the selected item. Total OR Amount is already "
                                  "equal to 0."),
                   vb::vbCritical, QStringLiteral("MESSAGE"));
        return;
    }
    TransDate = cell(0).trimmed();
    ORNum = refnum;
    itemid = code;
    Description = cell(3).trimmed();
    UnitPrice = vb::Money::fromDouble(vb::val(cell(4)));
    Quantity = int(vb::val(cell(5)));
    Balance = cell(6);
    Amount = vb::Money::fromDouble(vb::val(cell(7)));
    chosen_ = true;
    unload();
}

void frmPostedOR::clearChoice()
{
    TransDate.clear();
    ORNum.clear();
    itemid.clear();
    Description.clear();
    Balance.clear();
    UnitPrice = vb::Money();
    Quantity = 0;
    Amount = vb::Money();
    ReturnedQuantity = QStringLiteral("0");
}

void frmPostedOR::cmdCancel_Click()
{
    unload();
}

void frmPostedOR::Form_QueryUnload(bool&, ui::UnloadMode)
{
    // Any way out but a choice leaves nothing chosen.
    if (!chosen_)
        clearChoice();
}

} // namespace cashsales

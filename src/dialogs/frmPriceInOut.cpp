#include "dialogs/frmPriceInOut.h"

#include "core/EnteredFigures.h"
#include "dialogs/DialogWindow.h"
#include "dialogs/KeyFilters.h"
#include "platform/ui/FigureBox.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/Money.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>

namespace dialogs {

frmPriceInOut::frmPriceInOut()
    : ui::Form(QStringLiteral("frmPriceInOut"))
{
}

void frmPriceInOut::buildControls(ui::FormWindow& window)
{
    makePictureDialog(window);
    auto* layout = new QVBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(24, 18, 24, 18);
    lblCaption = new QLabel(&window);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    lblCaption->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt; color: #003080;"));
    lblItemDesc = new QLabel(&window);
    lblItemDesc->setObjectName(QStringLiteral("lblItemDesc"));
    lblItemDesc->setWordWrap(true);
    layout->addWidget(lblCaption);
    layout->addWidget(lblItemDesc);
    auto* grid = new QGridLayout;
    auto box = [&](const char* name, const QString& caption, int row) {
        auto* l = new QLabel(caption, &window);
        auto* b = new QLineEdit(&window);
        b->setObjectName(QString::fromLatin1(name));
        b->setAlignment(Qt::AlignRight);
        grid->addWidget(l, row, 0);
        grid->addWidget(b, row, 1);
        return b;
    };
    txtQuantity = box("txtQuantity", QStringLiteral(" Qty."), 0);
    txtActualPrice = box("txtActualPrice", QStringLiteral(" Actual Price"), 1);
    txtNewPrice = box("txtNewPrice", QStringLiteral("New Price"), 2);
    txtTotalAmount = box("txtTotalAmount", QStringLiteral("Total Amount"), 3);
    txtQuantity->setReadOnly(true);
    txtActualPrice->setReadOnly(true);
    txtTotalAmount->setReadOnly(true);
    layout->addLayout(grid);
    imgProceed = new PictureButton(QStringLiteral("imgProceed"), QStringLiteral("Proceed"), QSize(160, 40), &window);
    layout->addWidget(imgProceed, 0, Qt::AlignHCenter);
    new PictureHover(window, {imgProceed});

    // Typed as a price; what a line adds its VAT to is typed before the VAT,
    // to as many decimals as it takes (Form_Load sets the kind). Enter and
    // leaving the box check it here, the actual price coming back.
    ui::takeFigures(txtNewPrice, core::figures::price(), QStringLiteral("Message"), ui::FigureEnter::FormChecks);
    selectAllOnFocus(txtNewPrice);
    onEnter(txtNewPrice, [this] {
        if (leavePriceBox())
            txtTotalAmount->setFocus();
    });
    onEnter(txtTotalAmount, [this] { proceed(); });
    // The check also runs when the user moves from the price box to the
    // total box by mouse or Tab.
    // The window may outlive its form for a moment (it is deleted later).
    QObject::connect(qApp, &QApplication::focusChanged, &window,
                     [form = QPointer<frmPriceInOut>(this)](QWidget* old, QWidget* now) {
                         if (form && old && old == form->txtNewPrice && now && now == form->txtTotalAmount)
                             form->leavePriceBox();
                     });
    QObject::connect(imgProceed, &PictureButton::clicked, this, [this] { proceed(); });
    // The form takes keys first but does nothing with them; Esc does not close.
    setKeyPreview(true);
}

void frmPriceInOut::Form_Load()
{
    ui::takeFigures(txtNewPrice, AddedVatRate == 0 ? core::figures::price() : core::figures::priceBeforeVat(),
                    QStringLiteral("Message"), ui::FigureEnter::FormChecks);
    lblCaption->setText(QStringLiteral("Change In-Patient Price"));
    // The frameless window still names itself to the window list.
    window()->setWindowTitle(lblCaption->text());
    lblItemDesc->setText(ItemDesc);
    txtQuantity->setText(ItemQuantity == std::floor(ItemQuantity) ? vb::format(ItemQuantity, u"######0")
                                                                  : vb::cstr(ItemQuantity));
    txtActualPrice->setText(vb::format(ItemPrice, u"######00.00"));
    txtNewPrice->setText(boxText(NewItemPrice));
    txtTotalAmount->setText(vb::format(TotalAmount, u"######0.00"));
}

void frmPriceInOut::Form_Activate()
{
    if (txtNewPrice)
        txtNewPrice->setFocus();
}

std::optional<double> frmPriceInOut::checkPrice()
{
    const vb::TypedFigure typed = ui::quietFigureIn(txtNewPrice);
    // A price whose line's amount no line takes is refused too.
    const std::optional<QString> refusal =
        typed.value ? core::typedPriceRefusal(*typed.value, ItemQuantity) : std::optional<QString>(typed.refusal);
    if (!refusal)
        return typed.value;
    vb::MsgBox(*refusal, vb::vbInformation, QStringLiteral("Message"));
    if (txtNewPrice) {
        txtNewPrice->setText(AddedVatRate == 0 ? txtActualPrice->text() : boxText(ItemPrice));
        txtNewPrice->setFocus();
        txtNewPrice->selectAll();
    }
    return std::nullopt;
}

vb::Money frmPriceInOut::priceWithVat(double price, double vatRate)
{
    const vb::MoneyFigure typed = vb::MoneyFigure::of(price);
    return (typed + typed.percent(vatRate)).units();
}

QString frmPriceInOut::beforeVat(double price, double vatRate)
{
    const vb::Money charged = vb::Money::fromDouble(price);
    const double without = charged.toDouble() / (1 + vatRate / 100);
    // Six decimals always do: a millionth more or less moves the price with
    // its VAT by less than the half of the ten-thousandth it is kept to.
    for (int decimals = 2; decimals < 6; ++decimals) {
        const double step = std::pow(10.0, -decimals);
        const double nearest = std::round(without / step) * step;
        for (const double tried : {nearest, nearest - step, nearest + step}) {
            const QString text = QString::number(tried, 'f', decimals);
            if (tried > 0 && priceWithVat(text.toDouble(), vatRate) == charged)
                return text;
        }
    }
    return QString::number(without, 'f', 6);
}

QString frmPriceInOut::boxText(double price) const
{
    return AddedVatRate == 0 ? vb::format(price, u"#######0.00") : beforeVat(price, AddedVatRate);
}

double frmPriceInOut::totalAt(double price) const
{
    // The amount is the product itself, not rounded to cents, unless the
    // line adds its VAT: then the cent the line charges at the price it keeps.
    if (AddedVatRate == 0)
        return ItemQuantity * price;
    return (priceWithVat(price, AddedVatRate) * ItemQuantity).cents().toDouble();
}

bool frmPriceInOut::leavePriceBox()
{
    const auto price = checkPrice();
    if (price)
        txtTotalAmount->setText(vb::format(totalAt(*price), u"########00.00"));
    return price.has_value();
}

void frmPriceInOut::proceed()
{
    const auto price = checkPrice();
    if (!price)
        return;
    const double total = totalAt(*price);
    txtTotalAmount->setText(vb::cstr(total));
    ItemPrice = *price;
    TotalAmount = total;
    AddedVatRate = 0;
    unload();
}

} // namespace dialogs

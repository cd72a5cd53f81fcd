#include "platform/ui/UpDown.h"

#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Rounding.h"

#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace ui {

UpDown::UpDown(QWidget* parent)
    : QWidget(parent)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up_);
    layout->addWidget(down_);
    connect(up_, &QToolButton::clicked, this, &UpDown::upClicked);
    connect(down_, &QToolButton::clicked, this, &UpDown::downClicked);
}

namespace {

bool inInteger16(double rounded)
{
    return rounded >= std::numeric_limits<qint16>::min() && rounded <= std::numeric_limits<qint16>::max();
}

} // namespace

QString UpDown::stepDown(const QString& text)
{
    const double v = vb::val(text);
    const double rounded = vb::roundHalfEven(v);
    if (!inInteger16(rounded) || rounded <= 0)
        return text;
    return vb::cstr(v - 1);
}

QString UpDown::stepUp(const QString& text)
{
    const double rounded = vb::roundHalfEven(vb::val(text));
    // The old arithmetic overflowed at the top of the range: leave the text.
    if (!inInteger16(rounded) || rounded + 1 > std::numeric_limits<qint16>::max())
        return text;
    return vb::cstr(rounded + 1);
}

} // namespace ui

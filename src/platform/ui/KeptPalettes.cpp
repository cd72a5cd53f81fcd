#include "platform/ui/KeptPalettes.h"

#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <vector>

namespace ui {

namespace {

// The application's style, drawing with the palette kept for the colours the
// widget asks for.
class KeptPaletteStyle final : public QProxyStyle {
public:
    // Over a style of the application's kind (the proxy owns it).
    KeptPaletteStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    void drawPrimitive(PrimitiveElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override
    {
        const Swap swap(o, *this);
        QProxyStyle::drawPrimitive(e, o, p, w);
    }
    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p, const QWidget* w) const override
    {
        const Swap swap(o, *this);
        QProxyStyle::drawControl(e, o, p, w);
    }
    void drawComplexControl(ComplexControl c, const QStyleOptionComplex* o, QPainter* p, const QWidget* w) const override
    {
        const Swap swap(o, *this);
        QProxyStyle::drawComplexControl(c, o, p, w);
    }

private:
    // An indicator steps through a handful of colours; a widget recoloured
    // without end starts the list again rather than grow it.
    static constexpr std::size_t kMaxKept = 16;

    const QPalette& kept(const QPalette& palette) const
    {
        for (const QPalette& k : kept_)
            if (k == palette && k.resolveMask() == palette.resolveMask()) return k;
        if (kept_.size() >= kMaxKept) kept_.clear();
        kept_.push_back(palette);
        return kept_.back();
    }

    // The option is the caller's own, made for this one drawing: its palette
    // is swapped for the kept one while the base style draws.
    struct Swap {
        QStyleOption* option;
        QPalette own;
        Swap(const QStyleOption* o, const KeptPaletteStyle& style) : option(const_cast<QStyleOption*>(o))
        {
            if (!option) return;
            own = option->palette;
            option->palette = style.kept(own);
        }
        ~Swap()
        {
            if (option) option->palette = own;
        }
    };

    mutable std::vector<QPalette> kept_;
};

} // namespace

void drawWithKeptPalettes(QWidget* widget)
{
    if (!widget || dynamic_cast<KeptPaletteStyle*>(widget->style())) return;
    auto* style = new KeptPaletteStyle;
    style->setParent(widget); // goes with the widget
    widget->setStyle(style);
}

void setKeptPalette(QWidget* widget, const QPalette& palette)
{
    if (!widget) return;
    drawWithKeptPalettes(widget);
    if (widget->palette() == palette && widget->palette().resolveMask() == palette.resolveMask()) return;
    widget->setPalette(palette);
}

} // namespace ui

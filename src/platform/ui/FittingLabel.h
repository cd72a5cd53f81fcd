#pragma once
// A label whose caption comes from the data (a package name, a plan): it
// wraps its words as the old labels did, and where the text still does not
// fit its box it is drawn in a smaller size of its font, down to a floor,
// so that the whole caption shows rather than its first line or half word.
#include <QLabel>

namespace ui {

class FittingLabel : public QLabel {
    Q_OBJECT
public:
    explicit FittingLabel(const QString& text = {}, QWidget* parent = nullptr);

    // The font the caption is drawn in at the label's present size.
    QFont fittedFont() const;
    // The height the caption takes at this width, in its fitted font.
    int heightForWidth(int width) const override;

    static constexpr double kSmallestPointSize = 7.0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittedFont(const QRect& box) const;
    QRect textBounds(const QFont& font, int width) const;
};

} // namespace ui

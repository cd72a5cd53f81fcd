#pragma once
// The movable splitter between two regions side by side. Its handle shows the
// east-west sizing pointer; while it is dragged a bar follows the mouse and
// the regions stay as they are; on release the first region takes the bar's
// position, kept between a quarter and a half of the window's outer width
// (so a drag to either edge stops there), and splitterReleased reports it so
// the form can fit what lies inside (grid column widths).
#include <QSplitter>

class QFrame;

namespace ui {

class Splitter : public QSplitter {
    Q_OBJECT
public:
    explicit Splitter(QWidget* parent = nullptr);

    // The range of the first region's width, as fractions of the outer width
    // of the window the splitter lies in.
    void setClamp(double minFraction, double maxFraction);

    // The first region's width the handle would give at x (pixels in the
    // splitter), after the clamp.
    int clampedPosition(int x) const;
    // Applies a new first-region width as a release at x would.
    void moveHandleTo(int x);
    // The first region's width now.
    int handlePosition() const;

    // The bar that follows the mouse during a drag (nullptr before the first
    // drag; hidden when no drag runs).
    QFrame* dragBar() const { return bar_; }
    bool isDragging() const;

signals:
    // After a release has resized the regions: the first region's width.
    void splitterReleased(int position);

protected:
    QSplitterHandle* createHandle() override;

private:
    friend class ClampedSplitterHandle;
    QFrame* ensureDragBar();

    double minFraction_ = 0.25;
    double maxFraction_ = 0.5;
    QFrame* bar_ = nullptr;
};

} // namespace ui

#pragma once
// Whether a window lies wholly under other windows. Qt says when a window is
// hidden or minimised, not when it is covered; the X server says so to a
// client that asks. The question is asked on a connection of our own, so the
// events Qt's connection receives stay as they are. Without X (offscreen,
// Wayland) no window is ever reported covered.
#include <QHash>
#include <QObject>
#include <QWindow>

namespace ui {

class CoveredWindows : public QObject {
    Q_OBJECT
public:
    static CoveredWindows& instance();

    // Follows `window` from now on (again after the window system gave it a
    // new native window; calling it again otherwise does nothing).
    void follow(QWindow* window);
    bool isCovered(const QWindow* window) const;

    // What the window system said of `window` (also the way tests say it).
    void report(QWindow* window, bool covered);

signals:
    void changed(QWindow* window);

private:
    CoveredWindows();
    void readEvents();

    struct Followed {
        quintptr native = 0; // the window system's window it was followed on
        bool covered = false;
    };
    QHash<const QWindow*, Followed> followed_;
    struct X;
    X* x_ = nullptr; // the connection of our own; none without X
};

} // namespace ui

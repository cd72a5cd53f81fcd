#pragma once
// How long the desktop has been without keyboard or mouse input: the X
// server's idle time where there is one, otherwise the time since this
// program last saw input.
#include <QObject>
#include <QElapsedTimer>

namespace ui {

class IdleTime : public QObject {
    Q_OBJECT
public:
    // Starts watching this program's own input.
    explicit IdleTime(QObject* parent = nullptr);
    ~IdleTime() override;

    // Milliseconds without input.
    qint64 idleMilliseconds() const;
    // Whether the figure comes from the X server (the whole desktop).
    bool usesDesktop() const { return desktop_ != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Desktop;
    Desktop* desktop_ = nullptr;
    QElapsedTimer sinceInput_;
};

} // namespace ui

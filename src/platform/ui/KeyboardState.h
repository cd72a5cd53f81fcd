#pragma once
// The keyboard states the status bar shows. Caps Lock is read from the X
// server's keyboard indicators where there is one; elsewhere it is the state
// the program's own Caps Lock presses give (off at start). Insert has no
// desktop-wide state: the program tracks it, the Insert key toggling it
// (overwrite mode is off at start).
#include <QObject>
#include <memory>

namespace ui {

class XDisplay;

class KeyboardState : public QObject {
    Q_OBJECT
public:
    // The one watcher of the program's keys (created on first use).
    static KeyboardState& instance();
    ~KeyboardState() override;

    bool capsLock() const;
    bool insertMode() const { return insert_; }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardState();
    std::unique_ptr<XDisplay> x_;
    bool caps_ = false;
    bool insert_ = false;
};

} // namespace ui

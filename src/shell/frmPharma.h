#pragma once
// The main window: the one window that stays open from log-in to exit. This
// is its frame only (caption, status bar, location); the menus, the request
// tree, the patient list and the timers come with the main window's own work.
#include <QMainWindow>

class QLabel;
class QStatusBar;

class frmPharma : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPharma(QWidget* parent = nullptr);

    // The load handler: fills the status bar and sets the location.
    void Form_Load();

    // Status bar panel 1..5 of sbrPharma.
    QLabel* panel(int index) const;

    // The location caption: "Pharmacy Main" or "Pharmacy Satelite".
    QLabel* lblLocation = nullptr;

private:
    void SetLocation();

    QStatusBar* sbrPharma_ = nullptr;
    QLabel* panels_[5] = {};
};

// The main window object start-up creates.
extern frmPharma* gMainForm;

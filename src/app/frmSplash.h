#pragma once
// The splash window shown from the log-in to the main window: "Loading..."
// over a progress bar that counts the components connected.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace app {

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QProgressBar* pb = nullptr;
};

} // namespace app

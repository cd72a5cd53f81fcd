/*
 * Builds the whole splash in its constructor: a fixed 420 by 160 frameless window holding a bold
 * title, the "Loading..." label and a progress bar, centred on the primary screen.
 */
#include "app/frmSplash.h"

#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

frmSplash::frmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setFixedSize(420, 160);
    // The fixed single border of the old window: the frame draws it.
    setStyleSheet(QStringLiteral("frmSplash { border: 1px solid palette(dark); }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);

    auto* title = new QLabel(QStringLiteral("Tolbrane"), this);
    QFont titleFont(QStringLiteral("Arial"), 20, QFont::Bold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title, 1);

    Label1 = new QLabel(QStringLiteral("Loading..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    QPalette highlight = Label1->palette();
    // The label's text colour is taken from the palette's highlight colour.
    highlight.setColor(QPalette::WindowText, highlight.color(QPalette::Highlight));
    Label1->setPalette(highlight);
    layout->addWidget(Label1);

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setMinimum(0);
    // Matches kConnectionSteps: InitComponents ends a full chain at progress 21 (step 1 adds none,
    // steps 2 to 21 add one each, and the last step adds one more).
    pb->setMaximum(21);
    pb->setValue(0);
    layout->addWidget(pb);

    // With no primary screen the window is not moved.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

} // namespace app

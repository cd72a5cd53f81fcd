#include "platform/ui/ModalSeam.h"

#include "platform/db/Connection.h"
#include "platform/vb/NestedLoop.h"
#include "platform/vb/QuestionWatch.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QVector>

namespace ui {

namespace {

struct Registration {
    int id;
    ModalMatchFn matches;
    ModalActFn act;
};

QVector<Registration>& drivers()
{
    static QVector<Registration> list;
    return list;
}

int nextId = 1;
int depth = 0;
int ended = 0;

UnclaimedModalFn& unclaimedHandler()
{
    static UnclaimedModalFn handler;
    return handler;
}

// Closes a window its driver left open, the way a user would with the close
// box. A window that refuses (its close question was answered "no") is
// hidden all the same: the caller must get control back.
void closeIfOpen(QDialog& window)
{
    QPointer<QDialog> guard(&window);
    if (guard && guard->isVisible())
        guard->reject();
    if (guard && guard->isVisible())
        guard->hide();
}

// The window the user worked in takes the keys again once the modal window
// closes, as a window manager gives them back to a dialog's owner (without
// one, the keys would go nowhere). A window the modal one opened meanwhile
// (a report shown by its command) keeps them instead: it is where the user's
// work goes on.
class GiveBackActivation {
public:
    explicit GiveBackActivation(const QDialog& dialog)
        : dialog_(&dialog)
        , previous_(QApplication::activeWindow())
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                shownBefore_ << w;
    }
    ~GiveBackActivation()
    {
        if (QWidget* opened = openedMeanwhile()) {
            opened->raise();
            opened->activateWindow();
            return;
        }
        if (previous_ && previous_->isVisible() && !previous_->isActiveWindow())
            previous_->activateWindow();
    }
    GiveBackActivation(const GiveBackActivation&) = delete;
    GiveBackActivation& operator=(const GiveBackActivation&) = delete;

private:
    // The last window shown while the modal one was open that is still shown
    // (the modal window and the tool windows that only accompany the main
    // window aside).
    QWidget* openedMeanwhile() const
    {
        QWidget* opened = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w == dialog_ || shownBefore_.contains(w))
                continue;
            if (w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup
                || w->windowType() == Qt::SplashScreen || w->testAttribute(Qt::WA_ShowWithoutActivating))
                continue;
            opened = w;
        }
        return opened;
    }

    QPointer<const QDialog> dialog_;
    QPointer<QWidget> previous_;
    QList<QPointer<QWidget>> shownBefore_;
};

struct DepthGuard {
    DepthGuard() { ++depth; }
    ~DepthGuard()
    {
        --depth;
        ++ended;
    }
};

} // namespace

int addModalDriver(ModalMatchFn matches, ModalActFn act)
{
    const int id = nextId++;
    drivers().push_back({id, std::move(matches), std::move(act)});
    return id;
}

void removeModalDriver(int id)
{
    auto& list = drivers();
    for (int i = 0; i < list.size(); ++i) {
        if (list[i].id == id) {
            list.removeAt(i);
            return;
        }
    }
}

UnclaimedModalFn setUnclaimedModalHandler(UnclaimedModalFn handler)
{
    UnclaimedModalFn previous = std::move(unclaimedHandler());
    unclaimedHandler() = std::move(handler);
    return previous;
}

int execModal(QDialog& window)
{
    // The handler showing the window goes on only if its own window is still
    // there when this one closes.
    const vb::NestedLoop loop;
    if (loop.skipped())
        return QDialog::Rejected;
    const int result = showModalWindow(window);
    loop.returned();
    return result;
}

int showModalWindow(QDialog& window)
{
    // Nothing another workstation writes waits on this window's user.
    db::endHeldReads();
    vb::tellQuestionWatch(window.objectName().isEmpty() ? QString::fromLatin1(window.metaObject()->className())
                                                        : window.objectName());
    const GiveBackActivation giveBack(window);
    DepthGuard guard;
    const auto& list = drivers();
    for (auto it = list.crbegin(); it != list.crend(); ++it) {
        if (!it->matches(window))
            continue;
        // A copy: the action may register or remove drivers while it runs.
        const ModalActFn act = it->act;
        QPointer<QDialog> alive(&window);
        window.setResult(QDialog::Rejected);
        window.show();
        if (alive && alive->isVisible())
            act(*alive);
        if (!alive)
            return QDialog::Rejected;
        const int result = alive->result();
        closeIfOpen(*alive);
        // The result the driver left stands; closing a window it left open
        // only ends the show.
        return result;
    }
    if (unclaimedHandler())
        return unclaimedHandler()(window);
    // Without a screen nobody could answer the window: say so and go on
    // rather than wait for ever.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qWarning("Modal window '%s' (%s) shown without a driver; taken as cancelled",
                 qPrintable(window.objectName()), window.metaObject()->className());
        return QDialog::Rejected;
    }
    return window.exec();
}

int modalDepth()
{
    return depth;
}

int modalShowsEnded()
{
    return ended;
}

} // namespace ui

#include "platform/ui/HandlerFrames.h"

#include "platform/ui/Form.h"
#include "platform/ui/LongWork.h"
#include "platform/vb/NestedLoop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <vector>

namespace ui {

namespace {

struct Frame {
    // Compared only, never followed: the window may be gone by then.
    const QWidget* window = nullptr;
    QPointer<QWidget> shown; // the same window, while it is there
    int depth = 0;
    bool stopped = false;
};

std::vector<Frame>& frames()
{
    // Never destroyed: forms let their windows go until the program's very end.
    static auto* open = new std::vector<Frame>;
    return *open;
}

// The form window a receiver belongs to: its own window, or the window that
// owns the dialog it is in, or the window of the form that owns it.
const FormWindow* formWindowOf(QObject* receiver)
{
    QObject* o = receiver;
    while (o) {
        if (o->isWidgetType()) {
            QWidget* top = static_cast<QWidget*>(o)->window();
            if (auto* window = qobject_cast<FormWindow*>(top))
                return window;
            o = top->parent();
            continue;
        }
        if (auto* form = qobject_cast<Form*>(o))
            return form->window();
        o = o->parent();
    }
    return nullptr;
}

bool onProgramThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

HandlerFrame::HandlerFrame(QObject* receiver)
{
    // The windows and their handlers live on the program's own thread; a
    // thread with events of its own (a file watcher) opens no frames.
    if (!onProgramThread()) {
        counted_ = false;
        return;
    }
    Frame frame;
    frame.depth = vb::NestedLoop::depth();
    if (const FormWindow* window = receiver ? formWindowOf(receiver) : nullptr) {
        frame.window = window;
        frame.shown = const_cast<FormWindow*>(window);
        frame.stopped = !window->hasForm();
    }
    frames().push_back(frame);
}

HandlerFrame::~HandlerFrame()
{
    if (!counted_)
        return;
    frames().pop_back();
    handlerEnded();
}

int handlerDepth()
{
    return onProgramThread() ? int(frames().size()) : 0;
}

void stopWaitingHandlers()
{
    const int depth = vb::NestedLoop::depth();
    for (Frame& f : frames())
        if (f.depth < depth)
            f.stopped = true;
}

void windowLetGo(const QWidget* window)
{
    const int depth = vb::NestedLoop::depth();
    for (Frame& f : frames())
        if (f.window == window && f.depth < depth)
            f.stopped = true;
}

bool currentHandlerStopped()
{
    if (!onProgramThread())
        return false;
    return !frames().empty() && frames().back().stopped;
}

QWidget* currentHandlerWindow()
{
    if (!onProgramThread())
        return nullptr;
    for (auto f = frames().rbegin(); f != frames().rend(); ++f)
        if (f->window)
            return f->shown.data();
    return nullptr;
}

} // namespace ui

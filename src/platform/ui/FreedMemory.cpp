#include "platform/ui/FreedMemory.h"

#include "platform/vb/Heap.h"

#include <QCoreApplication>
#include <QTimer>

namespace ui {

void giveMemoryBackWhenGone(QObject* window)
{
    if (!window)
        return;
    // After the window's whole deletion (its controls go after it says it
    // is destroyed).
    QObject::connect(window, &QObject::destroyed, QCoreApplication::instance(),
                     [] { QTimer::singleShot(0, QCoreApplication::instance(), [] { vb::releaseFreedHeap(); }); });
}

} // namespace ui

#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

namespace ui {

SingleInstance::SingleInstance(const QString& name, const QString& folder)
{
    QString dir = folder;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    lock_ = std::make_unique<QLockFile>(QDir(dir).filePath(name + QStringLiteral(".lock")));
    // A lock is never stale while its owner runs; a crashed owner's lock is
    // recognised by its process id and taken over.
    lock_->setStaleLockTime(0);
}

bool SingleInstance::acquire()
{
    if (!held_)
        held_ = lock_->tryLock(0);
    return held_;
}

} // namespace ui

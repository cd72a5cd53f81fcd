#pragma once
// One running copy of the program per user: the first copy holds a lock
// file; a second copy finds it held and refuses to start.
#include <QLockFile>
#include <QString>
#include <memory>

namespace ui {

class SingleInstance {
public:
    // name: the program's lock name; folder: where the lock lives (the
    // user's runtime folder when empty).
    explicit SingleInstance(const QString& name, const QString& folder = {});
    // True when this copy is the only one (and now holds the lock).
    bool acquire();
    bool isHeld() const { return held_; }

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

} // namespace ui

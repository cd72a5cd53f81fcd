#pragma once
// An image list: pictures reached by key ("clear", "open") or by position
// (1-based, as the old lists count), for trees, list views, toolbars and
// grid cells.
#include <QIcon>
#include <QList>
#include <QString>

namespace ui {

class ImageList {
public:
    // Adds a picture and returns its position (1 for the first). A key
    // already present is refused (0): keys name one picture each.
    int add(const QIcon& picture, const QString& key = {});
    int count() const { return int(pictures_.size()); }
    bool contains(const QString& key) const { return indexOf(key) > 0; }
    // The position of key (0 when absent).
    int indexOf(const QString& key) const;

    // The picture; an empty icon for an unknown key or position.
    QIcon picture(const QString& key) const { return picture(indexOf(key)); }
    QIcon picture(int index) const;

    void clear() { pictures_.clear(); }

private:
    struct Entry {
        QString key;
        QIcon picture;
    };
    QList<Entry> pictures_;
};

} // namespace ui

/*
 * Positions are 1-based indexes into pictures_, with 0 meaning absent or refused. add refuses only
 * a non-empty key already present, so pictures without a key may repeat.
 */
#include "platform/ui/ImageList.h"

namespace ui {

int ImageList::add(const QIcon& picture, const QString& key)
{
    if (!key.isEmpty() && contains(key))
        return 0;
    pictures_.append({key, picture});
    return count();
}

int ImageList::indexOf(const QString& key) const
{
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < pictures_.size(); ++i) {
        if (pictures_.at(i).key == key)
            return i + 1;
    }
    return 0;
}

QIcon ImageList::picture(int index) const
{
    if (index < 1 || index > count())
        return {};
    return pictures_.at(index - 1).picture;
}

} // namespace ui

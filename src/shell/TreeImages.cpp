/*
 * Icons for the pharmacy tree. A picture list is drawn once on first use and holds nine pictures,
 * each under a name. TreeImageKey maps a node's key and its parent's key to one of those names.
 * SetTreeImages walks every item of a keyed tree and puts the matching picture in column 0.
 */
#include "shell/TreeImages.h"

#include "platform/ui/DrawnPictures.h"
#include "platform/ui/Widgets.h"

#include <QTreeWidgetItemIterator>

namespace shell {

const ui::ImageList& ilsPharma()
{
    // The static lambda runs once, on the first call, and every later call returns the same list.
    static const ui::ImageList list = [] {
        ui::ImageList l;
        using ui::Picture;
        const struct {
            const char* key;
            Picture picture;
        } pictures[] = {
            {"CommOn", Picture::Letter},        {"AllPatients", Picture::People},
            {"Patient", Picture::Person},       {"UnitDose", Picture::Capsule},
            {"AllStations", Picture::Buildings}, {"Station", Picture::Building},
            {"Peso", Picture::Coin},            {"PesoCancelled", Picture::CoinCrossed},
            {"TrashEmpty", Picture::Bin},
        };
        for (const auto& p : pictures)
            l.add(ui::drawnPicture(p.picture), QString::fromLatin1(p.key));
        return l;
    }();
    return list;
}

QString TreeImageKey(const QString& key, const QString& parentKey)
{
    // The checks run in order, and the key checks win over the parent test. "_3" under "_0" gets
    // UnitDose, and "_1.2" gets AllStations whatever its parent. A key "_5" under "_0" falls
    // through to AllPatients, and any other unmatched key gets Patient.
    if (key == QLatin1String("_0"))
        return QStringLiteral("CommOn");
    if (key.startsWith(QLatin1Char('@')) || key.startsWith(QLatin1Char('*')))
        return QStringLiteral("Station");
    if (key == QLatin1String("_3"))
        return QStringLiteral("UnitDose");
    if (key == QLatin1String("_1.2") || key == QLatin1String("_3.2"))
        return QStringLiteral("AllStations");
    if (key == QLatin1String("_4.1"))
        return QStringLiteral("Peso");
    if (key == QLatin1String("_4.2"))
        return QStringLiteral("PesoCancelled");
    if (key == QLatin1String("_4.3"))
        return QStringLiteral("TrashEmpty");
    if (parentKey == QLatin1String("_0"))
        return QStringLiteral("AllPatients");
    return QStringLiteral("Patient");
}

void SetTreeImages(ui::KeyedTree& tree)
{
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) {
        const QString key = tree.keyOf(*it);
        // A top-level item gets an empty parent key, so only its own key decides its picture.
        const QString parent = (*it)->parent() ? tree.keyOf((*it)->parent()) : QString();
        (*it)->setIcon(0, ilsPharma().picture(TreeImageKey(key, parent)));
    }
}

} // namespace shell

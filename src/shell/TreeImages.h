#pragma once
// The request tree's pictures: the image list ilsPharma, keyed as the tree's
// nodes name their pictures ("CommOn", "AllPatients", "Patient", ...), and
// the picture of each node by its key.
#include "platform/ui/ImageList.h"

namespace ui {
class KeyedTree;
}

namespace shell {

const ui::ImageList& ilsPharma();

// The image key of a node: "CommOn" for the root, "AllPatients" for a
// category, "UnitDose", "AllStations" for a "By Station" node, "Peso",
// "PesoCancelled" and "TrashEmpty" for the three assessment lists, "Station"
// for a station, "Patient" for the rest.
QString TreeImageKey(const QString& key, const QString& parentKey);

// Gives every node of the tree its picture.
void SetTreeImages(ui::KeyedTree& tree);

} // namespace shell

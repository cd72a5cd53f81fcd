// The request tree shows each node's picture from the image list.
#include "MainWindowFixture.h"
#include "shell/TreeImages.h"

#include <QTreeWidgetItemIterator>

namespace {

using TreeImages = MainWindowFixture;

TEST_F(TreeImages, EveryNodeShowsThePictureItsKindNames)
{
    load(QStringLiteral("WEZ"), true); // unit-dose, E.R. and stations twice
    const struct {
        const char* key;
        const char* image;
    } cases[] = {
        {"_0", "CommOn"},   {"_1", "AllPatients"},      {"_2", "AllPatients"},  {"_6", "AllPatients"},
        {"_6.1", "Patient"}, {"_3", "UnitDose"},         {"_3.1", "Patient"},    {"_3.2", "AllStations"},
        {"_4", "AllPatients"}, {"_1.1", "Patient"},      {"_1.2", "AllStations"}, {"_2.1", "Patient"},
        {"_4.1", "Peso"},   {"_4.2", "PesoCancelled"},   {"_4.3", "TrashEmpty"}, {"_4.1.1", "Patient"},
        {"_4.3.2", "Patient"},
    };
    for (const auto& c : cases) {
        QTreeWidgetItem* node = window->treCategory->node(QString::fromLatin1(c.key));
        ASSERT_NE(node, nullptr) << c.key;
        EXPECT_EQ(node->icon(0).cacheKey(), shell::ilsPharma().picture(QString::fromLatin1(c.image)).cacheKey())
            << c.key << " should show " << c.image;
    }
    int stations = 0;
    for (QTreeWidgetItemIterator it(window->treCategory); *it; ++it) {
        const QString key = window->treCategory->keyOf(*it);
        EXPECT_FALSE((*it)->icon(0).isNull()) << key.toStdString();
        if (key.startsWith(QLatin1Char('@')) || key.startsWith(QLatin1Char('*'))) {
            ++stations;
            EXPECT_EQ((*it)->icon(0).cacheKey(), shell::ilsPharma().picture(QStringLiteral("Station")).cacheKey());
        }
    }
    EXPECT_GT(stations, 1);
    // The pictures are distinct drawings, one for each key.
    EXPECT_EQ(shell::ilsPharma().count(), 9);
    for (int i = 1; i <= 9; ++i)
        EXPECT_FALSE(shell::ilsPharma().picture(i).pixmap(16, 16).isNull());
}

} // namespace

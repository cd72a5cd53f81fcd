// The station component lists the active stations by name.
#include "SiblingComponentDb.h"

#include "hospital/components/clsStation.h"

namespace {

using clsStationTest = SiblingComponentDb;

TEST_F(clsStationTest, ListGivesActiveStationsByName)
{
    data().station("ICU", "INTENSIVE CARE");
    data().station("2F", "2ND FLOOR");
    data().station("OLD", "ANNEX");
    sql("UPDATE Build_File.tbCoStation SET Status = 'I' WHERE StationID = 'OLD'");
    sql("INSERT INTO Build_File.tbCoStation (StationID, Station, Status) VALUES ('ER', 'EMERGENCY', NULL)");

    auto station = make<hospital::clsStation>();
    db::Recordset rs = station->List();
    QStringList ids;
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ids << rs.field(QStringLiteral("StationID")).toString();
        names << rs.field(QStringLiteral("Station")).toString();
    }
    EXPECT_EQ(ids, (QStringList{"2F", "ER", "ICU"}));
    EXPECT_EQ(names, (QStringList{"2ND FLOOR", "EMERGENCY", "INTENSIVE CARE"}));
}

TEST_F(clsStationTest, AttachFailsWithoutTheSession)
{
    hospital::clsStation station;
    EXPECT_FALSE(station.attach(nullptr));
    EXPECT_ANY_THROW(station.List());
}

} // namespace

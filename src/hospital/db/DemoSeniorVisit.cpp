#include "hospital/db/DemoSeniorVisit.h"

// Demo rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace hospital {

void loadSeniorVisitDemo(HospitalData& h, const SqlRunner& sql, const QDateTime& now)
{
    const QString today = now.date().toString(QStringLiteral("yyyy-MM-dd "));
    // Her senior citizen's id is on her record: her requests take the senior discount.
    sql("UPDATE Patient_Data.tbMaster SET SeniorCitizenID = '0458-11926' WHERE HospNum = 'H0001009'", {});
    h.request({"1004A", "EPO4K", 1, "O", "HD", "OD", "after dialysis", "NS001", today + "06:50:00", "D001"});
    h.request({"1004A", "PNSS1L", 2, "O", "HD", "", "for the session", "NS001", today + "06:51:00", "D001"});
}

} // namespace hospital

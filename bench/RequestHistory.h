#pragma once
// A year of ward request history for the benchmarks: `lines` request lines,
// posted or cancelled, spread over `patients` admissions.
#include "platform/db/SqliteConnection.h"

inline void addRequestHistory(db::SqliteConnection& c, int lines, int patients)
{
    c.sqlite(QStringLiteral(
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                 "INSERT INTO Station.tbNurseCommunicationFile (IDNum, ItemID, Quantity, RevenueID, StationID, "
                 "PatientType, RequestDate, RecordStatus) SELECT printf('24%06d', i % ?), printf('G%05d', i % 997), "
                 "1, 'PH', '2F', 'I', datetime('2024-01-01', '+' || (i % 360) || ' days'), "
                 "CASE WHEN i % 9 = 0 THEN 'X' ELSE 'P' END FROM n"),
             {lines, patients});
}

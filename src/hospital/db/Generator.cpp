// Large hospitals for benchmarks, generated inside SQLite (recursive counters)
// so that a million rows take seconds. Values are spread deterministically
// from the seed; the same options give the same database. Nobody waits on a
// generation: it runs without the statement time-out, and the long tables go
// in batches, each committed, so that any size asked can be made.
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/StockMovement.h"
#include "hospital/db/SqlRunner.h"
#include "platform/db/SqliteConnection.h"
#include "platform/db/TsqlValues.h"
#include "platform/vb/AppError.h"

#include <QRegularExpression>
#include <algorithm>

namespace hospital {

namespace {

QString counter(const QString& limit)
{
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ").arg(limit);
}

// The same counter over one batch: ?7 to ?8.
const QString kBatchCounter =
    QStringLiteral("WITH RECURSIVE n(i) AS (SELECT ?7 UNION ALL SELECT i + 1 FROM n WHERE i < ?8) ");

// The connection's time-out is lifted while the generation runs.
class NoTimeout {
public:
    explicit NoTimeout(db::SqliteConnection& connection)
        : connection_(connection)
        , seconds_(connection.commandTimeout())
    {
        connection_.setCommandTimeout(0);
    }
    ~NoTimeout() { connection_.setCommandTimeout(seconds_); }
    NoTimeout(const NoTimeout&) = delete;
    NoTimeout& operator=(const NoTimeout&) = delete;

private:
    db::SqliteConnection& connection_;
    int seconds_;
};

} // namespace

void generate(db::SqliteConnection& connection, const GenerateOptions& o)
{
    if (o.patients < 1 || o.items < 1 || o.requests < 0 || o.stockCardLines < 0)
        throw vb::AppError(50000, QStringLiteral("Give at least one patient and one item."));
    const NoTimeout noTimeout(connection);
    const SqlRunner bound = runnerFor(connection);
    // Every statement numbers its values alike: ?1 items, ?2 patients, ?3 seed,
    // ?4 request lines, ?5 stock-card lines, ?6 the connection's time, and in
    // a batch ?7 and ?8 its first and last row; each gets the values up to the
    // highest number it uses.
    const QVariantList all{o.items, o.patients, static_cast<qint64>(o.seed), o.requests, o.stockCardLines,
                           db::tsql::isoText(connection.now())};
    const SqlRunner sql = [&bound, &all](const QString& text, const QVariantList& given) {
        if (!given.isEmpty())
            return bound(text, given);
        static const QRegularExpression number(QStringLiteral("\\?(\\d+)"));
        int used = 0;
        for (auto it = number.globalMatch(text); it.hasNext();)
            used = std::max(used, it.next().captured(1).toInt());
        return bound(text, all.mid(0, used));
    };
    const QVariantList values; // empty: the shared numbering above
    inSavepoint(sql, [&] {
        sql("INSERT OR REPLACE INTO Inventory.tbInvMaster (ItemID, ItemName, ItemDesc, Barcode, genericid, "
            "isPharmaDiscount, IsSeniorDiscounted, ListCost, AverageCost, MedicareType, ItemClassificationID, ItemStatus, "
            "SupplierID, Packing, SellingPriceIn, SellingPriceOut, AntibioticClassID, MarkUpGroupID) "
            + counter("?1") +
            "SELECT printf('G%05d', i), 'Generated Drug ' || i, (5 * (1 + (i + ?3) % 100)) || ' mg tablet', "
            "printf('49%011d', i), NULL, 1, 1, 1 + (i * 37 + ?3) % 200, 1 + (i * 37 + ?3) % 200, 'N', "
            "CASE WHEN i % 50 = 0 THEN 'DD' WHEN i % 7 = 0 THEN 'ANTI' ELSE 'MED' END, 0, 'S1', '1', "
            "money_round((1 + (i * 37 + ?3) % 200) * 1.4, 2), money_round((1 + (i * 37 + ?3) % 200) * 1.3, 2), "
            "CASE WHEN i % 7 = 0 THEN 1 + i % 5 END, 'STD' FROM n",
            values);
        sql("INSERT OR REPLACE INTO Inventory.tbInvent (ItemID, LocationID, FixedPrice, FixedCharge, OnHand, MinStockLevel, "
            "ItemStatus, Packing, LastInventoryCount, PelmoraPrice, HMOPrice, GSISAmount) "
            "SELECT m.ItemID, l.LocationID, 0, 0, 50 + (abs(m.rowid) * 13) % 900, 20, 0, '1', "
            "50 + (abs(m.rowid) * 13) % 900, "
            "money_round(m.SellingPriceOut * 0.9, 2), money_round(m.SellingPriceOut * 0.95, 2), money_round(m.SellingPriceOut * 0.8, 2) "
            "FROM Inventory.tbInvMaster m CROSS JOIN (SELECT '20' AS LocationID UNION ALL SELECT '186' "
            "UNION ALL SELECT '109') l WHERE m.ItemID LIKE 'G%'",
            {});
        sql("INSERT OR REPLACE INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
            "CivilStatus, Street, Town, Province) " + counter("?2 * 2") +
            "SELECT printf('G%07d', i), 'PATIENT' || i, 'GIVEN' || ((i + ?3) % 977), 'M', "
            "CASE WHEN i % 2 = 0 THEN 'F' ELSE 'M' END, date('1940-01-01', '+' || ((i * 131 + ?3) % 29000) || ' days'), "
            "'S', i || ' Generated St.', 'San Isidro', 'Laguna' FROM n",
            values);
        sql("INSERT OR REPLACE INTO Patient_Data.tbPatient (IdNum, HospNum, AdmDate, RoomID, StationID, DoctorID, "
            "LateCharges, PharmaSeniorDiscounted, isCashBasis) " + counter("?2") +
            "SELECT printf('9%07d', i), printf('G%07d', i), datetime(?6, '-' || (i % 30) || ' days'), "
            "CASE i % 4 WHEN 0 THEN '201' WHEN 1 THEN '202' WHEN 2 THEN '301' ELSE 'ICU-1' END, "
            "CASE i % 4 WHEN 0 THEN '2F' WHEN 1 THEN '2F' WHEN 2 THEN '3F' ELSE 'ICU' END, "
            "CASE WHEN i % 2 = 0 THEN 'D001' ELSE 'D002' END, 0, 0, 0 FROM n",
            values);
        sql("INSERT OR REPLACE INTO Patient_Data.tbPatient2 (IdNum, PatientsMed, VIP) "
            "SELECT IdNum, 0, 0 FROM Patient_Data.tbPatient WHERE IdNum LIKE '9%'",
            {});
        sql("INSERT OR REPLACE INTO Patient_Data.tbOutPatient (IDNum, HospNum, AdmDate, StationID, RoomID, OPDStatus, "
            "LateCharges, PharmaSeniorDiscounted, isChargeable) " + counter("?2") +
            "SELECT (900000 + i) || 'A', printf('G%07d', ?2 + i), datetime(?6, '-' || (i % 10) || ' days'), "
            "CASE WHEN i % 5 = 0 THEN 'ER' ELSE 'OPD' END, 'OPD', 'C', 0, 0, 1 FROM n",
            values);
    });
    // Rows first to last of one long table, a batch per savepoint.
    const auto inBatches = [&](qint64 rows, const QString& insert, const QString& select) {
        const qint64 batch = std::max(1, o.batchRows);
        for (qint64 first = 1; first <= rows; first += batch) {
            const qint64 last = std::min(rows, first + batch - 1);
            inSavepoint(sql, [&] { sql(insert + kBatchCounter + select, all + QVariantList{first, last}); });
        }
    };
    inBatches(o.requests,
              QStringLiteral("INSERT INTO Station.tbNurseCommunicationFile (IDNum, HospNum, ItemID, Quantity, DosageID, "
                             "Remarks, Amount, isGeneric, TargetLocationID, DoctorID, RevenueID, StationID, PatientType, "
                             "isStat, UserID, RequestDate, RecordStatus) "),
              QStringLiteral(
                  "SELECT CASE WHEN i % 3 = 0 THEN (900000 + 1 + (i * 7919 + ?3) % ?2) || 'A' "
                  "ELSE printf('9%07d', 1 + (i * 7919 + ?3) % ?2) END, "
                  "printf('G%07d', CASE WHEN i % 3 = 0 THEN ?2 ELSE 0 END + 1 + (i * 7919 + ?3) % ?2), "
                  "printf('G%05d', 1 + (i * 104729 + ?3) % ?1), 1 + i % 10, 'TID', '', 0, 0, '20', 'D001', 'PH', "
                  "CASE WHEN i % 3 = 0 THEN 'OPD' ELSE '2F' END, CASE WHEN i % 3 = 0 THEN 'O' ELSE 'I' END, "
                  "CASE WHEN i % 40 = 0 THEN 1 ELSE 0 END, 'NS001', datetime(?6, '-' || (i % 600) || ' minutes'), '' "
                  "FROM n"));
    inBatches(o.stockCardLines,
              QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, "
                             "QtyIssued, Amount, UserID, LocationID, TargetLocationID, RevenueID, SummaryCode, "
                             "SourceKind, HostID, UnitPrice) "),
              QStringLiteral(
                  "SELECT printf('G%07d', 1 + (i * 7919 + ?3) % ?2), printf('9%07d', 1 + (i * 7919 + ?3) % ?2), "
                  "printf('G%05d', 1 + (i * 104729 + ?3) % ?1), datetime(?6, '-' || (i % 43200) || ' minutes'), "
                  "printf('G%06d', 1 + i / 5), 1 + i % 10, 0, (1 + i % 10) * 3.5, 'PH001', "
                  "CASE WHEN i % 4 = 0 THEN '186' ELSE '20' END, '20', 'PH', 'PH', 1, 'PHARMA-01', 3.5 FROM n"));
    // The generated stock (kept as the count above) is today's: the lines
    // just written came before it.
    inSavepoint(sql, [&] {
        sql("UPDATE Inventory.tbInvent SET OnHand = LastInventoryCount WHERE ItemID LIKE 'G%'", {});
        stock::openingCountsFromCard(sql, QStringLiteral("G%"));
    });
    gatherStatistics(connection);
}

} // namespace hospital

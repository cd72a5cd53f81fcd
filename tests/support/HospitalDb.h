#pragma once
// A hospital database for tests: the six databases in memory (or in a folder,
// for tests that need a second connection), with the schema, the procedures,
// a fixed server clock and a fixed workstation id. Small builders add the rows
// a test needs; every builder fills the columns the program reads with
// plausible values, so a test names only what it is about.
//
//   HospitalDb h;                        // empty hospital, settings only
//   h.drug("PAR500", 3.50);              // stocked at "20", "186" and "109"
//   h.admit("24000101");                 // an in-patient with a master record
//   h.wardRequest("24000101", "PAR500", 6);
//   h.user("PH001", "pharma1");          // a pharmacist; user(..., true) a supervisor
#include "hospital/db/HospitalData.h"
#include "platform/db/SqliteConnection.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace testsupport {

class HospitalDb {
public:
    static constexpr const char* kServerNow = "2024-07-03 10:15:00";
    static constexpr const char* kHostId = "WS01";

    // In memory, with the hospital settings, the locations "20", "186", "109",
    // one station ("2F") and one doctor ("D001") unless bare is true.
    explicit HospitalDb(bool bare = false);
    HospitalDb(HospitalDb&&) = default;
    HospitalDb& operator=(HospitalDb&&) = default;
    // In folder (created when missing); the same start as above.
    static HospitalDb inFolder(const QString& folder, bool bare = false);
    // The demo hospital in memory, on the fixed clock; in a folder for tests
    // that need a second workstation on it.
    static HospitalDb demo(const QString& siteCode = {});
    static HospitalDb demoInFolder(const QString& folder, const QString& siteCode = {});

    // The demo's take-home orders, for the tests of the take-home form itself
    // at a site whose demo has none (its pharmacy lists none).
    void addDemoTakeHomeOrders();

    // Connection string of this database with another workstation id (folders only).
    QString connectionString(const QString& hostId = QLatin1String(kHostId)) const;

    std::shared_ptr<db::SqliteConnection> shared() const { return connection_; }
    db::SqliteConnection& connection() const { return *connection_; }
    hospital::HospitalData& data() { return *data_; }

    // SQLite text on the attached databases ("Inventory.tbInvMaster").
    db::Recordset sql(const QString& text, const QVariantList& params = {}) const;
    // First column of the first row; null when no row.
    QVariant scalar(const QString& text, const QVariantList& params = {}) const;
    // T-SQL through the translator and procedures, as the program sends it.
    db::Recordset execute(const QString& tsql, const QVariantList& params = {}) const;

    // Builders. Prices are the in-patient price; out-patients pay 90 % of it.
    void drug(const QString& itemId, double price, double stock = 100, const QString& name = {});
    void admit(const QString& idNum, const QString& lastName = QStringLiteral("CRUZ"),
               const QString& firstName = QStringLiteral("JUAN"), const QString& stationId = QStringLiteral("2F"));
    void outPatient(const QString& idNum, const QString& lastName = QStringLiteral("REYES"),
                    const QString& firstName = QStringLiteral("LINDA"));
    // Today's stock of an item at a location, as counted: its stock on hand,
    // and the opening count its stock card then gives.
    void stock(const QString& itemId, const QString& locationId, double onHand);
    // A pending ward request line; patientType "I", "O" or "E". Returns its request number.
    qint64 wardRequest(const QString& idNum, const QString& itemId, double quantity,
                       const QString& patientType = QStringLiteral("I"));
    // A pharmacy user of department "15" with all nine pharmacy rights;
    // a supervisor also has the second right code "S".
    void user(const QString& employeeId, const QString& password, bool supervisor = false,
              const QString& lastName = QStringLiteral("DELA CRUZ"), const QString& firstName = QStringLiteral("MARIA"));

private:
    HospitalDb(std::shared_ptr<db::SqliteConnection> connection, QString folder, bool bare);

    std::shared_ptr<db::SqliteConnection> connection_;
    std::unique_ptr<hospital::HospitalData> data_;
    QString folder_;
};

} // namespace testsupport

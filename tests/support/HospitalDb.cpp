#include "support/HospitalDb.h"

#include "hospital/db/DemoHomeMedicines.h"
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/StockMovement.h"

#include <QDir>

// Builder rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace testsupport {

namespace {

QString connectionStringFor(const QString& folder, const QString& hostId)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=%2;FixedTime=%3")
        .arg(folder, hostId, QLatin1String(HospitalDb::kServerNow));
}

std::shared_ptr<db::SqliteConnection> open(const QString& folder)
{
    hospital::registerProcedures();
    if (folder != QLatin1String(":memory:"))
        QDir().mkpath(folder);
    // A new database: its files are created.
    auto connection = std::make_shared<db::SqliteConnection>(
        connectionStringFor(folder, QLatin1String(HospitalDb::kHostId)), db::SqliteConnection::OpenMode::Create);
    hospital::createSchema(*connection);
    return connection;
}

} // namespace

HospitalDb::HospitalDb(bool bare)
    : HospitalDb(open(QStringLiteral(":memory:")), QStringLiteral(":memory:"), bare)
{
}

HospitalDb::HospitalDb(std::shared_ptr<db::SqliteConnection> connection, QString folder, bool bare)
    : connection_(std::move(connection))
    , data_(std::make_unique<hospital::HospitalData>(hospital::runnerFor(*connection_)))
    , folder_(std::move(folder))
{
    if (bare)
        return;
    hospital::HospitalData& h = *data_;
    h.hospital(QStringLiteral("Test General Hospital"), QStringLiteral("1 Test Street"), QString());
    sql(QStringLiteral("INSERT INTO Inventory.tbPharmaDiscountType (SeniorCitizen, Cash, Employee, VAT) "
                       "VALUES (20, 0, 10, 12)"));
    sql(QStringLiteral("INSERT INTO Inventory.tbShiftDesc (FirstShift, SecondShift, ThirdShift) "
                       "VALUES ('7-3', '3-11', '11-7')"));
    sql(QStringLiteral("INSERT INTO Inventory.tbPharmaShiftTime VALUES (7, 0, 15, 0, 23, 0)"));
    h.location(QStringLiteral("20"), QStringLiteral("Main Pharmacy"));
    h.location(QStringLiteral("186"), QStringLiteral("Satellite Pharmacy"));
    h.location(QStringLiteral("109"), QStringLiteral("Emergency Room Pharmacy"));
    h.station(QStringLiteral("2F"), QStringLiteral("Second Floor Ward"));
    h.room(QStringLiteral("201"), QStringLiteral("2F"), QStringLiteral("Ward"), 0);
    h.classification(QStringLiteral("MED"), QStringLiteral("Medicines"));
    h.doctor(QStringLiteral("D001"), QStringLiteral("SANTOS"), QStringLiteral("MARIA"));
}

HospitalDb HospitalDb::inFolder(const QString& folder, bool bare)
{
    return HospitalDb(open(folder), folder, bare);
}

HospitalDb HospitalDb::demo(const QString& siteCode)
{
    HospitalDb h(open(QStringLiteral(":memory:")), QStringLiteral(":memory:"), true);
    hospital::loadDemoData(h.connection(), siteCode);
    return h;
}

HospitalDb HospitalDb::demoInFolder(const QString& folder, const QString& siteCode)
{
    HospitalDb h(open(folder), folder, true);
    hospital::loadDemoData(h.connection(), siteCode);
    return h;
}

void HospitalDb::addDemoTakeHomeOrders()
{
    hospital::loadDemoTakeHomeOrders(*data_, hospital::runnerFor(*connection_), connection_->now());
}

QString HospitalDb::connectionString(const QString& hostId) const
{
    return connectionStringFor(folder_, hostId);
}

db::Recordset HospitalDb::sql(const QString& text, const QVariantList& params) const
{
    return connection_->sqlite(text, params);
}

QVariant HospitalDb::scalar(const QString& text, const QVariantList& params) const
{
    const db::Recordset rs = sql(text, params);
    return rs.rows().isEmpty() ? QVariant() : rs.rows().first().value(0);
}

db::Recordset HospitalDb::execute(const QString& tsql, const QVariantList& params) const
{
    return connection_->execute(tsql, params);
}

void HospitalDb::drug(const QString& itemId, double price, double stock, const QString& name)
{
    hospital::ItemRow row;
    row.itemId = itemId;
    row.name = name.isEmpty() ? itemId : name;
    row.description = QStringLiteral("tablet");
    row.priceIn = price;
    row.priceOut = price * 0.9;
    row.cost = price / 2;
    row.stock = {{QStringLiteral("20"), stock}, {QStringLiteral("186"), stock}, {QStringLiteral("109"), stock}};
    data_->item(row);
}

void HospitalDb::stock(const QString& itemId, const QString& locationId, double onHand)
{
    sql(QStringLiteral("UPDATE Inventory.tbInvent SET OnHand = ? WHERE ItemID = ? AND LocationID = ?"),
        {onHand, itemId, locationId});
    hospital::stock::openingCountsFromCard(hospital::runnerFor(*connection_), itemId);
}

void HospitalDb::admit(const QString& idNum, const QString& lastName, const QString& firstName,
                       const QString& stationId)
{
    hospital::PatientRow row;
    row.idNum = idNum;
    row.hospNum = QStringLiteral("H") + idNum;
    row.lastName = lastName;
    row.firstName = firstName;
    row.middleName = QStringLiteral("SANTOS");
    row.admDate = QStringLiteral("2024-07-01 08:00:00");
    row.roomId = QStringLiteral("201");
    row.stationId = stationId;
    row.doctorId = QStringLiteral("D001");
    data_->patient(row);
}

void HospitalDb::outPatient(const QString& idNum, const QString& lastName, const QString& firstName)
{
    hospital::PatientRow row;
    row.idNum = idNum;
    row.hospNum = QStringLiteral("H") + idNum;
    row.lastName = lastName;
    row.firstName = firstName;
    row.middleName = QStringLiteral("CASTRO");
    row.outPatient = true;
    row.admDate = QStringLiteral("2024-07-03 08:00:00");
    row.stationId = QStringLiteral("OPD");
    row.doctorId = QStringLiteral("D001");
    data_->patient(row);
}

qint64 HospitalDb::wardRequest(const QString& idNum, const QString& itemId, double quantity,
                               const QString& patientType)
{
    hospital::RequestRow row;
    row.idNum = idNum;
    row.itemId = itemId;
    row.quantity = quantity;
    row.patientType = patientType;
    row.stationId = patientType == QLatin1String("I") ? QStringLiteral("2F")
                    : patientType == QLatin1String("E") ? QStringLiteral("ER")
                                                        : QStringLiteral("OPD");
    row.dosageId = QStringLiteral("TID");
    row.userId = QStringLiteral("NS001");
    row.requestDate = QStringLiteral("2024-07-03 08:00:00");
    row.doctorId = QStringLiteral("D001");
    row.targetLocationId = patientType == QLatin1String("E") ? QStringLiteral("109") : QStringLiteral("20");
    return data_->request(row);
}

void HospitalDb::user(const QString& employeeId, const QString& password, bool supervisor, const QString& lastName,
                      const QString& firstName)
{
    hospital::UserRow row;
    row.employeeId = employeeId;
    row.lastName = lastName;
    row.firstName = firstName;
    row.middleName = QStringLiteral("SANTOS");
    row.initials = firstName.left(1) + lastName.left(1);
    row.position = supervisor ? QStringLiteral("Chief Pharmacist") : QStringLiteral("Pharmacist");
    row.password = password;
    row.rightCode2 = supervisor ? QStringLiteral("S") : QString();
    row.rights = supervisor ? QStringLiteral("S") : QString();
    data_->user(row);
}

} // namespace testsupport

#include "support/HospitalDb.h"

#include "hospital/db/DemoHomeMedicines.h"
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/StockMovement.h"
#include "platform/db/TsqlTranslator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <functional>
#include <stdexcept>

// Builder rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace testsupport {

namespace {

QString connectionStringFor(const QString& folder, const QString& hostId)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=%2;FixedTime=%3")
        .arg(folder, hostId, QLatin1String(HospitalDb::kServerNow));
}

// A new database with the hospital's schema: its files are created. A
// scratch one (the files the tests' hospitals are copied from) writes
// without waiting for the disk: each statement of the schema and of a demo
// is a write of its own, and a making cut short is made again anyway.
std::shared_ptr<db::SqliteConnection> made(const QString& folder, bool scratch = false)
{
    hospital::registerProcedures();
    if (folder != QLatin1String(":memory:"))
        QDir().mkpath(folder);
    auto connection = std::make_shared<db::SqliteConnection>(
        connectionStringFor(folder, QLatin1String(HospitalDb::kHostId)), db::SqliteConnection::OpenMode::Create);
    if (scratch)
        for (const QString& name : db::TsqlTranslator::databases())
            connection->sqlite(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(name));
    hospital::createSchema(*connection);
    return connection;
}

// The six databases of a hospital made before (the schema alone, or a
// site's demo) copied page by page into a new connection: a test program
// makes each once and copies it for every test that starts from it.
std::shared_ptr<db::SqliteConnection> copyOf(db::SqliteConnection& made)
{
    hospital::registerProcedures();
    auto copy = std::make_shared<db::SqliteConnection>(
        connectionStringFor(QStringLiteral(":memory:"), QLatin1String(HospitalDb::kHostId)),
        db::SqliteConnection::OpenMode::Create);
    for (const QString& name : db::TsqlTranslator::databases()) {
        const QByteArray database = name.toUtf8();
        sqlite3_backup* backup = sqlite3_backup_init(copy->handle(), database.constData(), made.handle(),
                                                     database.constData());
        const int rc = backup ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(copy->handle());
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            throw std::runtime_error("the hospital made before could not be copied: " + name.toStdString());
    }
    return copy;
}

QStringList databaseFiles()
{
    QStringList files;
    for (const QString& name : db::TsqlTranslator::databases())
        files << name + QStringLiteral(".db");
    return files;
}

// A new folder's six files copied from a folder made once a test program
// for each kind of hospital (the schema alone, or a site's demo): made in
// each folder anew, every statement of the schema and of the demo was its
// own write, synced to the disk. The connection is opened as a new
// folder's. A folder that already holds one of the files is opened as it
// is, and its schema completed.
std::shared_ptr<db::SqliteConnection> open(const QString& folder, const QString& kind = QStringLiteral("schema"),
                                           const std::function<void(db::SqliteConnection&)>& fill = {})
{
    if (folder == QLatin1String(":memory:"))
        return made(folder);
    QDir().mkpath(folder);
    const QStringList files = databaseFiles();
    for (const QString& file : files)
        if (QFileInfo::exists(QDir(folder).filePath(file))) {
            auto connection = made(folder);
            if (fill)
                fill(*connection);
            return connection;
        }
    static QTemporaryDir kept; // removed as the test program ends
    static QSet<QString> ready;
    if (!kept.isValid())
        throw std::runtime_error("no temporary folder for the hospitals the tests copy: "
                                 + kept.errorString().toStdString());
    const QString source = kept.filePath(kind);
    if (!ready.contains(kind)) {
        // A making that failed half-way is not built on: it starts again.
        QDir(source).removeRecursively();
        auto maker = made(source, true);
        if (fill)
            fill(*maker);
        maker.reset(); // closed: its files whole and no lock held while they are copied
        ready.insert(kind);
    }
    for (const QString& file : files)
        if (!QFile::copy(QDir(source).filePath(file), QDir(folder).filePath(file)))
            throw std::runtime_error("a new hospital's files could not be copied into " + folder.toStdString());
    hospital::registerProcedures();
    return std::make_shared<db::SqliteConnection>(connectionStringFor(folder, QLatin1String(HospitalDb::kHostId)),
                                                  db::SqliteConnection::OpenMode::Create);
}

// The schema alone, made once a test program: a new database in memory
// copies its pages instead of running the schema's statements again.
db::SqliteConnection& madeSchema()
{
    static const std::shared_ptr<db::SqliteConnection> schema = made(QStringLiteral(":memory:"));
    return *schema;
}

// The demo of a site as loadDemoData makes it, made once.
db::SqliteConnection& madeDemo(const QString& siteCode)
{
    static QHash<QString, std::shared_ptr<db::SqliteConnection>> made;
    std::shared_ptr<db::SqliteConnection>& demo = made[siteCode];
    if (!demo) {
        demo = copyOf(madeSchema());
        hospital::loadDemoData(*demo, siteCode);
    }
    return *demo;
}

} // namespace

HospitalDb::HospitalDb(bool bare)
    : HospitalDb(copyOf(madeSchema()), QStringLiteral(":memory:"), bare)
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
    return HospitalDb(copyOf(madeDemo(siteCode)), QStringLiteral(":memory:"), true);
}

HospitalDb HospitalDb::demoInFolder(const QString& folder, const QString& siteCode)
{
    const auto demo = [&siteCode](db::SqliteConnection& connection) { hospital::loadDemoData(connection, siteCode); };
    return HospitalDb(open(folder, QStringLiteral("demo-") + siteCode, demo), folder, true);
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

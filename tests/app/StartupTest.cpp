// The start-up sequence driven through scripted services: the failure table
// of Main and the connection chain of InitComponents.
#include "app/Startup.h"
#include "core/CoreDatabase.h"
#include "platform/db/RecordingConnection.h"
#include "platform/ui/SettingsStore.h"
#include "platform/vb/AppError.h"
#include "platform/vb/ProgramVersion.h"
#include "support/ScratchSupportLog.h"
#include "support/ScratchSystemSettings.h"
#include "support/ScriptedMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <optional>

namespace {

// The world around the start-up, scripted; every call is logged.
class ScriptedServices : public app::StartupServices {
public:
    explicit ScriptedServices(std::shared_ptr<db::Connection> connection) : connection_(std::move(connection)) {}

    bool componentsCreated = true;
    bool otherInstance = false;
    bool isConnected = true;
    int failStep = 0;                    // a step that reports false
    int raiseAtStep = 0;                 // a step that raises
    bool optionsRaise = false;
    QStringList log;
    int progress = -1;
    int progressWhenMainLoaded = -1;

    bool createComponents() override { log << "create"; return componentsCreated; }
    bool anotherInstanceRunning() override { return otherInstance; }
    void logIn(const QString& dept) override { log << "login " + dept; }
    bool connected() override { return isConnected; }
    std::shared_ptr<db::Connection> connection() override { return connection_; }
    app::UserIdentity identity() override
    {
        return {QStringLiteral("U1"), QStringLiteral("Ana Cruz"), QStringLiteral("AC"), QStringLiteral("Pharmacist")};
    }
    void createDrugPicker(bool byGeneric) override { log << (byGeneric ? "picker generic" : "picker drugs"); }
    bool connectStep(int step, std::shared_ptr<db::Connection> connection) override
    {
        log << QStringLiteral("connect %1").arg(step);
        lastConnection = std::move(connection);
        if (step == raiseAtStep)
            throw vb::AppError(429, QStringLiteral("ActiveX component can't create object"));
        return step != failStep;
    }
    void readOptions(int& timer, int& senior) override
    {
        log << "options";
        if (optionsRaise)
            throw vb::AppError(5, QStringLiteral("Options unreadable"));
        timer = 3;
        senior = 20;
    }
    void processEvents() override { log << "events"; }
    void showSplash() override { log << "splash"; }
    void setProgress(int value) override { progress = value; }
    void closeSplash() override { log << "close splash"; }
    void loadMainWindow() override
    {
        log << "load main";
        progressWhenMainLoaded = progress;
    }
    void showMainWindow() override { log << "show main"; }
    QString programFolder() override { return QStringLiteral("/opt/tolbrane"); }

    std::shared_ptr<db::Connection> lastConnection;

private:
    std::shared_ptr<db::Connection> connection_;
};

// Answers the host-id query with no row.
class HostlessConnection : public db::RecordingConnection {
public:
    using RecordingConnection::RecordingConnection;
    db::Recordset send(const QString& sql, const QVariantList& params) override
    {
        if (sql.contains(QLatin1String("Host_ID()")))
            return db::Recordset({QStringLiteral("HostID")}, {});
        return RecordingConnection::send(sql, params);
    }
};

// The embedded database dressed as the hospital's SQL Server (an ODBC string).
class ServerConnection : public db::RecordingConnection {
public:
    using RecordingConnection::RecordingConnection;
    QString connectionString() const override
    {
        return QStringLiteral("Provider=ODBC;Driver=FreeTDS;Server=dbhost;Database=Inventory;UID=pharmacy;PWD=x");
    }
};

class Startup : public CoreDatabase {
protected:
    void SetUp() override
    {
        CoreDatabase::SetUp();
        core::setSharedConnection(nullptr); // start-up hands it over itself
        sql("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, Bygeneric) "
            "VALUES ('St. Ives', '1 Main St', 'ZQ', 1)");
        sql("INSERT INTO Inventory.tbHospitalInfo (MaximumReceiptEntry) VALUES (12)");
        sql("INSERT INTO Inventory.tbPharmaDiscountType VALUES (20, 5, 10, 12)");
    }
    bool run(ScriptedServices& services) { return app::Main(services); }

    ScriptedMessageBoxes boxes;
};

TEST_F(Startup, ACompleteStartUpReachesTheMainWindow)
{
    ScriptedServices services(db_);
    ASSERT_TRUE(run(services));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(services.log.first(), "create");
    EXPECT_EQ(services.log.mid(1, 3), (QStringList{"login 15", "events", "splash"}));
    EXPECT_EQ(services.log.last(3), (QStringList{"load main", "close splash", "show main"}));
    EXPECT_TRUE(services.log.contains("picker generic"));
    EXPECT_EQ(services.progressWhenMainLoaded, app::kConnectionSteps);
    EXPECT_EQ(services.lastConnection, db_);

    EXPECT_EQ(gHostID, "WS01");
    EXPECT_EQ(gHospitalName, "St. Ives");
    EXPECT_EQ(gMaximumReceiptEntry, 12);
    EXPECT_EQ(gVATRate, 12);
    EXPECT_EQ(gCommunicationTimer, 3);
    EXPECT_EQ(gOptionsSeniorDiscount, 20);
    EXPECT_EQ(gEmployeeCode, "U1");
    EXPECT_EQ(gEmployeeName, "Ana Cruz");
    EXPECT_EQ(gEmployeeInitial, "AC");
    EXPECT_EQ(gEmployeePosition, "Pharmacist");
    EXPECT_EQ(gReportPath, "/opt/tolbrane/REPORTS");
    EXPECT_EQ(gClientReportPath, "/opt/tolbrane/REPORTS/ZQ");
    EXPECT_EQ(gInventoryRights, "A");
    EXPECT_EQ(gStockCardLocationID, "21");
    EXPECT_TRUE(gFirstActivation);
    EXPECT_FALSE(gExitRequested);
    EXPECT_EQ(db_->commandTimeout(), 240);
}

TEST_F(Startup, FailuresEndTheProgramWithoutAMainWindow)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedServices&)> arrange;
        QStringList messages;
        QString title;
        bool loggedIn;
    };
    const QString notConnected =
        QStringLiteral("Unable to connect to server. Please contance EDP personell for assistance.");
    const QString componentFailed = QStringLiteral(
        "Important component was unable to connect to server.;Please contact EDP personell for assistance.");
    const Case cases[] = {
        {"components not created", [](ScriptedServices& s) { s.componentsCreated = false; },
         {"Error Registering DLL"}, "Tolbrane", false},
        {"second instance", [](ScriptedServices& s) { s.otherInstance = true; },
         {"Tolbrane Program Already Loaded...."}, "MESSAGE", false},
        {"not connected", [](ScriptedServices& s) { s.isConnected = false; }, {notConnected}, "Tolbrane", true},
        {"a component reports false", [](ScriptedServices& s) { s.failStep = 5; }, {componentFailed}, "Tolbrane", true},
        {"a component raises", [](ScriptedServices& s) { s.raiseAtStep = 5; },
         {"4 ActiveX component can't create object", componentFailed}, "Tolbrane", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::resetGlobals();
        boxes.clear();
        ScriptedServices services(db_);
        c.arrange(services);
        EXPECT_FALSE(run(services));
        boxes.expectPrompts(c.messages);
        if (!boxes.boxes().isEmpty()) {
            EXPECT_EQ(boxes.boxes()[0].title, c.title);
        }
        EXPECT_EQ(services.log.contains("login 15"), c.loggedIn);
        EXPECT_FALSE(services.log.contains("load main"));
        EXPECT_FALSE(services.log.contains("show main"));
        if (c.loggedIn) {
            EXPECT_EQ(services.log.last(), "close splash");
        }
        EXPECT_FALSE(gExitRequested);
    }
}

TEST_F(Startup, AComponentThatFailsStopsTheChainButTheOptionsAreStillRead)
{
    ScriptedServices services(db_);
    services.failStep = 5;
    EXPECT_FALSE(run(services));
    boxes.expect(QStringLiteral("Important component was unable to connect to server."));
    EXPECT_EQ(services.progress, 4);
    EXPECT_TRUE(services.log.contains("connect 5"));
    EXPECT_FALSE(services.log.contains("connect 6"));
    EXPECT_TRUE(services.log.contains("options"));
    EXPECT_EQ(gOptionsSeniorDiscount, 20);
}

TEST_F(Startup, AnOptionsErrorAfterACompleteChainIsShownAndStartUpGoesOn)
{
    ScriptedServices services(db_);
    services.optionsRaise = true;
    EXPECT_TRUE(run(services));
    boxes.expectPrompts({"21 Options unreadable"});
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].buttons, vb::vbOKOnly);
    EXPECT_TRUE(services.log.contains("show main"));
}

TEST_F(Startup, NoHostIdEndsAfterTheFirstSettingsLoad)
{
    ScriptedServices services(std::make_shared<HostlessConnection>(db_));
    EXPECT_FALSE(run(services));
    boxes.expectPrompts({"No Host ID was detected!  Please refer to your EDP staff."});
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, "OH! NO!");
    EXPECT_EQ(boxes.boxes()[0].buttons, vb::vbCritical);
    EXPECT_EQ(gHostID, "");
    EXPECT_EQ(gHospitalName, "St. Ives");             // loaded once
    EXPECT_TRUE(services.log.contains("picker generic")); // and the picker created
    EXPECT_FALSE(services.log.contains("connect 1"));
    EXPECT_EQ(services.log.last(), "close splash");
}

TEST_F(Startup, NoHospitalInformationEndsWithoutAMessage)
{
    sql("DELETE FROM Patient_Data.tbHospitalInfo");
    ScriptedServices services(db_);
    EXPECT_FALSE(run(services));
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(services.log.contains("connect 21"));
    EXPECT_FALSE(services.log.contains("load main"));
    EXPECT_EQ(services.log.last(), "close splash");
}

TEST_F(Startup, OnTheServerWhatIsMissingIsNamedBeforeAnyComponentConnects)
{
    sql("DROP TABLE Inventory.tbPharmaRxMark");
    sql("ALTER TABLE Inventory.tbInvStockCard DROP COLUMN VerifyID");
    ScriptedServices services(std::make_shared<ServerConnection>(db_));
    EXPECT_FALSE(run(services));
    boxes.expect(QStringLiteral("The hospital's server lacks what Tolbrane needs:"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    const QString prompt = boxes.boxes()[0].prompt;
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("The hospital's server lacks what Tolbrane needs:"))) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("Tolbrane's own table(s) missing: Inventory.dbo.tbPharmaRxMark.")))
        << prompt.toStdString();
    EXPECT_TRUE(prompt.contains(QStringLiteral("Inventory.dbo.tbInvStockCard lacks the column(s) VerifyID.")))
        << prompt.toStdString();
    EXPECT_EQ(boxes.boxes()[0].buttons, vb::vbCritical);
    EXPECT_FALSE(services.log.contains("connect 1"));
    EXPECT_EQ(services.log.last(), "close splash");

    // The embedded database is not checked: it is made with the whole schema.
    boxes.clear();
    core::resetGlobals();
    ScriptedServices embedded(db_);
    EXPECT_TRUE(run(embedded));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

TEST_F(Startup, WithTheWholeSchemaOnTheServerStartUpGoesOn)
{
    ScriptedServices services(std::make_shared<ServerConnection>(db_));
    EXPECT_TRUE(run(services));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
}

// The oldest version allowed to write the hospital, as the server records it:
// a server a later version's script brought forward is not worked on by this
// one (an older build for it), which names the version to install; nor is
// one this version's script has not brought forward, whose older
// workstations would still save without this version's checks.
TEST_F(Startup, OnTheServerAnOlderVersionThanTheRecordedOneIsRefusedNamingTheVersionToInstall)
{
    const vb::ProgramVersion later{vb::kProgramVersion.major, vb::kProgramVersion.minor + 1, 0};
    const struct {
        const char* what;
        int recorded; // 0: no row
        QString told;
    } cases[] = {
        {"a later version's", later.code(),
         QStringLiteral("The hospital's server was brought forward for Tolbrane %1, and this version (%2) may no longer "
                        "write it: its saves lack checks of the later version's. Install Tolbrane %1 or later on this "
                        "workstation.")
             .arg(later.text(), vb::kProgramVersion.text())},
        {"an earlier version's", 1000000,
         QStringLiteral("The hospital's server has not been brought forward for this version of Tolbrane (%1)")
             .arg(vb::kProgramVersion.text())},
        {"none", 0, QStringLiteral("\"tolbrane-db server-script\"")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        core::resetGlobals();
        sql("DELETE FROM Inventory.tbPharmaProgramVersion");
        if (c.recorded != 0)
            sql(QStringLiteral("INSERT INTO Inventory.tbPharmaProgramVersion (OldestVersion) VALUES (%1)").arg(c.recorded));
        ScriptedServices services(std::make_shared<ServerConnection>(db_));
        EXPECT_FALSE(run(services));
        boxes.expect(c.told);
        ASSERT_EQ(boxes.boxes().size(), 1) << boxes.prompts().join('|').toStdString();
        EXPECT_EQ(boxes.boxes()[0].buttons, vb::vbCritical);
        EXPECT_FALSE(services.log.contains("connect 1"));
    }
}

TEST_F(Startup, ASettingsFileOthersCanReadIsTightenedWithOneWarning)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ui::setSettingsFolder(folder.path());
    ui::saveProgramSetting(QStringLiteral("Database/ConnectionString"),
                           QStringLiteral("Provider=ODBC;Driver=FreeTDS;Server=dbhost;UID=pharmacy;PWD=s3cret"));
    const QString file = ui::settingsFilePath();
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        boxes.clear();
        core::resetGlobals();
        ScriptedServices services(db_);
        EXPECT_TRUE(run(services));
        ASSERT_EQ(boxes.boxes().size(), start == 1 ? 1 : 0) << boxes.prompts().join('|').toStdString();
        if (start == 1) {
            EXPECT_EQ(boxes.boxes()[0].title, "WARNING");
            EXPECT_TRUE(boxes.boxes()[0].prompt.contains(file)) << boxes.boxes()[0].prompt.toStdString();
            boxes.expect(QStringLiteral("The settings file %1 holds a password and other users of this computer "
                                        "could read it. It is now readable by you only.")
                             .arg(file));
        }
    }
    ui::setSettingsFolder({});
    EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

// Each check of the start-up that stops the program leaves its message in
// the support log under tolbrane.startup, whatever its box's icon, and the
// start-up's end after it.
TEST_F(Startup, EachFailedCheckIsWrittenToTheSupportLog)
{
    const struct {
        const char* name;
        std::function<void(ScriptedServices&)> arrange;
        const char* message;
    } cases[] = {
        {"second instance", [](ScriptedServices& s) { s.otherInstance = true; }, "Tolbrane Program Already Loaded...."},
        {"not connected", [](ScriptedServices& s) { s.isConnected = false; }, "Unable to connect to server."},
        {"a component reports false", [](ScriptedServices& s) { s.failStep = 5; },
         "Important component was unable to connect to server."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        core::resetGlobals();
        ScratchSupportLog log;
        ScriptedServices services(db_);
        c.arrange(services);
        EXPECT_FALSE(run(services));
        boxes.expect(QString::fromUtf8(c.message));
        const QStringList lines = log.linesWith(QStringLiteral("tolbrane.startup"), {QStringLiteral(" WARNING ")});
        ASSERT_EQ(lines.size(), 2) << log.lines().join('\n').toStdString();
        EXPECT_TRUE(lines[0].contains(QString::fromUtf8(c.message))) << lines[0].toStdString();
        EXPECT_TRUE(lines[1].endsWith("the start-up ended before the main window")) << lines[1].toStdString();
    }

    // The server's missing tables: named in the log as in the box.
    core::resetGlobals();
    sql("DROP TABLE Inventory.tbPharmaRxMark");
    ScratchSupportLog log;
    ScriptedServices server(std::make_shared<ServerConnection>(db_));
    EXPECT_FALSE(run(server));
    boxes.expect(QStringLiteral("The hospital's server lacks what Tolbrane needs:"));
    EXPECT_EQ(log.linesWith(QStringLiteral("tolbrane.startup"),
                            {QStringLiteral(" ERROR "), QStringLiteral("Inventory.dbo.tbPharmaRxMark")})
                  .size(),
              1)
        << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.everything().contains(QStringLiteral("PWD=x")));
}

// A workstation's file every user can read, holding the server's password,
// is named at every start, with how to restrict it; the start goes on.
TEST_F(Startup, TheWorkstationsFileEveryoneCanReadWithAPasswordIsNamedAtEveryStart)
{
    ScratchSystemSettings system;
    system.write("[Database]\nConnectionString=\"Provider=ODBC;Driver=FreeTDS;Server=dbhost;UID=pharmacy;PWD=s3cret\"\n");
    const QString file = system.file();
    ScratchSupportLog log;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        core::resetGlobals();
        ScriptedServices services(db_);
        EXPECT_TRUE(run(services));
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.last().title, "WARNING");
        EXPECT_TRUE(boxes.boxes()[0].prompt.contains(QStringLiteral("chmod 0640 ") + file))
            << boxes.boxes()[0].prompt.toStdString();
        boxes.clear();
    }
    EXPECT_EQ(log.linesWith(QStringLiteral("tolbrane.startup"), {QStringLiteral(" WARNING "), file}).size(), 2)
        << log.lines().join('\n').toStdString();
    EXPECT_FALSE(log.everything().contains(QStringLiteral("s3cret")));
}

TEST_F(Startup, TheSiteFolderIsUsedOnlyForAPlainSiteCode)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "/opt/tolbrane/REPORTS/"},
        {"KVT", "/opt/tolbrane/REPORTS/KVT"},
        {"../x", "/opt/tolbrane/REPORTS/"},
    };
    for (auto [site, folder] : cases) {
        gClientName = QString::fromLatin1(site);
        app::SetReportPaths(QStringLiteral("/opt/tolbrane"));
        EXPECT_EQ(gReportPath, "/opt/tolbrane/REPORTS");
        EXPECT_EQ(gClientReportPath, folder) << site;
    }
}

} // namespace

// tolbrane-db config: the settings in force for the user who runs it, each
// with the file it comes from, the user's over the workstation's, passwords
// and keys masked.
#include "DbToolRun.h"

#include "support/ScratchSystemSettings.h"

#include "platform/ui/SettingsStore.h"
#include "platform/vb/ProgramVersion.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(ToolConfig, NamesEachSettingInForceWithItsFilePasswordsMasked)
{
    ScratchSystemSettings workstation;
    workstation.write("[Database]\nConnectionString=\"Provider=ODBC;Driver=FreeTDS;Server=dbhost;UID=pharmacy;PWD=s3cret\"\n"
                      "[Security]\nPasswordKey=ZEBRA\n[Pharma%20Module]\nSettings\\ChargeSlipCopies=2\n");
    const QString system = workstation.file();

    testsupport::ToolRun run = testsupport::tool({QStringLiteral("config")});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Your settings file: %1 (none)\n").arg(ui::settingsFilePath())))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("The workstation's settings file: %1\n").arg(system))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Database/ConnectionString = Provider=ODBC;Driver=FreeTDS;Server=dbhost;"
                                                "UID=pharmacy;PWD=****\n    from %1\n")
                                     .arg(system)))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Security/PasswordKey = ****\n"))) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("s3cret"));
    EXPECT_FALSE(run.out.contains("ZEBRA"));

    // The user's own key overrides the workstation's, and says so.
    ui::saveSetting(QStringLiteral("Pharma Module"), QStringLiteral("Settings"), QStringLiteral("ChargeSlipCopies"),
                    QStringLiteral("3"));
    run = testsupport::tool({QStringLiteral("config")});
    EXPECT_TRUE(run.out.contains(QStringLiteral("Pharma Module/Settings/ChargeSlipCopies = 3\n    from %1, over the "
                                                "workstation's %2\n")
                                     .arg(ui::settingsFilePath(), system)))
        << run.out.toStdString();
    QFile::remove(ui::settingsFilePath());

    // Without a connection setting anywhere, the demo database is named.
    workstation.remove();
    run = testsupport::tool({QStringLiteral("config")});
    EXPECT_TRUE(run.out.contains(QStringLiteral("Database/ConnectionString is not set: Tolbrane opens Provider=SQLite;"
                                                "Data Source=")))
        << run.out.toStdString();

    run = testsupport::tool({QStringLiteral("--version")});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, QStringLiteral("tolbrane-db %1\n").arg(vb::kProgramVersion.text()));
}

} // namespace

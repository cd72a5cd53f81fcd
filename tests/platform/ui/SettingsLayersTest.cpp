// The workstation's settings file stands under each user's own: a key the
// user's file lacks is read from it, a key the user's file has overrides it,
// key by key; only the user's file is written. What is in force, and from
// where, is listed with passwords masked.
#include "platform/ui/SettingsFilePrivacy.h"
#include "platform/ui/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class SettingsLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        savedDirs_ = qgetenv("XDG_CONFIG_DIRS");
        // Two system folders, the first the more important, as XDG_CONFIG_DIRS orders them.
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(folder("etc-xdg") + QLatin1Char(':') + folder("usr-xdg")));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_DIRS", savedDirs_);
        ui::setSettingsFolder({});
        QFile::remove(ui::settingsFilePath());
    }

    QString folder(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    QString systemFile(const char* name) const { return QDir(folder(name)).filePath(QStringLiteral("Tolbrane/Tolbrane.conf")); }
    void write(const QString& path, const char* text, QFileDevice::Permissions mode = QFileDevice::ReadOwner
                                                                                     | QFileDevice::WriteOwner
                                                                                     | QFileDevice::ReadGroup
                                                                                     | QFileDevice::ReadOther)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        ASSERT_TRUE(QFile::setPermissions(path, mode));
    }

    QTemporaryDir dir_;
    QByteArray savedDirs_;
};

TEST_F(SettingsLayers, TheUsersFileIsBesideTheProgramsNameWhicheverProgramReadsIt)
{
    EXPECT_EQ(ui::settingsFilePath(),
              QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("Tolbrane/Tolbrane.conf")));
    EXPECT_EQ(ui::systemSettingsFiles(), (QStringList{systemFile("etc-xdg"), systemFile("usr-xdg")}));
    qputenv("XDG_CONFIG_DIRS", "");
    EXPECT_EQ(ui::systemSettingsFiles(), QStringList{"/etc/xdg/Tolbrane/Tolbrane.conf"});
}

TEST_F(SettingsLayers, TheSystemFileAloneSetsEveryKeyAndTheUsersOverridesItKeyByKey)
{
    write(systemFile("etc-xdg"), "[Database]\nConnectionString=\"Provider=ODBC;Driver=FreeTDS;Server=dbhost;UID=pharmacy;"
                                 "PWD=s3cret\"\n[Pharma%20Module]\nSettings\\ChargeSlipCopies=2\nSettings\\Printer=Slips\n");
    write(systemFile("usr-xdg"), "[Pharma%20Module]\nSettings\\ChargeSlipCopies=9\nSettings\\Drawer=1\n");
    EXPECT_EQ(ui::programSetting(QStringLiteral("Database/ConnectionString")),
              "Provider=ODBC;Driver=FreeTDS;Server=dbhost;UID=pharmacy;PWD=s3cret");
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "ChargeSlipCopies"), "2"); // the first folder's
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "Drawer"), "1");           // only the second has it
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "Missing", "none"), "none");

    // The user's key wins over both; the keys the user's file lacks still come from them.
    ui::saveSetting("Pharma Module", "Settings", "ChargeSlipCopies", "3");
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "ChargeSlipCopies"), "3");
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "Printer"), "Slips");
    // Only the user's file is written; deleting the user's key shows the system's again.
    QFile system(systemFile("etc-xdg"));
    ASSERT_TRUE(system.open(QIODevice::ReadOnly));
    EXPECT_TRUE(system.readAll().contains("ChargeSlipCopies=2"));
    ui::deleteSetting("Pharma Module", "Settings", "ChargeSlipCopies");
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "ChargeSlipCopies"), "2");

    ui::saveProgramSetting(QStringLiteral("Database/ConnectionString"), QStringLiteral("Provider=SQLite;Data Source=/srv/demo"));
    const QList<ui::SettingInForce> inForce = ui::settingsInForce();
    QStringList listed;
    for (const ui::SettingInForce& s : inForce)
        listed << QStringLiteral("%1=%2 (%3%4%5)")
                      .arg(s.key, ui::shownSettingValue(s.key, s.value), QFileInfo(QFileInfo(s.file).path()).path(),
                           s.system ? QStringLiteral(", system") : QString(),
                           s.overrides.isEmpty() ? QString() : QStringLiteral(", over ") + s.overrides);
    const QString user = QFileInfo(QFileInfo(ui::settingsFilePath()).path()).path();
    EXPECT_EQ(listed, (QStringList{
                          "Database/ConnectionString=Provider=SQLite;Data Source=/srv/demo (" + user + ", over "
                              + systemFile("etc-xdg") + ")",
                          "Pharma Module/Settings/ChargeSlipCopies=2 (" + folder("etc-xdg") + ", system)",
                          "Pharma Module/Settings/Drawer=1 (" + folder("usr-xdg") + ", system)",
                          "Pharma Module/Settings/Printer=Slips (" + folder("etc-xdg") + ", system)",
                      }))
        << listed.join('\n').toStdString();
}

TEST_F(SettingsLayers, PasswordsAndKeysAreShownMasked)
{
    EXPECT_EQ(ui::shownSettingValue("Database/ConnectionString", "Provider=ODBC;Server=dbhost;UID=pharmacy;PWD=s3cret"),
              "Provider=ODBC;Server=dbhost;UID=pharmacy;PWD=****");
    EXPECT_EQ(ui::shownSettingValue("Security/PasswordKey", "PLUM"), "****");
    EXPECT_EQ(ui::shownSettingValue("Pharma Module/Settings/ChargeSlipCopies", "2"), "2");
}

// The workstation's file can hold the server's password for every user: it
// must then be readable by Tolbrane's users only, which the program cannot
// make it: it names the file and what its administrator does.
TEST_F(SettingsLayers, ASystemFileEveryoneCanReadWithAPasswordIsNamedWithHowToRestrictIt)
{
    const char* withPassword = "[Database]\nConnectionString=\"Provider=ODBC;Driver=FreeTDS;UID=pharmacy;PWD=s3cret\"\n";
    write(systemFile("etc-xdg"), withPassword);
    const QString warning = ui::systemSettingsFilesWarning();
    EXPECT_TRUE(warning.contains(QStringLiteral("The workstation's settings file %1 holds a password, and every user "
                                                "of this computer can read it.")
                                     .arg(systemFile("etc-xdg"))))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("chgrp tolbrane %1\n  chmod 0640 %1").arg(systemFile("etc-xdg"))))
        << warning.toStdString();
    EXPECT_FALSE(warning.contains("s3cret"));
    // Said at every start until put right; the file is left as it is.
    EXPECT_EQ(ui::systemSettingsFilesWarning(), warning);
    EXPECT_TRUE(QFileInfo(systemFile("etc-xdg")).permissions() & QFileDevice::ReadOther);

    const struct {
        const char* text;
        QFileDevice::Permissions mode;
    } quiet[] = {
        {withPassword, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup}, // 0640
        {"[Database]\nConnectionString=\"Provider=SQLite;Data Source=/srv/demo\"\n",
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
    };
    for (const auto& q : quiet) {
        SCOPED_TRACE(q.text);
        write(systemFile("etc-xdg"), q.text, q.mode);
        EXPECT_EQ(ui::systemSettingsFilesWarning(), QString());
    }
}

} // namespace

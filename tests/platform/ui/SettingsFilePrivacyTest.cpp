// The settings file can hold the database password: it is written readable
// by its owner only, and a file others can read is tightened once, with a
// warning.
#include "platform/ui/SettingsFilePrivacy.h"
#include "platform/ui/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions kEveryoneReads = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                   | QFileDevice::ReadGroup | QFileDevice::ReadOther;

// The file's mode bits, 0600 for its owner only.
unsigned mode(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // Keeps only the permission bits; a failed stat gives 0, which no expectation here equals.
    return st.st_mode & 0777;
}

// Files made as most desktops make them: readable by everyone.
class SettingsFilePrivacy : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // A 022 umask makes new files group- and world-readable unless the code under test narrows
        // them; the previous mask is put back in TearDown.
        oldMask_ = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(oldMask_);
        // Clears the folder override so later tests see the default settings location.
        ui::setSettingsFolder({});
    }

    QString writeFile(const QString& text)
    {
        const QString path = dir_.filePath(QStringLiteral("Tolbrane.conf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        // Setting the permissions explicitly makes each written file 0644 whatever the umask.
        EXPECT_TRUE(QFile::setPermissions(path, kEveryoneReads));
        return path;
    }

    QTemporaryDir dir_;
    mode_t oldMask_ = 0;
};

TEST_F(SettingsFilePrivacy, TheStoreWritesTheFileForItsOwnerOnly)
{
    ui::setSettingsFolder(dir_.path());
    const QString path = ui::settingsFilePath();
    ASSERT_FALSE(QFile::exists(path));
    ui::saveSetting("Pharma Module", "Settings", "ChargeSlipCopies", "2");
    EXPECT_EQ(mode(path), 0600u);
    EXPECT_EQ(ui::getSetting("Pharma Module", "Settings", "ChargeSlipCopies"), QStringLiteral("2"));

    // A file made readable by others since is tightened by the next write.
    ASSERT_TRUE(QFile::setPermissions(path, kEveryoneReads));
    // Both a save and a delete rewrite the file, and each must bring it back to 0600 after it was
    // widened again.
    ui::saveSetting("Pharma Module", "Settings", "ChargeSlipCopies", "3");
    EXPECT_EQ(mode(path), 0600u);
    ASSERT_TRUE(QFile::setPermissions(path, kEveryoneReads));
    ui::deleteSetting("Pharma Module", "Settings", "ChargeSlipCopies");
    EXPECT_EQ(mode(path), 0600u);
}

TEST_F(SettingsFilePrivacy, AReadableFileWithAPasswordIsTightenedWithOneWarning)
{
    const QString path = writeFile(QStringLiteral(
        "[Database]\nConnectionString=\"Provider=ODBC;Driver=FreeTDS;Server=dbhost,1433;UID=pharmacy;PWD=s3cret\"\n"));
    const QString warning = ui::tightenExposedSettingsFile(path);
    EXPECT_TRUE(warning.contains(path)) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("readable by you only"))) << warning.toStdString();
    EXPECT_FALSE(warning.contains(QStringLiteral("s3cret")));
    EXPECT_EQ(mode(path), 0600u);
    // A second call on the now-private file returns an empty string, so the warning is given once
    // only.
    EXPECT_EQ(ui::tightenExposedSettingsFile(path), QString()); // said once
}

TEST_F(SettingsFilePrivacy, OnlyAPasswordMakesAFileSecret)
{
    const struct {
        const char* text;
        bool secret;
    } cases[] = {
        {"[Database]\nConnectionString=\"Provider=ODBC;Driver=FreeTDS;UID=a;PWD=x\"\n", true},
        {"[Database]\nConnectionString=\"Driver=FreeTDS; Password = x;UID=a\"\n", true},
        {"[Security]\nPasswordKey=k3y\n", true},
        {"[General]\nSecurity\\PasswordKey=k3y\n", true},
        {"[Database]\nConnectionString=\"Provider=ODBC;Driver=FreeTDS;UID=a;PWD=\"\n", false},
        {"[Database]\nConnectionString=\"Provider=SQLite;Data Source=/srv/demo\"\n", false},
        {"[Pharma%20Module]\nSettings\\ChargeSlipCopies=2\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString path = writeFile(QString::fromUtf8(c.text));
        EXPECT_EQ(ui::settingsFileHoldsPassword(path), c.secret);
        EXPECT_EQ(ui::tightenExposedSettingsFile(path).isEmpty(), !c.secret);
        // Files without a password are left at 0644; only secret ones are narrowed to 0600.
        EXPECT_EQ(mode(path), c.secret ? 0600u : 0644u);
    }
}

} // namespace

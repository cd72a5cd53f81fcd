// The real start-up on the demo hospital: the log-in dialog is answered as a
// user would, and the program reaches its main window; a second instance is
// refused before any log-in; a database made by an earlier version is
// refused after the log-in, with the command that brings it up to date, and
// one a later version brought forward with the version to install; a
// damaged one ends the program before any work, with its message whole. A
// run before that ended abnormally is said on the main window's status bar.
#include "app/ProgramStartup.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "core/Shell.h"
#include "hospital/components/clsCurrentUser.h"
#include "hospital/components/clsListDrugs.h"
#include "hospital/components/LoginDialog.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"
#include "session/frmShift.h"
#include "shell/frmPharma.h"
#include "support/ModalDriver.h"
#include "platform/db/TsqlTranslator.h"
#include "platform/vb/ProgramVersion.h"
#include "platform/vb/SupportLog.h"
#include "support/EarlierVersion.h"
#include "support/OlderHospital.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ProgramStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(data_.isValid() && locks_.isValid());
        core::resetGlobals();
        hospital::createDemoDatabase(data_.path()); // closed again when the pointer goes
        connectionString_ = QStringLiteral("Provider=SQLite;Data Source=%1;HostID=WS07").arg(data_.path());
    }
    void TearDown() override
    {
        delete gMainForm;
        gMainForm = nullptr;
        core::releaseComponents();
        gShell.reset();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    static ModalDriver logInAs(const QString& user, const QString& password)
    {
        return ModalDriver::forDialog<hospital::LoginDialog>([=](hospital::LoginDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtUserID"))->setText(user);
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(password);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
        });
    }

    QTemporaryDir data_;
    QTemporaryDir locks_;
    QString connectionString_;
    ScriptedMessageBoxes boxes_;
};

TEST_F(ProgramStartup, ADemoUserReachesTheMainWindow)
{
    ModalDriver login = logInAs(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    app::ProgramStartup services(locks_.path(), connectionString_);
    ASSERT_TRUE(app::Main(services)) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(login.count(), 1);
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(QLatin1Char('|')).toStdString();

    ASSERT_NE(gMainForm, nullptr);
    EXPECT_TRUE(gMainForm->isVisible());
    EXPECT_EQ(gEmployeeCode, "PH001");
    EXPECT_EQ(gHostID, "WS07");
    EXPECT_FALSE(gHospitalName.isEmpty());
    EXPECT_TRUE(gShell != nullptr);
    // Every component works on the one session the log-in opened.
    for (const core::ComponentSlot& slot : core::componentTable())
        if (slot.connectionStep > 0) {
            EXPECT_TRUE(core::componentObject(QString::fromLatin1(slot.global))->isConnected()) << slot.global;
        }
    EXPECT_TRUE(gListDrugs && gListDrugs->isConnected());
    EXPECT_EQ(&core::SQLConnection(), &gCurrentUser->SQLConnection());
}

TEST_F(ProgramStartup, ASecondInstanceIsRefusedBeforeTheLogIn)
{
    app::ProgramStartup first(locks_.path(), connectionString_);
    ASSERT_FALSE(first.anotherInstanceRunning()); // the first one holds the lock

    ModalDriver login = logInAs(QStringLiteral("PH001"), QStringLiteral("pharma1")).optional(); // counted: none should open
    app::ProgramStartup second(locks_.path(), connectionString_);
    EXPECT_FALSE(app::Main(second));
    EXPECT_EQ(login.count(), 0);
    EXPECT_EQ(boxes_.prompts(), QStringList{QStringLiteral("Tolbrane Program Already Loaded....")});
    EXPECT_EQ(boxes_.last().title, "MESSAGE");
}

TEST_F(ProgramStartup, ALogInGivenUpEndsWithTheConnectionMessage)
{
    ModalDriver cancel = ModalDriver::forDialog<hospital::LoginDialog>([](hospital::LoginDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    app::ProgramStartup services(locks_.path(), connectionString_);
    EXPECT_FALSE(app::Main(services));
    boxes_.expectPrompts(
        {QStringLiteral("Unable to connect to server. Please contance EDP personell for assistance.")});
    EXPECT_EQ(gMainForm, nullptr);
}

TEST_F(ProgramStartup, ADatabaseMadeByAnEarlierVersionEndsTheProgramNamingTheUpgrade)
{
    QTemporaryDir older;
    testsupport::makeOlderHospital(older.path());
    ModalDriver login = logInAs(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    app::ProgramStartup services(locks_.path(), QStringLiteral("Provider=SQLite;Data Source=%1").arg(older.path()));
    EXPECT_FALSE(app::Main(services));
    EXPECT_EQ(login.count(), 1);
    boxes_.expectPrompts({QStringLiteral(
        "The hospital database in the folder \"%1\" was made by an earlier version of Tolbrane (\"Inventory.db\", "
        "\"Patient_Data.db\", \"Build_File.db\", \"Billing.db\", \"password.db\", \"Station.db\" carry no page "
        "checksums; its stock on hand does not follow the stock card; the keys of some of its tables take NULL; its "
        "tables lack Inventory.tbInvStockCard.UnitCost, Billing.tbCashAssessment.UnitCost). "
        "Close Tolbrane on every workstation and run "
        "tolbrane-db upgrade \"%1\" to bring it up to date.").arg(older.path())});
    EXPECT_EQ(gMainForm, nullptr);
}

// This version is an older build for a hospital a later version brought
// forward: refused after the log-in, naming the version to install, and
// nothing of the hospital written.
TEST_F(ProgramStartup, AHospitalALaterVersionBroughtForwardEndsTheProgramNamingTheVersionToInstall)
{
    const vb::ProgramVersion later{vb::kProgramVersion.major, vb::kProgramVersion.minor + 1, 0};
    QStringList files;
    for (const QString& name : db::TsqlTranslator::databases()) {
        files << QDir(data_.path()).filePath(name + QStringLiteral(".db"));
        testsupport::recordALaterWriter(files.last(), later.code());
    }
    const auto contents = [&] {
        QByteArray all;
        for (const QString& file : files) {
            QFile f(file);
            all += f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        return all;
    };
    const QByteArray before = contents();
    ModalDriver login = logInAs(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    app::ProgramStartup services(locks_.path(), connectionString_);
    EXPECT_FALSE(app::Main(services));
    EXPECT_EQ(login.count(), 1);
    boxes_.expectPrompts({QStringLiteral("The hospital database in the folder \"%1\" was brought up to date by a "
                                         "later version of Tolbrane (%2), and this version (%3) can no longer write "
                                         "it. Use Tolbrane %2 or later on this workstation.")
                              .arg(data_.path(), later.text(), vb::kProgramVersion.text())});
    EXPECT_EQ(gMainForm, nullptr);
    EXPECT_TRUE(contents() == before) << "this version wrote to a hospital a later one brought forward";
}

// The run before ended abnormally: the pharmacist who starts the next one
// reads it on the main window's status bar, which takes no key from the
// work, until a click puts it away.
TEST_F(ProgramStartup, ARunThatEndedAbnormallyIsSaidOnTheStatusBar)
{
    QTemporaryDir logFolder;
    {
        QFile record(QDir(logFolder.path()).filePath(QStringLiteral("tolbrane.run")));
        ASSERT_TRUE(record.open(QIODevice::WriteOnly));
        record.write("started 2026-06-01T10:42:03+08:00 process 4242\nsignal 11\n");
    }
    vb::SupportLogSettings settings;
    settings.folder = logFolder.path();
    settings.withJournal = false;
    vb::installSupportLog(settings);
    struct Removed {
        ~Removed() { vb::removeSupportLog(); }
    } removed;
    ModalDriver login = logInAs(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    app::ProgramStartup services(locks_.path(), connectionString_);
    ASSERT_TRUE(app::Main(services)) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
    // The first activation asks for the shift; the word waits on the status bar meanwhile.
    ModalDriver shift = ModalDriver::forForm<session::frmShift>([](session::frmShift& f) {
        testsupport::clickOn(f.optFirst);
        testsupport::clickOn(f.cmdOk);
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(shift.count(), 1);
    auto* notice = gMainForm->statusBar()->findChild<QLabel*>(QStringLiteral("StatusNotice"));
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("Tolbrane ended abnormally when it last ran here (started 06/01/2026")))
        << notice->text().toStdString();
    EXPECT_EQ(notice->focusPolicy(), Qt::NoFocus);
    // Whole at the window's width: the lines its words take, or one line that holds them.
    gMainForm->resize(1024, 768);
    QCoreApplication::processEvents();
    const int width = notice->contentsRect().width();
    if (notice->wordWrap())
        EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    else
        EXPECT_LE(notice->fontMetrics().horizontalAdvance(notice->text()), width) << "the notice is cut";
    EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
    testsupport::clickOn(notice);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(ProgramStartup, ADamagedDatabaseEndsTheProgramAtItsFirstSaveWithTheWholeMessage)
{
    // A page in the middle of Station.db: the log-in reads sound pages only.
    const QString station = QDir(data_.path()).filePath(QStringLiteral("Station.db"));
    qint64 page = 0;
    {
        QFile f(station);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        page = f.size() / 4096 / 2 + 1;
        f.seek((page - 1) * 4096 + 100);
        f.write("garbage");
    }
    const QByteArray damaged = [&] {
        QFile f(station);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ModalDriver login = logInAs(QStringLiteral("PH001"), QStringLiteral("pharma1"));
    app::ProgramStartup services(locks_.path(), connectionString_);
    ASSERT_TRUE(app::Main(services)) << boxes_.prompts().join(QLatin1Char('|')).toStdString();
    // The reading of every page in the background comes to the damaged one
    // while the shift dialog waits for the pharmacist.
    dynamic_cast<db::SqliteConnection&>(core::SQLConnection()).waitForPageVerification();
    // The first activation asks for the shift; its save is the session's first.
    ModalDriver shift = ModalDriver::forForm<session::frmShift>([](session::frmShift& f) {
        testsupport::clickOn(f.optFirst);
        testsupport::clickOn(f.cmdOk);
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(shift.count(), 1);
    boxes_.expectPrompts({QStringLiteral("The file \"Station.db\" of the hospital database in the folder \"%1\" is "
                                         "damaged: page %2 does not match its checksum. Close Tolbrane on every "
                                         "workstation, list the damage with tolbrane-db check \"%1\" and restore the "
                                         "file from the last backup.")
                              .arg(data_.path())
                              .arg(page)});
    ASSERT_NE(gMainForm, nullptr);
    EXPECT_FALSE(gMainForm->isVisible()) << "the program goes no further";
    QFile f(station);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == damaged) << "nothing was written to the damaged file";
}

} // namespace

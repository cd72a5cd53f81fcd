// A modal window never keeps the database waiting on its user: reads held
// together when it opens are let go first.
#include "platform/db/SqliteConnection.h"
#include "platform/ui/ModalSeam.h"
#include "platform/vb/AppError.h"
#include "support/ModalDriver.h"

#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ModalSeam, AWindowShownWhileReadsAreHeldLetsOtherWorkstationsWrite)
{
    QTemporaryDir dir;
    const QString folder = QStringLiteral("Provider=SQLite;Data Source=%1;HostID=").arg(dir.path());
    db::SqliteConnection here(folder + QStringLiteral("WS01"), db::SqliteConnection::OpenMode::Create);
    for (const char* name : {"Inventory", "Patient_Data", "Build_File", "Billing", "password", "Station"})
        here.sqlite(QStringLiteral("CREATE TABLE %1.tbX (A INT)").arg(QLatin1String(name)));
    db::SqliteConnection there(folder + QStringLiteral("WS02"));
    there.setCommandTimeout(1);

    const db::ReadsTogether reads(here);
    here.execute(QStringLiteral("Select count(*) from Inventory..tbX"));
    QDialog question;
    bool written = false;
    ModalDriver answer = ModalDriver::forDialog<QDialog>([&](QDialog& d) {
        // The user is looking at the window: another workstation saves.
        try {
            there.execute(QStringLiteral("Insert into Billing..tbX (A) values (1)"));
            written = true;
        } catch (const vb::AppError&) {
        }
        d.accept();
    });
    ui::execModal(question);
    EXPECT_TRUE(written);
}

} // namespace

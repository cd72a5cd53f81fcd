// Runs every test inside one QApplication on Qt's offscreen platform, with
// message boxes scripted instead of shown.
#include "platform/ui/Desktop.h"
#include "platform/ui/EventGuard.h"
#include "platform/vb/Dates.h"
#include "support/ModalDriver.h"
#include "support/PaperAudit.h"
#include "support/PrintQueue.h"
#include "support/QuestionsOutsideSaves.h"
#include "support/RunRecords.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <gtest/gtest.h>

namespace {

// Boxes shown while no test has message boxes of its own: no test could
// have stated them, so each fails the test that is running at once.
class BoxesNoTestOwns : public ScriptedMessageBoxes {
public:
    int show(const QString& prompt, int buttons, const QString& title) override
    {
        const int result = ScriptedMessageBoxes::show(prompt, buttons, title);
        verify();
        return result;
    }
};

} // namespace

int main(int argc, char** argv)
{
    // The local time zone settled as the program's start settles it: else the
    // C library looks the zone's file up again at every local time converted.
    vb::settleLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TOLBRANE_SOURCE_DIR"))
        qputenv("TOLBRANE_SOURCE_DIR", TOLBRANE_SOURCE_ROOT);
    // Each test process keeps settings and data files in a folder of its own:
    // never the user's, and never shared with a test running beside it.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    // Nor the workstation's system settings, nor the user's log.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(home.filePath(QStringLiteral("system-config"))));
    qputenv("XDG_STATE_HOME", QFile::encodeName(home.filePath(QStringLiteral("state"))));
    ui::GuardedApplication app(argc, argv);
    // Qt hands the larger fills of a paint (a gradient, a pixmap) to its
    // global thread pool and waits for them. The tests paint their windows
    // offscreen by the thousand, and there each hand-over costs more than the
    // fill: a window sweep took a third more processor time, and CI has two
    // cores. One pooled thread paints the same pixels with far fewer
    // hand-overs.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    // Every print reaches the tests' own print service, never the machine's.
    testsupport::useTestPrintService();
    QApplication::setApplicationName(QStringLiteral("Tolbrane"));
    QApplication::setOrganizationName(QStringLiteral("TolbraneTests"));
    // The forms' fonts and window placement, as the program has them.
    ui::prepareDesktop();
    ::testing::InitGoogleTest(&argc, argv);
    // A box no test scripted fails that test instead of waiting for a click.
    BoxesNoTestOwns unscripted;
    // So does a modal window no test scripted.
    failUnscriptedModals();
    // And a box or window a save shows while it holds its transaction.
    testsupport::failQuestionsInsideSaves();
    // Every paper a test lays out is read back as printed.
    testsupport::auditEveryPaper();
    // What each test did, for the run's check (TOLBRANE_TEST_RECORDS).
    testsupport::recordEachTest();
    return RUN_ALL_TESTS();
}

// Runs every test inside one QApplication on Qt's offscreen platform, with
// message boxes scripted instead of shown.
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TOLBRANE_SOURCE_DIR"))
        qputenv("TOLBRANE_SOURCE_DIR", TOLBRANE_SOURCE_ROOT);
    // Settings and data files go to Qt's test folders, never the user's own.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tolbrane"));
    QApplication::setOrganizationName(QStringLiteral("TolbraneTests"));
    ::testing::InitGoogleTest(&argc, argv);
    // A question no test scripted fails that test instead of waiting for a click.
    ScriptedMessageBoxes unscripted;
    return RUN_ALL_TESTS();
}

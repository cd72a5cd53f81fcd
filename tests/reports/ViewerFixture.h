#pragma once
// The report viewer's fixture: the demo hospital (clock 07/03/2024 10:15) as
// the shared connection, the templates of the source tree, the hospital's
// name and address the viewer prints at the head of every report, scripted
// message boxes, a print sink and fresh forms and globals for every test.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/ui/Form.h"
#include "support/HospitalDb.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

class ViewerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        core::resetGlobals();
        core::setSharedConnection(h.shared());
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("Demo General Hospital");
        gHospitalAddress = QStringLiteral("1 Demo Street");
        gLocationID = QStringLiteral("20");
    }
    void TearDown() override
    {
        ui::resetDefaultForms();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
        QStandardPaths::setTestModeEnabled(false);
    }

    testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    ScriptedMessageBoxes boxes;
    RecordingPrintSink printer;
};

#pragma once
// The fixture of the main window's notices, lock, shift, rights, settings
// and report commands: a small hospital in memory (server clock 07/03/2024
// 10:15) as the shared connection, scripted message boxes, fresh forms and
// globals for every test.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/ui/Form.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

class SecondShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::resetGlobals();
        core::setSharedConnection(h.shared());
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    }
    void TearDown() override
    {
        ui::resetDefaultForms();
        core::releaseComponents();
        gCurrentUser.reset();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    void exec(const QString& sqlite, const QVariantList& params = {}) { h.sql(sqlite, params); }
    QVariant scalar(const QString& sqlite, const QVariantList& params = {}) { return h.scalar(sqlite, params); }

    testsupport::HospitalDb h;
    ScriptedMessageBoxes boxes;
};

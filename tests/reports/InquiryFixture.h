#pragma once
// The item look-up's and the stock card's fixture: the demo hospital in
// memory (clock 07/03/2024 10:15) as the shared connection, the start-up's
// stock-card values, scripted message boxes, a print sink and fresh forms.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/ui/Form.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

class InquiryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        gStockCardLocationID = QStringLiteral("21");
        gInventoryRights = QStringLiteral("A");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    }

    void TearDown() override
    {
        ui::resetDefaultForms();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    testsupport::HospitalDb hospital_ = testsupport::HospitalDb::demo();
    ScriptedMessageBoxes boxes_;
    RecordingPrintSink printer_;
    UnexpectedModals unexpected_;
};

#pragma once
// The dialogs' fixture: an in-memory hospital handed to the system as its
// shared connection, scripted message boxes, fresh forms and globals.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "platform/ui/Form.h"
#include "support/HospitalDb.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SentStatements.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class DialogsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::setSharedConnection(sent_.connection());
        core::resetGlobals();
    }

    void TearDown() override
    {
        // Windows of unloaded forms go first: a window left for later
        // deletion must not outlive its form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::resetDefaultForms();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    // Makes the dialog the active window, so that focus moves as on a desktop.
    static void activate(QWidget* window)
    {
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    testsupport::HospitalDb hospital_;
    testsupport::SentStatements sent_{hospital_.shared()}; // what the dialogs send, audited at the end
    ScriptedMessageBoxes boxes_;
};

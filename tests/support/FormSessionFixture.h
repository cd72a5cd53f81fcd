#pragma once
// A form test's session on one hospital database (an empty in-memory hospital
// unless the fixture hands in another, such as the demo): the database as the
// shared connection, start-up globals, the report folder of the source tree,
// scripted message boxes and no modal window left unanswered; fresh forms,
// components and globals afterwards.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SentStatements.h"

#include <QDir>
#include <gtest/gtest.h>

class FormSessionFixture : public ::testing::Test {
protected:
    explicit FormSessionFixture(testsupport::HospitalDb hospital = testsupport::HospitalDb())
        : hospital_(std::move(hospital))
    {
    }

    void SetUp() override
    {
        sent_.record(hospital_.shared());
        core::setSharedConnection(sent_.connection());
        core::resetGlobals();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    }

    void TearDown() override { testsupport::endComponentSession(); }

    // A component global set to a new component on the test's connection.
    template <class T>
    void attach(std::shared_ptr<T>& global)
    {
        testsupport::attachComponent(global, sent_.connection());
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) const { return hospital_.scalar(sql, params); }

    testsupport::HospitalDb hospital_;
    testsupport::SentStatements sent_; // every statement the session sends, audited at the end
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_{UnexpectedModals::FailEach};
};

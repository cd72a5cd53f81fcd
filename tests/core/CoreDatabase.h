#pragma once
// The core's fixture: a bare in-memory hospital database (schema and
// procedures, server clock 07/03/2024 10:15, workstation WS01) handed to the
// core as its shared connection, with every global back at its state before
// any load.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "support/HospitalDb.h"
#include "support/SentStatements.h"

#include <gtest/gtest.h>
#include <memory>

class CoreDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        db_ = hospital_.shared();
        core::setSharedConnection(sent_.connection());
        core::resetGlobals();
    }

    void TearDown() override
    {
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    // SQLite text on the attached databases, for arranging rows.
    db::Recordset sql(const QString& text, const QVariantList& params = {}) { return hospital_.sql(text, params); }
    QVariant scalar(const QString& text, const QVariantList& params = {}) { return hospital_.scalar(text, params); }

    testsupport::HospitalDb hospital_{true};
    testsupport::SentStatements sent_{hospital_.shared()}; // what the core sends, audited at the end
    std::shared_ptr<db::SqliteConnection> db_;
};

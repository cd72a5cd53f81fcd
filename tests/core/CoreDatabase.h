#pragma once
// An empty in-memory hospital database (schema and procedures) handed to the
// core as its shared connection, with the server clock fixed, and every
// global back at its state before any load.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/db/SqliteConnection.h"

#include <gtest/gtest.h>
#include <memory>

class CoreDatabase : public ::testing::Test {
protected:
    static constexpr const char* kServerNow = "2024-07-03 10:15:00";

    void SetUp() override
    {
        hospital::registerProcedures();
        db_ = std::make_shared<db::SqliteConnection>(
            QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=WS01;FixedTime=%1").arg(QLatin1String(kServerNow)));
        hospital::createSchema(*db_);
        core::setSharedConnection(db_);
        core::resetGlobals();
    }

    void TearDown() override
    {
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    // SQLite text on the attached databases, for arranging rows.
    db::Recordset sql(const QString& text, const QVariantList& params = {}) { return db_->sqlite(text, params); }
    // The value of the first column of the first row.
    QVariant scalar(const QString& text, const QVariantList& params = {})
    {
        db::Recordset rs = sql(text, params);
        return rs.recordCount() ? rs.field(0) : QVariant();
    }

    std::shared_ptr<db::SqliteConnection> db_;
};

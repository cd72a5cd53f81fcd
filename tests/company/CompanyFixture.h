#pragma once
// The demo hospital (clock 07/03/2024 10:15) as the shared connection, the
// company components attached, a pharmacist signed in, scripted message boxes.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/clsCompany.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

class CompanyFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        testsupport::attachComponent(gCompany, hospital_.shared());
        testsupport::attachComponent(gCompanyList, hospital_.shared());
        gEmployeeCode = QStringLiteral("PH001");
        gLocationID = QStringLiteral("20");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalAddress = QStringLiteral("Mabini Avenue, San Isidro, Laguna");
    }
    void TearDown() override { testsupport::endComponentSession(); }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) const { return hospital_.scalar(sql, params); }

    testsupport::HospitalDb hospital_ = testsupport::HospitalDb::demo();
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_;
};

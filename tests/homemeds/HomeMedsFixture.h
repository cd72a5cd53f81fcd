#pragma once
// The take-home and ward-communication forms' fixture: the demo hospital on
// the fixed clock (07/03/2024 10:15, workstation WS01) as the shared
// connection, a logged-in pharmacist at the main pharmacy, the report folder
// of the source tree, scripted message boxes, fresh forms, and the modal
// windows no driver claims recorded.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

class HomeMedsFixture : public ::testing::Test {
protected:
    static constexpr const char* kToday = "07/03/2024";

    void SetUp() override
    {
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gHostID = QString::fromLatin1(testsupport::HospitalDb::kHostId);
        gLocationID = QStringLiteral("20");
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        // The credit-memo cases count this demo's three memos; the returns
        // demo's ward-announced memos are not theirs.
        hospital_.sql(QStringLiteral("DELETE FROM Inventory.tbPharmaCommunication "
                                     "WHERE CreditMemo IN ('WCM-0004', 'WCM-0005')"));
    }

    void TearDown() override { testsupport::endComponentSession(); }

    int count(const QString& sqlite, const QVariantList& params = {}) const
    {
        return hospital_.scalar(sqlite, params).toInt();
    }

    testsupport::HospitalDb hospital_ = testsupport::HospitalDb::demo();
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_;
};

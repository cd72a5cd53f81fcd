#pragma once
// A form test's working day: an in-memory hospital (clock 07/03/2024 10:15,
// workstation WS01) as the shared connection, the patient component and the
// drug list attached to it, pharmacist PH001 logged in at WS01, one admitted
// patient, scripted message boxes and no modal window left unanswered; fresh
// forms, components and globals afterwards. A fixture built on it attaches
// the further components its forms use and sets its location.
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsListDrugs.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

class PharmacistFixture : public ::testing::Test {
protected:
    static constexpr const char* kAdm = "24000101";

    void SetUp() override
    {
        core::setSharedConnection(hospital_.shared());
        core::resetGlobals();
        attach(gPatient);
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(hospital_.shared());
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        hospital_.user(QStringLiteral("PH001"), QStringLiteral("pharma1"));
        hospital_.admit(QString::fromLatin1(kAdm));
    }

    void TearDown() override { testsupport::endComponentSession(); }

    // A component global set to a new component on the test's connection.
    template <class T>
    void attach(std::shared_ptr<T>& global)
    {
        testsupport::attachComponent(global, hospital_.shared());
    }

    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return hospital_.scalar(sql, params); }

    testsupport::HospitalDb hospital_;
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_;
};

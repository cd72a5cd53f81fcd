#pragma once
// The demo hospital on the fixed clock (07/03/2024 10:15) as the report
// viewer and the report dialogs of codes 34 to 95 see it: the site
// settings and the user logged in, the report folder, scripted message
// boxes and the print sink.
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "reports/frmView.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/PrintSink.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>

class SecondHalfReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        core::resetGlobals();
        core::setSharedConnection(h.shared());
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gHospitalAddress = QStringLiteral("Mabini Avenue, San Isidro, Laguna");
        gLocationID = QStringLiteral("20");
        gECartLocationID = QStringLiteral("117");
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
    }
    void TearDown() override
    {
        ui::resetDefaultForms();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
        QStandardPaths::setTestModeEnabled(false);
    }

    reports::frmView& view() { return ui::defaultForm<reports::frmView>(); }

    // What the viewer showed for a request, and what "&Print" then printed.
    struct Shown {
        bool requested = false;
        QString caption;
        QString page;
        QString printed; // the printed job's template
    };

    // Requests the code as the requester does and prints the report shown.
    Shown request(int code)
    {
        Shown shown;
        auto look = [&](reports::frmView& v) {
            shown.caption = v.window()->windowTitle();
            shown.page = v.shownDocument() ? v.shownDocument()->text() : QString();
            v.cmdPrint_Click();
        };
        ModalDriver driver = ModalDriver::forForm<reports::frmView>(look);
        view().WhatReport = qint16(code);
        shown.requested = view().Request();
        if (shown.requested && view().isVisible()) // shown beside the requester
            look(view());
        if (!printer.jobs.isEmpty())
            shown.printed = printer.jobs.last().name();
        return shown;
    }

    testsupport::HospitalDb h = testsupport::HospitalDb::demo();
    ScriptedMessageBoxes boxes;
    RecordingPrintSink printer;
};

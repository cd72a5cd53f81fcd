#pragma once
// The demo hospital on the fixed clock (07/03/2024 10:15) as the report
// viewer, its catalogue and the report dialogs see it: the form tests'
// session with the connection recording every statement, the site's name
// and address the viewer prints at the head of every report, the location,
// the emergency cart and the user logged in, and a print sink.
#include "core/Components.h"
#include "hospital/components/Dispensers.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/db/RecordingConnection.h"
#include "platform/report/ParameterMatching.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateFiles.h"
#include "platform/ui/Form.h"
#include "reports/ReportCatalogue.h"
#include "reports/frmView.h"
#include "support/ComponentSession.h"
#include "support/FormSessionFixture.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QPushButton>

#include <memory>

class ReportsFixture : public FormSessionFixture {
protected:
    ReportsFixture() : ReportsFixture(testsupport::HospitalDb::demo()) {}
    // The demo of a site, or another hospital.
    explicit ReportsFixture(testsupport::HospitalDb hospital) : FormSessionFixture(std::move(hospital)) {}

    void SetUp() override
    {
        FormSessionFixture::SetUp();
        core::setSharedConnection(recording);
        gHospitalName = QStringLiteral("Demo General Hospital");
        gHospitalAddress = QStringLiteral("1 Demo Street");
        gLocationID = QStringLiteral("20");
        gECartLocationID = QStringLiteral("117");
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
    }

    reports::frmView& view() { return ui::defaultForm<reports::frmView>(); }

    // The components the report dialogs fill their lists from.
    void attachDialogComponents()
    {
        testsupport::attachComponent(gDrug, recording);
        testsupport::attachComponent(gDispensers, recording);
        testsupport::attachComponent(gDispenserList, recording);
        std::shared_ptr<hospital::clsListDrugs> drugList;
        testsupport::attachComponent(drugList, recording);
        gListDrugs = drugList;
    }

    // Loads a dialog as its menu item does: the report type first.
    template <class F>
    F& open(qint16 reportType = 0)
    {
        F& form = ui::defaultForm<F>();
        if constexpr (requires { form.ReportType; })
            form.ReportType = reportType;
        form.load();
        return form;
    }

    // What the viewer showed for a request, and what "&Print" then printed.
    struct Shown {
        bool requested = false;
        QString caption;
        QString page;
        bool groupTree = false;
        QString printed;     // the printed job's template; "" when the request printed no one job
        QString printedText; // what that job printed
    };

    // Requests the code as its requesters do: the viewer opens modally, or
    // beside the requester for the modeless codes, and prints from its
    // "&Print" unless print is false.
    Shown request(int code, bool print = true)
    {
        Shown shown;
        const auto before = printer.jobs.size();
        auto look = [&](reports::frmView& v) {
            shown.caption = v.window()->windowTitle();
            shown.page = v.shownDocument() ? v.shownDocument()->text() : QString();
            shown.groupTree = v.viewer()->isGroupTreeVisible();
            if (print)
                testsupport::clickOn(v.control<QPushButton>(QStringLiteral("cmdPrint")));
        };
        // Modeless codes show the viewer beside the requester instead.
        ModalDriver driver = ModalDriver::forForm<reports::frmView>(look).optional();
        view().WhatReport = qint16(code);
        shown.requested = view().Request();
        if (shown.requested && view().isVisible()) // shown beside the requester
            look(view());
        if (printer.jobs.size() == before + 1) {
            shown.printed = printer.jobs.last().name();
            shown.printedText = printer.jobs.last().text();
        }
        return shown;
    }

    // Every value the row gives reaches a parameter of the row's template of
    // the value's own type, and every parameter but those named in unfilled
    // gets one.
    void expectEveryParameterMatched(const reports::ReportCatalogueRow& row, const reports::frmView& v,
                                     const QStringList& unfilled = {})
    {
        const QString file = row.templateFile(v);
        const QString path = report::findTemplate(gReportPath, file);
        ASSERT_FALSE(path.isEmpty()) << file.toStdString();
        auto r = report::Report::open(path);
        const QVector<report::NamedValue> values = row.values(v);
        for (const report::NamedValue& value : values) {
            int declared = -1;
            for (int i = 0; i < r->parameterCount(); ++i)
                if (report::nameMatches(r->parameter(i).name, value.name, row.rule)) declared = i;
            ASSERT_GE(declared, 0) << value.name.toStdString() << " is no parameter of " << file.toStdString();
            EXPECT_EQ(r->parameter(declared).type, typeOf(value.value)) << value.name.toStdString();
        }
        report::fillByName(*r, values, row.rule);
        for (int i = 0; i < r->parameterCount(); ++i)
            EXPECT_EQ(r->hasValue(i), !unfilled.contains(r->parameter(i).name)) << r->parameter(i).name.toStdString();
    }

    std::shared_ptr<db::RecordingConnection> recording = std::make_shared<db::RecordingConnection>(hospital_.shared());
    RecordingPrintSink printer;

private:
    // The type a template must declare for a value the catalogue passes.
    static report::ParameterType typeOf(const QVariant& v)
    {
        switch (v.metaType().id()) {
        case QMetaType::Bool: return report::ParameterType::Bool;
        case QMetaType::Double: return report::ParameterType::Number;
        case QMetaType::QDateTime: return report::ParameterType::Date;
        default:
            return v.metaType() == QMetaType::fromType<qint16>() ? report::ParameterType::Int16
                                                                 : report::ParameterType::Text;
        }
    }
};

#pragma once
// The posted lists' fixture: the form tests' session on the demo hospital
// (clock 07/03/2024 10:15, workstation WS01) with its posted history, the
// patient and drug components and their pickers attached, a logged-in
// pharmacist, a senior discount of 20 % and a print sink.
#include "hospital/components/OPDList.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/PatientList.h"
#include "hospital/components/clsDrug.h"
#include "platform/report/Render.h"
#include "platform/ui/Form.h"
#include "platform/ui/SettingsStore.h"
#include "platform/vb/Money.h"
#include "posted/PostedList.h"
#include "reports/ReportLaunch.h"
#include "reports/frmView.h"
#include "support/ModalDriver.h"
#include "support/FormSessionFixture.h"
#include "support/PostedHistory.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QDir>

class PostedFixture : public FormSessionFixture {
protected:
    PostedFixture() : FormSessionFixture(testsupport::HospitalDb::demo()) {}

    void SetUp() override
    {
        testsupport::setUpPostedHistory(hospital_);
        FormSessionFixture::SetUp();
        attach(gPatient);
        attach(gOPDPatient);
        attach(gAdmissionList);
        attach(gOPDList);
        attach(gDrug);
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gEmployeePosition = QStringLiteral("Pharmacist");
        gHostID = QStringLiteral("WS01");
        gOptionsSeniorDiscount = 20;
        gHospitalName = QStringLiteral("San Isidro General Hospital");
        gHospitalAddress = QStringLiteral("Mabini Avenue, San Isidro, Laguna");
        reports::SaveChargeSlipCopiesSetting(QStringLiteral("1"));
    }

    // Opens a list as an entry form does (id set) or as the menu does (empty).
    template <class F>
    F& open(const QString& id = {})
    {
        auto& form = ui::defaultForm<F>();
        form.IDNum = id;
        form.load();
        if (form.window()) { // a list that closed itself while loading stays closed
            form.window()->show();
            testsupport::activate(form.window());
        }
        return form;
    }

    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // TOLBRANE_SLIP_SHOTS=folder keeps a picture of each printed first page.
    void keepPicture(const PrintedJob& job, const QString& name)
    {
        const QString folder = qEnvironmentVariable("TOLBRANE_SLIP_SHOTS");
        if (!folder.isEmpty())
            report::renderPageImage(job.document, 0, 2.0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }

    // The amounts the list's column 7 shows, line by line.
    static QStringList shownAmounts(posted::PostedList& f)
    {
        QStringList amounts;
        for (int r = 1; r < f.flexMSHList->rows(); ++r)
            if (!f.flexMSHList->textMatrix(r, 4).trimmed().isEmpty()) amounts << f.flexMSHList->textMatrix(r, 7);
        return amounts;
    }

    // The list as its Print List lays it out in the viewer.
    report::Document printedList(posted::PostedList& f)
    {
        report::Document printed;
        auto viewer = ModalDriver::forForm<reports::frmView>([&](reports::frmView& v) {
            if (v.shownDocument()) printed = *v.shownDocument();
        });
        testsupport::clickOn(f.cdmPrintPosted);
        EXPECT_EQ(viewer.count(), 1);
        return printed;
    }

    // Every printed line is the list's line with the senior box ticked: its
    // amount as the list shows it, beside it the discount the box took off
    // it (what the line showed unticked, `unticked`, less what it shows) on
    // top of its own (`ownDiscounts`, printed unticked); each multiplies out
    // as printed (the paper audit reads it), and the lines add up to the
    // printed total, the list's.
    void expectPaperShowsTheList(posted::PostedList& f, const QStringList& unticked, const QStringList& ownDiscounts)
    {
        const QStringList shown = shownAmounts(f);
        const report::Document paper = printedList(f);
        const int amount = int(paper.headings.indexOf(QStringLiteral("Amount")));
        const int discount = int(paper.headings.indexOf(QStringLiteral("Discount")));
        ASSERT_GE(amount, 0);
        ASSERT_GE(discount, 0);
        auto money = [](const QString& text) { return vb::Money::fromDouble(QString(text).remove(u',').toDouble()); };
        QStringList printedAmounts;
        vb::Money sum;
        int line = 0;
        for (const report::ReportRow& row : paper.rows()) {
            if (row.kind != report::ReportRow::Detail) continue;
            SCOPED_TRACE(row.cells.join(u'|').toStdString());
            const vb::Money printed = money(row.cells.value(amount));
            sum += printed;
            // A returned or adjusted line prints negative: the list shows it as it is stored.
            const bool negative = printed < vb::Money();
            auto signedBy = [&](const vb::Money& x) { return negative ? -x : x; };
            EXPECT_EQ(printed, signedBy(money(shown.value(line))));
            EXPECT_EQ(money(row.cells.value(discount)) - money(ownDiscounts.value(line)),
                      signedBy(money(unticked.value(line)) - money(shown.value(line))));
            ++line;
        }
        EXPECT_EQ(line, shown.size());
        EXPECT_EQ(sum, money(f.lblTotal->text()));
        EXPECT_TRUE(paper.text().contains(QStringLiteral("Total: ") + f.lblTotal->text())) << paper.text().toStdString();
    }

    // The discounts the paper prints beside its lines, line by line.
    QStringList printedDiscounts(posted::PostedList& f)
    {
        const report::Document paper = printedList(f);
        const int discount = int(paper.headings.indexOf(QStringLiteral("Discount")));
        QStringList discounts;
        for (const report::ReportRow& row : paper.rows())
            if (row.kind == report::ReportRow::Detail) discounts << row.cells.value(discount);
        return discounts;
    }

    RecordingPrintSink printer_;
};

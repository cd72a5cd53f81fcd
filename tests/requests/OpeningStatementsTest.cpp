// What an opening costs the database: the statements of a request form's
// opening are a fixed set, however many lines it lists and whatever the
// site's switches and marks (each statement a round trip to the hospital's
// server), and coming back to the form asks nothing again.
#include "OutPatientFixture.h"

#include "platform/db/RecordingConnection.h"

using namespace requests;

class OpeningStatements : public OutPatientFixture {
protected:
    void SetUp() override
    {
        OutPatientFixture::SetUp();
        recorder_ = std::make_shared<db::RecordingConnection>(hospital_.shared());
        core::setSharedConnection(recorder_);
        for (auto* component : std::initializer_list<hospital::Component*>{
                 gPatient.get(), gOPDPatient.get(), gDrug.get(), gDosage.get(), gDosageList.get(), gDoctor.get(),
                 gDoctorList.get()})
            component->attach(recorder_);
        // Every per-line look-up the form knows of is on.
        gShowColorAntibioticClass = true;
        hospital_.sql("INSERT OR REPLACE INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
        hospital_.sql("INSERT OR REPLACE INTO Inventory.tbInvSwitch (IDKey, KeyValue) VALUES ('89', 1)");
    }

    // The statements of an opening of a request of `lines` lines, of the
    // in-patient or of the out-patient.
    QStringList openingOf(int lines, bool outpatient = false)
    {
        hospital_.sql("DELETE FROM Station.tbNurseCommunicationFile");
        for (int i = 0; i < lines; ++i) {
            const QString item = QStringLiteral("IT%1").arg(i, 3, 10, QLatin1Char('0'));
            hospital_.drug(item, 2.5 + i, 100);
            hospital_.wardRequest(QString::fromLatin1(outpatient ? kOpd : kAdm), item, 1 + i % 3,
                                  QString::fromLatin1(outpatient ? "O" : "I"));
        }
        ui::resetDefaultForms();
        recorder_->clear();
        frmCommEntry& f = outpatient ? openOP() : open();
        EXPECT_EQ(f.flexMSEntry->rows(), lines + 1);
        return recorder_->statements();
    }

    std::shared_ptr<db::RecordingConnection> recorder_;
};

TEST_F(OpeningStatements, AFixedSetWhateverTheLines)
{
    const QStringList three = openingOf(3);
    const QStringList thirty = openingOf(30);
    EXPECT_EQ(thirty.size(), three.size()) << qPrintable(thirty.join('\n'));
    // The switches are read once for the form.
    EXPECT_EQ(thirty.filter(QStringLiteral("Switch")).size(), three.filter(QStringLiteral("Switch")).size());

    // Coming back to the form from a dialog colours from what it knows.
    auto& f = ui::defaultForm<frmCommEntry>();
    recorder_->clear();
    f.show(); // brought forward: activated again
    EXPECT_TRUE(recorder_->statements().isEmpty()) << qPrintable(recorder_->statements().join('\n'));
}

// Each round trip of an opening asks something no other asked: no table is
// read twice for one patient's facts.
TEST_F(OpeningStatements, NoReadIsSentTwice)
{
    for (const bool outpatient : {false, true}) {
        SCOPED_TRACE(outpatient ? "out-patient" : "in-patient");
        const QStringList sent = openingOf(3, outpatient);
        QStringList seen;
        for (const QString& statement : sent) {
            EXPECT_FALSE(seen.contains(statement)) << qPrintable(statement);
            seen << statement;
        }
        EXPECT_EQ(sent.filter(QStringLiteral("tbPatient2")).size(), outpatient ? 0 : 1) << qPrintable(sent.join('\n'));
    }
}

TEST_F(OpeningStatements, TheOutPatientsToo)
{
    // The company look-ups of site HUXA are asked once, not per line.
    gClientName = QStringLiteral("HUXA");
    account(true);
    const QStringList three = openingOf(3, true);
    const QStringList thirty = openingOf(30, true);
    EXPECT_EQ(thirty.size(), three.size()) << qPrintable(thirty.join('\n'));
    EXPECT_EQ(thirty.filter(QStringLiteral("Pharma_GetCompany")).size(), 1);
    EXPECT_EQ(thirty.filter(QStringLiteral("OutPrice")).size(), 1);
}

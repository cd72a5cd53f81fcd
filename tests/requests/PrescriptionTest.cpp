// Prescriptions of an out-patient request: each says the quantity its line
// issues and no request changes, the doctor's signature picture refreshed
// beside the template in use and printed from there, one printed report per
// line, and the Print/Save of site ZQ printing them only after a save that
// went through.
#include "OutPatientFixture.h"

#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace requests;
namespace {
const QRgb kDoctorsInk = qRgb(0, 0, 160);
const QRgb kOtherInk = qRgb(160, 0, 0);

QByteArray bitmap(QRgb ink)
{
    QImage image(60, 20, QImage::Format_RGB32);
    image.fill(ink);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The colours of the pictures on the printed pages.
QVector<QRgb> printedPictures(const PrintedJob& job)
{
    QVector<QRgb> inks;
    for (int p = 0; p < job.document.pageCount(); ++p)
        for (const report::PageItem& item : job.document.page(p).items)
            if (item.kind == report::PageItem::Picture) inks.append(item.image.pixel(0, 0));
    return inks;
}
} // namespace

class Prescription : public OutPatientFixture {
protected:
    void SetUp() override
    {
        OutPatientFixture::SetUp();
        // The report folder is a scratch copy: the print writes into it. The
        // site ZQ has a folder but no template of its own, so the shared one
        // prints, with the signature beside it.
        ASSERT_TRUE(reports_.isValid());
        const QDir source(QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS")));
        for (const char* name : {"DocPrescription.rpt", "OPDChargeSlip.rpt"})
            QFile::copy(source.filePath(QString::fromLatin1(name)), QDir(reports_.path()).filePath(QString::fromLatin1(name)));
        QDir(reports_.path()).mkdir(QStringLiteral("ZQ"));
        gReportPath = reports_.path();
        gClientName = QStringLiteral("ZQ");
        signature_ = QDir(reports_.path()).filePath(QStringLiteral("DocSign.bmp"));
    }

    double requestedQuantity(qint64 request)
    {
        return hospital_.scalar("SELECT Quantity FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?", {request})
            .toDouble();
    }

    QByteArray signatureFile()
    {
        QFile file(signature_);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void storeSignature(const QByteArray& picture)
    {
        hospital_.sql("INSERT INTO Build_File.tbdbimage (IDKey, FieldName, DbImage) VALUES ('D001', 'Doctor Sign', ?)",
                      {picture});
    }

    QTemporaryDir reports_;
    QString signature_;
};

TEST_F(Prescription, EachLinePrintsWhatItIssuesSignedAndNoRequestChanges)
{
    const QByteArray picture = bitmap(kDoctorsInk);
    storeSignature(picture);
    const qint64 par = request("PAR500", 3);
    const qint64 amx = request("AMX250", 2);
    RecordingPrintSink printer;
    auto& f = openOP();
    // A second request of the same item, made after the form listed the
    // others: it is no line of this form, and keeps what the ward asked.
    const qint64 later = request("PAR500", 8);
    commit(f, 1, opc.issued, "5");
    testsupport::clickCell(f.flexMSEntry, 2, opc.code);
    boxes_.answer(vb::vbYes);
    testsupport::clickOn(f.cmdDelay);
    testsupport::clickOn(f.cmdPrintPrescription);
    EXPECT_EQ(requestedQuantity(par), 3);
    EXPECT_EQ(requestedQuantity(amx), 2);
    EXPECT_EQ(requestedQuantity(later), 8);
    EXPECT_EQ(signatureFile(), picture);
    // Line 1 issues 5; the delayed line and the later request print what
    // the ward asked for.
    ASSERT_EQ(printer.jobs.size(), 3);
    EXPECT_TRUE(printer.jobs[0].text().contains("PRESCRIPTION")) << qPrintable(printer.jobs[0].text());
    QStringList quantities;
    for (const PrintedJob& job : printer.jobs)
        for (const char* q : {"Quantity: 5", "Quantity: 2", "Quantity: 8", "Quantity: 3"})
            if (job.text().contains(QLatin1String(q)))
                quantities << QString::fromLatin1(q);
    EXPECT_EQ(quantities.join(u',').toStdString(), "Quantity: 2,Quantity: 5,Quantity: 8");
    for (const PrintedJob& job : printer.jobs)
        EXPECT_EQ(printedPictures(job), QVector<QRgb>{kDoctorsInk});
    EXPECT_FALSE(f.CancelledForm);
}

TEST_F(Prescription, DoctorWithoutSignatureLeavesNoOtherDoctorsPicture)
{
    {
        QFile stale(signature_);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write(bitmap(kOtherInk));
    }
    request("PAR500", 3);
    RecordingPrintSink printer;
    auto& f = openOP();
    testsupport::clickOn(f.cmdPrintPrescription);
    EXPECT_FALSE(QFile::exists(signature_));
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("M.D.")) << qPrintable(printer.jobs[0].text());
    EXPECT_TRUE(printedPictures(printer.jobs[0]).isEmpty());
}

TEST_F(Prescription, ASitesOwnTemplateTakesTheSignatureBesideIt)
{
    const QDir site(QDir(reports_.path()).filePath(QStringLiteral("ZQ")));
    ASSERT_TRUE(QFile::copy(QDir(reports_.path()).filePath(QStringLiteral("DocPrescription.rpt")),
                            site.filePath(QStringLiteral("DocPrescription.rpt"))));
    storeSignature(bitmap(kDoctorsInk));
    request("PAR500", 3);
    RecordingPrintSink printer;
    testsupport::clickOn(openOP().cmdPrintPrescription);
    EXPECT_TRUE(QFile::exists(site.filePath(QStringLiteral("DocSign.bmp"))));
    EXPECT_FALSE(QFile::exists(signature_)); // the shared folder is left alone
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_EQ(printedPictures(printer.jobs[0]), QVector<QRgb>{kDoctorsInk});
}

TEST_F(Prescription, PrintSaveAtZQPrintsOnlyAfterASave)
{
    // The ward asked for none: the line issues nothing.
    const qint64 par = request("PAR500", 0);
    RecordingPrintSink printer;
    auto& f = openOP();
    testsupport::clickOn(f.cmdPrintPresSave); // refused: zero value
    boxes_.expect("Please check the quantity or amount of the entered items. Some entries have zero value!");
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(printer.jobs.isEmpty());
    EXPECT_EQ(requestedQuantity(par), 0);

    commit(f, 1, opc.issued, "4");
    EXPECT_EQ(cell(f, 1, opc.amount), "18.00");
    testsupport::clickOn(f.cmdPrintPresSave);
    EXPECT_FALSE(f.isLoaded());
    ASSERT_EQ(printer.jobs.size(), 2); // the charge slip, then the prescription
    EXPECT_TRUE(printer.jobs[0].text().contains("CHARGE SLIP"));
    EXPECT_TRUE(printer.jobs[1].text().contains("PAR500 tablet")) << qPrintable(printer.jobs[1].text());
    // The request was posted by the save: the prescription says what was
    // issued, and the request keeps what the ward asked for.
    EXPECT_TRUE(printer.jobs[1].text().contains("Quantity: 4")) << qPrintable(printer.jobs[1].text());
    EXPECT_EQ(requestedQuantity(par), 0);
    EXPECT_EQ(stockCardLines("Quantity = 4"), 1);
}

// At ZQ, a Print/Save whose save another workstation's posting refused
// prints neither the slip nor a signed prescription, and stays open.
TEST_F(Prescription, PrintSaveAtZQRefusedByAnotherWorkstationPrintsNothing)
{
    const qint64 par = request("PAR500", 3);
    storeSignature(bitmap(kDoctorsInk));
    RecordingPrintSink printer;
    auto& f = openOP();
    hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P', ChargeSlip = '0009999', "
                  "ProcessBy = 'PH002' WHERE RequestNum = ?",
                  {par});
    testsupport::clickOn(f.cmdPrintPresSave);
    boxes_.expect("Line 1: PAR500 was already posted by PH002 on charge slip 0009999.");
    EXPECT_TRUE(printer.jobs.isEmpty()) << printer.jobs.size();
    EXPECT_TRUE(f.isLoaded());
    EXPECT_EQ(stockCardLines("1 = 1"), 0);
}

// Print Prescription that finds nothing to print says why: the doctor in the
// header has no prescription for the patient, or no doctor is given.
TEST_F(Prescription, APrintThatFindsNothingSaysWhy)
{
    hospital_.data().doctor(QStringLiteral("D009"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    request("PAR500", 3);
    RecordingPrintSink printer;
    auto& f = ui::defaultForm<requests::frmCommEntryOP>();
    f.StationName = QStringLiteral("OUT-PATIENT DEPT");
    f.RequestedStationID = QString::fromLatin1(kStation);
    f.PatientID = QString::fromLatin1(kOpd);
    testsupport::showForInput(f);

    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("D009"));
    testsupport::pressEnter();
    boxes_.expect("Nothing was printed: this patient has no prescription of doctor D009.");
    testsupport::clickOn(f.cmdPrintPrescription);
    EXPECT_TRUE(printer.jobs.isEmpty());

    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::pressKey(Qt::Key_Delete);
    boxes_.expect("Nothing was printed: no requesting doctor is given.");
    testsupport::clickOn(f.cmdPrintPrescription);
    EXPECT_TRUE(printer.jobs.isEmpty());
    boxes_.verify();
}

// The same after ZQ's Print/Save: its slip printed, so the word says only
// that no prescription did, and names no Print Prescription, as the form
// closes over the request it posted.
TEST_F(Prescription, APrintSaveWhosePrescriptionFindsNothingSaysOnlyThePrescriptionIsMissing)
{
    hospital_.data().doctor(QStringLiteral("D009"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    request("PAR500", 3);
    RecordingPrintSink printer;
    auto& f = openOP();
    testsupport::clickOn(f.txtDocCode);
    testsupport::pressKey(Qt::Key_A, Qt::ControlModifier);
    testsupport::typeKeys(QStringLiteral("D009"));
    testsupport::pressEnter();
    boxes_.expect("No prescription was printed: this patient has no prescription of doctor D009.");
    testsupport::clickOn(f.cmdPrintPresSave);
    EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
    ASSERT_EQ(printer.jobs.size(), 1) << boxes_.prompts().join('|').toStdString();
    EXPECT_TRUE(printer.jobs[0].text().contains("CHARGE SLIP"));
    EXPECT_EQ(stockCardLines("Quantity = 3"), 1);
    boxes_.verify();
}

// The support log as the program fails: an error no handler caught is
// written with what the database answered, and a box that names a patient
// is written with the patient's number and never the name.
#include "shell/MainWindowFixture.h"
#include "support/ScratchSupportLog.h"

#include "platform/vb/AppError.h"
#include "platform/ui/DatePicker.h"
#include "reports/frmReportDateRange.h"
#include "shell/ReportMenuCommands.h"

#include <QRegularExpression>
#include <QTimer>

namespace {

class SupportLogOfTheProgram : public MainWindowFixture {
protected:
    ScratchSupportLog log;
};

TEST_F(SupportLogOfTheProgram, AnErrorNoHandlerCaughtIsWrittenWithTheDatabasesNumberWordsAndStatement)
{
    load();
    QTimer::singleShot(0, [] {
        core::SQLConnection().execute(QStringLiteral("SELECT Amount FROM Inventory..tbNoSuchTable WHERE IdNum = ?"),
                                      {QStringLiteral("24000101")});
    });
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.boxes().size(), 1);
    const QString shown = boxes.last().prompt;

    const QStringList refused = log.linesWith(QStringLiteral("tolbrane.db"), {QStringLiteral(" WARNING "),
                                                                              QStringLiteral("the database refused SELECT "
                                                                                             "Inventory..tbNoSuchTable: ")});
    ASSERT_EQ(refused.size(), 1) << log.lines().join('\n').toStdString();
    const QRegularExpressionMatch number = QRegularExpression(QStringLiteral(": error (-?\\d+): ")).match(refused[0]);
    ASSERT_TRUE(number.hasMatch()) << refused[0].toStdString();
    EXPECT_TRUE(refused[0].endsWith(shown)) << refused[0].toStdString();
    const QStringList errors = log.linesWith(QStringLiteral("tolbrane.ui"), {QStringLiteral(" ERROR ")});
    ASSERT_EQ(errors.size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("[user PH001, workstation WS01, window ")));
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("error shown, titled \"Tolbrane\": %1 (error %2)")
                                       .arg(shown, number.captured(1))))
        << errors[0].toStdString();
    EXPECT_FALSE(log.everything().contains(QStringLiteral("24000101")));
}

TEST_F(SupportLogOfTheProgram, ABoxNamingAPatientIsWrittenWithTheAdmissionNumberOnly)
{
    load(QStringLiteral("QUOLB"));
    // Billing has put the patient on cash basis: Automatic Dispensing stops with her name.
    scalar(QStringLiteral("UPDATE Patient_Data.tbPatient SET isCashBasis = 1 WHERE IdNum = '24000101'"));
    gHostID = QStringLiteral("WS01");
    showWindowForInput();
    click(QStringLiteral("_3.1"));
    const int row = rowWith(1, QStringLiteral("24000101"));
    ASSERT_GT(row, 0);
    testsupport::clickCell(&grid(), row, 1);
    const QString name = grid().textMatrix(row, 2).trimmed();
    ASSERT_FALSE(name.isEmpty());
    testsupport::clickMenuCommand(window->action(QStringLiteral("mnuAutoDispense")));
    boxes.expect(QStringLiteral("( with Admission # 24000101 ) is for cash basis only."));
    ASSERT_TRUE(boxes.last().prompt.contains(name)) << boxes.last().prompt.toStdString();

    const QStringList lines = log.linesWith(QStringLiteral("tolbrane.ui"), {QStringLiteral(" ERROR "),
                                                                            QStringLiteral("24000101")});
    ASSERT_EQ(lines.size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("[name] ( with Admission # 24000101 ) is for cash basis only. Please "
                                                 "verify with the billing section.")))
        << lines[0].toStdString();
    for (const QString& word : name.split(QRegularExpression(QStringLiteral("[^\\w]+")), Qt::SkipEmptyParts))
        EXPECT_FALSE(log.everything().contains(word, Qt::CaseInsensitive)) << word.toStdString();
}

// A date typed into a report's From box and refused as the box is left: the
// log names the box for what was typed and for the month and year made of
// it, and writes the date the program set as it is, though the To box
// shows the same.
TEST_F(SupportLogOfTheProgram, ADateRefusedIsWrittenWithoutWhatWasTypedOrWhatWasMadeOfIt)
{
    load();
    gShowColorAntibioticClass = true; // the site colours its antibiotics: the report is on the menu
    showWindowForInput();
    QString kept;
    QString toShows;
    ModalDriver dialog = ModalDriver::forForm<reports::frmReportDateRange>([&](reports::frmReportDateRange& f) {
        kept = f.dpStartDate->value().toString(QStringLiteral("MM/dd/yyyy"));
        toShows = f.dpEndDate->text();
        testsupport::clickOn(f.dpStartDate);
        testsupport::pressKey(Qt::Key_Home); // from the month on
        testsupport::typeKeys(QStringLiteral("12345678"));
        testsupport::pressTab();
        f.unload();
    });
    ASSERT_TRUE(shell::RunReportMenuCommand(QStringLiteral("mnuAntibiotic"), window.get()));
    boxes.expect(QStringLiteral("12/34/5678 is not a date: December 5678 has 31 days. The date stays %1.").arg(kept));
    ASSERT_EQ(kept, toShows); // the From box starts where the To box stands

    const QStringList lines = log.linesWith(QStringLiteral("tolbrane.ui"), {QStringLiteral(" WARNING ")});
    ASSERT_EQ(lines.size(), 1) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("[typed in dpStartDate] is not a date: [typed in dpStartDate] has 31 "
                                                 "days. The date stays %1.")
                                      .arg(kept)))
        << lines[0].toStdString();
    for (const char* typed : {"5678", "December"})
        EXPECT_FALSE(log.everything().contains(QLatin1String(typed))) << typed;
}

} // namespace

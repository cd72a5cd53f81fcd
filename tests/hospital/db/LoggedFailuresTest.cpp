// What the database's side writes to the support log: a refused statement by
// its name, number and words (never a bound value); a save refused because
// another workstation holds its document; and nothing of the persons' names
// the statements read.
#include "support/HospitalDb.h"
#include "support/ScratchSupportLog.h"

#include "platform/db/Connection.h"
#include "platform/db/LoggedStatements.h"
#include "platform/db/SaveTransaction.h"
#include "platform/db/StatementName.h"
#include "platform/vb/LogCategories.h"
#include "platform/vb/AppError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

// Each case pairs a statement with the name it is logged by: the verb, then each table or
// procedure it names in the order they appear. Brackets are dropped, and literals such as 'SANTOS'
// and the ? placeholders never appear. A leading SQL comment is skipped and a lowercase verb comes
// out uppercase. A statement naming only a derived table gets its verb alone, and unreadable text
// gets a fixed phrase instead of any of its own words.
TEST(LoggedFailures, AStatementIsNamedByItsVerbAndTheObjectsItNamesNeverItsValues)
{
    const struct {
        const char* sql;
        const char* name;
    } cases[] = {
        {"SELECT i.ItemID, m.LastName FROM Inventory..tbInvStockCard i JOIN Patient_Data..tbMaster m "
         "ON m.HospNum = i.HospNum WHERE m.LastName = 'SANTOS' AND i.RefNum = ?",
         "SELECT Inventory..tbInvStockCard, Patient_Data..tbMaster"},
        {"insert into Inventory.dbo.tbPharmaRxMark (IdNum, isRx) values (?, 1)", "INSERT Inventory.dbo.tbPharmaRxMark"},
        {"UPDATE [Inventory]..[tbInvent] SET OnHand = OnHand - ? WHERE ItemID = ?", "UPDATE Inventory..tbInvent"},
        {"EXEC Inventory..Pharma_RxOn ?", "EXEC Inventory..Pharma_RxOn"},
        {"{? = call sp_getapplock(?, ?, ?, ?)}", "CALL sp_getapplock"},
        {"-- a comment\n  delete from Station..tbNurseUnitDose where IDNum = ?", "DELETE Station..tbNurseUnitDose"},
        {"SELECT count(*) FROM (SELECT 1 AS x) t", "SELECT"},
        {"SELECT 'unterminated", "(a statement whose text does not read)"},
    };
    // The SQL is streamed after the check so that a mismatch shows which case failed.
    for (const auto& c : cases)
        EXPECT_EQ(db::statementName(QString::fromUtf8(c.sql)).toStdString(), c.name) << c.sql;
}

// Names of persons include a bare Name and compound ones such as DischargeNurseName. Columns that
// merely end in Name but hold a drug, place, company or revenue must pass, and so must IDNum and
// Amount.
TEST(LoggedFailures, OnlyThePersonsNamesAreKeptOutOfTheLog)
{
    for (const char* person : {"LastName", "FirstName", "MiddleName", "PatientName", "CustomerName", "Payee",
                               "CardHolder", "EmployeeName", "Name", "DischargeNurseName"})
        EXPECT_TRUE(db::holdsPersonsName(QString::fromLatin1(person))) << person;
    for (const char* thing : {"DrugName", "GenericName", "ItemName", "StationName", "RoomName", "CompanyName",
                              "HospitalName", "DepartmentName", "LocationName", "IDNum", "Amount", "RevenueName"})
        EXPECT_FALSE(db::holdsPersonsName(QString::fromLatin1(thing))) << thing;
}

TEST(LoggedFailures, ARefusedStatementIsWrittenWithItsNameNumberAndWordsAndNoValue)
{
    HospitalDb h = HospitalDb::demo();
    ScratchSupportLog log;
    // Read as a form reads them: each name the database hands over is the log's to mask.
    const db::Recordset patients = h.connection().execute(
        QStringLiteral("SELECT LastName, FirstName, HospNum FROM Patient_Data..tbMaster ORDER BY HospNum"));
    // More than three rows make row 1 exist and put several patients under the mask check at the
    // end.
    ASSERT_GT(patients.recordCount(), 3);
    // The first patient's last name is bound to the placeholder, so the refused statement carries
    // a name that the log must not copy.
    EXPECT_THROW(h.connection().execute(QStringLiteral("SELECT NoSuchColumn FROM Patient_Data..tbMaster WHERE "
                                                       "LastName = ?"),
                                        {patients.value(0, 0)}),
                 vb::AppError);
    // linesWith keeps lines of the tolbrane.db category that contain every fragment given, so
    // exactly one WARNING line must open with the statement's logged name. The whole log is
    // printed if the count is wrong.
    const QStringList refused = log.linesWith(QStringLiteral("tolbrane.db"),
                                              {QStringLiteral("WARNING"), QStringLiteral("the database refused SELECT "
                                                                                         "Patient_Data..tbMaster: error ")});
    ASSERT_EQ(refused.size(), 1) << log.lines().join('\n').toStdString();
    // The database's own words quote the unknown column, which is an object's name and may be
    // logged.
    EXPECT_TRUE(refused[0].contains("NoSuchColumn")) << refused[0].toStdString();

    // A form shows a patient's name in a box: the log names the patient's number only.
    qCWarning(vb::logUi).noquote() << QStringLiteral("%1, %2 ( with Admission # %3 ) is with discharge notice.")
                                          .arg(patients.value(1, 0).toString(), patients.value(1, 1).toString(),
                                               patients.value(1, 2).toString());
    const QString all = log.everything();
    // Column 2, the patient's number, survives, while both names are replaced by [name].
    EXPECT_TRUE(all.contains(QStringLiteral("[name], [name] ( with Admission # %1 )").arg(patients.value(1, 2).toString())))
        << all.toStdString();
    // The log must hold no name that was read, in any letter case, including names that only
    // passed through the connection and were never in a refused statement.
    for (long row = 0; row < patients.recordCount(); ++row)
        for (int column : {0, 1})
            EXPECT_FALSE(all.contains(patients.value(row, column).toString(), Qt::CaseInsensitive))
                << patients.value(row, column).toString().toStdString();
}

TEST(LoggedFailures, ASaveRefusedForAnotherWorkstationsIsWrittenOnceWithTheDatabasesAnswer)
{
    QTemporaryDir dir;
    HospitalDb h = HospitalDb::inFolder(dir.path());
    // setWriterWait returns the wait it replaces, which is restored after the rollback so later
    // tests keep their own.
    const int wait = db::setWriterWait(200);
    const db::DocumentKey patient{QStringLiteral("patient"), QStringLiteral("24000101"),
                                  QStringLiteral("the account of patient 24000101")};
    // A second workstation, WS02, opens its own transaction and locks the patient's document, so
    // the database's writer is held when this connection tries to save.
    auto other = db::openConnection(h.connectionString(QStringLiteral("WS02")));
    other->beginTransaction();
    db::lockDocument(*other, patient);
    // The log starts after the lock, so only the save's lines are counted.
    ScratchSupportLog log;
    try {
        // Making the SaveTransaction must throw; reaching the next line means the save went
        // through.
        db::SaveTransaction save(h.connection(), patient);
        ADD_FAILURE() << "saved while another workstation held the document";
    } catch (const vb::AppError& refusal) {
        try {
            // Passing the same refusal on with a source must not log it again: the count below
            // demands one line.
            refusal.raiseWithSource(QStringLiteral("modSave.PostSlip")); // passed on: the same refusal
        } catch (const db::DocumentBusy&) {
        }
    }
    other->rollback();
    db::setWriterWait(wait);
    const QStringList refused = log.linesWith(QStringLiteral("tolbrane.save"));
    ASSERT_EQ(refused.size(), 1) << log.lines().join('\n').toStdString();
    // The line names this connection's user and workstation WS01, not WS02, which held the
    // document.
    EXPECT_TRUE(refused[0].contains(" WARNING tolbrane.save [user PH001, workstation WS01, ")) << refused[0].toStdString();
    // The embedded database's one writer was held: the refusal names no document.
    EXPECT_TRUE(refused[0].endsWith(QStringLiteral("save refused (the database answered %1): %2")
                                        .arg(db::kLockTimeout)
                                        .arg(db::documentBusyMessage({patient}, db::BusyWith::Writer))))
        << refused[0].toStdString();
}

} // namespace

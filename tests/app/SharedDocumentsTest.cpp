// Two workstations on the demo hospital: every action that acts on a shared
// document (a ward request's save, print/save, cancel and delay, an
// assessment's revoke, a credit advice, a replacement, a return, a discharge
// clearing, a unit-dose print) meets the document as another workstation
// left it after this window loaded it. Each refuses, says why, and changes
// nothing of the hospital's books.
#include "cashsales/CashSaleGrid.h"
#include "cashsales/CreditAdvice.h"
#include "cashsales/ReplacementPosting.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnPosting.h"
#include "returns/frmReturn.h"
#include "shell/DischargeNotices.h"
#include "shell/MainWindowFixture.h"
#include "support/PostedReceiptLines.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"
#include "unitdose/frmUDEntry.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <functional>

namespace {

using namespace testsupport;
const requests::RequestColumns& wardCols = requests::kInpatientColumns;

class SharedDocuments : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        load({}, false, folder_.path());
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        other_ = db::openConnection(hospital_->connectionString(QStringLiteral("WS02")));
    }

    // The other workstation does its work with the program's own routines on
    // its own session, as its pharmacist PH002.
    void atTheOtherWorkstation(const std::function<void()>& work)
    {
        const auto mine = core::sharedConnection();
        const QString host = gHostID, user = gEmployeeCode;
        core::setSharedConnection(other_);
        gDrug->attach(other_);
        gHostID = QStringLiteral("WS02");
        gEmployeeCode = QStringLiteral("PH002");
        work();
        gEmployeeCode = user;
        gHostID = host;
        gDrug->attach(mine);
        core::setSharedConnection(mine);
    }

    // The other workstation posts a ward request on a slip of its own.
    void postedThere(const QString& patient, const QString& item)
    {
        const QString request = scalar("SELECT RequestNum FROM Station.tbNurseCommunicationFile WHERE IDNum = ? "
                                       "AND ItemID = ? AND ifnull(RecordStatus, '') = ''",
                                       {patient, item})
                                    .toString();
        ASSERT_FALSE(request.isEmpty()) << item.toStdString();
        atTheOtherWorkstation([&] {
            hospital::StockCardLine line;
            line.hospitalNumber = scalar("SELECT HospNum FROM Patient_Data.tbPatient WHERE IdNum = ? UNION ALL "
                                         "SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?",
                                         {patient, patient})
                                      .toString();
            line.patientId = patient;
            line.itemId = item;
            line.slip = QStringLiteral("0009999");
            line.quantity = 1;
            line.amount = 5;
            line.userId = QStringLiteral("PH002");
            line.locationId = QStringLiteral("20");
            line.requestNumber = request;
            line.sourceKind = 1;
            line.slot25 = item;
            line.hostId = QStringLiteral("WS02");
            gDrug->Drug().AppendStockCard(line);
        });
    }

    // The hospital's books as they stand: every row of the tables an action
    // on a shared document writes.
    QByteArray books()
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const char* table :
             {"Inventory.tbInvStockCard", "Inventory.tbInvent", "Station.tbNurseCommunicationFile",
              "Station.tbNurseHomeMeds", "Billing.tbCashAssessment", "Billing.tbCashCreditAdvise",
              "Inventory.tbPharmaDischargeClearance", "Inventory.tbPharmaUnitDose", "Station.tbNurseUnitDose"}) {
            const db::Recordset rs = sql(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
            for (const auto& row : rs.rows())
                for (const QVariant& v : row)
                    hash.addData(v.toString().toUtf8() + '|');
        }
        return hash.result();
    }

    // A click on the cell, what it holds replaced by the text typed, Enter.
    template <class Form>
    static void typeIn(Form& f, int row, int col, const QString& text)
    {
        typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }

    // In a picker's list: a click on the first row the test accepts, then
    // Enter takes it.
    static void pickRow(hospital::PickerDialog& picker, const std::function<bool(QTableWidget&, int)>& wanted)
    {
        QTableWidget* list = picker.resultGrid();
        for (int r = 0; r < list->rowCount(); ++r) {
            if (!wanted(*list, r))
                continue;
            list->scrollToItem(list->item(r, 0));
            clickAt(list->viewport(), list->visualItemRect(list->item(r, 0)).center());
            pressEnter();
            return;
        }
        ADD_FAILURE() << "the picker lists no such line";
    }

    // The request as the pharmacist readies it: every line given a dosage.
    static void openRequest(requests::frmCommEntry& f, const char* patient, const char* station)
    {
        f.RequestedStationID = QString::fromLatin1(station);
        f.PatientID = QString::fromLatin1(patient);
        showForInput(f);
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            if (!f.flexMSEntry->textMatrix(r, wardCols.code).trimmed().isEmpty()
                && f.flexMSEntry->textMatrix(r, wardCols.dosage).trimmed().isEmpty())
                typeIn(f, r, wardCols.dosage, QStringLiteral("OD"));
    }

    static int lineOf(requests::frmCommEntry& f, const char* item)
    {
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            if (f.flexMSEntry->textMatrix(r, wardCols.code) == QLatin1String(item))
                return r;
        return -1;
    }

    QTemporaryDir folder_;
    std::shared_ptr<db::Connection> other_;
};

TEST_F(SharedDocuments, EachActionActsOnWhatItShowsOrRefusesSaysWhyAndChangesNothing)
{
    struct Case {
        const char* action;
        std::function<void()> open;      // the window loads the document
        std::function<void()> elsewhere; // the other workstation changes it
        std::function<void()> act;       // the pharmacist's action, as a click
        const char* told;                // what the refusal says
    };
    const Case cases[] = {
        {"save of a ward request",
         [] { openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000101", "2F"); },
         [&] { postedThere(QStringLiteral("24000101"), QStringLiteral("AMX500")); },
         [] { clickOn(ui::defaultForm<requests::frmCommEntry>().cmdSave); },
         "AMX500 was already posted by PH002 on charge slip 0009999."},
        {"print/save of an out-patient request",
         [] {
             auto& f = ui::defaultForm<requests::frmCommEntryOP>();
             f.StationName = QStringLiteral("OUT-PATIENT DEPT");
             openRequest(f, "1001A", "OPD");
         },
         [&] { postedThere(QStringLiteral("1001A"), QStringLiteral("LOS50")); },
         [] { clickOn(ui::defaultForm<requests::frmCommEntryOP>().cmdPrintSave); },
         "LOS50 was already posted by PH002 on charge slip 0009999."},
        {"cancel of a request",
         [] { openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000102", "3F"); },
         [&] { postedThere(QStringLiteral("24000102"), QStringLiteral("OME20")); },
         [&] {
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             clickCell(f.flexMSEntry, lineOf(f, "OME20"), wardCols.code);
             boxes.answer(vb::vbYes);
             clickOn(f.cmdCancel);
         },
         "Nothing was cancelled: the request was already posted by PH002 on charge slip 0009999."},
        {"delay of a request, then the save",
         [] { openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000103", "ICU"); },
         [&] { postedThere(QStringLiteral("24000103"), QStringLiteral("PNSS1L")); },
         [&] {
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             clickCell(f.flexMSEntry, lineOf(f, "MOR10"), wardCols.code);
             boxes.answer(vb::vbYes);
             clickOn(f.cmdDelay);
             EXPECT_EQ(f.flexMSEntry->textMatrix(lineOf(f, "MOR10"), wardCols.dosage), "DELAYED");
             clickOn(f.cmdSave);
         },
         "PNSS1L was already posted by PH002 on charge slip 0009999."},
        {"revoke of an assessment",
         [&] {
             showWindowForInput();
             click(QStringLiteral("_4.2.1"));
             clickCell(&grid(), rowWith(0, QStringLiteral("PH00000001")), 0);
         },
         [&] {
             // The cashier takes the payment.
             other_->execute(QStringLiteral("Update Billing..tbCashAssessment Set ORNumber = 'OR-0009001' "
                                            "Where RefNum = 'PH00000001'"));
         },
         [&] {
             boxes.answer(vb::vbYes);
             clickButton(18);
         },
         "Nothing was revoked: assessment PH00000001 was paid meanwhile (receipt OR-0009001)"},
        {"credit advice",
         [] {
             auto& f = ui::defaultForm<cashsales::frmReturnCash>();
             showForInput(f);
             scanCode(QStringLiteral("PH00000507"));
             // Enter on the code lists the receipt's lines: the omeprazole's
             // is clicked and selected, and its quantity typed.
             const ModalDriver picker = ModalDriver::forForm<cashsales::frmPostedOR>([](cashsales::frmPostedOR& p) {
                 clickReceiptLine(p, QStringLiteral("OME20"));
                 clickOn(p.cmdSelect);
             });
             ASSERT_EQ(focusedWidget(), f.txtEntry.data());
             pressEnter();
             ASSERT_EQ(picker.count(), 1);
             ASSERT_EQ(f.flexMSEntry->textMatrix(1, cashsales::advicecol::kCode), "OME20");
             typeKeys(QStringLiteral("4"));
             pressEnter();
             EXPECT_EQ(f.flexMSEntry->textMatrix(1, cashsales::advicecol::kQuantity), "4");
         },
         [&] {
             atTheOtherWorkstation([] {
                 cashsales::CreditAdviceLine line;
                 line.orNumber = QStringLiteral("PH00000507");
                 line.itemId = QStringLiteral("OME20");
                 line.issued = 14;
                 line.quantity = 12;
                 line.amount = vb::Money::fromDouble(144);
                 ASSERT_FALSE(cashsales::saveCreditAdvice({line}, QStringLiteral("CASH"), QStringLiteral("PH002"))
                                  .adviceNumber.isEmpty());
             });
         },
         // The site asks no supervisor to sign the save.
         [] { clickOn(ui::defaultForm<cashsales::frmReturnCash>().cmdSave); },
         "were taken back or exchanged at another workstation meanwhile, so nothing was saved."},
        {"replacement",
         [] {
             auto& f = ui::defaultForm<cashsales::frmCashReplace>();
             showForInput(f);
             scanCode(QStringLiteral("PH00000504"));
             pressAccelerator(QLatin1Char('2')); // to the replacing lines
             ASSERT_EQ(focusedWidget(), f.txtEntry.data());
             for (const char* typed : {"100201", "5"}) {
                 typeKeys(QString::fromLatin1(typed));
                 pressEnter();
             }
             EXPECT_EQ(f.flexMSEntry->textMatrix(1, cashsales::replacecol::kCode), "100201");
             EXPECT_EQ(f.flexMSEntry->textMatrix(1, cashsales::replacecol::kQuantity), "5");
         },
         [&] {
             atTheOtherWorkstation([] {
                 const std::optional<cashsales::ReceiptToReplace> receipt =
                     cashsales::ReceiptLinesToReplace(QStringLiteral("PH00000504"));
                 ASSERT_TRUE(receipt);
                 cashsales::ReplacementLine given;
                 given.code = QStringLiteral("LOS50");
                 given.quantity = 2;
                 given.unitPrice = vb::Money::fromDouble(15);
                 given.amount = vb::Money::fromDouble(30);
                 given.priced = true;
                 ASSERT_EQ(cashsales::postReplacement(*receipt, {given}, {QStringLiteral("PH002"), QStringLiteral("WS02"), 1}),
                           cashsales::ReplacementOutcome::Saved);
             });
         },
         [] { clickOn(ui::defaultForm<cashsales::frmCashReplace>().cmdSave); },
         "was changed at another workstation after it was looked up, so nothing was"},
        {"return of issued medicines",
         [] {
             auto& f = ui::defaultForm<returns::frmReturn>();
             f.ReturnOrAdjustment = 1;
             showForInput(f);
             ASSERT_EQ(focusedWidget(), f.txtFind.data());
             typeKeys(QStringLiteral("24000101"));
             pressEnter();
             // Enter on the code lists what was issued: the paracetamol of
             // slip 0000001 is clicked and taken with Enter.
             const ModalDriver picker = ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [](QDialog& d) {
                 pickRow(static_cast<hospital::PickerDialog&>(d), [](QTableWidget& list, int r) {
                     return list.item(r, 0) && list.item(r, 0)->text() == "0000001" && list.item(r, 1)
                         && list.item(r, 1)->text() == "PAR500";
                 });
             });
             ASSERT_EQ(focusedWidget(), f.txtEntry.data());
             pressEnter();
             ASSERT_EQ(picker.count(), 1);
             activate(f.window()); // the desktop gives the activation back to the form
             ASSERT_EQ(f.flexMSEntry->textMatrix(1, 1), "PAR500");
             pressKey(Qt::Key_A, Qt::ControlModifier);
             typeKeys(QStringLiteral("12"));
             pressEnter();
             EXPECT_EQ(f.flexMSEntry->textMatrix(1, 4), "12");
             clickOn(f.txtDocCode);
             pressKey(Qt::Key_A, Qt::ControlModifier);
             typeKeys(QStringLiteral("D001"));
             pressEnter();
             clickOn(f.txtRemarks);
             typeKeys(QStringLiteral("discontinued"));
         },
         [&] {
             atTheOtherWorkstation([] {
                 returns::ReturnLines theirs(1, ui::defaultForm<returns::frmReturn>().lines()[0]);
                 returns::confirmQuantity(theirs[0], QStringLiteral("3"));
                 returns::ReturnPostingRequest request;
                 request.patientId = QStringLiteral("24000101");
                 request.doctorCode = QStringLiteral("D001");
                 request.userId = QStringLiteral("PH002");
                 request.locationId = QStringLiteral("20");
                 request.hostId = QStringLiteral("WS02");
                 ASSERT_FALSE(returns::postReturnDocument(theirs, request).posted.isEmpty());
             });
         },
         [] { clickOn(ui::defaultForm<returns::frmReturn>().cmdSave); },
         "PAR500 of charge slip 0000001 (9 left to return)."},
        {"discharge clearing",
         [] {
             auto& f = ui::defaultForm<frmClearPatient>();
             f.IDNum = QStringLiteral("24000102");
             showForInput(f);
             typeKeys(QStringLiteral("meds returned"));
         },
         [&] {
             other_->execute(QStringLiteral("Inventory..Pharma_ClearPatientForDischarge ?,'PH',?, ?"),
                             {QStringLiteral("24000102"), QStringLiteral("PH002"), QStringLiteral("all clear")});
         },
         [] { clickOn(ui::defaultForm<frmClearPatient>().cmdSave); },
         "Nothing was saved: 24000102 was cleared for discharge meanwhile by PH002"},
        {"print of the unit doses",
         [] {
             auto& f = ui::defaultForm<unitdose::frmUDEntry>();
             f.PatientID = QStringLiteral("24000101");
             showForInput(f);
         },
         [&] {
             // The ward discontinues the order.
             other_->execute(QStringLiteral("Update Inventory..tbPharmaUnitDose Set RecordStatus = 'R', DiscBy = "
                                            "'NS001' Where IdNum = '24000101' And ItemID = 'AMX500'"));
         },
         [] { clickOn(ui::defaultForm<unitdose::frmUDEntry>().cmdPrintSave); },
         "AMX500 was discontinued by NS001."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        boxes.clear();
        k.open();
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        k.elsewhere();
        const QByteArray before = books();
        RecordingPrintSink printer;
        boxes.expect(QString::fromLatin1(k.told));
        k.act();
        EXPECT_TRUE(printer.jobs.isEmpty()) << printer.jobs.size();
        EXPECT_EQ(books(), before) << "the books changed";
        boxes.clear();
        ui::resetDefaultForms();
    }
}

} // namespace

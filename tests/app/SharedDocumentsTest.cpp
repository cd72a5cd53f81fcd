// Two workstations on the demo hospital: every action that acts on a shared
// document (a ward request's save, print/save, cancel and delay, an
// assessment's revoke or its save on a pre-printed slip, a credit advice, a replacement, a return, a discharge
// clearing, a unit-dose print) meets the document as another workstation
// left it after this window loaded it. Each refuses, says why, and changes
// nothing of the hospital's books.
#include "OtherWorkstation.h"
#include "ProgramSources.h"
#include "WorkForms.h"
#include "assessment/AssessmentLine.h"
#include "assessment/AssessmentSaving.h"
#include "assessment/SlipNumberText.h"
#include "assessment/frmCashEntry.h"
#include "assessment/frmChangeInvoiceNumber.h"
#include "cashsales/CashSaleGrid.h"
#include "cashsales/CreditAdvice.h"
#include "cashsales/ReplacementPosting.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmEntryCash.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "hospital/components/PickerDialog.h"
#include "homemeds/frmCommEntryPres.h"
#include "hospital/components/clsDrug.h"
#include "hospital/db/DemoSites.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/HeldCommands.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnPosting.h"
#include "returns/frmPostReturn.h"
#include "returns/frmReturn.h"
#include "shell/DischargeNotices.h"
#include "shell/MainWindowFixture.h"
#include "support/PostedReceiptLines.h"
#include "support/PrintSink.h"
#include "support/SecondSessionBefore.h"
#include "support/UserInput.h"
#include "unitdose/frmUDEntry.h"
// The charged account and the doses issued meanwhile.
#include "company/frmEntryMarkup.h"
#include "company/frmEntryOPMarkUp.h"
#include "core/Components.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "entry/ChargedAccount.h"
#include "homemeds/frmCommEntryPres.h"
#include "posted/frmListPosted.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/UnitDoseLoader.h"
#include "unitdose/UnitDosePosting.h"
#include "unitdose/UnitDoseQueries.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidgetItem>
#include <functional>
#include <optional>

namespace {

using namespace testsupport;
const requests::RequestColumns& wardCols = requests::kInpatientColumns;

class SharedDocuments : public MainWindowFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        load(site(), false, folder_.path());
        // The take-home form's orders, as at a site whose pharmacy lists them.
        hospital_->addDemoTakeHomeOrders();
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        other_ = db::openConnection(hospital_->connectionString(QStringLiteral("WS02")));
    }

    virtual QString site() const { return {}; }

    // The other workstation does its work with the program's own routines on
    // its own session, as its pharmacist PH002.
    void atTheOtherWorkstation(const std::function<void()>& work) { meanwhile::atTheOtherWorkstation(other_, work); }

    // The other workstation posts a ward request on a slip of its own.
    void postedThere(const QString& patient, const QString& item)
    {
        const QString request = scalar("SELECT RequestNum FROM Station.tbNurseCommunicationFile WHERE IDNum = ? "
                                       "AND ItemID = ? AND ifnull(RecordStatus, '') = ''",
                                       {patient, item})
                                    .toString();
        ASSERT_FALSE(request.isEmpty()) << item.toStdString();
        const QString hospitalNumber = scalar("SELECT HospNum FROM Patient_Data.tbPatient WHERE IdNum = ? UNION ALL "
                                              "SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?",
                                              {patient, patient})
                                           .toString();
        atTheOtherWorkstation([&] {
            hospital::StockCardLine line = meanwhile::issueOnSlip9999(hospitalNumber, patient, item);
            line.requestNumber = request;
            line.sourceKind = 1;
            line.slot25 = item;
            line.hostId = QStringLiteral("WS02");
            meanwhile::appendStockCard(line);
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

    // Receipt PH00000507 looked up for a credit advice, its omeprazole picked
    // and 4 of it typed.
    static void openCreditAdvice()
    {
        showForInput(ui::defaultForm<cashsales::frmReturnCash>());
        scanCode(QStringLiteral("PH00000507"));
        adviseOnLine("OME20", "4");
    }
    // Enter on the credit advice's code cell lists the receipt's lines: the
    // item's is clicked and selected, and its quantity typed.
    static void adviseOnLine(const char* item, const char* quantity)
    {
        auto& f = ui::defaultForm<cashsales::frmReturnCash>();
        const ModalDriver picker = ModalDriver::forForm<cashsales::frmPostedOR>([item](cashsales::frmPostedOR& p) {
            clickReceiptLine(p, QString::fromLatin1(item));
            clickOn(p.cmdSelect);
        });
        ASSERT_EQ(focusedWidget(), f.txtEntry.data());
        pressEnter();
        ASSERT_EQ(picker.count(), 1);
        ASSERT_EQ(f.flexMSEntry->textMatrix(1, cashsales::advicecol::kCode), QLatin1String(item));
        typeKeys(QString::fromLatin1(quantity));
        pressEnter();
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, cashsales::advicecol::kQuantity), QLatin1String(quantity));
    }

    // Receipt PH00000504 looked up for a replacement, 5 of 100201 typed on
    // the replacing lines.
    static void openReplacement()
    {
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
    }

    // 24000101's return of the item of slip 0000001, with its doctor and
    // remarks.
    static void openReturn(const char* item, const char* quantity)
    {
        auto& f = ui::defaultForm<returns::frmReturn>();
        f.ReturnOrAdjustment = 1;
        showForInput(f);
        ASSERT_EQ(focusedWidget(), f.txtFind.data());
        typeKeys(QStringLiteral("24000101"));
        pressEnter();
        // Enter on the code lists what was issued: the item's line of slip
        // 0000001 is clicked and taken with Enter.
        const ModalDriver picker = ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [item](QDialog& d) {
            pickRow(static_cast<hospital::PickerDialog&>(d), [item](QTableWidget& list, int r) {
                return list.item(r, 0) && list.item(r, 0)->text() == "0000001" && list.item(r, 1)
                    && list.item(r, 1)->text() == QLatin1String(item);
            });
        });
        ASSERT_EQ(focusedWidget(), f.txtEntry.data());
        pressEnter();
        ASSERT_EQ(picker.count(), 1);
        activate(f.window()); // the desktop gives the activation back to the form
        ASSERT_EQ(f.flexMSEntry->textMatrix(1, 1), QLatin1String(item));
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QString::fromLatin1(quantity));
        pressEnter();
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, 4), QLatin1String(quantity));
        clickOn(f.txtDocCode);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("D001"));
        pressEnter();
        clickOn(f.txtRemarks);
        typeKeys(QStringLiteral("discontinued"));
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
         openCreditAdvice,
         [&] {
             atTheOtherWorkstation(
                 [] { meanwhile::refunds(QStringLiteral("PH00000507"), QStringLiteral("OME20"), 12); });
         },
         // The site asks no supervisor to sign the save.
         [] { clickOn(ui::defaultForm<cashsales::frmReturnCash>().cmdSave); },
         "were taken back or exchanged at another workstation meanwhile, so nothing was saved."},
        {"replacement",
         openReplacement,
         [&] {
             atTheOtherWorkstation(meanwhile::replacesOnReceipt504);
         },
         [] { clickOn(ui::defaultForm<cashsales::frmCashReplace>().cmdSave); },
         "was changed at another workstation after it was looked up, so nothing was"},
        {"return of issued medicines",
         [] { openReturn("PAR500", "12"); },
         [&] {
             atTheOtherWorkstation([] {
                 meanwhile::takesBack(ui::defaultForm<returns::frmReturn>().lines()[0], QStringLiteral("3"));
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

// ---- The account charged and the doses issued, as another workstation or
// billing left them after the window read them.

// A manual posting line: the demo's cetirizine by its code, a dosage and a
// quantity, each typed into its cell.
void manualLine(posting::ManualPostingForm& f, const char* quantity)
{
    activate(f.window());
    typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 1, 1, QStringLiteral("100201"));
    typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 1, 3, QStringLiteral("TID"));
    typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 1, 4, QString::fromLatin1(quantity));
    ASSERT_EQ(f.flexMSEntry->textMatrix(1, 4), QString::fromLatin1(quantity));
}

template <class Form>
Form& shownDocumentForm(const std::function<void(Form&)>& before = {})
{
    auto& f = ui::defaultForm<Form>();
    if (before)
        before(f);
    showForInput(f);
    return f;
}

TEST_F(SharedDocuments, ASaveOnABillOrVisitClosedSinceTheOpeningIsRefusedAsALookUpRefusesIt)
{
    // Billing closes the bill today, discharges the patient without late
    // charges, or closes the visit to late charges.
    const auto billClosed = [this] {
        other_->execute(QStringLiteral("Update Patient_Data..tbPatient Set BillingDate = getdate() Where IdNum = "
                                       "'24000101'"));
    };
    const auto billClosedYesterday = [this] {
        other_->execute(QStringLiteral("Update Patient_Data..tbPatient Set BillingDate = ? Where IdNum = '24000101'"),
                        {core::ServerNow().addDays(-1)});
    };
    const auto noLateCharges = [this] {
        other_->execute(QStringLiteral("Update Patient_Data..tbPatient Set DcrDate = getdate(), LateCharges = 0 "
                                       "Where IdNum = '24000101'"));
    };
    // The pharmacy clears the patient for discharge at another workstation,
    // or billing makes the admission cash basis only.
    const auto cleared = [this] {
        other_->execute(QStringLiteral("Inventory..Pharma_ClearPatientForDischarge '24000101','PH','PH002', 'done'"));
    };
    const auto cashBasis = [this] {
        other_->execute(QStringLiteral("Update Patient_Data..tbPatient Set isCashBasis = 1 Where IdNum = '24000101'"));
    };
    static const QString cashBasisOnly = entry::cashBasisOnly(QStringLiteral("24000101"));
    const auto visitClosed = [this] {
        other_->execute(QStringLiteral("Update Patient_Data..tbOutPatient Set isChargeable = 0, LateCharges = 0 "
                                       "Where IDNum = '1001A'"));
    };
    const QVariantList admission =
        sql(QStringLiteral("SELECT BillingDate, DcrDate, LateCharges, isCashBasis FROM Patient_Data.tbPatient WHERE "
                           "IdNum = '24000101'"))
            .rows()
            .first();
    const QVariantList visit = sql(QStringLiteral("SELECT isChargeable, LateCharges, AdmDate FROM "
                                                  "Patient_Data.tbOutPatient WHERE IDNum = '1001A'"))
                                   .rows()
                                   .first();
    const auto inPatient = [this](posting::frmEntry& f) {
        ASSERT_EQ(focusedWidget(), f.txtFind.data());
        typeKeys(QStringLiteral("24000101"));
        pressEnter();
        ASSERT_TRUE(f.patient().accepted) << boxes.prompts().join('|').toStdString();
    };
    const auto outPatient = [this](posting::frmEntryOP& f) {
        ASSERT_EQ(focusedWidget(), f.txtHospNum.data());
        typeKeys(QStringLiteral("1001A"));
        pressEnter();
        ASSERT_TRUE(f.patient().accepted) << boxes.prompts().join('|').toStdString();
    };
    const auto markUp = [](QLineEdit* box) {
        clickOn(box);
        typeKeys(QStringLiteral("20"));
    };
    // The refusal names the account it refuses.
    const QString admissionNotOpen = QStringLiteral("The Patient's account ( with Admission # 24000101 ) is not open "
                                                    "for Late Charges. Kindly coordinate with the PARS Section!");
    const QString visitNotOpen = QStringLiteral("The Patient's account ( with OPD # 1001A ) is not open for Late "
                                                "Charges. Kindly coordinate with the PARS Section!");
    const auto openManualPosting = [&] {
        auto& f = shownDocumentForm<posting::frmEntry>();
        inPatient(f);
        manualLine(f, "5");
    };
    const auto openCompanyMedicines = [&] {
        auto& f = shownDocumentForm<company::frmEntryMarkup>();
        inPatient(f);
        markUp(f.txtMarkUp);
        manualLine(f, "5");
    };
    struct Case {
        const char* form;
        std::function<void()> open;
        std::function<void()> elsewhere;
        std::function<void()> act;
        const QString& told;
    };
    const Case cases[] = {
        {"ward request",
         [] { openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000101", "2F"); }, billClosed,
         [] { clickOn(ui::defaultForm<requests::frmCommEntry>().cmdSave); }, entry::kBillClosedToday},
        {"take-home request",
         [] {
             auto& f = ui::defaultForm<homemeds::frmCommEntryPres>();
             f.isHomeMed = true;
             openRequest(f, "24000101", "2F");
         },
         billClosed, [] { clickOn(ui::defaultForm<homemeds::frmCommEntryPres>().cmdSave); }, entry::kBillClosedToday},
        {"unit dose",
         [] { shownDocumentForm<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); }); },
         billClosed, [] { clickOn(ui::defaultForm<unitdose::frmUDEntry>().cmdSave); }, entry::kBillClosedToday},
        {"in-patient manual posting",
         openManualPosting,
         billClosed, [] { clickOn(ui::defaultForm<posting::frmEntry>().cmdSave); }, entry::kBillClosedToday},
        {"unit dose, the bill dated yesterday",
         [] { shownDocumentForm<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); }); },
         billClosedYesterday, [] { clickOn(ui::defaultForm<unitdose::frmUDEntry>().cmdSave); }, entry::kBillClosed},
        {"in-patient manual posting, the bill dated yesterday",
         openManualPosting,
         billClosedYesterday, [] { clickOn(ui::defaultForm<posting::frmEntry>().cmdSave); }, entry::kBillClosed},
        {"in-patient manual posting, discharged",
         openManualPosting,
         noLateCharges, [] { clickOn(ui::defaultForm<posting::frmEntry>().cmdSave); }, admissionNotOpen},
        {"in-patient company medicines",
         openCompanyMedicines,
         billClosed, [] { clickOn(ui::defaultForm<company::frmEntryMarkup>().cmdSave); }, entry::kBillClosedToday},
        {"in-patient company medicines, discharged",
         openCompanyMedicines,
         noLateCharges, [] { clickOn(ui::defaultForm<company::frmEntryMarkup>().cmdSave); },
         admissionNotOpen},
        {"unit dose, cleared for discharge",
         [] { shownDocumentForm<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); }); },
         cleared, [] { clickOn(ui::defaultForm<unitdose::frmUDEntry>().cmdSave); }, entry::kAlreadyCleared},
        {"unit dose, cash basis only",
         [] { shownDocumentForm<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); }); },
         cashBasis, [] { clickOn(ui::defaultForm<unitdose::frmUDEntry>().cmdSave); }, cashBasisOnly},
        {"in-patient manual posting, cleared for discharge",
         openManualPosting,
         cleared, [] { clickOn(ui::defaultForm<posting::frmEntry>().cmdSave); }, entry::kAlreadyCleared},
        {"in-patient company medicines, cash basis only",
         openCompanyMedicines,
         cashBasis, [] { clickOn(ui::defaultForm<company::frmEntryMarkup>().cmdSave); }, cashBasisOnly},
        {"out-patient ward request",
         [] {
             auto& f = ui::defaultForm<requests::frmCommEntryOP>();
             f.StationName = QStringLiteral("OUT-PATIENT DEPT");
             openRequest(f, "1001A", "OPD");
         },
         visitClosed, [] { clickOn(ui::defaultForm<requests::frmCommEntryOP>().cmdSave); },
         visitNotOpen},
        {"out-patient manual posting",
         [&] {
             auto& f = shownDocumentForm<posting::frmEntryOP>();
             outPatient(f);
             manualLine(f, "2");
         },
         visitClosed, [] { clickOn(ui::defaultForm<posting::frmEntryOP>().cmdSave); }, visitNotOpen},
        {"out-patient company medicines",
         [&] {
             // A company's visit registered yesterday: its late charges count.
             other_->execute(QStringLiteral("Update Patient_Data..tbOutPatient Set AdmDate = ? Where IDNum = '1001A'"),
                             {QDateTime::currentDateTime().addDays(-1)});
             auto& f = shownDocumentForm<company::frmEntryOPMarkUp>();
             outPatient(f);
             markUp(f.txtMarkUp);
             manualLine(f, "2");
         },
         visitClosed, [] { clickOn(ui::defaultForm<company::frmEntryOPMarkUp>().cmdSave); },
         visitNotOpen},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        boxes.clear();
        k.open();
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        k.elsewhere();
        const QByteArray before = books();
        RecordingPrintSink printer;
        boxes.expect(k.told);
        k.act();
        EXPECT_TRUE(printer.jobs.isEmpty()) << printer.jobs.size();
        EXPECT_EQ(books(), before) << "the books changed";
        boxes.clear();
        ui::resetDefaultForms();
        // Billing opens them again for the next form.
        other_->execute(QStringLiteral("Update Patient_Data..tbPatient Set BillingDate = ?, DcrDate = ?, LateCharges = ?, "
                                       "isCashBasis = ? Where IdNum = '24000101'"),
                        admission);
        other_->execute(QStringLiteral("Delete From Inventory..tbPharmaDischargeClearance Where IDNum = '24000101'"));
        other_->execute(QStringLiteral("Update Patient_Data..tbOutPatient Set isChargeable = ?, LateCharges = ?, "
                                       "AdmDate = ? Where IDNum = '1001A'"),
                        visit);
    }
}

// Two workstations list the patient's unit doses, none marked issued; the
// other saves first. This save names the doses, writes nothing, and reads
// the list anew with their marks, as its message says.
class UnitDosesIssuedElsewhere : public SharedDocuments {
protected:
    QString site() const override { return QStringLiteral("QUOLB"); }

    // The window lists the doses of the drug type chosen; the other
    // workstation saves the same list.
    unitdose::frmUDEntry& listedHereAndSavedThere(bool allTypes)
    {
        auto& f = shownDocumentForm<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); });
        if (allTypes)
            clickOn(f.Option1);
        // The doses not issued yet today: those the other save issues
        // unseen here.
        for (int r = 1; r < f.flexMSEntry->rows(); ++r) {
            const QString item = f.flexMSEntry->textMatrix(r, unitdose::col::kCode);
            listed_ << item;
            if (f.flexMSEntry->textMatrix(r, unitdose::col::kRemarks) != unitdose::kIssuedRemark)
                unmarked_ << item;
        }
        EXPECT_GE(unmarked_.size(), 2) << listed_.join(' ').toStdString();
        EXPECT_TRUE(unmarked_.contains(QStringLiteral("AMX500")));
        atTheOtherWorkstation([allTypes] {
            unitdose::UnitDoseList theirs = unitdose::listUnitDoseOrders(
                QStringLiteral("24000101"), allTypes ? unitdose::kAllTypes : unitdose::kUnitDoseOnly);
            unitdose::UnitDosePosting posting;
            posting.hospitalNumber = QStringLiteral("H0001001");
            posting.admission = QStringLiteral("24000101");
            posting.userId = QStringLiteral("PH002");
            posting.locationId = QStringLiteral("20");
            posting.hostId = QStringLiteral("WS02");
            ASSERT_FALSE(unitdose::postUnitDoseLines(theirs.lines, posting).slip.isEmpty());
        });
        for (const QString& item : listed_)
            issued_[item] = doses(item);
        return f;
    }

    // Save: refused, each dose named, nothing written, the list read anew
    // with every line marked issued.
    bool saveIsRefused(unitdose::frmUDEntry& f)
    {
        const QByteArray before = books();
        boxes.expect(QStringLiteral("These doses were issued after the list was read, so nothing was saved:"));
        clickOn(f.cmdSave);
        EXPECT_EQ(books(), before) << "the books changed";
        if (!f.flexMSEntry || !f.window()->isVisible()) {
            ADD_FAILURE() << "the save went through and closed the window";
            return false;
        }
        const QString told = boxes.boxes().isEmpty() ? QString() : boxes.boxes().last().prompt;
        for (const QString& item : listed_)
            EXPECT_EQ(told.contains(item + QStringLiteral(" was issued")), unmarked_.contains(item))
                << item.toStdString() << ": " << told.toStdString();
        boxes.clear();
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            EXPECT_EQ(f.flexMSEntry->textMatrix(r, unitdose::col::kRemarks), unitdose::kIssuedRemark) << r;
        return true;
    }

    int doses(const QString& item)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '24000101' AND "
                                     "ItemID = ? AND UnitDoseCode = 'UD'"),
                      {item})
            .toInt();
    }

    int rowOf(unitdose::frmUDEntry& f, const char* item)
    {
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            if (f.flexMSEntry->textMatrix(r, unitdose::col::kCode) == QLatin1String(item))
                return r;
        return -1;
    }

    QStringList listed_;         // the items listed here
    QStringList unmarked_;       // of them, those listed without the "--Issued--" mark
    QHash<QString, int> issued_; // each item's unit doses once the other workstation saved
};

// Under "All" the issued doses of typed items are no longer charged: with
// nothing left to issue, Save is off and Exit leaves without a question.
TEST_F(UnitDosesIssuedElsewhere, UnderAllNothingIsLeftToIssueAndExitLeaves)
{
    auto& f = listedHereAndSavedThere(true);
    ASSERT_TRUE(saveIsRefused(f));
    EXPECT_FALSE(f.cmdSave->isEnabled());
    for (int r = 1; r < f.flexMSEntry->rows(); ++r)
        EXPECT_EQ(f.flexMSEntry->textMatrix(r, unitdose::col::kDosage), unitdose::kNotCharged) << r;
    clickOn(f.cmdClose);
    EXPECT_FALSE(f.window() && f.window()->isVisible());
    for (const QString& item : listed_)
        EXPECT_EQ(doses(item), issued_.value(item)) << item.toStdString();
}

// For unit dose only the issued doses keep their figures: the pharmacist,
// having seen their marks, by-passes the amoxicillin and issues the others
// again.
TEST_F(UnitDosesIssuedElsewhere, SeenIssuedADoseIsByPassedOrIssuedAgain)
{
    auto& f = listedHereAndSavedThere(false);
    ASSERT_TRUE(saveIsRefused(f));
    const int amoxicillin = rowOf(f, "AMX500");
    ASSERT_GT(amoxicillin, 0);
    clickCell(f.flexMSEntry, amoxicillin, unitdose::col::kCode);
    boxes.answer(vb::vbYes);
    clickOn(f.cmdCancel);
    ASSERT_EQ(f.flexMSEntry->textMatrix(amoxicillin, unitdose::col::kRemarks), unitdose::kByPassed);
    clickOn(f.cmdSave);
    for (const QString& item : listed_)
        EXPECT_EQ(doses(item), issued_.value(item) + (item == QLatin1String("AMX500") ? 0 : 1))
            << item.toStdString() << boxes.prompts().join('|').toStdString();
}

// The other workstation closes the amoxicillin order after the list was read
// here: Save names it and writes nothing, the list is read anew without it,
// and Save again issues the others once and leaves.
using UnitDoseOrderClosedElsewhere = UnitDosesIssuedElsewhere;

TEST_F(UnitDoseOrderClosedElsewhere, SaveNamesItAndTheListReadAnewSavesTheOthers)
{
    auto& f = shownDocumentForm<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); });
    for (int r = 1; r < f.flexMSEntry->rows(); ++r)
        listed_ << f.flexMSEntry->textMatrix(r, unitdose::col::kCode);
    ASSERT_GE(listed_.size(), 2);
    ASSERT_TRUE(listed_.contains(QStringLiteral("AMX500")));
    for (const QString& item : listed_)
        issued_[item] = doses(item);
    atTheOtherWorkstation([] {
        unitdose::CloseOrderInPharmacy(QStringLiteral("24000101"), QStringLiteral("AMX500"), QStringLiteral("PH002"));
    });

    const QByteArray before = books();
    boxes.expect(QStringLiteral("These orders were closed after the list was read, so nothing was saved:"));
    clickOn(f.cmdSave);
    EXPECT_EQ(books(), before) << "the books changed";
    ASSERT_TRUE(f.flexMSEntry && f.window()->isVisible()) << "the save went through and closed the window";
    const QString told = boxes.boxes().isEmpty() ? QString() : boxes.boxes().last().prompt;
    EXPECT_TRUE(told.contains(QStringLiteral("AMX500 was discontinued by PH002."))) << told.toStdString();
    boxes.clear();
    EXPECT_EQ(rowOf(f, "AMX500"), -1) << "the closed order is still listed";
    EXPECT_EQ(f.flexMSEntry->rows() - 1, listed_.size() - 1);

    clickOn(f.cmdSave);
    EXPECT_FALSE(f.window() && f.window()->isVisible()) << boxes.prompts().join('|').toStdString();
    for (const QString& item : listed_)
        EXPECT_EQ(doses(item), issued_.value(item) + (item == QLatin1String("AMX500") ? 0 : 1)) << item.toStdString();
}

} // namespace

// ---- Requests and take-home orders that share an item, and what each
// refusal on them tells the pharmacist to do.

namespace {

class SharedItems : public SharedDocuments {
protected:
    static homemeds::frmCommEntryPres& openTakeHome(const char* patient, const char* station)
    {
        auto& f = ui::defaultForm<homemeds::frmCommEntryPres>();
        f.isHomeMed = true;
        f.RequestedStationID = QString::fromLatin1(station);
        f.PatientID = QString::fromLatin1(patient);
        showForInput(f);
        return f;
    }
    static requests::frmCommEntryOP& openVisit(const char* patient, const char* station)
    {
        auto& f = ui::defaultForm<requests::frmCommEntryOP>();
        f.StationName = QString::fromLatin1(station);
        f.RequestedStationID = QString::fromLatin1(station);
        f.PatientID = QString::fromLatin1(patient);
        showForInput(f);
        return f;
    }
    // The form closed with Esc, past the unsaved-entry question.
    void leave(requests::frmCommEntry& f)
    {
        boxes.answerIfAsked(vb::vbYes);
        activate(f.window());
        pressEscape();
        EXPECT_FALSE(f.isLoaded());
    }
    void SetUp() override
    {
        SharedDocuments::SetUp();
        waiting_ = scalar("SELECT ',' || group_concat(RequestNum, ',') || ',' FROM Station.tbNurseCommunicationFile "
                          "WHERE ifnull(RecordStatus, '') = ''")
                       .toString();
    }
    // The states of the patient's requests of the item that were waiting
    // when the test began, in their order.
    QString wardState(const char* patient, const char* item)
    {
        return scalar("SELECT group_concat(ifnull(RecordStatus, ''), ',') FROM (SELECT RecordStatus FROM "
                      "Station.tbNurseCommunicationFile WHERE IDNum = ? AND ItemID = ? AND instr(?, "
                      "',' || RequestNum || ',') > 0 ORDER BY RequestNum)",
                      {QLatin1String(patient), QLatin1String(item), waiting_})
            .toString();
    }
    QString waiting_;
    QString preNumbered; // the pre-printed slip the assessment form showed
    QString takeHomeState(const char* patient, const char* item)
    {
        return scalar("SELECT group_concat(ifnull(RecordStatus, ''), ',') FROM (SELECT RecordStatus FROM "
                      "Station.tbNurseHomeMeds WHERE IdNum = ? AND ItemID = ? ORDER BY RequestNum)",
                      {QLatin1String(patient), QLatin1String(item)})
            .toString();
    }
    static int takeHomeLine(homemeds::frmCommEntryPres& f, const char* item)
    {
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            if (f.flexMSEntry->textMatrix(r, wardCols.code) == QLatin1String(item))
                return r;
        return -1;
    }
    // The patient's transcription opened for a cash sale, each line's
    // product chosen from the picker its Enter opens.
    static cashsales::frmEntryCash& sellTranscription(const char* patient, const QString& room,
                                                      const QStringList& products)
    {
        auto& f = ui::defaultForm<cashsales::frmEntryCash>();
        f.IDNum = QString::fromLatin1(patient);
        f.RoomID = room;
        showForInput(f);
        for (int r = 1; r < f.flexMSEntry->rows() && r <= products.size(); ++r) {
            const QString item = products.value(r - 1);
            const ModalDriver picker = ModalDriver::forDialog<hospital::PickerDialog>(
                [item](hospital::PickerDialog&) { chooseByKeys(item); });
            clickCell(f.flexMSEntry, r, cashsales::col::kCode);
            pressEnter();
            activate(f.window());
        }
        return f;
    }
    static int unitDoseLine(unitdose::frmUDEntry& f, const char* item)
    {
        for (int r = 1; r < f.flexMSEntry->rows(); ++r)
            if (f.flexMSEntry->textMatrix(r, unitdose::col::kCode) == QLatin1String(item))
                return r;
        return -1;
    }
};

// The push button of a work form's window a command pressed last.
class PressedCommand {
public:
    PressedCommand()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ui::FormWindow*>(window) && window->isVisible())
                for (QPushButton* button : window->findChildren<QPushButton*>())
                    QObject::connect(button, &QPushButton::clicked, &receiver_, [this, button] { pressed_ = button; });
    }
    QPushButton* pressed() const { return pressed_; }

private:
    QObject receiver_;
    QPointer<QPushButton> pressed_;
};

// The controls of a window that take a key or a click now.
QStringList enabledControls(const QWidget* window)
{
    QStringList enabled;
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && w->isEnabled() && !ui::readsOnly(w)
            && (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
                || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
                || qobject_cast<const QComboBox*>(w)))
            enabled << w->objectName();
    return enabled;
}

// The window's way out is all that writes it keeps, and every command of it
// that only reads is at hand.
void onlyWayOutAndReaders(const QWidget* window)
{
    EXPECT_EQ(enabledControls(window).join(QLatin1Char(' ')).toStdString(), "cmdClose");
    for (const QWidget* w : window->findChildren<QWidget*>())
        if (ui::readsOnly(w) && w->isVisibleTo(window))
            EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString() << " only reads, and is held";
}

// Where the program holds commands after a refusal: its two ways of telling
// one ("file:function").
QSet<QString> refusalsHoldingCommands()
{
    QSet<QString> sites;
    for (const QString& site :
         sweeps::functionsHolding(QStringLiteral("\\bui::(tellClosingRefusal|tellRefusalUntilChanged)\\(")))
        if (!site.startsWith(QLatin1String("platform/")))
            sites.insert(site);
    return sites;
}

// Every refusal of the program whose step is to close the window and open
// its document again, or to close the form.
QList<sweeps::Literal> reopeningRefusals()
{
    static const QRegularExpression reopen(QStringLiteral("close the (request|form)|open (it|the \\w+) again"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<sweeps::Literal> found;
    for (const sweeps::SourceFile& source : sweeps::programSources())
        for (const sweeps::Literal& literal : sweeps::literalsOf(source))
            if (literal.text.contains(reopen))
                found << literal;
    return found;
}

// The shown text holds the literal's every fixed piece (its %1 places filled).
bool showsLiteral(const QString& shown, const sweeps::Literal& literal)
{
    QString text = literal.text;
    text.replace(QLatin1String("\\r"), QLatin1String("\r")).replace(QLatin1String("\\n"), QLatin1String("\n"));
    text.replace(QLatin1String("\\\""), QLatin1String("\""));
    for (const QString& piece : text.split(QRegularExpression(QStringLiteral("%\\d"))))
        if (!piece.trimmed().isEmpty() && !shown.contains(piece.trimmed()))
            return false;
    return true;
}

// A refusal leaves only commands that can succeed. One whose step is to
// close the window (its document changed at another workstation) leaves Exit
// alone; one whose step is another command, then the refused one again,
// holds the refused command until the window changes: a click on a line
// (which once gave Save back) gives it no way back either.
void onlyCommandsThatCanSucceed(QPushButton* refused, const QString& told)
{
    if (!refused)
        return; // the click met a command that was off, and it said why
    QWidget* window = refused->window();
    static const QRegularExpression closing(QStringLiteral("close the (form|request)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (told.contains(closing)) {
        onlyWayOutAndReaders(window);
        return;
    }
    const QString command = refused->text().remove(QLatin1Char('&'));
    if (told.contains(QStringLiteral("Press %1 again").arg(command)))
        return; // the step is the command itself
    EXPECT_FALSE(refused->isEnabled()) << command.toStdString() << " can only be refused again";
    // A click on the first line, in a cell that opens no editor.
    auto* grid = window->findChild<ui::FlexGrid*>(QStringLiteral("flexMSEntry"));
    const auto* editor = window->findChild<ui::EntryGridEditor*>();
    if (!grid || !grid->isEnabled() || !editor)
        return;
    for (int col = 1; col < grid->cols(); ++col)
        if (!editor->opensEditor(col) && grid->columnWidth(col) > 0) {
            clickCell(grid, 1, col);
            EXPECT_FALSE(refused->isEnabled()) << "a click on a line gave " << command.toStdString() << " back";
            return;
        }
}

} // namespace

// Each refusal these forms give on a shared document names a step that the
// window has; the pharmacist takes it with keys and clicks, and the job is
// done.
TEST_F(SharedItems, EveryRefusalNamesAStepOfItsWindowAndTakingItFinishesTheJob)
{
    QString room;      // the transcription's room
    QVariant billed;   // the transcription's bill as billing left it
    std::shared_ptr<SecondSessionBefore> takenBack;
    std::shared_ptr<db::Connection> sharedBefore;
    // GARCIA's transcription opened for a cash sale, a product on each line.
    const auto openTranscription = [&] {
        room = scalar("SELECT ifnull(RoomID, '') FROM Inventory.tbInvTranscription WHERE IdNum = '24000103' ORDER BY "
                      "TransDate, RequestNum LIMIT 1")
                   .toString();
        sellTranscription("24000103", room, {"OME20", "PNSS1L", "PAR500"});
    };
    int doses = 0;     // the patient's unit doses issued before
    qint64 lastCard = 0;
    struct Case {
        const char* situation;
        bool takeHome; // on the take-home form, which has no Delay
        std::function<void()> open, elsewhere, act;
        const char* told;               // what the refusal says
        std::function<void()> step;     // the step it names, to the end of the job
        std::function<void()> finished; // the job done
        const char* site = nullptr;     // where the code tells the refusal ("file:function")
        bool partly = false;            // the save posted what it could before it was refused
    };
    const Case cases[] = {
        {"a STAT request beside the standing order of the item, at the save", false,
         [] { openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000102", "3F"); }, {},
         [] { clickOn(ui::defaultForm<requests::frmCommEntry>().cmdSave); },
         "Lines 2 and 3 ask for the same item, OME20: Cancel Request or Delay Request on each one not to be issued "
         "now, then save again.",
         [&] {
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             clickCell(f.flexMSEntry, 3, wardCols.code);
             boxes.answer({vb::vbYes, vb::vbNo}); // sure; this line's request only
             clickOn(f.cmdCancel);
             EXPECT_EQ(f.flexMSEntry->textMatrix(3, wardCols.dosage), "CANCELLED");
             EXPECT_EQ(f.flexMSEntry->textMatrix(2, wardCols.dosage), "OD");
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(wardState("24000102", "OME20"), "P,X");
             EXPECT_EQ(wardState("24000102", "CEF750"), "P");
         },
         "requests/frmCommEntry_Save.cpp:frmCommEntry::passChecks"},
        {"Cancel Request on a request another workstation posted", false,
         [] { openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000101", "2F"); },
         [&] { postedThere(QStringLiteral("24000101"), QStringLiteral("AMX500")); },
         [&] {
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             clickCell(f.flexMSEntry, lineOf(f, "AMX500"), wardCols.code);
             boxes.answer(vb::vbYes);
             clickOn(f.cmdCancel);
         },
         "was already posted by PH002 on charge slip 0009999. Please close the request and open it again.",
         [&] {
             leave(ui::defaultForm<requests::frmCommEntry>());
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             openRequest(f, "24000101", "2F");
             EXPECT_EQ(lineOf(f, "AMX500"), -1);
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(wardState("24000101", "PAR500"), "P");
             EXPECT_EQ(wardState("24000101", "SYR5"), "P");
         },
         "requests/frmCommEntry_Save.cpp:frmCommEntry::tellRefusal"},
        {"a save with a request another workstation posted", false,
         [] { openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000103", "ICU"); },
         [&] { postedThere(QStringLiteral("24000103"), QStringLiteral("PNSS1L")); },
         [] { clickOn(ui::defaultForm<requests::frmCommEntry>().cmdSave); },
         "PNSS1L was already posted by PH002 on charge slip 0009999.\r\nPlease close the request and open it again.",
         [&] {
             leave(ui::defaultForm<requests::frmCommEntry>());
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             openRequest(f, "24000103", "ICU");
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] { EXPECT_EQ(wardState("24000103", "MOR10"), "P"); },
         "requests/frmCommEntry_Save.cpp:frmCommEntry::tellRefusal"},
        {"a take-home save with an order another workstation dispensed", true,
         [] { openTakeHome("24000101", "2F"); },
         [&] {
             other_->execute(QStringLiteral("Update Station..tbNurseHomeMeds Set RecordStatus = 'P', ReferenceNum = "
                                            "'0009999' Where IdNum = '24000101' And ItemID = 'PAR500'"));
         },
         [] { clickOn(ui::defaultForm<homemeds::frmCommEntryPres>().cmdSave); },
         "PAR500 was already posted on charge slip 0009999.\r\nPlease close the request and open it again.",
         [&] {
             leave(ui::defaultForm<homemeds::frmCommEntryPres>());
             auto& f = openTakeHome("24000101", "2F");
             EXPECT_EQ(takeHomeLine(f, "PAR500"), -1);
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] { EXPECT_EQ(takeHomeState("24000101", "LOS50"), "P"); },
         "requests/frmCommEntry_Save.cpp:frmCommEntry::tellRefusal"},
        {"a senior out-patient's save with a line the unit sent without a dosage", false,
         [] { openVisit("1004A", "HD"); }, {},
         [] { clickOn(ui::defaultForm<requests::frmCommEntryOP>().cmdSave); },
         "Line 2 PNSS1L: no dosage",
         [&] {
             auto& f = ui::defaultForm<requests::frmCommEntryOP>();
             typeIn(f, 2, requests::kOutpatientColumns.dosage, QStringLiteral("OD"));
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(wardState("1004A", "EPO4K"), "P");
             EXPECT_EQ(wardState("1004A", "PNSS1L"), "P");
         }},
        {"Cancel Request on a take-home order the ward cancelled", true,
         [] { openTakeHome("24000103", "ICU"); },
         [&] {
             other_->execute(QStringLiteral("Update Station..tbNurseHomeMeds Set RecordStatus = 'X' "
                                            "Where IdNum = '24000103' And ItemID = 'OME20'"));
         },
         [&] {
             auto& f = ui::defaultForm<homemeds::frmCommEntryPres>();
             clickCell(f.flexMSEntry, takeHomeLine(f, "OME20"), wardCols.code);
             boxes.answer(vb::vbYes);
             clickOn(f.cmdCancel);
         },
         "the request was already cancelled. Please close the request and open it again.",
         [&] {
             leave(ui::defaultForm<homemeds::frmCommEntryPres>());
             auto& f = openTakeHome("24000103", "ICU");
             EXPECT_EQ(takeHomeLine(f, "OME20"), -1);
             leave(f);
         },
         [&] { EXPECT_EQ(takeHomeState("24000103", "OME20"), "X,X"); },
         "requests/frmCommEntry_Save.cpp:frmCommEntry::tellRefusal"},
        {"a take-home save whose order another workstation took back just before its mark", true,
         [&] {
             const QString today = core::ServerNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
             for (const char* item : {"LOS50", "PAR500"})
                 hospital_->data().homeMedicine({QStringLiteral("24000102"), QString::fromLatin1(item), 4, true,
                                                 QStringLiteral("3F"), QStringLiteral("OD"), QStringLiteral("home"),
                                                 QStringLiteral("NS001"), today, QStringLiteral("D002")});
             auto& f = openTakeHome("24000102", "3F");
             ASSERT_EQ(takeHomeLine(f, "PAR500"), 2);
             const QString order = f.flexMSEntry->textMatrix(2, wardCols.requestNumber).trimmed();
             // The order is taken back as this save marks its first line.
             sharedBefore = core::sharedConnection();
             takenBack = std::make_shared<SecondSessionBefore>(
                 sharedBefore, QStringLiteral("tbNurseHomeMeds  set RecordStatus"), [this, order] {
                     sql(QStringLiteral("DELETE FROM Station.tbNurseHomeMeds WHERE RequestNum = ?"), {order});
                 });
             core::setSharedConnection(takenBack);
             gDrug->attach(takenBack);
         },
         {},
         [&] {
             clickOn(ui::defaultForm<homemeds::frmCommEntryPres>().cmdSave);
             core::setSharedConnection(sharedBefore);
             gDrug->attach(sharedBefore);
         },
         "of line 2 (PAR500) is no longer as this form listed it. Please close the request and open it again.",
         [&] {
             leave(ui::defaultForm<homemeds::frmCommEntryPres>());
             auto& f = openTakeHome("24000102", "3F");
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] { EXPECT_EQ(takeHomeState("24000102", "LOS50"), "P"); },
         nullptr},
        {"Print at the other workstation, then Save here, on one pre-numbered slip", false,
         [&] {
             gPreNumberAssessment = true;
             auto& f = ui::defaultForm<assessment::frmCashEntry>();
             f.isTransNote = false;
             showForInput(f);
             preNumbered = f.txtRefNum->text();
             const ModalDriver picker = ModalDriver::forName(QStringLiteral("frmListDrugs"),
                                                             [](QDialog&) { chooseByKeys(QString()); });
             typeIn(f, 1, assessment::column::Code, QStringLiteral("PAR500"));
             activate(f.window());
             typeIn(f, 1, assessment::column::Quantity, QStringLiteral("4"));
         },
         [&] {
             // The other workstation printed its customer's slip on the
             // number this window shows.
             other_->execute(QStringLiteral("Insert Into Billing..tbCashAssessment (RefNum, Name, ItemID, "
                                            "RevenueID, Quantity, Amount, UserID) Values (?, 'CRUZ, JUAN', "
                                            "'LOS50', 'PH', 3, 54, 'PH002')"),
                             {preNumbered});
             other_->execute(QStringLiteral("Update Billing..tbAssessmentNum Set PreNumberAssessment = ?"),
                             {assessment::slipCounterValue(preNumbered) + 1});
         },
         [] {
             activate(ui::defaultForm<assessment::frmCashEntry>().window());
             pressAccelerator('s');
         },
         "Cash slip number already exists! Please check your series number: press F1 (Change Slip Number) and "
         "enter the number of the slip in the printer.",
         [&] {
             auto& f = ui::defaultForm<assessment::frmCashEntry>();
             const ModalDriver change =
                 ModalDriver::forForm<assessment::frmChangeInvoiceNumber>([&](assessment::frmChangeInvoiceNumber& d) {
                     activate(d.window());
                     typeKeys(assessment::preNumberedSlip(assessment::slipCounterValue(preNumbered) + 1));
                     pressEnter();
                 });
             activate(f.window());
             pressKey(Qt::Key_F1);
             activate(f.window());
             pressAccelerator('s');
             EXPECT_TRUE(f.lines().BlankRow(1)) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             const QString next = assessment::preNumberedSlip(assessment::slipCounterValue(preNumbered) + 1);
             EXPECT_EQ(scalar("SELECT group_concat(ItemID || ':' || CAST(Quantity AS INTEGER)) FROM "
                              "Billing.tbCashAssessment WHERE RefNum = ?",
                              {next})
                           .toString(),
                       "PAR500:4");
             EXPECT_EQ(scalar("SELECT group_concat(ItemID) FROM Billing.tbCashAssessment WHERE RefNum = ?",
                              {preNumbered})
                           .toString(),
                       "LOS50");
         },
         "assessment/frmCashEntry_Save.cpp:frmCashEntry::storeAssessment"},
        {"a ward's second memo of an item, after another workstation took most of the slip back", false,
         [] {
             auto& f = ui::defaultForm<returns::frmPostReturn>();
             f.HospNum = QStringLiteral("H0001001");
             f.IDNum = QStringLiteral("24000101");
             f.CMSlip = QStringLiteral("WCM-0001");
             f.PatientName = QStringLiteral("CRUZ, JUAN");
             showForInput(f);
         },
         [&] {
             atTheOtherWorkstation(
                 [] { meanwhile::takesBack(meanwhile::paracetamolOfFirstSlip(), QStringLiteral("9")); });
         },
         [&] {
             boxes.answer(vb::vbOK); // "Save Entries?"
             clickOn(ui::defaultForm<returns::frmPostReturn>().cmdSave);
         },
         "PAR500 of charge slip 0000001 holds only 3 to return.\nLower the returned quantity to what is left (or "
         "Remove Item), then save again.",
         [&] {
             auto& f = ui::defaultForm<returns::frmPostReturn>();
             EXPECT_TRUE(f.isLoaded());
             clickCell(f.flexMSEntry, 1, returns::frmPostReturn::Returned);
             pressKey(Qt::Key_A, Qt::ControlModifier);
             typeKeys(QStringLiteral("3"));
             pressEnter();
             boxes.answer(vb::vbOK);
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(scalar("SELECT isPosted || RecordStatus FROM Inventory.tbPharmaCommunication WHERE "
                              "CreditMemo = 'WCM-0001'")
                           .toString(),
                       "1C");
             EXPECT_EQ(scalar("SELECT Quantity || '/' || Amount FROM Inventory.tbInvStockCard WHERE "
                              "CreditMemoNum = 'WCM-0001'")
                           .toString(),
                       "3.0/10.5");
         },
         "returns/frmPostReturn.cpp:frmPostReturn::SaveReturns"},
        {"a credit advice of a line another workstation refunded meanwhile", false,
         openCreditAdvice,
         [&] {
             atTheOtherWorkstation(
                 [] { meanwhile::refunds(QStringLiteral("PH00000507"), QStringLiteral("OME20"), 12); });
         },
         [] { clickOn(ui::defaultForm<cashsales::frmReturnCash>().cmdSave); },
         "were taken back or exchanged at another workstation meanwhile, so nothing was saved. Please pick the lines "
         "again.",
         [&] {
             auto& f = ui::defaultForm<cashsales::frmReturnCash>();
             clickCell(f.flexMSEntry, 1, cashsales::advicecol::kCode);
             adviseOnLine("OME20", "2"); // what is left of it now
             clickOn(f.cmdSave);
             EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(scalar("SELECT group_concat(CAST(Quantity AS INTEGER), ',') FROM (SELECT Quantity FROM "
                              "Billing.tbCashCreditAdvise WHERE ORNumber = 'PH00000507' AND ItemID = 'OME20' "
                              "ORDER BY rowid)")
                           .toString(),
                       "12,2");
         },
         "cashsales/frmReturnCash.cpp:frmReturnCash::SaveCreditAdvice"},
        {"a replacement of a receipt another workstation replaced meanwhile", false,
         openReplacement,
         [&] { atTheOtherWorkstation(meanwhile::replacesOnReceipt504); },
         [] { clickOn(ui::defaultForm<cashsales::frmCashReplace>().cmdSave); },
         "was changed at another workstation after it was looked up, so nothing was saved. Please look it up again.",
         [&] {
             // The number stands in its box: Enter there looks it up.
             lastCard = scalar("SELECT max(StockCardID) FROM Inventory.tbInvStockCard").toLongLong();
             auto& f = ui::defaultForm<cashsales::frmCashReplace>();
             clickOn(f.txtORNumber);
             pressEnter();
             EXPECT_FALSE(f.flexGrdReplace->model()->rowCount() == 0);
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             // The receipt as the other workstation left it is reversed and replaced.
             EXPECT_EQ(scalar("SELECT group_concat(ItemID || ':' || CAST(QtyIssued AS INTEGER) || ':' || Amount, ',') "
                              "FROM (SELECT ItemID, QtyIssued, Amount FROM Inventory.tbInvStockCard WHERE RefNum = "
                              "'PH00000504' AND StockCardID > ? ORDER BY StockCardID)",
                              {lastCard})
                           .toString(),
                       "LOS50:2:-30,100201:5:17.5");
         },
         "cashsales/frmCashReplace_Save.cpp:frmCashReplace::SaveReplacement"},
        {"a return of a line another workstation took part of back meanwhile", false,
         [&] {
             lastCard = scalar("SELECT max(StockCardID) FROM Inventory.tbInvStockCard").toLongLong();
             openReturn("OME20", "2");
         },
         [&] {
             atTheOtherWorkstation(
                 [] { meanwhile::takesBack(ui::defaultForm<returns::frmReturn>().lines()[0], QStringLiteral("1")); });
         },
         [] { clickOn(ui::defaultForm<returns::frmReturn>().cmdSave); },
         "OME20 of charge slip 0000001 (1 left to return).\nThe lines now show what is left: correct their "
         "quantities (or Clear Row on them), then save again.",
         [&] {
             auto& f = ui::defaultForm<returns::frmReturn>();
             clickCell(f.flexMSEntry, 1, 4);
             pressKey(Qt::Key_A, Qt::ControlModifier);
             typeKeys(QStringLiteral("1"));
             pressEnter();
             clickOn(f.cmdSave);
             EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
             EXPECT_TRUE(f.lines().empty() || f.lines()[0].code.isEmpty()) << "ready for the next return";
         },
         [&] {
             EXPECT_EQ(scalar("SELECT group_concat(CAST(Quantity AS INTEGER), ',') FROM (SELECT Quantity FROM "
                              "Inventory.tbInvStockCard WHERE ItemID = 'OME20' AND RefNum = '0000001' AND "
                              "ifnull(CreditMemoNum, '') <> '' AND StockCardID > ? ORDER BY StockCardID)",
                              {lastCard})
                           .toString(),
                       "1,1");
         },
         "returns/frmReturn_Save.cpp:frmReturn::save"},
        {"a transcription's sale after billing closed the bill", false,
         openTranscription,
         [&] {
             billed = sql(QStringLiteral("SELECT BillingDate FROM Patient_Data.tbPatient WHERE IdNum = '24000103'"))
                          .rows()
                          .value(0)
                          .value(0);
             other_->execute(QStringLiteral("Update Patient_Data..tbPatient Set BillingDate = getdate() Where IdNum = "
                                            "'24000103'"));
         },
         [] { clickOn(ui::defaultForm<cashsales::frmEntryCash>().cmdPrintSave); },
         "Please close the form (Exit): the transcription stays in the list.",
         [&] {
             auto& f = ui::defaultForm<cashsales::frmEntryCash>();
             clickOn(f.cmdClose);
             EXPECT_FALSE(f.isLoaded());
             EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
             // Billing opens the bill again for the next case.
             other_->execute(QStringLiteral("Update Patient_Data..tbPatient Set BillingDate = ? Where IdNum = "
                                            "'24000103'"),
                             {billed});
         },
         [&] {
             EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard s JOIN Inventory.tbInvTranscription t "
                              "ON t.RequestNum = s.RequestNum WHERE s.HospNum = 'CASH'")
                           .toInt(),
                       0);
         },
         "cashsales/frmEntryCash_Save.cpp:frmEntryCash::cmdPrintSave_Click"},
        {"a transcription's sale after another workstation sold one of its lines", false,
         openTranscription,
         [&] {
             const QString first = scalar("SELECT RequestNum FROM Inventory.tbInvTranscription WHERE IdNum = "
                                          "'24000103' ORDER BY TransDate, RequestNum LIMIT 1")
                                       .toString();
             other_->execute(QStringLiteral("Insert Into Inventory..tbInvStockCard (HospNum, IdNum, ItemID, TransDate, "
                                            "RefNum, Quantity, Amount, UserID, RequestNum) Values ('CASH', "
                                            "'24000103', 'OME20', getdate(), 'PH00009999', 1, 0, 'PH002', ?)"),
                             {first});
         },
         [] { clickOn(ui::defaultForm<cashsales::frmEntryCash>().cmdPrintSave); },
         "These lines were sold after the transcription was read, so nothing was saved:",
         [&] {
             auto& f = ui::defaultForm<cashsales::frmEntryCash>();
             activate(f.window());
             pressEscape();
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
             EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
             // Opened again, it lists what is left to sell.
             auto& again = sellTranscription("24000103", room, {"PNSS1L", "PAR500"});
             ASSERT_EQ(again.flexMSEntry->textMatrix(1, cashsales::col::kCode), "PNSS1L");
             RecordingPrintSink printer;
             clickOn(again.cmdPrintSave);
             EXPECT_FALSE(again.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(scalar("SELECT group_concat(ItemID, ',') FROM (SELECT s.ItemID FROM Inventory.tbInvStockCard s "
                              "JOIN Inventory.tbInvTranscription t ON t.RequestNum = s.RequestNum WHERE s.HospNum = "
                              "'CASH' AND t.IdNum = '24000103' ORDER BY s.StockCardID)")
                           .toString(),
                       "OME20,PNSS1L,PAR500");
         },
         "cashsales/frmEntryCash_Save.cpp:frmEntryCash::cmdPrintSave_Click"},
        {"the unit doses, after the ward discontinued one of the orders", false,
         [&] {
             shownDocumentForm<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); });
             doses = scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '24000101' AND UnitDoseCode "
                            "= 'UD'")
                         .toInt();
         },
         [&] {
             other_->execute(QStringLiteral("Update Station..tbNurseUnitDose Set RecordStatus = 'R' Where IdNum = "
                                            "'24000101' And ItemID = 'AMX500'"));
         },
         [] { clickOn(ui::defaultForm<unitdose::frmUDEntry>().cmdSave); },
         "These orders are discontinued on the ward, so nothing was saved:",
         [&] {
             auto& f = ui::defaultForm<unitdose::frmUDEntry>();
             clickCell(f.flexMSEntry, unitDoseLine(f, "AMX500"), unitdose::col::kCode);
             boxes.answer(vb::vbYes); // sure to discontinue
             clickOn(f.cmdDiscontinue);
             clickOn(f.cmdSave);
             EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(scalar("SELECT RecordStatus FROM Inventory.tbPharmaUnitDose WHERE IdNum = '24000101' AND "
                              "ItemID = 'AMX500'")
                           .toString(),
                       "R");
             EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '24000101' AND UnitDoseCode "
                              "= 'UD' AND ItemID = 'AMX500'")
                           .toInt(),
                       0);
             EXPECT_GT(scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = '24000101' AND UnitDoseCode "
                              "= 'UD'")
                           .toInt(),
                       doses);
         },
         "unitdose/frmUDEntry_Save.cpp:frmUDEntry::save"},
        {"a manual posting with a line that has no quantity", false,
         [&] {
             lastCard = scalar("SELECT max(StockCardID) FROM Inventory.tbInvStockCard").toLongLong();
             auto& f = shownDocumentForm<posting::frmEntry>();
             typeKeys(QStringLiteral("24000101"));
             pressEnter();
             manualLine(f, "5");
             typeIntoCell(f.flexMSEntry, f.txtEntry.data(), 2, 1, QStringLiteral("100202"));
         },
         {}, [] { clickOn(ui::defaultForm<posting::frmEntry>().cmdSave); },
         "Line 2 100202: no quantity\r\nType each line's quantity in its cell and press Enter, or take the line off "
         "with Cancel Request, then save again.",
         [&] {
             auto& f = ui::defaultForm<posting::frmEntry>();
             clickCell(f.flexMSEntry, 2, 1);
             boxes.answer(vb::vbYes); // sure to delete the line
             clickOn(f.cmdClearRow);
             clickOn(f.cmdSave);
             EXPECT_TRUE(f.BlankRow(1)) << boxes.prompts().join('|').toStdString(); // ready for the next patient
         },
         [&] {
             EXPECT_EQ(scalar("SELECT group_concat(ItemID || ':' || CAST(Quantity AS INTEGER)) FROM "
                              "Inventory.tbInvStockCard WHERE StockCardID > ?",
                              {lastCard})
                           .toString(),
                       "100201:5");
         },
         "posting/ManualPostingForm_Save.cpp:ManualPostingForm::zeroCheckPasses"},
        {"a save with a line whose item this location no longer keeps", false,
         [&] {
             // The ward asks for two more items.
             for (const char* item : {"PAR500", "SYR5"})
                 other_->execute(QStringLiteral("Insert Into Station..tbNurseCommunicationFile (IDNum, HospNum, ItemID, "
                                                "Quantity, DosageID, Amount, TargetLocationID, DoctorID, RevenueID, "
                                                "StationID, PatientType, isStat, UserID, RequestDate) Values "
                                                "('24000102', 'H0001002', ?, 2, 'OD', 7, '20', 'D002', 'PH', '3F', "
                                                "'I', 0, 'NS001', getdate())"),
                                 {QString::fromLatin1(item)});
             waiting_ = scalar("SELECT ',' || group_concat(RequestNum, ',') || ',' FROM "
                               "Station.tbNurseCommunicationFile WHERE ifnull(RecordStatus, '') = ''")
                            .toString();
             openRequest(ui::defaultForm<requests::frmCommEntry>(), "24000102", "3F");
         },
         [&] { sql(QStringLiteral("DELETE FROM Inventory.tbInvent WHERE ItemID = 'SYR5' AND LocationID = '20'")); },
         [] { clickOn(ui::defaultForm<requests::frmCommEntry>().cmdSave); },
         "was not found at this location, so the line(s) were not posted. Please change or cancel the item and save "
         "again.",
         [&] {
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             clickCell(f.flexMSEntry, lineOf(f, "SYR5"), wardCols.code);
             boxes.answer(vb::vbYes); // sure to cancel
             clickOn(f.cmdCancel);
             // Nothing is left to save: Exit closes it without a question.
             activate(f.window());
             pressEscape();
             EXPECT_FALSE(f.isLoaded());
             EXPECT_EQ(boxes.boxes().size(), 1) << boxes.prompts().join('|').toStdString();
         },
         [&] {
             EXPECT_EQ(wardState("24000102", "SYR5"), "X");
             EXPECT_EQ(wardState("24000102", "PAR500"), "P");
         },
         "requests/frmCommEntry_Save.cpp:frmCommEntry::post", true},
    };
    QSet<QString> driven;
    QStringList told;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.situation);
        if (k.site)
            driven.insert(QString::fromLatin1(k.site));
        boxes.clear();
        k.open();
        ASSERT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        if (k.elsewhere)
            k.elsewhere();
        const QByteArray before = books();
        boxes.expect(QString::fromLatin1(k.told));
        const PressedCommand pressed;
        k.act();
        if (!k.partly) {
            EXPECT_EQ(books(), before) << "the books changed";
        }
        ASSERT_FALSE(boxes.boxes().isEmpty());
        told << boxes.boxes().last().prompt;
        // No step that is not in the window.
        if (k.takeHome) {
            EXPECT_FALSE(boxes.boxes().last().prompt.contains(QLatin1String("Delay")));
        }
        onlyCommandsThatCanSucceed(pressed.pressed(), boxes.boxes().last().prompt);
        boxes.clear();
        k.step();
        k.finished();
        boxes.clear();
        ui::resetDefaultForms();
    }
    // Every place that holds commands after a refusal is driven here, and
    // every refusal whose step is to close the window and open it again.
    for (const QString& site : refusalsHoldingCommands())
        EXPECT_TRUE(driven.contains(site)) << site.toStdString() << ": no case takes its refusal";
    for (const sweeps::Literal& reopen : reopeningRefusals())
        EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const QString& t) { return showsLiteral(t, reopen); }))
            << reopen.file.toStdString() << ":" << reopen.line << ": no case shows \"" << reopen.text.toStdString()
            << "\"";
}

// The demo's own pair of OME20 requests of 24000102 (a STAT dose beside the
// standing order) can both be cancelled at once; with the rest posted,
// 24000102's discharge notice then clears.
TEST_F(SharedItems, BothRequestsOfAPairCanBeCancelledAndTheDischargeThenClears)
{
    auto& f = ui::defaultForm<requests::frmCommEntry>();
    openRequest(f, "24000102", "3F");
    ASSERT_EQ(f.flexMSEntry->textMatrix(2, wardCols.code), "OME20");
    ASSERT_EQ(f.flexMSEntry->textMatrix(3, wardCols.code), "OME20");
    clickCell(f.flexMSEntry, 2, wardCols.code);
    boxes.answer({vb::vbYes, vb::vbYes}); // sure; every pending request of the item on the form
    clickOn(f.cmdCancel);
    EXPECT_TRUE(boxes.boxes().last().prompt.startsWith(QLatin1String("Request ")))
        << boxes.boxes().last().prompt.toStdString();
    EXPECT_EQ(f.flexMSEntry->textMatrix(2, wardCols.dosage), "CANCELLED");
    EXPECT_EQ(f.flexMSEntry->textMatrix(3, wardCols.dosage), "CANCELLED");
    EXPECT_EQ(wardState("24000102", "OME20"), "X,X");
    clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(wardState("24000102", "CEF750"), "P");
    boxes.clear();

    auto& list = ui::defaultForm<frmDischargeNotice>();
    showForInput(list);
    for (int i = 0; i < list.lvwRequest->topLevelItemCount(); ++i)
        if (list.lvwRequest->topLevelItem(i)->text(2) == QLatin1String("24000102"))
            clickAt(list.lvwRequest->viewport(), list.lvwRequest->visualItemRect(list.lvwRequest->topLevelItem(i)).center());
    ASSERT_EQ(list.lvwRequest->currentItem()->text(2), "24000102");
    clickOn(list.control<QPushButton>(QStringLiteral("cmdSelect")));
    EXPECT_TRUE(list.Valid) << boxes.prompts().join('|').toStdString();
    EXPECT_FALSE(list.isLoaded());
}

// GARCIA's take-home omeprazole was cancelled yesterday and ordered again
// today: the new order is dispensed, and only it is marked.
TEST_F(SharedItems, ATakeHomeOrderCancelledAndOrderedAgainIsDispensed)
{
    EXPECT_EQ(takeHomeState("24000103", "OME20"), "X,");
    auto& f = openTakeHome("24000103", "ICU");
    ASSERT_EQ(f.flexMSEntry->rows(), 2);
    clickOn(f.cmdSave);
    EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(takeHomeState("24000103", "OME20"), "X,P");
    EXPECT_EQ(scalar("SELECT count(*) FROM Station.tbNurseHomeMeds WHERE IdNum = '24000103' AND RecordStatus = 'X' "
                     "AND ReferenceNum IS NOT NULL")
                  .toInt(),
              0);
}

// SANTOS's requests processed, the pharmacist selects her discharge notice
// (nothing pending) and the clearing form opens; meanwhile the ward enters a
// request for her. Save names it and writes nothing, the form keeping the
// remarks; once another workstation has dispensed it, Save clears her.
TEST_F(SharedItems, ARequestEnteredAfterTheNoticeWasSelectedHoldsTheClearingUntilItIsProcessed)
{
    auto& f = ui::defaultForm<requests::frmCommEntry>();
    openRequest(f, "24000102", "3F");
    clickCell(f.flexMSEntry, lineOf(f, "OME20"), wardCols.code);
    boxes.answer({vb::vbYes, vb::vbYes}); // sure; both requests of the item
    clickOn(f.cmdCancel);
    clickOn(f.cmdSave);
    ASSERT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
    boxes.clear();
    showWindowForInput();

    ModalDriver list = ModalDriver::forForm<frmDischargeNotice>([](frmDischargeNotice& l) {
        for (int i = 0; i < l.lvwRequest->topLevelItemCount(); ++i)
            if (l.lvwRequest->topLevelItem(i)->text(2) == QLatin1String("24000102"))
                clickAt(l.lvwRequest->viewport(), l.lvwRequest->visualItemRect(l.lvwRequest->topLevelItem(i)).center());
        clickOn(l.control<QPushButton>(QStringLiteral("cmdSelect")));
    });
    ModalDriver clearing = ModalDriver::forForm<frmClearPatient>([&](frmClearPatient& c) {
        other_->execute(QStringLiteral("Insert Into Station..tbNurseCommunicationFile (IDNum, HospNum, ItemID, "
                                       "Quantity, DosageID, Amount, TargetLocationID, DoctorID, RevenueID, StationID, "
                                       "PatientType, isStat, UserID, RequestDate) Values ('24000102', 'H0001002', "
                                       "'PAR500', 2, 'Q4H', 7, '20', 'D002', 'PH', '3F', 'I', 0, 'NS001', getdate())"));
        const QString request = scalar("SELECT max(RequestNum) FROM Station.tbNurseCommunicationFile").toString();
        typeKeys(QStringLiteral("meds returned"));
        const QByteArray before = books();
        boxes.expect(QStringLiteral("- PAR500, request %1: under In-Patient").arg(request));
        clickOn(c.cmdSave);
        EXPECT_EQ(books(), before) << "the books changed";
        ASSERT_TRUE(c.isLoaded());
        EXPECT_TRUE(boxes.boxes().last().prompt.startsWith(QLatin1String("Nothing was saved: 24000102")))
            << boxes.boxes().last().prompt.toStdString();
        EXPECT_EQ(c.txtClearRemarks->toPlainText(), "meds returned");
        boxes.clear();

        postedThere(QStringLiteral("24000102"), QStringLiteral("PAR500"));
        boxes.expect(QStringLiteral("Patient has been cleared for discharge."));
        clickOn(c.cmdSave);
        EXPECT_FALSE(c.isLoaded());
    });
    activate(window.get());
    pressKey(Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(clearing.count(), 1) << boxes.prompts().join('|').toStdString();
    EXPECT_EQ(scalar("SELECT UserID || '|' || ClearRemarks FROM Inventory.tbPharmaDischargeClearance WHERE IDNum = "
                     "'24000102'")
                  .toString(),
              "PH001|meds returned");
}

// ---- At every site's demo, every patient the ward gives a discharge notice
// is cleared once the pharmacist has processed, on that site's windows, what
// the refusals of the notice list name.

namespace {

// What a "With Pending" refusal names: per request its item, its number and
// the branch of the request tree that lists it.
struct NamedRequest {
    QString item, request, branch;
};

QList<NamedRequest> namedRequests(const QString& told)
{
    static const QRegularExpression line(
        QStringLiteral("^- (\\S+), (?:take-home )?request (\\S+): under (.+)$"), QRegularExpression::MultilineOption);
    QList<NamedRequest> named;
    for (QRegularExpressionMatchIterator it = line.globalMatch(told); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        named.append({m.captured(1), m.captured(2), m.captured(3)});
    }
    return named;
}

class DischargeAtEverySite : public MainWindowFixture {
protected:
    // Ctrl+D, the patient's notice selected: the refusal of the list (the
    // list then closed with Esc), or nothing once the clearing form has
    // saved the clearance.
    std::optional<QString> clearByKeys(const QString& patient)
    {
        std::optional<QString> refused;
        ModalDriver list = ModalDriver::forForm<frmDischargeNotice>([&](frmDischargeNotice& l) {
            QTreeWidgetItem* notice = nullptr;
            for (int i = 0; i < l.lvwRequest->topLevelItemCount(); ++i)
                if (l.lvwRequest->topLevelItem(i)->text(2) == patient)
                    notice = l.lvwRequest->topLevelItem(i);
            ASSERT_NE(notice, nullptr) << "no notice listed";
            clickAt(l.lvwRequest->viewport(), l.lvwRequest->visualItemRect(notice).center());
            const qsizetype shown = boxes.boxes().size();
            clickOn(l.control<QPushButton>(QStringLiteral("cmdSelect")));
            if (!l.isLoaded())
                return;
            ASSERT_GT(boxes.boxes().size(), shown) << "Select did nothing";
            EXPECT_EQ(boxes.last().title, "With Pending");
            refused = boxes.last().prompt;
            pressEscape();
        });
        ModalDriver clearing = ModalDriver::forForm<frmClearPatient>([&](frmClearPatient& c) {
            typeKeys(QStringLiteral("nothing pending"));
            boxes.expect(QStringLiteral("Patient has been cleared for discharge."));
            clickOn(c.cmdSave);
            EXPECT_FALSE(c.isLoaded());
        });
        clearing.optional();
        activate(window.get());
        pressKey(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(list.count(), 1) << "Ctrl+D opened no notice list";
        return refused;
    }

    // The branch the refusal names ("In-Patient", "Take-Home-Meds > In-Patient
    // > Current"), clicked as the pharmacist clicks it: its first child when
    // it has children (as the pending-request notices open "All").
    void openBranch(const QString& branch)
    {
        QTreeWidgetItem* node = window->treCategory->node(QStringLiteral("_0"));
        for (const QString& caption : branch.split(QStringLiteral(" > "))) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; node && i < node->childCount() && !next; ++i)
                if (node->child(i)->text(0) == caption)
                    next = node->child(i);
            node = next;
        }
        ASSERT_NE(node, nullptr) << "the tree has no " << branch.toStdString();
        if (node->childCount() > 0)
            node = node->child(0);
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent())
            up->setExpanded(true);
        window->treCategory->scrollToItem(node);
        clickAt(window->treCategory->viewport(), window->treCategory->visualItemRect(node).center());
    }

    // The patient's row of the list opened with a double click: its form
    // lists the request named, and what it lists is posted with Save; what
    // Save refuses is cancelled line by line with Cancel Request, and the
    // form left with Esc.
    void processPatientsRow(const QString& patient, const NamedRequest& named)
    {
        const int row = rowWith(1, patient);
        ASSERT_GT(row, 0) << "the list shows no row of " << patient.toStdString();
        RecordingPrintSink printer;
        ModalDriver form = ModalDriver::forForm<requests::frmCommEntry>([&](requests::frmCommEntry& f) {
            auto& grid = *f.flexMSEntry;
            bool listed = false;
            for (int r = 1; r < grid.rows(); ++r)
                listed = listed || (grid.textMatrix(r, wardCols.code) == named.item
                                    && grid.textMatrix(r, wardCols.requestNumber).trimmed() == named.request);
            EXPECT_TRUE(listed) << named.item.toStdString() << " of request " << named.request.toStdString()
                                << " is not on the form";
            for (int r = 1; r < grid.rows(); ++r)
                if (!grid.textMatrix(r, wardCols.code).trimmed().isEmpty()
                    && grid.textMatrix(r, wardCols.dosage).trimmed().isEmpty())
                    typeIntoCell(f.flexMSEntry, f.txtEntry.data(), r, wardCols.dosage, QStringLiteral("OD"));
            qsizetype shown = boxes.boxes().size();
            clickOn(f.cmdSave);
            if (!f.isLoaded())
                return;
            stateBoxesFrom(shown);
            for (int r = 1; f.flexMSEntry && r < f.flexMSEntry->rows(); ++r) {
                if (f.flexMSEntry->textMatrix(r, wardCols.code).trimmed().isEmpty()
                    || f.flexMSEntry->textMatrix(r, wardCols.dosage) == QLatin1String("CANCELLED"))
                    continue;
                clickCell(f.flexMSEntry, r, wardCols.code);
                boxes.answer(vb::vbYes).answerIfAsked(vb::vbYes); // sure; every request of the item
                shown = boxes.boxes().size();
                clickOn(f.cmdCancel);
                stateBoxesFrom(shown);
            }
            boxes.answerIfAsked(vb::vbYes); // leave without saving
            activate(f.window());
            pressEscape();
            EXPECT_FALSE(f.isLoaded());
        });
        doubleClickCell(&grid(), row, 1);
        EXPECT_EQ(form.count(), 1) << "the row opened no request form";
    }

    // The message boxes shown since the index (the form's refusals and
    // notes) are stated as seen.
    void stateBoxesFrom(qsizetype index)
    {
        for (qsizetype i = index; i < boxes.boxes().size(); ++i)
            if (boxes.boxes()[i].buttonSet() == vb::vbOKOnly)
                boxes.expect(boxes.boxes()[i].prompt);
    }
};

} // namespace

TEST_F(DischargeAtEverySite, EveryNoticeClearsOnceWhatItsRefusalsNameIsProcessedOnTheSitesWindows)
{
    for (const QString& site : hospital::demoSiteCodes()) {
        SCOPED_TRACE(site.isEmpty() ? std::string("default site") : site.toStdString());
        load(site);
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gLocationID = QStringLiteral("20");
        // The ward gives every patient still admitted a discharge notice.
        sql(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate, OrderedDate, "
                           "DischargeNurse, Remarks) SELECT p.IdNum, 'PH', ?1, ?1, 'GOMEZ, LISA', 'home today' FROM "
                           "Patient_Data.tbPatient p WHERE p.DcrDate IS NULL AND NOT EXISTS (SELECT 1 FROM "
                           "Station.tbNurseDischargeNotice n WHERE n.IDNum = p.IdNum AND n.RevenueID = 'PH')"),
            {QStringLiteral("2024-07-03 10:00:00")});
        const db::Recordset notices = sql(QStringLiteral(
            "SELECT n.IDNum FROM Station.tbNurseDischargeNotice n WHERE n.RevenueID = 'PH' AND NOT EXISTS (SELECT 1 "
            "FROM Inventory.tbPharmaDischargeClearance c WHERE c.IDNum = n.IDNum AND c.RevenueID = 'PH') "
            "ORDER BY n.IDNum"));
        ASSERT_GT(notices.recordCount(), 1);
        showWindowForInput();
        for (const QVariantList& notice : notices.rows()) {
            const QString patient = notice.value(0).toString();
            SCOPED_TRACE(patient.toStdString());
            int rounds = 0;
            for (std::optional<QString> refused = clearByKeys(patient); refused && rounds < 6;
                 refused = clearByKeys(patient), ++rounds) {
                const QList<NamedRequest> named = namedRequests(*refused);
                ASSERT_FALSE(named.isEmpty()) << "the refusal names nothing pending: " << refused->toStdString();
                openBranch(named.first().branch);
                processPatientsRow(patient, named.first());
                boxes.clear();
            }
            EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaDischargeClearance WHERE IDNum = "
                                            "? AND RevenueID = 'PH' AND ClearDate IS NOT NULL"),
                             {patient})
                          .toInt(),
                      1);
            boxes.clear();
            if (HasFatalFailure())
                return;
        }
        MainWindowFixture::TearDown();
        hospital_.reset();
    }
}

// At WEZ the ward sent Miguel Dela Paz's request without a patient type and
// gave his discharge notice: the refusal names In-Patient, the In-Patient
// list shows him, and once his request is posted there he is cleared.
TEST_F(DischargeAtEverySite, ARequestWithoutAPatientTypeIsProcessedUnderInPatientBeforeTheClearance)
{
    load(QStringLiteral("WEZ"));
    gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
    gLocationID = QStringLiteral("20");
    const QString request = scalar(QStringLiteral("SELECT RequestNum FROM Station.tbNurseCommunicationFile WHERE IDNum "
                                                  "= '24000105' AND PatientType IS NULL AND RecordStatus = ''"))
                                .toString();
    ASSERT_FALSE(request.isEmpty()) << "the WEZ demo holds no such request";
    showWindowForInput();

    const std::optional<QString> refused = clearByKeys(QStringLiteral("24000105"));
    ASSERT_TRUE(refused.has_value()) << "nothing held the clearance";
    const QList<NamedRequest> named = namedRequests(*refused);
    ASSERT_EQ(named.size(), 1) << refused->toStdString();
    EXPECT_EQ(named.first().item, "PAR500");
    EXPECT_EQ(named.first().request, request);
    EXPECT_EQ(named.first().branch, "In-Patient");
    openBranch(named.first().branch);
    processPatientsRow(QStringLiteral("24000105"), named.first());
    boxes.clear();

    EXPECT_EQ(scalar(QStringLiteral("SELECT RecordStatus FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?"),
                     {request})
                  .toString(),
              "P");
    EXPECT_EQ(scalar(QStringLiteral("SELECT sum(Quantity) FROM Inventory.tbInvStockCard WHERE IdNum = '24000105' AND "
                                    "ItemID = 'PAR500' AND RequestNum = ?"),
                     {request})
                  .toDouble(),
              6);
    EXPECT_FALSE(clearByKeys(QStringLiteral("24000105")).has_value());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaDischargeClearance WHERE IDNum = "
                                    "'24000105' AND RevenueID = 'PH' AND ClearDate IS NOT NULL"))
                  .toInt(),
              1);
}

// ---- At every site's demo, the first patient the In-Patient list opens:
// one of the patient's requests is posted at another workstation after the
// ward request window read it. Print/Save refuses it, and the window keeps
// only Exit: Save, Print/Save and the lines are off, and Save's key says the
// refusal again instead of posting. Exit closes without asking, and the
// request opened again saves the rest.

namespace {

class ReopenAtEverySite : public slate::WorkFormsFixture {
protected:
    // The list the In-Patient branch shows (its first child's, as a click
    // on the branch opens "All").
    QString inPatientNode() const
    {
        QTreeWidgetItem* root = window->treCategory->node(QStringLiteral("_0"));
        for (int i = 0; root && i < root->childCount(); ++i) {
            QTreeWidgetItem* branch = root->child(i);
            if (branch->text(0) == QLatin1String("In-Patient"))
                return window->treCategory->keyOf(branch->childCount() > 0 ? branch->child(0) : branch);
        }
        return {};
    }

    // The patient's request opened from the list, each line given a dosage;
    // `work` acts on it.
    void inFirstRequest(const QString& node, const std::function<void(requests::frmCommEntry&)>& work)
    {
        auto form = ModalDriver::forForm<requests::frmCommEntry>([&](requests::frmCommEntry& f) {
            activate(f.window());
            for (int r = 1; r < f.flexMSEntry->rows(); ++r)
                if (!f.flexMSEntry->textMatrix(r, wardCols.code).trimmed().isEmpty()
                    && f.flexMSEntry->textMatrix(r, wardCols.dosage).trimmed().isEmpty())
                    typeIntoCell(f.flexMSEntry, f.txtEntry.data(), r, wardCols.dosage, QStringLiteral("OD"));
            work(f);
        });
        slate::openListRow(*window, node);
        EXPECT_EQ(form.count(), 1) << "the list opened no request";
    }
};

} // namespace

TEST_F(ReopenAtEverySite, ARequestPostedElsewhereLeavesOnlyExitAndTheRequestOpenedAgainSaves)
{
    for (const QString& site : hospital::demoSiteCodes()) {
        SCOPED_TRACE(site.isEmpty() ? std::string("default site") : site.toStdString());
        openSite(site);
        gLocationID = QStringLiteral("20");
        const QString node = inPatientNode();
        ASSERT_FALSE(node.isEmpty()) << "no In-Patient list";
        QString patient, posted;
        RecordingPrintSink printer;
        inFirstRequest(node, [&](requests::frmCommEntry& f) {
            patient = f.PatientID;
            posted = f.flexMSEntry->textMatrix(1, wardCols.requestNumber).trimmed();
            ASSERT_FALSE(posted.isEmpty());
            sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P', ChargeSlip = "
                               "'0009999', ProcessBy = 'PH002' WHERE RequestNum = ?"),
                {posted});
            ASSERT_TRUE(f.cmdPrintSave->isEnabled());
            boxes.expect(QStringLiteral("Please close the request and open it again."));
            clickOn(f.cmdPrintSave);
            ASSERT_TRUE(f.isLoaded());
            onlyWayOutAndReaders(f.window());
            boxes.clear();
            pressAccelerator(QLatin1Char('s'));
            boxes.expect(QStringLiteral("Please close the request and open it again."));
            boxes.clear();
            // What was posted to the patient can still be read.
            auto list = ModalDriver::forForm<posted::frmListPosted>([&](posted::frmListPosted& l) {
                EXPECT_EQ(l.IDNum.trimmed(), patient);
                pressEscape();
            });
            pressAccelerator(QLatin1Char('m'));
            EXPECT_EQ(list.count(), 1);
            activate(f.window());
            pressEscape();
            EXPECT_FALSE(f.isLoaded());
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        });
        EXPECT_TRUE(printer.jobs.isEmpty());
        inFirstRequest(node, [&](requests::frmCommEntry& f) {
            ASSERT_EQ(f.PatientID, patient);
            for (int r = 1; r < f.flexMSEntry->rows(); ++r)
                EXPECT_NE(f.flexMSEntry->textMatrix(r, wardCols.requestNumber).trimmed(), posted);
            clickOn(f.cmdSave);
            EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Station.tbNurseCommunicationFile WHERE IDNum = ? AND "
                                        "ifnull(RecordStatus, '') = '' AND PatientType = 'I'"),
                         {patient})
                      .toInt(),
                  0);
        boxes.clear();
        closeSite();
        if (HasFatalFailure())
            return;
    }
}

// The same at every site for a transcription's cash sale: a line sold at
// another workstation after the window read the transcription leaves only
// Exit, which closes without asking, and the transcription opened again
// sells the rest.
TEST_F(ReopenAtEverySite, ATranscriptionLineSoldElsewhereLeavesOnlyExitAndTheRestSells)
{
    const QHash<QString, QString> products{{QStringLiteral("Omeprazole"), QStringLiteral("OME20")},
                                           {QStringLiteral("Sodium Chloride"), QStringLiteral("PNSS1L")},
                                           {QStringLiteral("Paracetamol"), QStringLiteral("PAR500")}};
    // Each line's product chosen by its generic, from the picker its Enter opens.
    const auto sell = [&](cashsales::frmEntryCash& f) {
        activate(f.window());
        for (int r = 1; r < f.flexMSEntry->rows(); ++r) {
            const QString item = products.value(f.flexMSEntry->textMatrix(r, cashsales::col::kDescription));
            if (item.isEmpty())
                continue;
            const ModalDriver picker =
                ModalDriver::forDialog<hospital::PickerDialog>([item](hospital::PickerDialog&) { chooseByKeys(item); });
            clickCell(f.flexMSEntry, r, cashsales::col::kCode);
            pressEnter();
            activate(f.window());
        }
    };
    for (const QString& site : hospital::demoSiteCodes()) {
        SCOPED_TRACE(site.isEmpty() ? std::string("default site") : site.toStdString());
        openSite(site);
        gLocationID = QStringLiteral("20");
        QString node;
        QTreeWidgetItem* cash = window->treCategory->node(QStringLiteral("_4"));
        for (int i = 0; cash && i < cash->childCount(); ++i)
            if (cash->child(i)->text(0) == QLatin1String("All"))
                node = window->treCategory->keyOf(cash->child(i));
        ASSERT_FALSE(node.isEmpty()) << "no list of transcriptions";
        RecordingPrintSink printer;
        QString patient;
        auto refused = ModalDriver::forForm<cashsales::frmEntryCash>([&](cashsales::frmEntryCash& f) {
            patient = f.IDNum;
            sell(f);
            const QString first = scalar(QStringLiteral("SELECT RequestNum FROM Inventory.tbInvTranscription WHERE "
                                                        "IdNum = ? ORDER BY TransDate, RequestNum LIMIT 1"),
                                         {patient})
                                      .toString();
            sql(QStringLiteral("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, "
                               "Quantity, Amount, UserID, RequestNum) VALUES ('CASH', ?, 'OME20', datetime('now'), "
                               "'PH00009999', 1, 0, 'PH002', ?)"),
                {patient, first});
            ASSERT_TRUE(f.cmdPrintSave->isEnabled());
            boxes.expect(QStringLiteral("Please close the form and open the transcription again."));
            clickOn(f.cmdPrintSave);
            ASSERT_TRUE(f.isLoaded());
            onlyWayOutAndReaders(f.window());
            boxes.clear();
            clickOn(f.cmdClose);
            EXPECT_FALSE(f.isLoaded());
            EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        });
        slate::openListRow(*window, node);
        ASSERT_EQ(refused.count(), 1) << "the list opened no transcription";
        EXPECT_TRUE(printer.jobs.isEmpty());
        auto sold = ModalDriver::forForm<cashsales::frmEntryCash>([&](cashsales::frmEntryCash& f) {
            EXPECT_EQ(f.IDNum, patient);
            sell(f);
            clickOn(f.cmdPrintSave);
            EXPECT_FALSE(f.isLoaded()) << boxes.prompts().join('|').toStdString();
        });
        slate::openListRow(*window, node);
        ASSERT_EQ(sold.count(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvTranscription t WHERE t.IdNum = ? AND NOT "
                                        "EXISTS (SELECT 1 FROM Inventory.tbInvStockCard s WHERE s.HospNum = 'CASH' "
                                        "AND s.RequestNum = t.RequestNum)"),
                         {patient})
                      .toInt(),
                  0);
        boxes.clear();
        closeSite();
        if (HasFatalFailure())
            return;
    }
}

// A save re-checks what it depends on inside its transaction. Every save of
// the program, as found in the code (each call of the shared posting pass and
// every other transaction it opens, its procedures' included), is listed here
// with the gates it asks again before it writes: the account still open, the
// requests still pending, the doses not issued meanwhile, what is left to
// return, ... Each gate is proven by driving the save: the document is read as
// its window reads it, another workstation (or billing, or the ward) changes
// the gate, and the save must refuse with nothing written.
#include "OtherWorkstation.h"
#include "ProgramSources.h"

#include "assessment/AssessmentSaving.h"
#include "cashsales/CashSalePosting.h"
#include "cashsales/CashSaleQueries.h"
#include "cashsales/CreditAdvice.h"
#include "cashsales/ReplacementPosting.h"
#include "company/EmployeeAccountLookup.h"
#include "core/CashRevoke.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "entry/AdmissionLookup.h"
#include "entry/OutpatientLookup.h"
#include "homemeds/HomeMedsQueries.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/DocumentKeys.h"
#include "hospital/components/OPDPatient.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "platform/db/RecordingConnection.h"
#include "platform/db/SaveTransaction.h"
#include "platform/db/SqliteConnection.h"
#include "platform/vb/AppError.h"
#include "posting/ManualPosting.h"
#include "requests/ItemFactsCache.h"
#include "requests/RequestCancel.h"
#include "requests/RequestLoader.h"
#include "requests/RequestPosting.h"
#include "returns/ReturnLineRules.h"
#include "core/Lookups.h"
#include "hospital/components/clsIssuedMedicines.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/WorkCancelled.h"
#include "returns/ReturnCredit.h"
#include "returns/ReturnLookupRules.h"
#include "returns/ReturnPosting.h"
#include "returns/ReturnQueries.h"
#include "returns/WardReturnLoading.h"
#include "returns/WardReturnPosting.h"
#include "shell/ShellQueries.h"
#include "support/ComponentSession.h"
#include "support/FailingConnection.h"
#include "support/HospitalDb.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SteppingClock.h"
#include "support/UserInput.h"
#include "support/WatchedProgress.h"
#include "unitdose/UnitDoseLoader.h"
#include "unitdose/UnitDosePosting.h"
#include "unitdose/UnitDoseQueries.h"

#include <QCryptographicHash>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>

namespace savegates {
namespace {

// What a save asks again inside its transaction.
enum class Gate {
    BillOpen,            // the admission's bill: not closed (today or since), open for late charges
    VisitOpen,           // the out-patient visit open to charges or late charges
    NotCleared,          // the patient not cleared for discharge meanwhile
    NothingPending,      // no request of the patient entered since the clearance was opened
    NotCashBasis,        // the admission not made cash basis only meanwhile
    NoDischargeNotice,   // the ward gave no discharge notice of the admission meanwhile
    RequestPending,      // each request posted or cancelled still pending
    OrderOpen,           // each unit-dose order still open, in the pharmacy and on the ward
    DoseNotIssued,       // no dose issued meanwhile that the list did not show
    QuantityLeft,        // a return or credit stays within what is left of its line
    ReceiptAsLookedUp,   // the receipt's lines as the window looked them up
    NotPaid,             // the assessment not paid meanwhile
    SlipUnused,          // the slip number in hand not used meanwhile
    LineUnconfirmed,     // the credit-memo line not confirmed meanwhile
    TranscriptionUnsold, // the transcription line not sold meanwhile
    PackagePending,      // the package request not processed meanwhile
    CreditLeft,          // the employee's account still has the credit for the purchase
    ClassOffered,        // the discount class picked still offered (not withdrawn meanwhile)
};

const char* gateName(Gate g)
{
    switch (g) {
    case Gate::BillOpen: return "bill open";
    case Gate::VisitOpen: return "visit open";
    case Gate::NotCleared: return "not cleared for discharge";
    case Gate::NothingPending: return "nothing pending";
    case Gate::NotCashBasis: return "not cash basis only";
    case Gate::NoDischargeNotice: return "no discharge notice";
    case Gate::RequestPending: return "request still pending";
    case Gate::OrderOpen: return "order still open";
    case Gate::DoseNotIssued: return "dose not issued meanwhile";
    case Gate::QuantityLeft: return "quantity left";
    case Gate::ReceiptAsLookedUp: return "receipt as looked up";
    case Gate::NotPaid: return "not paid";
    case Gate::SlipUnused: return "slip number unused";
    case Gate::LineUnconfirmed: return "line not confirmed";
    case Gate::TranscriptionUnsold: return "transcription not sold";
    case Gate::PackagePending: return "package still pending";
    case Gate::CreditLeft: return "credit left";
    case Gate::ClassOffered: return "discount class still offered";
    }
    return "?";
}

// Every transaction the program opens and every call of the posting pass,
// named "file:function", with what it writes and the gates it asks again;
// or, for one that writes no document of the hospital's books, why it has
// none.
struct Save {
    const char* site;
    const char* writes;
    QList<Gate> gates;
    const char* noGate = nullptr;
    // The kind of document whose lock the save takes first, inside its
    // transaction and before it asks its gates again (db::SaveTransaction):
    // "patient", "account", "receipt", "assessment", "package".
    const char* lock = nullptr;
};

const Save kSaves[] = {
    // The dispensing saves, over the shared posting pass.
    {"requests/RequestPosting.cpp:postRequestLines", "a ward request's or take-home order's lines",
     {Gate::BillOpen, Gate::VisitOpen, Gate::RequestPending}, nullptr, "patient"},
    {"posting/ManualPosting.cpp:postManualLines", "a manual posting's, company's or employee's lines",
     {Gate::BillOpen, Gate::VisitOpen, Gate::NotCleared, Gate::NotCashBasis, Gate::CreditLeft}, nullptr, "patient account"},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", "the unit doses issued and the orders closed",
     {Gate::BillOpen, Gate::NotCleared, Gate::NotCashBasis, Gate::NoDischargeNotice, Gate::OrderOpen,
      Gate::DoseNotIssued}, nullptr, "patient"},
    {"cashsales/CashSalePosting.cpp:postCashSale", "a cash sale of a transcription",
     {Gate::BillOpen, Gate::TranscriptionUnsold}, nullptr, "patient"},
    {"cashsales/CashSalePosting.cpp:postGroup", "one group of a cash sale's slips", {},
     "runs inside postCashSale's transaction, whose gates are proven there", "patient"},
    {"entry/SlipPosting.cpp:postInSlips", "the posting pass every dispensing save runs", {},
     "asks the account its caller hands it (proven through each caller) and writes what its caller's steps write", "patient account"},
    {"hospital/components/DrugStockCard.cpp:DrugObject::AppendStockCard", "a posted line and its request's mark",
     {Gate::RequestPending}, nullptr, "patient"},
    // Taking back, replacing, revoking.
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", "a credit memo, adjustment slip or ward return",
     {Gate::BillOpen, Gate::VisitOpen, Gate::NotCleared, Gate::QuantityLeft}, nullptr, "patient"},
    {"cashsales/ReplacementPosting.cpp:postReplacement", "a receipt's replacement", {Gate::ReceiptAsLookedUp}, nullptr, "receipt"},
    {"cashsales/CreditAdvice.cpp:saveCreditAdvice", "a credit advice", {Gate::QuantityLeft}, nullptr, "receipt"},
    {"core/CashRevoke.cpp:revokeCashDocument", "an assessment's or surcharge's revoke", {Gate::NotPaid}, nullptr, "assessment"},
    {"requests/RequestCancel.cpp:cancelLineRequest", "a request's cancel", {Gate::RequestPending}, nullptr, "patient"},
    {"homemeds/HomeMedsQueries.cpp:confirmCreditMemo", "a ward credit memo's confirmation", {Gate::LineUnconfirmed}, nullptr, "patient"},
    {"shell/ShellQueries.cpp:clearPatientForDischarge", "a discharge clearance",
     {Gate::NotCleared, Gate::NothingPending}, nullptr, "patient"},
    {"homemeds/HomeMedsQueries.cpp:processPackageRequest", "a package request's lines",
     {Gate::BillOpen, Gate::PackagePending}, nullptr, "package"},
    {"hospital/db/HomeMedicineProcedures.cpp:processPackage", "a package request's lines", {Gate::PackagePending}, nullptr, "package"},
    // The cashier's documents.
    {"assessment/AssessmentSaving.cpp:saveAssessment", "an assessment", {Gate::SlipUnused, Gate::ClassOffered}, nullptr, "assessment"},
    {"assessment/SurchargeSaving.cpp:saveSurcharge", "a surcharge", {},
     "a new surcharge under a number it takes inside the transaction: it depends on no document"},
    {"core/CashStockCard.cpp:AppendStockCards", "cash stock-card lines", {},
     "no form calls it: the cash sale posts through the posting pass"},
    // Numbers, papers and settings: no document of the books.
    {"core/SlipNumbers.cpp:TakeUserChargeSlip", "a user's slip counter", {},
     "takes a number, passing over any used meanwhile"},
    {"hospital/components/NumberCounters.cpp:take", "a number counter", {},
     "takes a number, passing over any used meanwhile"},
    {"hospital/components/CashComponents.cpp:CashNumbers::UpdateCashNumbers", "the cash counters", {},
     "advances counters"},
    {"hospital/components/CashComponents.cpp:CashNumbers::UpdateNumberGroup", "the cash counters", {},
     "moves counters past numbers used, asked again inside"},
    {"hospital/components/clsOptions.cpp:clsOptions::UpdateOptions", "program options", {}, "settings"},
    {"company/clsEmployeeReg.cpp:clsEmployeeReg::SaveData", "an employee's registration", {}, "a register of people"},
    {"entry/ChargePrintRefill.cpp:RefillChargePrint", "a slip's print rows", {}, "a paper of a posted slip"},
    {"posted/SlipReprints.cpp:reprintChargeSlip", "a slip's print rows", {}, "a paper of a posted slip"},
    {"posted/SlipReprints.cpp:reprintMemo", "a memo's print rows", {}, "a paper of a posted memo"},
    {"reports/AssessSlipReprint.cpp:ReprintAssessment", "an assessment's print rows", {},
     "a paper of a stored assessment"},
    {"hospital/db/PrintProcedures.cpp:addCashStockCard", "a cash sale's stock-card line", {},
     "Drug_AddStockCard's own savepoint, inside the cash sale's transaction (postCashSale)"},
    {"hospital/db/AccessProcedures.cpp:insertDiscountType", "the discount percentages", {}, "settings"},
    {"hospital/db/IncomeSummaryProcedures.cpp:load", "the income summary's work table", {},
     "a report's work table"},
    {"hospital/db/Upgrade.cpp:upgradeDatabase", "the embedded database's schema", {}, "the schema"},
};

// ---- The sites of the code.

QStringList saveSites()
{
    static const QString pattern = QStringLiteral(
        "\\bpostInSlips\\s*\\(|\\bTransactionScope\\s+\\w+\\s*\\(|\\bSaveTransaction\\s+\\w+\\s*\\(|\\binSavepoint\\s*\\(|"
        "\\bbeginTransaction\\s*\\(\\s*\\)\\s*;");
    QSet<QString> sites;
    for (const sweeps::SourceFile& source : sweeps::programSources()) {
        // A definition or declaration opens no transaction.
        for (const sweeps::Site& site : sweeps::sitesOf(source, pattern))
            if (!site.outsideBodies)
                sites.insert(site.file + QLatin1Char(':') + site.function);
    }
    QStringList sorted(sites.begin(), sites.end());
    sorted.sort();
    return sorted;
}

TEST(SaveGates, EverySaveInTheCodeIsListedWithTheGatesItAsksAgain)
{
    const QStringList sites = saveSites();
    EXPECT_GT(sites.size(), 20);
    QSet<QString> listed;
    for (const Save& s : kSaves) {
        listed.insert(QString::fromLatin1(s.site));
        EXPECT_TRUE(s.gates.isEmpty() != (s.noGate == nullptr))
            << s.site << ": a save lists its gates, or says why it has none";
    }
    for (const QString& site : sites)
        EXPECT_TRUE(listed.contains(site)) << site.toStdString()
                                           << " opens a transaction (or runs the posting pass) that is not listed: "
                                              "say what it writes and which gates it asks again inside it";
    for (const QString& site : listed)
        EXPECT_TRUE(sites.contains(site)) << site.toStdString() << " is listed but no longer in the code";
}

// The functions whose code takes a document's lock: a save's transaction, or
// the posting pass, which takes the one its caller names.
QSet<QString> lockingSites()
{
    static const QString pattern = QStringLiteral("\\bSaveTransaction\\s+\\w+\\s*\\(|\\bpostInSlips\\s*\\(");
    QSet<QString> sites;
    for (const sweeps::SourceFile& source : sweeps::programSources())
        for (const sweeps::Site& site : sweeps::sitesOf(source, pattern))
            if (!site.outsideBodies)
                sites.insert(site.file + QLatin1Char(':') + site.function);
    return sites;
}

TEST(SaveGates, EverySaveThatAsksAgainTakesItsDocumentsLockInsideItsTransaction)
{
    const QSet<QString> locking = lockingSites();
    for (const Save& s : kSaves) {
        const QString site = QString::fromLatin1(s.site);
        if (!s.gates.isEmpty()) {
            EXPECT_NE(s.lock, nullptr) << s.site
                                       << " asks its gates again without a document's lock: another workstation's "
                                          "save may pass the same gates in the same instant";
        }
        // The database's own procedures run inside the program's save, whose
        // transaction holds the lock.
        if (site.startsWith(QLatin1String("hospital/db/")))
            continue;
        EXPECT_EQ(locking.contains(site), s.lock != nullptr)
            << s.site << (s.lock ? " is listed with a lock its code does not take (db::SaveTransaction)"
                                 : " takes a document's lock the list does not name");
    }
}

// ---- Driving each gate.

constexpr const char* kServerNow = testsupport::HospitalDb::kServerNow;

QString connectionStringOf(const QString& folder, const QString& host)
{
    return QStringLiteral("Provider=SQLite;Data Source=%1;HostID=%2;FixedTime=%3")
        .arg(folder, host, QLatin1String(kServerNow));
}

// A folder in memory where the system has one: the proofs commit often,
// and a disk's syncs would be most of their time.
std::unique_ptr<QTemporaryDir> scratchFolder()
{
    if (QDir(QStringLiteral("/dev/shm")).exists())
        return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/tolbrane-gates-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

// The demo hospital on two workstations. The demo is built once; every
// proof starts from a copy of it.
class SaveGateProofs : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        demo_ = scratchFolder().release();
        testsupport::HospitalDb::demoInFolder(demo_->path());
    }
    static void TearDownTestSuite()
    {
        delete demo_;
        demo_ = nullptr;
    }

    // recorded: this workstation's statements are recorded (recording_), and
    // one of them can be made to fail as the server fails it.
    void begin(bool recorded = false)
    {
        folder_ = scratchFolder();
        const QDir from(demo_->path());
        for (const QString& file : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(file), QDir(folder_->path()).filePath(file))) << file.toStdString();
        mine_ = db::openConnection(connectionStringOf(folder_->path(), QStringLiteral("WS01")));
        other_ = db::openConnection(connectionStringOf(folder_->path(), QStringLiteral("WS02")));
        recording_ = recorded ? std::make_shared<FailingConnection>(mine_) : nullptr;
        const std::shared_ptr<db::Connection> working = recorded ? recording_ : mine_;
        core::setSharedConnection(working);
        core::resetGlobals();
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        testsupport::attachEveryComponent(working);
    }

    void end()
    {
        core::releaseComponents();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
        other_.reset();
        recording_.reset();
        mine_.reset();
        folder_.reset();
    }

    // The other workstation does its work with the program's own routines,
    // as PH002 at WS02.
    void atTheOtherWorkstation(const std::function<void()>& work) { meanwhile::atTheOtherWorkstation(other_, work); }

    void elsewhere(const QString& statement, const QVariantList& values = {}) { other_->execute(statement, values); }
    db::SqliteConnection& other() { return dynamic_cast<db::SqliteConnection&>(*other_); }

    // The pharmacist has worked every ward request of the admission.
    void wardRequestsWorked(const QString& admission)
    {
        sql(QStringLiteral("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P' WHERE IDNum = ? AND "
                           "ifnull(trim(RecordStatus), '') = ''"),
            {admission});
    }

    // SQLite text on this workstation's connection.
    db::Recordset sql(const QString& sqlite, const QVariantList& values = {})
    {
        return dynamic_cast<db::SqliteConnection&>(*mine_).sqlite(sqlite, values);
    }
    QVariant scalar(const QString& sqlite, const QVariantList& values = {})
    {
        const db::Recordset rs = sql(sqlite, values);
        return rs.rows().isEmpty() ? QVariant() : rs.rows().first().value(0);
    }

    // The hospital's books: every row of the tables a save writes.
    std::string books()
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const char* table :
             {"Inventory.tbInvStockCard", "Inventory.tbInvent", "Station.tbNurseCommunicationFile",
              "Station.tbNurseHomeMeds", "Billing.tbCashAssessment", "Billing.tbCashCreditAdvise",
              "Inventory.tbPharmaDischargeClearance", "Inventory.tbPharmaUnitDose", "Station.tbNurseUnitDose",
              "Inventory.tbPharmaCommunication", "Inventory.tbPharmaPackageRequest",
              "Inventory.tbPharmaPackageRequestItem", "Inventory.tbPharmaChargePrint", "Inventory.tbPharmaCMPrint",
              "Inventory.tbPharmaCounter", "Billing.tbAssessmentNum"}) {
            const db::Recordset rs = sql(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
            for (const auto& row : rs.rows())
                for (const QVariant& v : row)
                    hash.addData(v.toString().toUtf8() + '|');
        }
        return hash.result().toHex().toStdString();
    }

    static QTemporaryDir* demo_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::shared_ptr<db::Connection> mine_, other_;
    std::shared_ptr<FailingConnection> recording_;
    ScriptedMessageBoxes boxes_;
};

QTemporaryDir* SaveGateProofs::demo_ = nullptr;

// A save made ready as its window makes it at the opening: run, it says
// what it refused ("" when it refused nothing).
using Ready = std::function<QString()>;

// What a refused clearance says, in short.
QString refusalOfClearing(const std::optional<shell::queries::ClearingRefused>& refused)
{
    using Why = shell::queries::ClearingRefused::Why;
    if (!refused)
        return QString();
    switch (refused->why) {
    case Why::NoticeGone: return QStringLiteral("the discharge notice is gone");
    case Why::ClearedMeanwhile: return QStringLiteral("cleared meanwhile");
    case Why::Pending:
        return QStringLiteral("pending: %1 (%2)")
            .arg(refused->pending.isEmpty() ? QString() : refused->pending.first().itemId)
            .arg(refused->pending.size());
    }
    return QStringLiteral("?");
}

struct Proof {
    const char* site;
    Gate gate;
    std::function<Ready(SaveGateProofs&)> open;
    std::function<void(SaveGateProofs&)> meanwhile;
    bool told = true; // the save tells what it refused; false: it only writes nothing
};

// ---- The documents the proofs open, as their windows read them.

// A ward request of the admission, every line given a dosage, posted as the
// request form posts it.
Ready wardRequest(const QString& patient, const QString& station, bool outPatient)
{
    auto lines = std::make_shared<requests::RequestLines>();
    std::shared_ptr<requests::RequestKind> kind =
        outPatient ? requests::outpatientRequest({}) : requests::inpatientRequest({});
    requests::PostingRequest r;
    r.patient.loaded = true;
    r.patient.id = patient;
    if (outPatient) {
        gOPDPatient->search(patient);
        r.patient.hospitalNumber = gOPDPatient->Info().HospitalNumber;
        r.patient.charged =
            entry::visitAccount(patient, entry::ChargedAccount::VisitRule::OpenOrLateCharges, false);
    } else {
        gPatient->LoadInfo(patient);
        r.patient.hospitalNumber = gPatient->Info().HospitalNumber;
        r.patient.charged = entry::admissionAccount(patient, false);
    }
    db::Recordset pending = gDrug->Drug().ListPendingRequests(patient, station);
    requests::ItemFactsCache facts;
    *lines = requests::listRequestLines(pending, *kind, r.patient, {}, facts).lines;
    for (requests::RequestLine& line : *lines)
        if (line.dosage.trimmed().isEmpty())
            line.dosage = QStringLiteral("OD");
    r.userId = gEmployeeCode;
    r.locationId = gLocationID;
    r.hostId = gHostID;
    return [lines, kind, r] {
        const requests::PostingOutcome o = requests::postRequestLines(*lines, r, *kind, [](const QString&) {});
        QStringList told{o.refusal};
        for (const auto& gone : o.gone)
            told << gone.what;
        return told.join(QLatin1Char(' ')).trimmed();
    };
}

// One line of cetirizine posted by hand to the account the look-up accepted
// (and to a company's account, where one is named).
Ready manualPosting(const entry::ChargedAccount& account, const QString& patient, bool outPatient,
                    const QString& companyAccount = {})
{
    auto lines = std::make_shared<posting::ManualLines>(1);
    posting::ManualLine& l = (*lines)[0];
    l.code = QStringLiteral("100201");
    l.dosage = QStringLiteral("TID");
    l.quantity = 2;
    l.unitPrice = vb::Money::fromDouble(5);
    l.amount = vb::Money::fromDouble(10);
    posting::ManualPostingRequest r;
    r.searchPatientId = patient;
    r.userId = gEmployeeCode;
    r.account = account;
    r.fallbackAmount = [](const posting::ManualLine& line, const hospital::DrugItem&) { return line.value(); };
    if (!companyAccount.isEmpty()) {
        // As the employee form asks it where the credit limit is kept.
        r.recheck = [companyAccount, lines] { return company::creditLimitRefusal(companyAccount, *lines); };
        r.document = hospital::companyAccountKey(companyAccount);
    }
    if (outPatient) {
        entry::AcceptedOutpatient visit;
        visit.accepted = true;
        visit.id = patient;
        gOPDPatient->search(patient);
        visit.hospitalNumber = gOPDPatient->Info().HospitalNumber;
        r.stockCardLine = [visit, companyAccount](const posting::ManualLine& line, const QString& slip,
                                                  vb::Money amount, const QString& when) {
            hospital::StockCardLine card = posting::outpatientStockCardLine(line, visit, slip, amount, when);
            if (!companyAccount.isEmpty())
                card.accountNumber = companyAccount;
            return card;
        };
    } else {
        gPatient->LoadInfo(patient);
        const hospital::PatientInfo info = gPatient->Info();
        r.stockCardLine = [info](const posting::ManualLine& line, const QString& slip, vb::Money amount,
                                 const QString& when) {
            return posting::inpatientStockCardLine(line, info, slip, amount, when);
        };
    }
    return [lines, r] { return posting::postManualLines(*lines, r, [](const QString&) {}).refusal; };
}

Ready admittedManualPosting()
{
    const entry::AdmissionLookup found = entry::lookUpAdmission(QStringLiteral("24000101"));
    EXPECT_TRUE(found.accepted());
    return manualPosting(found.account, QStringLiteral("24000101"), false);
}

Ready unitDoses()
{
    auto lines = std::make_shared<unitdose::UnitDoseLines>(
        unitdose::listUnitDoseOrders(QStringLiteral("24000101"), unitdose::kUnitDoseOnly).lines);
    EXPECT_FALSE(lines->empty());
    gPatient->LoadInfo(QStringLiteral("24000101"));
    unitdose::UnitDosePosting p;
    p.hospitalNumber = gPatient->Info().HospitalNumber;
    p.admission = QStringLiteral("24000101");
    p.userId = gEmployeeCode;
    p.locationId = gLocationID;
    p.hostId = gHostID;
    p.account = unitdose::chargedAdmission(p.admission);
    return [lines, p] {
        const unitdose::UnitDoseOutcome o = unitdose::postUnitDoseLines(*lines, p);
        QStringList told{o.refusal};
        for (const auto& note : o.gone + o.closedOnWard + o.issuedMeanwhile)
            told << note.what;
        return told.join(QLatin1Char(' ')).trimmed();
    };
}

// The first unit-dose line not issued today, as listed.
QString unissuedDose()
{
    for (const unitdose::UnitDoseLine& line :
         unitdose::listUnitDoseOrders(QStringLiteral("24000101"), unitdose::kUnitDoseOnly).lines)
        if (!line.issuedToday)
            return line.orderItem;
    ADD_FAILURE() << "every listed dose is issued today";
    return {};
}

QString transcribedAdmission(SaveGateProofs& t)
{
    return t.scalar(QStringLiteral("SELECT IdNum FROM Inventory.tbInvTranscription ORDER BY RequestNum LIMIT 1"))
        .toString();
}

// A credit memo of `quantity` of one item of a slip, credited as the return
// form credits it, to the account the form's look-up accepted.
Ready creditMemo(const entry::ChargedAccount& account, const QString& patient, const QString& hospitalNumber,
                 bool inPatient, const QString& slip, const QString& item, double quantity)
{
    const hospital::SlipLineLeft left = gIssuedMedicines->Returnable(patient, slip, item);
    const double unit = vb::val(core::GetActualAmount(slip, item));
    returns::ReturnLine line;
    line.chargeSlip = slip;
    line.code = item;
    line.issuedText = vb::cstr(left.quantity);
    line.quantityText = vb::cstr(quantity);
    line.unitAmountText = QString::number(unit, 'f', 2);
    line.amountText = returns::creditFor(quantity, unit, left).text(2);
    returns::ReturnPostingRequest r;
    r.inPatient = inPatient;
    r.patientId = patient;
    r.hospitalNumber = hospitalNumber;
    r.doctorCode = QStringLiteral("D001");
    r.userId = gEmployeeCode;
    r.locationId = gLocationID;
    r.hostId = gHostID;
    r.account = account;
    return [line, r] {
        const returns::ReturnPostingOutcome o = returns::postReturnDocument({line}, r);
        QStringList told{o.refusal};
        for (const returns::Overdrawn& over : o.overdrawn)
            told << QStringLiteral("%1 of %2: %3 left").arg(over.itemId, over.chargeSlip).arg(over.held);
        return told.join(QLatin1Char(' ')).trimmed();
    };
}

// All 12 paracetamol of slip 0000001 taken back from the first admission, as
// the in-patient return form found it.
Ready admittedCreditMemo()
{
    const entry::AdmissionLookup found =
        entry::lookUpAdmission(QStringLiteral("24000101"), returns::returnAdmissionRules());
    EXPECT_TRUE(found.accepted());
    return creditMemo(found.account, QStringLiteral("24000101"), QStringLiteral("H0001001"), true,
                      QStringLiteral("0000001"), QStringLiteral("PAR500"), 12);
}

// The ward's return announced under `memo`, every line credited as the
// ward-return window credits it.
Ready wardReturn(const QString& hospitalNumber, const QString& patient, const QString& memo, bool inPatient)
{
    auto lines = std::make_shared<returns::WardReturnLines>(returns::loadWardReturn({hospitalNumber, patient, memo}));
    EXPECT_FALSE(lines->empty());
    returns::WardReturnRequest r;
    r.hospitalNumber = hospitalNumber;
    r.patientId = patient;
    r.wardMemo = memo;
    r.doctorId = QStringLiteral("D001");
    r.roomId = inPatient ? QStringLiteral("201") : QStringLiteral("OP");
    r.inPatient = inPatient;
    r.remarks = QStringLiteral("unused");
    r.userId = gEmployeeCode;
    return [lines, r] {
        const returns::WardReturnOutcome o = returns::postWardReturn(*lines, r);
        QStringList told{o.refusal};
        for (const returns::WardLineRefused& refused : o.refused)
            told << refused.what;
        return told.join(QLatin1Char(' ')).trimmed();
    };
}

// The first admission discharged and open for late charges: returns are
// taken while billing keeps it so.
void dischargedForLateCharges(SaveGateProofs& t)
{
    t.sql(QStringLiteral("UPDATE Patient_Data.tbPatient SET DcrDate = ?, LateCharges = 1 WHERE IdNum = '24000101'"),
          {QString::fromLatin1(kServerNow)});
}

// A cash sale of the first transcribed order, to the transcription's
// admission as the main window opened it.
Ready transcriptionSale(SaveGateProofs& t)
{
    auto lines = std::make_shared<cashsales::CashSaleLines>(1, meanwhile::pricedSale(QStringLiteral("PAR500"), 2, 4));
    cashsales::CashSaleLine& l = (*lines)[0];
    l.requestNumber = t.scalar(QStringLiteral("SELECT RequestNum FROM Inventory.tbInvTranscription ORDER BY "
                                              "RequestNum LIMIT 1"))
                          .toString();
    EXPECT_FALSE(l.requestNumber.isEmpty());
    cashsales::CashSaleHeader h = meanwhile::walkInSale(QStringLiteral("07/03/2024"));
    h.account = entry::admissionAccount(transcribedAdmission(t), false);
    return [lines, h] {
        const cashsales::CashSaleOutcome o = cashsales::postCashSale(*lines, h);
        QStringList told{o.refusal};
        for (const auto& note : o.gone)
            told << note.what;
        return told.join(QLatin1Char(' ')).trimmed();
    };
}

QString pendingRequest(const QString& patient, const QString& item)
{
    const db::Recordset rs = core::SQLConnection().execute(
        QStringLiteral("Select RequestNum From Station..tbNurseCommunicationFile Where IDNum = ? And ItemID = ? And "
                       "isnull(RecordStatus, '') = '' Order By RequestNum"),
        {patient, item});
    EXPECT_FALSE(rs.rows().isEmpty()) << patient.toStdString() << " " << item.toStdString();
    return rs.rows().isEmpty() ? QString() : rs.rows().first().value(0).toString();
}

const QString kCloseBill = QStringLiteral("Update Patient_Data..tbPatient Set BillingDate = getdate() Where IdNum = ?");
const QString kCloseVisit =
    QStringLiteral("Update Patient_Data..tbOutPatient Set isChargeable = 0, LateCharges = 0 Where IDNum = ?");
const QString kClear = QStringLiteral("Inventory..Pharma_ClearPatientForDischarge ?,'PH','PH002', 'all clear'");
const QString kCashBasis = QStringLiteral("Update Patient_Data..tbPatient Set isCashBasis = 1 Where IdNum = ?");
// The out-patient sent home, the visit closed to late charges.
const QString kDischargeVisit =
    QStringLiteral("Update Patient_Data..tbOutPatient Set DcrDate = getdate(), LateCharges = 0 Where IDNum = ?");

// Process on package request PKG-000102 of admission 24000101.
Ready processPackage(SaveGateProofs&)
{
    return [] {
        const homemeds::PackageProcessing done =
            homemeds::processPackageRequest(QStringLiteral("PKG-000102"), QStringLiteral("24000101"), gEmployeeCode);
        if (done.processed)
            return QString();
        return done.refusal.isEmpty() ? QStringLiteral("processed meanwhile") : done.refusal;
    };
}

const Proof kProofs[] = {
    {"requests/RequestPosting.cpp:postRequestLines", Gate::BillOpen,
     [](SaveGateProofs&) { return wardRequest(QStringLiteral("24000101"), QStringLiteral("2F"), false); },
     [](SaveGateProofs& t) { t.elsewhere(kCloseBill, {QStringLiteral("24000101")}); }},
    {"requests/RequestPosting.cpp:postRequestLines", Gate::VisitOpen,
     [](SaveGateProofs&) { return wardRequest(QStringLiteral("1001A"), QStringLiteral("OPD"), true); },
     [](SaveGateProofs& t) { t.elsewhere(kCloseVisit, {QStringLiteral("1001A")}); }},
    {"requests/RequestPosting.cpp:postRequestLines", Gate::RequestPending,
     [](SaveGateProofs&) { return wardRequest(QStringLiteral("24000101"), QStringLiteral("2F"), false); },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Update Station..tbNurseCommunicationFile Set RecordStatus = 'X', ProcessBy = "
                                    "'NS001' Where RequestNum = ?"),
                     {pendingRequest(QStringLiteral("24000101"), QStringLiteral("PAR500"))});
     }},
    {"hospital/components/DrugStockCard.cpp:DrugObject::AppendStockCard", Gate::RequestPending,
     [](SaveGateProofs&) -> Ready {
         hospital::StockCardLine line;
         line.hospitalNumber = QStringLiteral("H0001001");
         line.patientId = QStringLiteral("24000101");
         line.itemId = QStringLiteral("AMX500");
         line.slip = QStringLiteral("0009998");
         line.quantity = 1;
         line.amount = vb::Money::fromDouble(5);
         line.userId = gEmployeeCode;
         line.locationId = gLocationID;
         line.requestNumber = pendingRequest(QStringLiteral("24000101"), QStringLiteral("AMX500"));
         line.sourceKind = 1;
         line.slot25 = QStringLiteral("AMX500");
         return [line] {
             try {
                 gDrug->Drug().AppendStockCard(line);
             } catch (const vb::AppError& e) {
                 return e.description();
             }
             return QString();
         };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Update Station..tbNurseCommunicationFile Set RecordStatus = 'P', ChargeSlip = "
                                    "'0009999' Where RequestNum = ?"),
                     {pendingRequest(QStringLiteral("24000101"), QStringLiteral("AMX500"))});
     }},
    {"posting/ManualPosting.cpp:postManualLines", Gate::BillOpen,
     [](SaveGateProofs&) { return admittedManualPosting(); },
     [](SaveGateProofs& t) { t.elsewhere(kCloseBill, {QStringLiteral("24000101")}); }},
    {"posting/ManualPosting.cpp:postManualLines", Gate::VisitOpen,
     [](SaveGateProofs&) {
         const entry::OutpatientLookup found = entry::lookUpOutpatient(QStringLiteral("1001A"));
         EXPECT_EQ(found.outcome, entry::OutpatientLookup::Outcome::Visit);
         return manualPosting(found.account, QStringLiteral("1001A"), true);
     },
     [](SaveGateProofs& t) { t.elsewhere(kCloseVisit, {QStringLiteral("1001A")}); }},
    {"posting/ManualPosting.cpp:postManualLines", Gate::NotCleared,
     [](SaveGateProofs&) { return admittedManualPosting(); },
     [](SaveGateProofs& t) { t.elsewhere(kClear, {QStringLiteral("24000101")}); }},
    {"posting/ManualPosting.cpp:postManualLines", Gate::NotCashBasis,
     [](SaveGateProofs&) { return admittedManualPosting(); },
     [](SaveGateProofs& t) { t.elsewhere(kCashBasis, {QStringLiteral("24000101")}); }},
    {"posting/ManualPosting.cpp:postManualLines", Gate::CreditLeft,
     [](SaveGateProofs&) -> Ready {
         // An employee's purchase on account E1001 (limit 5,000.00), as the
         // employee form configures it where the limit is kept.
         return manualPosting({}, QStringLiteral("1001A"), true, QStringLiteral("E1001"));
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Insert Into Inventory..tbInvStockCard (HospNum, IdNum, ItemID, RefNum, Quantity, "
                                    "Amount, AccountNum, TransDate, LocationID) Values ('H0001007', '1002A', 'LOS50', "
                                    "'0009999', 1, 4995, 'E1001', getdate(), '20')"));
     }},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::BillOpen, [](SaveGateProofs&) { return unitDoses(); },
     [](SaveGateProofs& t) { t.elsewhere(kCloseBill, {QStringLiteral("24000101")}); }},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::NotCleared, [](SaveGateProofs&) { return unitDoses(); },
     [](SaveGateProofs& t) { t.elsewhere(kClear, {QStringLiteral("24000101")}); }},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::NotCashBasis,
     [](SaveGateProofs&) { return unitDoses(); },
     [](SaveGateProofs& t) { t.elsewhere(kCashBasis, {QStringLiteral("24000101")}); }},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::NoDischargeNotice,
     [](SaveGateProofs&) { return unitDoses(); },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Insert Into Station..tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate, "
                                    "DischargeNurse) Values ('24000101', 'PH', getdate(), 'GOMEZ, LISA')"));
     }},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::OrderOpen, [](SaveGateProofs&) { return unitDoses(); },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Update Inventory..tbPharmaUnitDose Set RecordStatus = 'R', DiscBy = 'NS001' "
                                    "Where IdNum = '24000101' And ItemID = ?"),
                     {unissuedDose()});
     }},
    // The ward's copy closed, the pharmacy's still open: the ward's own
    // Discontinue, or the pharmacist's whose save never came.
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::OrderOpen, [](SaveGateProofs&) { return unitDoses(); },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Station..Nurse_UpdateUnitDose '24000101', ?, 'R'"), {unissuedDose()});
     }},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::DoseNotIssued,
     [](SaveGateProofs&) { return unitDoses(); },
     [](SaveGateProofs& t) {
         const QString item = unissuedDose();
         t.atTheOtherWorkstation([&] {
             hospital::StockCardLine line =
                 meanwhile::issueOnSlip9999(QStringLiteral("H0001001"), QStringLiteral("24000101"), item);
             line.unitDose = QStringLiteral("UD");
             meanwhile::appendStockCard(line);
         });
     }},
    {"cashsales/CashSalePosting.cpp:postCashSale", Gate::BillOpen, transcriptionSale,
     [](SaveGateProofs& t) { t.elsewhere(kCloseBill, {transcribedAdmission(t)}); }},
    {"cashsales/CashSalePosting.cpp:postCashSale", Gate::TranscriptionUnsold, transcriptionSale,
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Insert Into Inventory..tbInvStockCard (HospNum, IdNum, ItemID, RefNum, Quantity, "
                                    "Amount, RequestNum, TransDate) Values ('CASH', 'CASH', 'PAR500', 'PH99990001', 2, "
                                    "8, ?, getdate())"),
                     {t.scalar(QStringLiteral("SELECT RequestNum FROM Inventory.tbInvTranscription ORDER BY RequestNum "
                                              "LIMIT 1"))});
     }},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", Gate::BillOpen,
     [](SaveGateProofs& t) {
         dischargedForLateCharges(t);
         return admittedCreditMemo();
     },
     [](SaveGateProofs& t) {
         // Another workstation's return uses up the late charges.
         t.atTheOtherWorkstation([] {
             const Ready other = creditMemo({}, QStringLiteral("24000101"), QStringLiteral("H0001001"), true,
                                            QStringLiteral("0000001"), QStringLiteral("OME20"), 1);
             ASSERT_EQ(other(), QString());
         });
     }},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", Gate::BillOpen,
     [](SaveGateProofs& t) {
         dischargedForLateCharges(t);
         return wardReturn(QStringLiteral("H0001001"), QStringLiteral("24000101"), QStringLiteral("WCM-0001"), true);
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Update Patient_Data..tbPatient Set LateCharges = 0 Where IdNum = '24000101'"));
     }},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", Gate::VisitOpen,
     [](SaveGateProofs&) {
         const entry::OutpatientLookup found =
             entry::lookUpOutpatient(QStringLiteral("1002A"), returns::returnVisitRules());
         EXPECT_EQ(found.outcome, entry::OutpatientLookup::Outcome::Visit);
         return creditMemo(found.account, QStringLiteral("1002A"), QStringLiteral("H0001007"), false,
                           QStringLiteral("0000035"), QStringLiteral("SYR5"), 1);
     },
     [](SaveGateProofs& t) { t.elsewhere(kDischargeVisit, {QStringLiteral("1002A")}); }},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", Gate::VisitOpen,
     [](SaveGateProofs&) {
         return wardReturn(QStringLiteral("H0001007"), QStringLiteral("1002A"), QStringLiteral("WCM-0005"), false);
     },
     [](SaveGateProofs& t) { t.elsewhere(kDischargeVisit, {QStringLiteral("1002A")}); }},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", Gate::NotCleared,
     [](SaveGateProofs&) { return admittedCreditMemo(); },
     [](SaveGateProofs& t) { t.elsewhere(kClear, {QStringLiteral("24000101")}); }},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", Gate::QuantityLeft,
     [](SaveGateProofs&) -> Ready {
         returns::ReturnLine line = meanwhile::paracetamolOfFirstSlip();
         returns::confirmQuantity(line, QStringLiteral("12"));
         returns::ReturnPostingRequest r;
         r.patientId = QStringLiteral("24000101");
         r.hospitalNumber = QStringLiteral("H0001001");
         r.doctorCode = QStringLiteral("D001");
         r.userId = gEmployeeCode;
         r.locationId = gLocationID;
         r.hostId = gHostID;
         return [line, r] {
             QStringList told;
             for (const returns::Overdrawn& o : returns::postReturnDocument({line}, r).overdrawn)
                 told << QStringLiteral("%1 of %2: %3 left").arg(o.itemId, o.chargeSlip).arg(o.held);
             return told.join(QLatin1Char(' '));
         };
     },
     [](SaveGateProofs& t) {
         t.atTheOtherWorkstation([] { meanwhile::takesBack(meanwhile::paracetamolOfFirstSlip(), QStringLiteral("3")); });
     }},
    {"cashsales/ReplacementPosting.cpp:postReplacement", Gate::ReceiptAsLookedUp,
     [](SaveGateProofs&) -> Ready {
         const std::optional<cashsales::ReceiptToReplace> receipt =
             cashsales::ReceiptLinesToReplace(QStringLiteral("PH00000504"));
         EXPECT_TRUE(receipt);
         const cashsales::ReplacementLine given = meanwhile::pricedReplacement(QStringLiteral("100201"), 5, 6);
         return [receipt, given] {
             if (!receipt)
                 return QStringLiteral("no receipt");
             return cashsales::postReplacement(*receipt, {given}, {gEmployeeCode, gHostID, 1})
                     == cashsales::ReplacementOutcome::ReceiptChanged
                 ? QStringLiteral("the receipt changed")
                 : QString();
         };
     },
     [](SaveGateProofs& t) {
         t.atTheOtherWorkstation(meanwhile::replacesOnReceipt504);
     }},
    {"cashsales/CreditAdvice.cpp:saveCreditAdvice", Gate::QuantityLeft,
     [](SaveGateProofs&) -> Ready {
         cashsales::CreditAdviceLine line;
         line.orNumber = QStringLiteral("PH00000507");
         line.itemId = QStringLiteral("OME20");
         const std::optional<cashsales::ReceiptLineBalance> paid =
             cashsales::ReceiptLineNow(line.orNumber, line.itemId);
         EXPECT_TRUE(paid);
         if (paid) {
             line.paid = *paid;
             line.issued = paid->paidQuantity;
             line.returned = paid->returnedQuantity;
         }
         line.quantity = 4;
         line.amount = cashsales::refundFor(line.paid, 4);
         return [line] {
             return cashsales::saveCreditAdvice({line}, QStringLiteral("CASH"), gEmployeeCode).changed.isEmpty()
                 ? QString()
                 : QStringLiteral("the receipt line changed");
         };
     },
     [](SaveGateProofs& t) {
         t.atTheOtherWorkstation(
             [] { meanwhile::refunds(QStringLiteral("PH00000507"), QStringLiteral("OME20"), 12); });
     }},
    {"core/CashRevoke.cpp:revokeCashDocument", Gate::NotPaid,
     [](SaveGateProofs&) -> Ready {
         return [] {
             return core::revokeCashDocument(QStringLiteral("PH00000001"), QStringLiteral("assessment"), true, [] {
                        core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_CashRevokeAssessment ?"),
                                                      {QStringLiteral("PH00000001")});
                    })
                 .nothingWhy;
         };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Update Billing..tbCashAssessment Set ORNumber = 'OR-0009001' Where RefNum = "
                                    "'PH00000001'"));
     }},
    {"requests/RequestCancel.cpp:cancelLineRequest", Gate::RequestPending,
     [](SaveGateProofs&) -> Ready {
         requests::CancelLine line;
         line.patientId = QStringLiteral("24000101");
         line.requestNumber = pendingRequest(line.patientId, QStringLiteral("AMX500"));
         line.code = QStringLiteral("AMX500");
         line.userId = gEmployeeCode;
         return [line] { return requests::cancelLineRequest(line, requests::wardCancelQueue()).refusal; };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Update Station..tbNurseCommunicationFile Set RecordStatus = 'P', ChargeSlip = "
                                    "'0009999', ProcessBy = 'PH002' Where RequestNum = ?"),
                     {pendingRequest(QStringLiteral("24000101"), QStringLiteral("AMX500"))});
     }},
    {"homemeds/HomeMedsQueries.cpp:confirmCreditMemo", Gate::LineUnconfirmed,
     [](SaveGateProofs&) -> Ready {
         return [] {
             return homemeds::confirmCreditMemo(QStringLiteral("WCM-0001"), QStringLiteral("24000101"),
                                                QStringLiteral("PAR500"), gEmployeeCode)
                 ? QString()
                 : QStringLiteral("confirmed meanwhile");
         };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Update Inventory..tbPharmaCommunication Set RecordStatus = 'C', ProcessBy = "
                                    "'PH002' Where CreditMemo = 'WCM-0001'"));
     }},
    {"shell/ShellQueries.cpp:clearPatientForDischarge", Gate::NotCleared,
     [](SaveGateProofs& t) -> Ready {
         t.wardRequestsWorked(QStringLiteral("24000102"));
         return [] {
             return refusalOfClearing(shell::queries::clearPatientForDischarge(
                 QStringLiteral("24000102"), gEmployeeCode, QStringLiteral("meds returned"), false));
         };
     },
     [](SaveGateProofs& t) { t.elsewhere(kClear, {QStringLiteral("24000102")}); }},
    {"shell/ShellQueries.cpp:clearPatientForDischarge", Gate::NothingPending,
     [](SaveGateProofs& t) -> Ready {
         t.wardRequestsWorked(QStringLiteral("24000102"));
         return [] {
             return refusalOfClearing(shell::queries::clearPatientForDischarge(
                 QStringLiteral("24000102"), gEmployeeCode, QStringLiteral("meds returned"), false));
         };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Insert Into Station..tbNurseCommunicationFile (IDNum, HospNum, ItemID, Quantity, "
                                    "DosageID, Amount, TargetLocationID, DoctorID, RevenueID, StationID, PatientType, "
                                    "isStat, UserID, RequestDate) Values ('24000102', 'H0001002', 'PAR500', 2, 'Q4H', "
                                    "7, '20', 'D002', 'PH', '3F', 'I', 0, 'NS001', getdate())"));
     }},
    {"homemeds/HomeMedsQueries.cpp:processPackageRequest", Gate::BillOpen, processPackage,
     [](SaveGateProofs& t) { t.elsewhere(kCloseBill, {QStringLiteral("24000101")}); }},
    {"homemeds/HomeMedsQueries.cpp:processPackageRequest", Gate::PackagePending, processPackage,
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Inventory..Pharma_GetQELTRequest_Process ?, 'PH002', 'PH'"),
                     {QStringLiteral("PKG-000102")});
     }},
    // The procedure itself claims the request: run twice, it writes nothing twice.
    {"hospital/db/HomeMedicineProcedures.cpp:processPackage", Gate::PackagePending,
     [](SaveGateProofs&) -> Ready {
         return [] {
             core::SQLConnection().execute(QStringLiteral("Inventory..Pharma_GetQELTRequest_Process ?, ?, 'PH'"),
                                           {QStringLiteral("PKG-000102"), gEmployeeCode});
             return QString();
         };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Inventory..Pharma_GetQELTRequest_Process ?, 'PH002', 'PH'"),
                     {QStringLiteral("PKG-000102")});
     },
     false},
    {"assessment/AssessmentSaving.cpp:saveAssessment", Gate::SlipUnused,
     [](SaveGateProofs&) -> Ready {
         assessment::SaveRequest r;
         r.source = assessment::NumberSource::SlipInHand;
         r.slipInHand = QStringLiteral("PH00000099");
         r.header.customerName = QStringLiteral("CASH");
         r.header.userId = gEmployeeCode;
         assessment::StoredRow row;
         row.code = QStringLiteral("PAR500");
         row.quantity = QStringLiteral("2");
         row.price = vb::Money::fromDouble(4);
         row.amount = vb::Money::fromDouble(8);
         r.rows << row;
         return [r] {
             try {
                 assessment::saveAssessment(r);
             } catch (const assessment::SlipNumberTaken& taken) {
                 return taken.slip;
             }
             return QString();
         };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(QStringLiteral("Insert Into Billing..tbCashAssessment (RefNum, RevenueID, ItemID, Quantity, "
                                    "Amount) Values ('PH00000099', 'PH', 'LOS50', 1, 15)"));
     }},
    {"assessment/AssessmentSaving.cpp:saveAssessment", Gate::ClassOffered,
     [](SaveGateProofs&) -> Ready {
         assessment::SaveRequest r;
         r.header.customerName = QStringLiteral("CASH");
         r.header.userId = gEmployeeCode;
         r.discountClass = {QStringLiteral("CF-SENIOR CITIZENS DISCOUNT"), false};
         assessment::StoredRow row;
         row.code = QStringLiteral("PAR500");
         row.quantity = QStringLiteral("2");
         row.price = vb::Money::fromDouble(3);
         row.discount = vb::Money::fromDouble(1.07);
         row.amount = vb::Money::fromDouble(4.93);
         row.discountName = QStringLiteral("CF-SENIOR CITIZENS DISCOUNT");
         row.rate = QStringLiteral("20");
         r.rows << row;
         return [r] {
             try {
                 assessment::saveAssessment(r);
             } catch (const assessment::DiscountClassWithdrawn& withdrawn) {
                 return withdrawn.entry;
             }
             return QString();
         };
     },
     [](SaveGateProofs& t) {
         t.elsewhere(
             QStringLiteral("Update build_File..tbcorevenuecode Set cashieractive = 'N' Where RevenueID = 'CF'"));
     }},
};

TEST_F(SaveGateProofs, EachGateIsAskedAgainInsideTheSaveAndAChangeMeanwhileIsRefusedWithNothingWritten)
{
    // Every gate listed has its proof, and every proof a gate listed.
    QSet<QString> proven;
    for (const Proof& p : kProofs)
        proven.insert(QStringLiteral("%1 / %2").arg(QLatin1String(p.site), QLatin1String(gateName(p.gate))));
    QSet<QString> listed;
    for (const Save& s : kSaves)
        for (Gate g : s.gates)
            listed.insert(QStringLiteral("%1 / %2").arg(QLatin1String(s.site), QLatin1String(gateName(g))));
    for (const QString& gate : listed)
        EXPECT_TRUE(proven.contains(gate)) << gate.toStdString() << ": no proof drives this gate";
    for (const QString& gate : proven)
        EXPECT_TRUE(listed.contains(gate)) << gate.toStdString() << ": proven, but the save does not list the gate";

    for (const Proof& p : kProofs) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(p.site), QLatin1String(gateName(p.gate))).toStdString());
        // Left alone, the save goes through: the refusal below is the gate's.
        begin();
        {
            const Ready save = p.open(*this);
            const std::string before = books();
            const QString told = save();
            EXPECT_TRUE(told.isEmpty()) << "refused with nothing changed: " << told.toStdString();
            EXPECT_NE(books(), before) << "wrote nothing with nothing changed";
            boxes_.clear();
        }
        end();
        begin();
        const Ready save = p.open(*this);
        ASSERT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
        p.meanwhile(*this);
        const std::string before = books();
        const QString told = save();
        if (p.told) {
            EXPECT_FALSE(told.isEmpty()) << "the save refused nothing";
        }
        EXPECT_EQ(books(), before) << "the save wrote: " << told.toStdString();
        boxes_.clear();
        end();
    }
}

// ---- The lock, held at another workstation.

// What a save says, or the error it raised.
QString refusalOf(const Ready& save)
{
    try {
        return save();
    } catch (const vb::AppError& e) {
        return e.description();
    }
}

// Each save opened as one of its gates' proofs opens it, the document whose
// lock it takes, and the next step its refusal names: its window's command
// pressed again, where that command is not Save.
struct LockedSave {
    const char* site;
    Gate proof;
    std::function<db::DocumentKey(SaveGateProofs&)> document;
    const char* again = nullptr;
};

db::DocumentKey firstAdmission(SaveGateProofs&)
{
    return hospital::patientAccountKey(QStringLiteral("24000101"));
}

const LockedSave kLockedSaves[] = {
    {"requests/RequestPosting.cpp:postRequestLines", Gate::RequestPending, firstAdmission},
    {"hospital/components/DrugStockCard.cpp:DrugObject::AppendStockCard", Gate::RequestPending, firstAdmission},
    {"posting/ManualPosting.cpp:postManualLines", Gate::BillOpen, firstAdmission},
    {"posting/ManualPosting.cpp:postManualLines", Gate::CreditLeft,
     [](SaveGateProofs&) { return hospital::companyAccountKey(QStringLiteral("E1001")); }},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", Gate::BillOpen, firstAdmission},
    {"cashsales/CashSalePosting.cpp:postCashSale", Gate::BillOpen,
     [](SaveGateProofs& t) { return hospital::patientAccountKey(transcribedAdmission(t)); }, "Print again."},
    {"returns/ReturnDocumentPosting.cpp:postReturnLines", Gate::NotCleared, firstAdmission},
    {"cashsales/ReplacementPosting.cpp:postReplacement", Gate::ReceiptAsLookedUp,
     [](SaveGateProofs&) { return hospital::receiptKey(QStringLiteral("PH00000504")); }},
    {"cashsales/CreditAdvice.cpp:saveCreditAdvice", Gate::QuantityLeft,
     [](SaveGateProofs&) { return hospital::receiptKey(QStringLiteral("PH00000507")); }},
    {"core/CashRevoke.cpp:revokeCashDocument", Gate::NotPaid,
     [](SaveGateProofs&) { return hospital::assessmentKey(QStringLiteral("PH00000001")); },
     "Revoke the assessment again."},
    {"requests/RequestCancel.cpp:cancelLineRequest", Gate::RequestPending, firstAdmission,
     "Cancel the request again."},
    {"homemeds/HomeMedsQueries.cpp:confirmCreditMemo", Gate::LineUnconfirmed, firstAdmission, "Confirm again."},
    {"shell/ShellQueries.cpp:clearPatientForDischarge", Gate::NotCleared,
     [](SaveGateProofs&) { return hospital::patientAccountKey(QStringLiteral("24000102")); }},
    {"homemeds/HomeMedsQueries.cpp:processPackageRequest", Gate::PackagePending,
     [](SaveGateProofs&) { return hospital::packageKey(QStringLiteral("PKG-000102")); }, "Process again."},
    {"assessment/AssessmentSaving.cpp:saveAssessment", Gate::SlipUnused,
     [](SaveGateProofs&) { return hospital::assessmentKey(QStringLiteral("PH00000099")); }},
};

// A save whose document another workstation holds is refused: on the
// embedded database at the one writer, naming no document; one that meets a
// deadlock or a lock timeout on any statement after its lock (the server's
// answer to two saves crossing) is refused naming its document; one that
// meets another workstation's commit under way, stuck, is refused as at the
// writer within the writer's wait, before its transaction too. Either way it
// writes nothing, and its lines save when saved again.
TEST_F(SaveGateProofs, ASaveWhoseDocumentAnotherWorkstationIsSavingWritesNothingAndSavesOnceThatEnds)
{
    // Every save of the program that takes a lock is driven here.
    QSet<QString> driven;
    for (const LockedSave& l : kLockedSaves)
        driven.insert(QString::fromLatin1(l.site));
    for (const Save& s : kSaves)
        if (s.lock && !s.gates.isEmpty() && !QString::fromLatin1(s.site).startsWith(QLatin1String("hospital/db/"))) {
            EXPECT_TRUE(driven.contains(QString::fromLatin1(s.site))) << s.site << ": its lock is never held elsewhere";
        }

    const int wait = db::setWriterWait(1000);
    int row = 0;
    for (const LockedSave& l : kLockedSaves) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(l.site), QLatin1String(gateName(l.proof))).toStdString());
        const Proof* proof = nullptr;
        for (const Proof& p : kProofs)
            if (!proof && QLatin1String(p.site) == QLatin1String(l.site) && p.gate == l.proof)
                proof = &p;
        ASSERT_NE(proof, nullptr);
        const char* lockListed = nullptr;
        for (const Save& s : kSaves)
            if (QLatin1String(s.site) == QLatin1String(l.site))
                lockListed = s.lock;
        begin(true);
        const Ready save = proof->open(*this);
        const db::DocumentKey document = l.document(*this);
        EXPECT_TRUE(QString::fromLatin1(lockListed ? lockListed : "").split(QLatin1Char(' ')).contains(document.kind))
            << "the list names another lock than " << document.kind.toStdString();
        const db::DocumentKey savedAgain = l.again ? document.savedAgainBy(QString::fromLatin1(l.again)) : document;
        const std::string refusal = db::documentBusyMessage(savedAgain).toStdString();
        // On the embedded database the other workstation's save holds the
        // one writer, whatever document it saves: the wait names none.
        const std::string writerBusy = db::documentBusyMessage({savedAgain}, db::BusyWith::Writer).toStdString();
        const std::string before = books();

        // The server makes the save's first statement after its lock a
        // deadlock's victim (every other save: a lock timeout).
        const long crossed = row++ % 2 == 0 ? db::kDeadlockVictim : db::kLockTimeout;
        recording_->failAfter(QStringLiteral("sp_getapplock"), crossed);
        EXPECT_EQ(refusalOf(save).toStdString(), refusal) << "error " << crossed << " after the lock";
        EXPECT_EQ(books(), before) << "the save that met error " << crossed << " wrote";
        EXPECT_EQ(mine_->transactionDepth(), 0);
        EXPECT_TRUE(mine_->savingDocuments().isEmpty() && recording_->savingDocuments().isEmpty());
        recording_->heal();

        // Another workstation is saving the document meanwhile.
        other_->beginTransaction();
        db::lockDocument(*other_, document);
        EXPECT_EQ(refusalOf(save).toStdString(), writerBusy);
        EXPECT_EQ(books(), before) << "the refused save wrote";
        EXPECT_EQ(mine_->transactionDepth(), 0);
        other_->commit();

        // Another workstation's commit is under way and stuck (its files
        // locked whole): what the save reads and writes before its
        // transaction waits no longer than its transaction would, not the
        // statements' command timeout, and is the same refusal.
        mine_->setCommandTimeout(20);
        db::setWriterWait(200);
        other().sqlite(QStringLiteral("BEGIN EXCLUSIVE"));
        EXPECT_EQ(refusalOf(save).toStdString(), writerBusy) << "behind a commit under way";
        other().sqlite(QStringLiteral("COMMIT"));
        db::setWriterWait(1000);
        EXPECT_EQ(books(), before) << "the save refused behind a commit under way wrote";
        EXPECT_EQ(mine_->transactionDepth(), 0);

        // Saved again with the same lines, once the other is done.
        recording_->clear();
        EXPECT_EQ(refusalOf(save).toStdString(), "");
        EXPECT_NE(books(), before) << "saved again, it wrote nothing";
        bool locked = false;
        for (const db::RecordedStatement& st : recording_->recorded())
            locked = locked
                || (st.isCommand && st.sql == QLatin1String("sp_getapplock")
                    && st.params.value(1).toString() == document.resource());
        EXPECT_TRUE(locked) << "the save did not lock " << document.resource().toStdString();
        boxes_.clear();
        end();
    }
    db::setWriterWait(wait);
}

// Every save that takes a lock, as its proof opens it, waits for another
// workstation with a word: held up at its start by another workstation's
// save (the embedded database's one writer), its window says so within a
// second of the key, and Cancel leaves nothing written; held up at its commit
// by another workstation's long read, it says so too, and goes through once
// the reading ends.
TEST_F(SaveGateProofs, EverySaveHeldUpByAnotherWorkstationSaysSoWithinASecondAndCancelWritesNothing)
{
    for (const LockedSave& l : kLockedSaves) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(QLatin1String(l.site), QLatin1String(gateName(l.proof))).toStdString());
        const Proof* proof = nullptr;
        for (const Proof& p : kProofs)
            if (!proof && QLatin1String(p.site) == QLatin1String(l.site) && p.gate == l.proof)
                proof = &p;
        ASSERT_NE(proof, nullptr);
        begin();
        const Ready save = proof->open(*this);
        const std::string before = books();
        {
            // Another workstation's save holds the writer; the user presses
            // Esc as the window shows.
            other_->beginTransaction();
            const testsupport::SteppingClock clock(100);
            testsupport::WatchedProgress progress;
            progress.atShow = [] { testsupport::pressEscape(); };
            EXPECT_THROW(save(), vb::WorkCancelled);
            EXPECT_TRUE(progress.seen.endsWith(QStringLiteral("\nWaiting for another workstation to finish saving ...")))
                << progress.seen.toStdString();
            EXPECT_GE(progress.shownAtMs, 500);
            EXPECT_LT(progress.shownAtMs, 1000);
            other_->rollback();
        }
        EXPECT_EQ(books(), before) << "the cancelled save wrote";
        EXPECT_EQ(mine_->transactionDepth(), 0);
        {
            // Another workstation reads a long list as the save commits; the
            // reading ends while the save waits.
            auto reading = std::make_unique<db::ReadsTogether>(*other_);
            other_->execute(QStringLiteral("Select count(*) From Inventory..tbInvStockCard"));
            const testsupport::SteppingClock clock(100);
            testsupport::WatchedProgress progress;
            progress.atShow = [&] { reading.reset(); };
            EXPECT_EQ(refusalOf(save).toStdString(), "");
            EXPECT_TRUE(progress.seen.endsWith(QStringLiteral("\nWaiting for other workstations to finish reading ...")))
                << progress.seen.toStdString();
            EXPECT_LT(progress.shownAtMs, 1000);
        }
        EXPECT_NE(books(), before) << "the save wrote nothing once the reading ended";
        boxes_.clear();
        end();
    }
}

} // namespace
} // namespace savegates

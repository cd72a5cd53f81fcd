// A write reaches only its own document. Every statement the program sends
// that updates or deletes rows (its own texts, its components', and the
// bodies of the embedded database's procedures that stand in for the
// server's), as read from the sources, names in its WHERE the key of the
// document its table holds, or this file says why a wider key is right.
#include "DocumentChanges.h"
#include "ProgramSources.h"

#include <QHash>
#include <gtest/gtest.h>

namespace documentkeys {
namespace {

using sweeps::RowChange;

// Each table the program changes rows of, and the key of the document a row
// belongs to: a statement's key holds every column of one of the keys. An
// empty key: the table is one record (a counter, a settings row) or a work
// table filled whole for one job.
struct OwnKey {
    const char* table;
    QStringList keys; // alternatives; columns joined by '+'
    const char* document;
};

const OwnKey kOwnKeys[] = {
    // The documents pharmacists work.
    {"station.tbnursecommunicationfile", {"RequestNum"}, "a ward request"},
    {"station.tbnursehomemeds", {"RequestNum"}, "a take-home order"},
    // Each ward numbers its memos on its own: a memo is one patient's.
    {"inventory.tbpharmacommunication", {"HospNum+IDNum+CreditMemo"}, "a ward's return memo: what the ward sends "
                                                                      "back for one patient under its number"},
    {"inventory.tbinvstockcard", {"StockCardID", "CreditMemoNum"}, "a posted line; a return's (or adjustment's) "
                                                                    "lines, under its memo's number"},
    {"billing.tbcashassessment", {"RefNum", "ORNumber"}, "an assessment; the receipt that paid it"},
    {"billing.tbcashcommunication", {"RefNum"}, "a transcription sent to the cashier"},
    {"inventory.tbpharmapackagerequest", {"ChargeSlip"}, "a package request"},
    {"inventory.tbpharmapackagerequestitem", {"ChargeSlip"}, "a package request's items: the package"},
    {"station.tbnurseunitdose", {"IdNum+ItemID"}, "a unit-dose order: one per patient and item"},
    {"inventory.tbpharmaunitdose", {"IdNum+ItemID"}, "the pharmacy's side of a unit-dose order"},
    {"inventory.tbpharmadischargeclearance", {"IDNum+RevenueID"}, "a patient's clearance by a department"},
    // A slip's or memo's paper: the rows one print of it reads.
    {"inventory.tbpharmachargeprint", {"RefNum"}, "a charge slip's print rows"},
    {"inventory.tbpharmachargeprintdump", {"RefNum"}, "a preview's print rows"},
    {"inventory.tbpharmacmprint", {"RefNum"}, "a credit memo's print rows"},
    {"inventory.tbpharmacashprint", {"UserID"}, "the receipt a workstation prints, under its id"},
    // The patients' records the program marks.
    {"patient_data.tbpatient", {"IdNum"}, "an admission"},
    {"patient_data.tbpatient2", {"IdNum"}, "an admission's pharmacy marks"},
    {"patient_data.tboutpatient", {"IDNum"}, "an out-patient visit"},
    {"patient_data.tbmaster", {"HospNum"}, "a patient's master record"},
    {"inventory.tbpharmarxmark", {"IdNum"}, "a patient's Rx mark"},
    {"inventory.tbpharmacardmaster", {"CardNum+CardTypeID"}, "a discount card"},
    // Stock, counters and settings.
    {"inventory.tbinvent", {"ItemID+LocationID"}, "an item's stock at a location"},
    {"inventory.tbpharmacounter", {"CounterName"}, "a number counter"},
    {"inventory.tbchargeslipterminal", {"UserID"}, "a user's charge-slip counter"},
    {"billing.tbassessmentnum", {""}, "the cashier's counters: one row"},
    {"patient_data.tbopdcounter", {""}, "the out-patient number counter: one row"},
    {"inventory.tbpharmausersettings", {"EmployeeID"}, "a user's rights"},
    {"inventory.tbpharmaoptions", {"OptionName"}, "a program option"},
    {"inventory.tbpharmadiscounttype", {""}, "the discount percentages: one row"},
    {"inventory.tbpharmaprogramversion", {""}, "the oldest version of Tolbrane allowed to write the hospital: one row"},
    {"inventory.tbpharmacomputerlocation", {"HostID"}, "a workstation's dispensing location"},
    {"inventory.tbpharmaincomesummary", {""}, "the income summary's work table, filled whole for each report"},
};

// A statement keyed wider than its table's document, and why that is right.
// A statement is named by its file, table and key.
struct WiderKey {
    const char* file;
    const char* table;
    const char* key;
    const char* why;
};

const WiderKey kWiderKeys[] = {
    {"hospital/db/PatientProcedures.cpp", "station.tbnursecommunicationfile", "IDNum+ItemID+RevenueID",
     "the hospital's Pharma_CancelNursingRequest cancels the patient's pending requests of the item; the program "
     "sends it only when those are exactly the requests chosen, and inside the cancel's transaction refuses unless "
     "exactly they left the queue (requests/RequestCancel.cpp)"},
    {"hospital/db/PatientProcedures.cpp", "station.tbnursehomemeds", "IdNum+ItemID",
     "the same call's take-home kind, sent under the same check"},
    {"hospital/db/PrintProcedures.cpp", "inventory.%1", "IdNum+RefNum+UserID",
     "Pharma_EraseCharge, Pharma_EraseCharge_Dump and Pharma_EraseCM, whose table the call names: one user's print "
     "rows of one slip or memo"},
    {"hospital/db/UnitDoseProcedures.cpp", "%1", "IdNum+ItemID",
     "Nurse_UpdateUnitDose and Drug_UpdateUnitDose, whose table the call names: the order of the patient and item"},
    {"hospital/db/StockMovement.cpp", "inventory.tbinvent", "",
     "the opening counts of the items a pattern names, worked out again from their stock cards: no document changes"},
    {"hospital/db/LineCosts.cpp", "%1.%2", "",
     "the upgrade (and the demo) give every line an earlier version wrote without its cost the item's average cost: "
     "no document's figures change, each line only keeps the cost it was missing"},
    {"cashsales/CashSaleQueries.cpp", "inventory.tbinvstockcard", "RefNum",
     "sets nothing: holds the receipt's lines (a receipt's number is its slip) before a credit advice or a "
     "replacement reads them"},
};

QString keyText(const QStringList& key)
{
    return key.join(QLatin1Char('+'));
}

// Whether every column of the wanted key is in the statement's.
bool holds(const QStringList& key, const QString& wanted)
{
    for (const QString& column : wanted.split(QLatin1Char('+'), Qt::SkipEmptyParts))
        if (!key.contains(column, Qt::CaseInsensitive))
            return false;
    return true;
}

const OwnKey* ownKeyOf(const QString& table)
{
    for (const OwnKey& own : kOwnKeys) {
        const QString name = QString::fromLatin1(own.table);
        // Inside a trigger a table is named without its database.
        if (name == table || (!table.contains(QLatin1Char('.')) && name.endsWith(QLatin1Char('.') + table)))
            return &own;
    }
    return nullptr;
}

struct Found {
    sweeps::Literal where;
    RowChange change;
};

QList<Found> everyRowChange()
{
    QList<Found> found;
    for (const sweeps::SourceFile& source : sweeps::programSources())
        for (const sweeps::Literal& literal : sweeps::literalsOf(source))
            for (const RowChange& change : sweeps::rowChangesIn(literal.text))
                found.append({literal, change});
    return found;
}

TEST(DocumentKeys, EveryStatementThatChangesRowsIsKeyedByItsDocumentOrSaysWhyNot)
{
    const QList<Found> found = everyRowChange();
    // The program's own saves and its procedures' are among them.
    EXPECT_GT(found.size(), 50);
    QHash<int, int> used; // wider-key rows met
    for (const Found& f : found) {
        const RowChange& c = f.change;
        const std::string at = QStringLiteral("%1:%2: %3").arg(f.where.file).arg(f.where.line).arg(c.text).toStdString();
        const OwnKey* own = c.table.contains(QLatin1Char('%')) ? nullptr : ownKeyOf(c.table);
        if (own && std::any_of(own->keys.begin(), own->keys.end(), [&](const QString& k) { return holds(c.key, k); }))
            continue;
        int row = -1;
        for (int i = 0; i < int(std::size(kWiderKeys)) && row < 0; ++i) {
            const WiderKey& w = kWiderKeys[i];
            if (f.where.file == QLatin1String(w.file) && c.table == QLatin1String(w.table)
                && keyText(c.key).compare(QLatin1String(w.key), Qt::CaseInsensitive) == 0)
                row = i;
        }
        if (row >= 0) {
            ++used[row];
            continue;
        }
        if (!own && !c.table.contains(QLatin1Char('%')))
            ADD_FAILURE() << "changes rows of " << c.table.toStdString()
                          << ", a table with no document key here: say what one of its documents is keyed by\n  "
                          << at;
        else
            ADD_FAILURE() << "keyed by [" << keyText(c.key).toStdString() << "], wider than "
                          << (own ? QStringLiteral("%1 (%2)").arg(QString::fromLatin1(own->document),
                                                                  own->keys.join(QStringLiteral(" or ")))
                                  : QStringLiteral("a table the code names"))
                                 .toStdString()
                          << ": key it by its document's own number, or say here why the wider key is right\n  "
                          << at;
    }
    // No reason stays for a statement that is gone.
    for (int i = 0; i < int(std::size(kWiderKeys)); ++i)
        EXPECT_TRUE(used.contains(i)) << "no statement of " << kWiderKeys[i].file << " on " << kWiderKeys[i].table
                                      << " is keyed by [" << kWiderKeys[i].key << "] any more";
}

// The reading the sweep rests on: each statement's table and key as the
// database takes them, from the forms the program writes them in.
TEST(DocumentKeys, AStatementsKeyIsWhatItsWhereTiesToAValueInEveryRow)
{
    const struct {
        const char* statement;
        const char* verb;
        const char* table;
        const char* key;
    } cases[] = {
        {"Update Station..tbNurseHomeMeds  set RecordStatus = 'P' Where IdNum = ? and ItemID = ?", "UPDATE",
         "station.tbnursehomemeds", "IdNum+ItemID"},
        {" delete  INVENTORY..tbPharmaCommunication  where rtrim(ltrim(ChargeSlip)) = ?  and "
         "rtrim(ltrim(CreditMemo)) = ?  and ItemID = ? and isnull(isPosted,0) = 0",
         "DELETE", "inventory.tbpharmacommunication", "ChargeSlip+CreditMemo+ItemID"},
        // A constant picks rows by their state, not their document.
        {"Update Inventory..tbPharmaCommunication Set RecordStatus = 'C' Where isnull(RecordStatus, '') = '' and "
         "CreditMemo = ?",
         "UPDATE", "inventory.tbpharmacommunication", "CreditMemo"},
        // A column compared inside an OR, or with LIKE, narrows no row for certain.
        {"Update Station..tbNurseCommunicationFile Set RecordStatus = 'X' Where RequestNum = ? And (? = '' Or "
         "IDNum = ?) And %1",
         "UPDATE", "station.tbnursecommunicationfile", "RequestNum"},
        {"UPDATE Inventory.tbInvent SET LastInventoryCount = %1 WHERE ItemID LIKE ?", "UPDATE", "inventory.tbinvent",
         ""},
        {"UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'X' WHERE IdNum = ?1 AND ItemID = trim(?3) AND ?2 = ?2",
         "UPDATE", "station.tbnursehomemeds", "IdNum+ItemID"},
        {"Delete From Inventory..tbPharmaOptions Where OptionName In (?, ?)", "DELETE", "inventory.tbpharmaoptions",
         "OptionName"},
        {"DELETE FROM Inventory.tbPharmaIncomeSummary", "DELETE", "inventory.tbpharmaincomesummary", ""},
        // A subquery's WHERE is its own.
        {"Update Inventory..tbInvStockcard set VerifyID = ? Where StockCardID = (Select max(StockCardID) From "
         "Inventory..tbInvStockcard Where RefNum = ? and ItemID = ?)",
         "UPDATE", "inventory.tbinvstockcard", "StockCardID"},
        {"UPDATE tbInvent SET OnHand = OnHand - 1 WHERE ItemID = new.ItemID AND LocationID = new.LocationID;",
         "UPDATE", "tbinvent", "ItemID+LocationID"},
        {"INSERT INTO Inventory.tbChargeSlipTerminal (UserID, ChargeSlip) VALUES (?1, 2) ON CONFLICT (UserID) DO "
         "UPDATE SET ChargeSlip = ChargeSlip + 1",
         "UPSERT", "inventory.tbchargeslipterminal", "UserID"},
    };
    for (const auto& c : cases) {
        const QList<RowChange> changes = sweeps::rowChangesIn(QString::fromLatin1(c.statement));
        ASSERT_EQ(changes.size(), 1) << c.statement;
        EXPECT_EQ(changes[0].verb, QLatin1String(c.verb)) << c.statement;
        EXPECT_EQ(changes[0].table, QLatin1String(c.table)) << c.statement;
        EXPECT_EQ(keyText(changes[0].key), QLatin1String(c.key)) << c.statement;
    }
    // Sentences, SQL comments and trigger heads are no statements.
    for (const char* text : {"Are you sure to delete the request?", "Delete this item?",
                             "-- set each (UPDATE Inventory.dbo.tbPharmaCounter SET NextNumber = ... WHERE x = ...)\\n",
                             "CREATE TRIGGER t AFTER UPDATE OF Quantity ON tbInvStockCard BEGIN SELECT 1; END",
                             "CREATE TRIGGER t AFTER DELETE ON tbInvStockCard BEGIN SELECT 1; END"})
        EXPECT_TRUE(sweeps::rowChangesIn(QString::fromLatin1(text)).isEmpty()) << text;
}

// The statements are read as the compiler reads the source: adjacent pieces
// joined, comments and characters passed over, raw strings whole.
TEST(DocumentKeys, LiteralsAreReadAsTheCompilerJoinsThem)
{
    const sweeps::SourceFile source{
        QStringLiteral("x.cpp"),
        QStringLiteral("run(QStringLiteral(\"Update A..tb Set X = ? \" // the mark\n"
                       "    \"Where RequestNum = ?\"), {'\"', 1'000});\n"
                       "/* \"Delete A..tb\" */ auto s = R\"(Delete From A..tb Where \"K\" = ?)\";\n")};
    const QList<sweeps::Literal> literals = sweeps::literalsOf(source);
    ASSERT_EQ(literals.size(), 2);
    EXPECT_EQ(literals[0].text, "Update A..tb Set X = ? Where RequestNum = ?");
    EXPECT_EQ(literals[0].line, 1);
    EXPECT_EQ(literals[1].text, "Delete From A..tb Where \"K\" = ?");
    EXPECT_EQ(literals[1].line, 3);
}

} // namespace
} // namespace documentkeys

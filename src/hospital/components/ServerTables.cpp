#include "hospital/components/ServerTables.h"

#include "platform/vb/ProgramVersion.h"

namespace hospital {

namespace {

struct CounterStart {
    const char* name;
    const char* prefix;
    int digits;
};

// The numbers the components hand out, each starting at 1 until the
// administrator sets where the hospital's numbering stands.
const CounterStart kCounters[] = {
    {"ChargeSlip", "", 7},    {"CreditMemo", "CM", 7}, {"AdjustmentSlip", "AJ", 7},
    {"CashSlip", "", 0},      {"CashDrugInvoice", "", 0}, {"CashNonDrugInvoice", "", 0},
};

QString counterStatement(const CounterStart& counter)
{
    return QStringLiteral("INSERT INTO Inventory.dbo.tbPharmaCounter (CounterName, NextNumber, Prefix, Suffix, Digits)\n"
                          "SELECT '%1', 1, '%2', '', %3\n"
                          "WHERE NOT EXISTS (SELECT 1 FROM Inventory.dbo.tbPharmaCounter WHERE CounterName = '%1')")
        .arg(QLatin1String(counter.name), QLatin1String(counter.prefix))
        .arg(counter.digits);
}

// Text as "-- " comment lines of at most about 100 characters.
QString commentLines(const QString& text)
{
    QString out;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!line.isEmpty() && line.size() + 1 + word.size() > 97) {
            out += QStringLiteral("-- ") + line + QLatin1Char('\n');
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return out + QStringLiteral("-- ") + line + QLatin1Char('\n');
}

// An order of unit-dose medicine, on the ward's side and on the pharmacy's.
const char* const kUnitDoseOrder = "    IdNum VARCHAR(10) NOT NULL,\n"
                                   "    ItemID VARCHAR(20) NOT NULL,\n"
                                   "    DosageID VARCHAR(35) NULL,\n"
                                   "    Quantity FLOAT NULL,\n"
                                   "    Amount MONEY NULL,\n"
                                   "    Remark VARCHAR(255) NULL,\n"
                                   "    RecordStatus VARCHAR(1) NULL,\n";

// An amount of the income summary: 0 until a source has one.
QString incomeAmount(const char* column)
{
    return QStringLiteral("    %1 MONEY NOT NULL CONSTRAINT DF_tbPharmaIncomeSummary_%1 DEFAULT (0),\n")
        .arg(QLatin1String(column));
}

} // namespace

QString ServerTable::createStatement() const
{
    return QStringLiteral("IF OBJECT_ID('%1') IS NULL\nCREATE TABLE %1 (\n%2)").arg(qualifiedName(), columns);
}

const QVector<ServerTable>& serverTables()
{
    static const QVector<ServerTable> tables = {
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaCounter"),
         QStringLiteral("Next numbers of the charge slips, credit memos, adjustment slips, cash slips and invoices "
                        "that Tolbrane hands out, one row per kind."),
         QStringLiteral("    CounterName VARCHAR(30) NOT NULL CONSTRAINT PK_tbPharmaCounter PRIMARY KEY,\n"
                        "    NextNumber INT NOT NULL CONSTRAINT DF_tbPharmaCounter_NextNumber DEFAULT (1),\n"
                        "    Prefix VARCHAR(4) NULL,\n"
                        "    Suffix VARCHAR(4) NULL,\n"
                        "    Digits INT NULL")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaProgramVersion"),
         QStringLiteral("The oldest version of Tolbrane allowed to write the hospital, as a number (1.1.0 is "
                        "1001000), one row: the script of a version whose saves check what older versions let "
                        "through raises it, and a Tolbrane older than it refuses to work on the hospital."),
         QStringLiteral("    OldestVersion INT NOT NULL CONSTRAINT PK_tbPharmaProgramVersion PRIMARY KEY")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaOptions"),
         QStringLiteral("The options dialog's values (refresh minutes, senior-citizen percent), one row per option."),
         QStringLiteral("    OptionName VARCHAR(30) NOT NULL CONSTRAINT PK_tbPharmaOptions PRIMARY KEY,\n"
                        "    OptionValue INT NULL")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaRxMark"),
         QStringLiteral("Patients marked Rx in the request lists (isRx = 1): the hospital's "
                        "Inventory.dbo.Pharma_RxOn and Pharma_RxOff set and clear the mark."),
         QStringLiteral("    IdNum VARCHAR(10) NOT NULL CONSTRAINT PK_tbPharmaRxMark PRIMARY KEY,\n"
                        "    isRx BIT NOT NULL CONSTRAINT DF_tbPharmaRxMark_isRx DEFAULT (0),\n"
                        "    UpdatedDate DATETIME NULL")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaUnitDose"),
         QStringLiteral("The pharmacy's side of the unit-dose orders, one row per admission and item "
                        "(RecordStatus 'R' = discontinued, set by Inventory.dbo.Drug_UpdateUnitDose)."),
         QLatin1String(kUnitDoseOrder)
             + QStringLiteral("    OrderDate DATETIME NULL,\n"
                        "    DiscDate DATETIME NULL,\n"
                        "    DiscBy VARCHAR(10) NULL,\n"
                        "    CONSTRAINT PK_tbPharmaUnitDose PRIMARY KEY (IdNum, ItemID)")},
        {QStringLiteral("Inventory"), QStringLiteral("tbInvDosage"),
         QStringLiteral("Dosages for the dosage picker: code, text and usual quantity."),
         QStringLiteral("    DosageID VARCHAR(10) NOT NULL CONSTRAINT PK_tbInvDosage PRIMARY KEY,\n"
                        "    Dosage VARCHAR(35) NULL,\n"
                        "    Frequency INT NULL")},
        {QStringLiteral("Inventory"), QStringLiteral("tbInvGeneric"),
         QStringLiteral("Generic names by the generic id that Inventory..tbInvMaster.genericid holds, for the "
                        "generic picker and generic ward requests."),
         QStringLiteral("    GenericID VARCHAR(10) NOT NULL CONSTRAINT PK_tbInvGeneric PRIMARY KEY,\n"
                        "    GenericName VARCHAR(100) NULL")},
        {QStringLiteral("Station"), QStringLiteral("tbNurseUnitDose"),
         QStringLiteral("The wards' unit-dose orders, one row per admission and item (RecordStatus 'R' = "
                        "discontinued, set by Station..Nurse_UpdateUnitDose)."),
         QLatin1String(kUnitDoseOrder)
             + QStringLiteral("    UserID VARCHAR(10) NULL,\n"
                        "    OrderDate DATETIME NULL,\n"
                        "    DiscDate DATETIME NULL,\n"
                        "    CONSTRAINT PK_tbNurseUnitDose PRIMARY KEY (IdNum, ItemID)")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaChargePrintDump"),
         QStringLiteral("The print preview's charge rows, one job per user and slip, in the order written: "
                        "Inventory.dbo.Pharma_EraseCharge_Dump clears a job and Pharma_AppendCharge_dump adds its "
                        "lines (DiscountType is money here); the preview slips read them."),
         // PrintID keeps the lines in the order they were written, as the slip lists them.
         QStringLiteral("    PrintID INT IDENTITY(1, 1) NOT NULL CONSTRAINT PK_tbPharmaChargePrintDump PRIMARY KEY,\n"
                        "    UserID VARCHAR(10) NULL,\n"
                        "    RefNum VARCHAR(12) NULL,\n"
                        "    Description VARCHAR(200) NULL,\n"
                        "    Quantity FLOAT NULL,\n"
                        "    Amount MONEY NULL,\n"
                        "    IdNum VARCHAR(10) NULL,\n"
                        "    ItemID VARCHAR(20) NULL,\n"
                        "    UnitPrice MONEY NULL,\n"
                        "    Discount MONEY NULL,\n"
                        "    DiscountType MONEY NULL,\n"
                        "    Dosage VARCHAR(35) NULL,\n"
                        "    Nurse VARCHAR(100) NULL,\n"
                        "    SCNumber VARCHAR(20) NULL")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaCashPrint"),
         QStringLiteral("The lines of a cash receipt, one job per workstation (UserID), in the order written: the "
                        "cash sale's stock-card write fills them and Inventory.dbo.Pharma_DeleteCashPrint clears "
                        "them; the receipt reads them."),
         QStringLiteral("    PrintID INT IDENTITY(1, 1) NOT NULL CONSTRAINT PK_tbPharmaCashPrint PRIMARY KEY,\n"
                        "    UserID VARCHAR(20) NULL,\n"
                        "    ORNumber VARCHAR(12) NULL,\n"
                        "    InvoiceNum VARCHAR(12) NULL,\n"
                        "    ItemID VARCHAR(20) NULL,\n"
                        "    Description VARCHAR(200) NULL,\n"
                        "    Quantity FLOAT NULL,\n"
                        "    UnitPrice MONEY NULL,\n"
                        "    Amount MONEY NULL,\n"
                        "    DiscountLabel VARCHAR(30) NULL,\n"
                        "    CustomerName VARCHAR(100) NULL,\n"
                        "    CustomerAddress VARCHAR(100) NULL,\n"
                        "    CashierID VARCHAR(10) NULL,\n"
                        "    TransDate DATETIME NULL")},
        {QStringLiteral("Station"), QStringLiteral("tbNurseDischargeNotice"),
         QStringLiteral("Discharge notices the wards send each department (RevenueID 'PH' = the pharmacy), one row "
                        "per admission and department: what Inventory..Pharma_LoadDischargeNotice and its "
                        "siblings list."),
         QStringLiteral("    IDNum VARCHAR(10) NOT NULL,\n"
                        "    RevenueID VARCHAR(2) NOT NULL,\n"
                        "    NoticeDate DATETIME NULL,\n"
                        "    OrderedDate DATETIME NULL,\n"
                        "    DischargeNurse VARCHAR(100) NULL,\n"
                        "    Remarks VARCHAR(255) NULL,\n"
                        "    CONSTRAINT PK_tbNurseDischargeNotice PRIMARY KEY (IDNum, RevenueID)")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaDischargeClearance"),
         QStringLiteral("The pharmacy's clearances of patients for discharge, one row per admission and "
                        "department: Inventory..Pharma_ClearPatientForDischarge writes them, "
                        "Pharma_CheckClearance and the discharge-notice procedures read them."),
         QStringLiteral("    IDNum VARCHAR(10) NOT NULL,\n"
                        "    RevenueID VARCHAR(2) NOT NULL,\n"
                        "    UserID VARCHAR(10) NULL,\n"
                        "    ClearDate DATETIME NULL,\n"
                        "    ClearRemarks VARCHAR(255) NULL,\n"
                        "    CONSTRAINT PK_tbPharmaDischargeClearance PRIMARY KEY (IDNum, RevenueID)")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaPackageRequest"),
         QStringLiteral("Package requests, one row per charge slip (Status 'P' = processed): "
                        "Inventory..Pharma_CheckQELTRequest and Pharma_GetQELTRequest_Header read them, "
                        "Pharma_GetQELTRequest_Process processes them."),
         QStringLiteral("    ChargeSlip VARCHAR(12) NOT NULL CONSTRAINT PK_tbPharmaPackageRequest PRIMARY KEY,\n"
                        "    HospNum VARCHAR(10) NULL,\n"
                        "    IdNum VARCHAR(10) NULL,\n"
                        "    AccountNum VARCHAR(20) NULL,\n"
                        "    RevenueID VARCHAR(2) NULL,\n"
                        "    RequestDate DATETIME NULL,\n"
                        "    Status VARCHAR(1) NULL,\n"
                        "    ProcessBy VARCHAR(10) NULL,\n"
                        "    ProcessDate DATETIME NULL")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaPackageRequestItem"),
         QStringLiteral("The items of each package request: what Inventory..Pharma_GetQELTRequest_Details lists."),
         QStringLiteral("    ChargeSlip VARCHAR(12) NOT NULL,\n"
                        "    ItemID VARCHAR(20) NOT NULL,\n"
                        "    Quantity FLOAT NULL,\n"
                        "    Amount MONEY NULL,\n"
                        "    Status VARCHAR(1) NULL,\n"
                        "    CONSTRAINT PK_tbPharmaPackageRequestItem PRIMARY KEY (ChargeSlip, ItemID)")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaColorLegend"),
         QStringLiteral("The antibiotic colour legend, one row: what each font colour of the request grids "
                        "means (RED is shown pink), as Inventory..Pharma_GetColorCoding returns it."),
         QStringLiteral("    RED VARCHAR(60) NULL,\n"
                        "    BLUE VARCHAR(60) NULL,\n"
                        "    GREEN VARCHAR(60) NULL,\n"
                        "    ORANGE VARCHAR(60) NULL")},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaIncomeSummary"),
         QStringLiteral("The income summary's work table: the pharmacy's income of each day of the period last "
                        "summarized, one row per day and source (IPD, OPD, CASH sales, paid cash ASSESSments), "
                        "rebuilt by Inventory.dbo.PharmaIncomeSummary_Delete and the PharmaIncomeSummary_Load "
                        "procedures; the income summary and income statement read it."),
         QStringLiteral("    SummaryDate DATETIME NOT NULL,\n"
                        "    Source VARCHAR(10) NOT NULL,\n"
                        "    SourceName VARCHAR(40) NULL,\n"
                        "    SortOrder INT NULL,\n")
             + incomeAmount("Charges") + incomeAmount("Returns") + incomeAmount("Adjustments")
             + incomeAmount("Discounts") + incomeAmount("Cost")
             + QStringLiteral("    StartDate DATETIME NULL,\n"
                        "    EndDate DATETIME NULL,\n"
                        "    LoadedBy VARCHAR(30) NULL,\n"
                        "    LoadedDate DATETIME NULL,\n"
                        "    CONSTRAINT PK_tbPharmaIncomeSummary PRIMARY KEY (SummaryDate, Source)")},
    };
    return tables;
}

QString ServerIndex::createStatement() const
{
    QString test = QStringLiteral("IF OBJECT_ID('%1', 'U') IS NOT NULL\n").arg(qualifiedTable());
    for (const QString& column : columns)
        test += QStringLiteral("    AND COL_LENGTH('%1', '%2') IS NOT NULL\n").arg(qualifiedTable(), column.section(u' ', 0, 0));
    test += QStringLiteral("    AND NOT EXISTS (SELECT 1 FROM %1.sys.index_columns ic\n"
                           "        JOIN %1.sys.columns c ON c.object_id = ic.object_id AND c.column_id = ic.column_id\n"
                           "        WHERE ic.object_id = OBJECT_ID('%2') AND ic.key_ordinal = 1 AND c.name = '%3')\n")
                .arg(database, qualifiedTable(), columns.first().section(u' ', 0, 0));
    return test + QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, qualifiedTable(), columns.join(QStringLiteral(", ")));
}

const QVector<ServerIndex>& serverIndexes()
{
    static const QVector<ServerIndex> indexes = {
        // A cash sale's invoice numbers, each looked up before it is taken.
        {QStringLiteral("Inventory"), QStringLiteral("tbInvStockCard"), QStringLiteral("ixStockCardInvoice"),
         {QStringLiteral("InvoiceNum")}},
        // A patient's medicines by hospital number; a transcribed line sold for cash.
        {QStringLiteral("Inventory"), QStringLiteral("tbInvStockCard"), QStringLiteral("ixStockCardHospNum"),
         {QStringLiteral("HospNum"), QStringLiteral("RequestNum")}},
        // The remarks written onto a credit memo's print rows; the rows of a
        // slip deleted before an in-patient reprint.
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaCMPrint"), QStringLiteral("ixCMPrintRefNum"),
         {QStringLiteral("RefNum")}},
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaChargePrint"), QStringLiteral("ixChargePrintRefNum"),
         {QStringLiteral("RefNum")}},
        // A ward's returned line, posted or taken back.
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaCommunication"), QStringLiteral("ixPharmaCommunicationItem"),
         {QStringLiteral("ItemID")}},
        // The wards' returns of a period.
        {QStringLiteral("Inventory"), QStringLiteral("tbPharmaCommunication"), QStringLiteral("ixPharmaCommunicationDate"),
         {QStringLiteral("TransDate")}},
        // A credit advice's number, looked up before it is taken.
        {QStringLiteral("Billing"), QStringLiteral("tbCashCreditAdvise"), QStringLiteral("ixCreditAdviseNumber"),
         {QStringLiteral("AdviseNo")}},
        // The card transactions of a period.
        {QStringLiteral("Billing"), QStringLiteral("tbCashAssessment"), QStringLiteral("ixCashAssessmentDate"),
         {QStringLiteral("TransDate")}},
        // The patients admitted now (not yet discharged).
        {QStringLiteral("Patient_Data"), QStringLiteral("tbPatient"), QStringLiteral("ixPatientDischarge"),
         {QStringLiteral("DcrDate")}},
        // The out-patient visits, latest first.
        {QStringLiteral("Patient_Data"), QStringLiteral("tbOutPatient"), QStringLiteral("ixOutPatientVisit"),
         {QStringLiteral("AdmDate DESC"), QStringLiteral("IDNum DESC")}},
    };
    return indexes;
}

QStringList serverScriptStatements()
{
    QStringList statements;
    for (const ServerTable& table : serverTables())
        statements << table.createStatement();
    for (const CounterStart& counter : kCounters)
        statements << counterStatement(counter);
    return statements + oldestVersionStatements();
}

QStringList oldestVersionStatements()
{
    const int oldest = vb::kOldestWriter.code();
    return {QStringLiteral("INSERT INTO Inventory.dbo.tbPharmaProgramVersion (OldestVersion)\n"
                           "SELECT %1\n"
                           "WHERE NOT EXISTS (SELECT 1 FROM Inventory.dbo.tbPharmaProgramVersion)")
                .arg(oldest),
            QStringLiteral("UPDATE Inventory.dbo.tbPharmaProgramVersion SET OldestVersion = %1 WHERE OldestVersion < %1")
                .arg(oldest)};
}

QString serverScript()
{
    QString script = QStringLiteral(
        "-- Tolbrane: the tables of its own that the hospital's databases need.\n"
        "-- Run it once on the hospital's SQL Server with a login that may create tables in\n"
        "-- Inventory and Station, for example:\n"
        "--   sqlcmd -S dbhost -U dbadmin -i tolbrane-tables.sql\n"
        "-- Running it again creates only what is missing and changes no rows, but for the oldest version of\n"
        "-- Tolbrane allowed to write the hospital, which it raises to this version's own (never lowers): from\n"
        "-- then on, workstations of an older version refuse to work until they are upgraded.\n"
        "-- Where the hospital already keeps one of these under another name, create a view\n"
        "-- with this name and these columns instead: the script then leaves it as it is.\n"
        "-- The counters start at 1: set each to the hospital's next free number before the\n"
        "-- first posting (UPDATE Inventory.dbo.tbPharmaCounter SET NextNumber = ... WHERE CounterName = ...).\n");
    const QStringList statements = serverScriptStatements();
    const QVector<ServerTable>& tables = serverTables();
    for (int i = 0; i < statements.size(); ++i) {
        script += QLatin1Char('\n');
        if (i < tables.size())
            script += QStringLiteral("-- %1\n").arg(tables.at(i).qualifiedName()) + commentLines(tables.at(i).purpose);
        else if (i == tables.size())
            script += QStringLiteral("-- The counters' rows.\n");
        else if (i == statements.size() - oldestVersionStatements().size())
            script += QStringLiteral("-- The oldest version of Tolbrane allowed to write the hospital: this one's.\n");
        script += statements.at(i) + QStringLiteral("\nGO\n");
    }
    script += QStringLiteral(
        "\n-- Indexes Tolbrane's statements need on the hospital's tables that grow with its history. Each is made\n"
        "-- only where the table is a table (not a view) holding the columns and none of its indexes begins with\n"
        "-- the same column. On a large table making one takes a while and holds the table: run the script\n"
        "-- outside working hours. Where a view stands for the table, index the table under the view.\n");
    for (const ServerIndex& index : serverIndexes())
        script += QStringLiteral("\n-- %1 (%2)\n").arg(index.qualifiedTable(), index.columns.join(QStringLiteral(", ")))
                  + index.createStatement() + QStringLiteral("\nGO\n");
    return script;
}

} // namespace hospital

// Tables of the Inventory database: items, stock, stock card, print tables,
// pharmacy settings, counters and the pharmacy's own records.
#include "hospital/db/Schema.h"

namespace hospital::schema {

QStringList inventoryTables()
{
    return {
        // The program's own tables (counters, options, Rx marks, unit-dose
        // orders, dosages, generics) come from the server script.

        // Pharmacy feature settings, one row (not Patient_Data's table of the same name).
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbHospitalInfo (
            isSocializePricing BIT, isOPDPrice BIT, MaximumReceiptEntry INT, isEmpCreditLimit BIT,
            isVatExempt BIT, ShowColorAntibioticClass BIT, PreNumberAssessment BIT, PresetDiscPercent BIT,
            DefaultDiscount INT, ExcludeNonSenior BIT, isSeparateER BIT, IsPharmaPackageRequest BIT,
            ispelmora BIT, IsEmployeeDiscountPH BIT, GSISMember FLOAT, GSISDependent FLOAT,
            IsHasValidation BIT, IsCheckBarCode BIT, IsHasHMOMarkup BIT, IsHasAutoDetectShift BIT))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaDiscountType (
            SeniorCitizen FLOAT, Cash FLOAT, Employee FLOAT, VAT FLOAT))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaSwitch (
            IDKey VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, KeyValue INT, Description VARCHAR(60) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvSwitch (
            IDKey VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, KeyValue INT, Description VARCHAR(60) COLLATE TSQL))",

        // Items. Prices are hospital-wide; stock, fixed prices and programme
        // prices are per location in tbInvent.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvMaster (
            ItemID VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY,
            ItemName VARCHAR(100) COLLATE TSQL, ItemDesc VARCHAR(100) COLLATE TSQL,
            Barcode VARCHAR(30) COLLATE TSQL, genericid VARCHAR(10) COLLATE TSQL,
            isPharmaDiscount BIT, MDRPDrugPrice MONEY, isMDRP BIT, IsSeniorDiscounted BIT,
            FixedEmp MONEY, ListCost MONEY, AverageCost MONEY,
            MedicareType VARCHAR(1) COLLATE TSQL, ItemClassificationID VARCHAR(10) COLLATE TSQL,
            ItemStatus INT, SupplierID VARCHAR(10) COLLATE TSQL, Packing VARCHAR(20) COLLATE TSQL,
            SellingPriceIn MONEY, SellingPriceOut MONEY, MarkUpIn FLOAT, MarkUpOut FLOAT,
            RateA FLOAT, RateB FLOAT, OralOrInjectible VARCHAR(1) COLLATE TSQL,
            AntibioticClassID INT, MarkUpGroupID VARCHAR(10) COLLATE TSQL,
            MacExpiry DATETIME, MacDiscPercent FLOAT, MacDiscAmount MONEY))",
        "CREATE INDEX IF NOT EXISTS Inventory.ixInvMasterBarcode ON tbInvMaster (Barcode)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixInvMasterGeneric ON tbInvMaster (genericid)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixInvMasterName ON tbInvMaster (ItemName, ItemDesc)",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvent (
            ItemID VARCHAR(20) COLLATE TSQL NOT NULL, LocationID VARCHAR(10) COLLATE TSQL NOT NULL,
            FixedPrice MONEY, FixedCharge MONEY, OnHand FLOAT, MinStockLevel FLOAT, ItemStatus INT,
            Packing VARCHAR(20) COLLATE TSQL, LastInventoryCount FLOAT,
            PelmoraPrice MONEY, HMOPrice MONEY, GSISAmount MONEY, ExpiryDate DATETIME,
            PRIMARY KEY (ItemID, LocationID)))",
        "CREATE INDEX IF NOT EXISTS Inventory.ixInventLocation ON tbInvent (LocationID, ItemStatus)",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvClassification (
            ItemClassificationID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
            ItemClassificationName VARCHAR(60) COLLATE TSQL, Status VARCHAR(1) COLLATE TSQL,
            classificationtype VARCHAR(1) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvSupplier (
            SupplierID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, SupplierName VARCHAR(100) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvLocation (
            LocationID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, Location VARCHAR(60) COLLATE TSQL,
            isWarehouse BIT, isDispensingArea BIT, Status VARCHAR(1) COLLATE TSQL,
            inventorytype VARCHAR(10) COLLATE TSQL, AllowOrder BIT))",

        // The stock card: one row per posted, returned, adjusted or sold line.
        // Columns follow the drug component's slots (comment = slot number).
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvStockCard (
            StockCardID INTEGER PRIMARY KEY AUTOINCREMENT,
            HospNum VARCHAR(10) COLLATE TSQL,            -- 1
            IdNum VARCHAR(10) COLLATE TSQL,              -- 2
            ItemID VARCHAR(20) COLLATE TSQL,             -- 3
            TransDate DATETIME,                          -- 4
            RefNum VARCHAR(12) COLLATE TSQL,             -- 5
            Quantity FLOAT,                              -- 6
            QtyIssued FLOAT,                             -- 7
            Amount MONEY,                                -- 8
            UserID VARCHAR(10) COLLATE TSQL,             -- 9
            DosageID VARCHAR(35) COLLATE TSQL,           -- 10
            DoctorID VARCHAR(10) COLLATE TSQL,           -- 11
            LocationID VARCHAR(10) COLLATE TSQL,         -- 12
            TargetLocationID VARCHAR(10) COLLATE TSQL,   -- 13
            RoomID VARCHAR(10) COLLATE TSQL,             -- 14
            Shift SMALLINT,                              -- 15
            RevenueID VARCHAR(2) COLLATE TSQL,           -- 16
            SummaryCode VARCHAR(2) COLLATE TSQL,         -- 17
            UnitDoseCode VARCHAR(2) COLLATE TSQL,        -- 18
            CreditMemoCode VARCHAR(1) COLLATE TSQL,      -- 19
            Remarks VARCHAR(255) COLLATE TSQL,           -- 20
            RequestNum VARCHAR(20) COLLATE TSQL,         -- 21
            PatientType VARCHAR(1) COLLATE TSQL,         -- 22
            SourceKind INT,                              -- 23
            DocumentKind INT,                            -- 24
            RequestedItemID VARCHAR(20) COLLATE TSQL,    -- 25 (ward in-patient)
            Discount MONEY,                              -- 25 (mark-up, employee)
            CreditMemoNum VARCHAR(10) COLLATE TSQL,      -- 25 (returns)
            IssuerID INT,                                -- 26
            HostID VARCHAR(20) COLLATE TSQL,             -- 28
            AccountNum VARCHAR(20) COLLATE TSQL,         -- 31
            UnitPrice MONEY,
            VerifyID VARCHAR(10) COLLATE TSQL,
            isDirectTransaction VARCHAR(1) COLLATE TSQL,
            DiscountType VARCHAR(30) COLLATE TSQL,
            CashIDnum VARCHAR(20) COLLATE TSQL,
            -- cash-sale values
            isDiscounted INT, CustomerName VARCHAR(100) COLLATE TSQL,
            InvoiceNum VARCHAR(12) COLLATE TSQL, CashReportDate VARCHAR(20) COLLATE TSQL,
            isSenior INT, CashReference VARCHAR(30) COLLATE TSQL,
            CustomerAddress VARCHAR(100) COLLATE TSQL,
            UnitCost MONEY                               -- the item's cost as the line was written
        ))",
        "CREATE INDEX IF NOT EXISTS Inventory.ixStockCardRefNum ON tbInvStockCard (RefNum, ItemID)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixStockCardMemo ON tbInvStockCard (CreditMemoNum)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixStockCardPatient ON tbInvStockCard (IdNum, ItemID)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixStockCardItem ON tbInvStockCard (ItemID, LocationID, TransDate)",
        // An employee account's medicine charges of the year, summed before
        // its credit limit is checked.
        "CREATE INDEX IF NOT EXISTS Inventory.ixStockCardAccount ON tbInvStockCard (AccountNum)",

        // Per-user charge-slip counters (one site).
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbChargeSlipTerminal (
            UserID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, ChargeSlip INT))",

        // Print tables: one job = UserID + IdNum + RefNum.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaChargePrint (
            PrintID INTEGER PRIMARY KEY AUTOINCREMENT,
            UserID VARCHAR(10) COLLATE TSQL, RefNum VARCHAR(12) COLLATE TSQL,
            Description VARCHAR(200) COLLATE TSQL, Quantity FLOAT, Amount MONEY,
            IdNum VARCHAR(10) COLLATE TSQL, ItemID VARCHAR(20) COLLATE TSQL, UnitPrice MONEY,
            Discount MONEY, DiscountType VARCHAR(30) COLLATE TSQL, Dosage VARCHAR(35) COLLATE TSQL,
            Nurse VARCHAR(100) COLLATE TSQL, SCNumber VARCHAR(20) COLLATE TSQL, Rate FLOAT))",
        "CREATE INDEX IF NOT EXISTS Inventory.ixChargePrintJob ON tbPharmaChargePrint (UserID, RefNum, IdNum)",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaCMPrint (
            PrintID INTEGER PRIMARY KEY AUTOINCREMENT,
            UserID VARCHAR(10) COLLATE TSQL, RefNum VARCHAR(10) COLLATE TSQL,
            Description VARCHAR(90) COLLATE TSQL, Quantity FLOAT, Amount MONEY,
            ChargeSlip VARCHAR(12) COLLATE TSQL, QtyIssued INT, IdNum VARCHAR(10) COLLATE TSQL,
            Remarks VARCHAR(255) COLLATE TSQL))",
        "CREATE INDEX IF NOT EXISTS Inventory.ixCMPrintJob ON tbPharmaCMPrint (UserID, RefNum, IdNum)",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaCashStockCard (
            CISlip VARCHAR(12) COLLATE TSQL NOT NULL, ItemID VARCHAR(20) COLLATE TSQL, TransDate DATETIME))",
        "CREATE INDEX IF NOT EXISTS Inventory.ixCashStockCardSlip ON tbPharmaCashStockCard (CISlip)",

        // Discounts and cards.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaDiscounts (
            Discount INT, TypeA BIT, TypeB BIT))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaCardType (
            CardTypeID INT NOT NULL PRIMARY KEY, CardTypeName VARCHAR(60) COLLATE TSQL,
            Status VARCHAR(1) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaCardMaster (
            CardNum VARCHAR(30) COLLATE TSQL NOT NULL, LastName VARCHAR(60) COLLATE TSQL,
            FirstName VARCHAR(60) COLLATE TSQL, MiddleName VARCHAR(60) COLLATE TSQL,
            CardTypeID INT, ExpiryDate DATETIME))",
        "CREATE UNIQUE INDEX IF NOT EXISTS Inventory.uxCardMaster ON tbPharmaCardMaster (CardNum, CardTypeID)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixCardMasterName ON tbPharmaCardMaster (LastName)",
        // Card discount rules: percent per card type and item, and how much
        // of the item a card may buy in one month.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaCardDiscount (
            CardTypeID INT NOT NULL, ItemID VARCHAR(20) COLLATE TSQL NOT NULL,
            DiscountPercent FLOAT, MonthlyLimit FLOAT, PRIMARY KEY (CardTypeID, ItemID)))",

        // Returns announced by the wards.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaCommunication (
            CommunicationID INTEGER PRIMARY KEY AUTOINCREMENT,
            CreditMemo VARCHAR(12) COLLATE TSQL, ItemID VARCHAR(20) COLLATE TSQL,
            RecordStatus VARCHAR(1) COLLATE TSQL, TransDate DATETIME, ProcessDate DATETIME,
            ProcessBy VARCHAR(10) COLLATE TSQL, HospNum VARCHAR(10) COLLATE TSQL,
            IDNum VARCHAR(10) COLLATE TSQL, RevenueID VARCHAR(2) COLLATE TSQL,
            ChargeSlip VARCHAR(12) COLLATE TSQL, QtyI FLOAT, QtyR FLOAT, Amount MONEY,
            UserID VARCHAR(10) COLLATE TSQL, Remarks VARCHAR(255) COLLATE TSQL,
            isPosted INT NOT NULL DEFAULT 0))",
        "CREATE INDEX IF NOT EXISTS Inventory.ixPharmaCommunicationMemo ON tbPharmaCommunication (CreditMemo)",
        "CREATE INDEX IF NOT EXISTS Inventory.ixPharmaCommunicationPatient ON tbPharmaCommunication (IDNum)",
        // The returns not yet posted, for the cancelled request's delete
        // (isnull(isposted,'0') = '0', as the translator writes it), which
        // compares the memo number trimmed and so can use no other index.
        "CREATE INDEX IF NOT EXISTS Inventory.ixPharmaCommunicationUnposted ON tbPharmaCommunication (CreditMemo) "
        "WHERE tsql_compare(ifnull(isPosted, '0'), '0') = 0",
        // A department's returns still to post, today's or earlier, as the
        // main window's returns branches list them.
        "CREATE INDEX IF NOT EXISTS Inventory.ixPharmaCommunicationToPost ON tbPharmaCommunication (RevenueID) "
        "WHERE isPosted = 0",

        // Free-text orders of an admission, with who wrote them and when.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvPrescriptionOrders (
            IdNum VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, Orders TEXT COLLATE TSQL,
            UserID VARCHAR(10) COLLATE TSQL, OrderDate DATETIME))",
        // Transcribed prescriptions sold for cash: one row per requested generic.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbInvTranscription (
            RequestNum VARCHAR(12) COLLATE TSQL NOT NULL PRIMARY KEY, IdNum VARCHAR(10) COLLATE TSQL,
            RoomID VARCHAR(10) COLLATE TSQL, RevenueID VARCHAR(2) COLLATE TSQL,
            GenericID VARCHAR(10) COLLATE TSQL, Quantity FLOAT, Dosage VARCHAR(35) COLLATE TSQL,
            Remarks VARCHAR(255) COLLATE TSQL, TransDate DATETIME))",
        // A patient's transcription, read whenever the cash sale opens and
        // for each patient of the transcription list.
        "CREATE INDEX IF NOT EXISTS Inventory.ixTranscriptionPatient ON tbInvTranscription (IdNum, RevenueID)",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbShiftDesc (
            FirstShift VARCHAR(30) COLLATE TSQL, SecondShift VARCHAR(30) COLLATE TSQL,
            ThirdShift VARCHAR(30) COLLATE TSQL, FourthShift VARCHAR(30) COLLATE TSQL))",
        // Start times of the three shifts, one row.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaShiftTime (
            FirstHr INT, FirstMin INT, SecondHr INT, SecondMin INT, ThirdHr INT, ThirdMin INT))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaUserSettings (
            EmployeeID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
            canProcessRequest BIT NOT NULL DEFAULT 0, canUnitDose BIT NOT NULL DEFAULT 0,
            canManualPosting BIT NOT NULL DEFAULT 0, canReturned BIT NOT NULL DEFAULT 0,
            canCorrection BIT NOT NULL DEFAULT 0, canViewPostedMeds BIT NOT NULL DEFAULT 0,
            canDrugInquiry BIT NOT NULL DEFAULT 0, canVerification BIT NOT NULL DEFAULT 0,
            canViewReport BIT NOT NULL DEFAULT 0, canViewIncomeReport INT,
            canViewListofCorectedReports BIT))",

        // The pharmacy's own records behind its procedures.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaChoiceLog (
            LogID INTEGER PRIMARY KEY AUTOINCREMENT, Choice VARCHAR(60) COLLATE TSQL,
            ItemID VARCHAR(20) COLLATE TSQL, Quantity VARCHAR(20) COLLATE TSQL,
            Stock VARCHAR(20) COLLATE TSQL, UserID VARCHAR(10) COLLATE TSQL, LogDate DATETIME))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaCompanyMeds (
            CompanyMedsID INTEGER PRIMARY KEY AUTOINCREMENT, ChargeSlip VARCHAR(12) COLLATE TSQL,
            HospNum VARCHAR(10) COLLATE TSQL, IdNum VARCHAR(10) COLLATE TSQL,
            ItemID VARCHAR(20) COLLATE TSQL, UnitPrice MONEY, Quantity FLOAT, Amount MONEY,
            MarkUp FLOAT, ListCost MONEY, TransDate DATETIME))",
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaComputerLocation (
            HostID VARCHAR(30) COLLATE TSQL NOT NULL PRIMARY KEY, isSatelite BIT NOT NULL DEFAULT 0,
            UpdatedDate DATETIME))",
        // Mark-up group rates.
        R"(CREATE TABLE IF NOT EXISTS Inventory.tbPharmaMarkUpGroup (
            MarkUpGroupID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, CASH FLOAT, Employee FLOAT,
            SeniorCitizenIn FLOAT, SeniorCitizenOut FLOAT, VAT FLOAT))",
    };
}

} // namespace hospital::schema

// Tables of the databases around Inventory: patients, the build file,
// billing, sign-in and the wards' request queues.
#include "hospital/db/Schema.h"

namespace hospital::schema {

QStringList patientDataTables()
{
    return {
        R"(CREATE TABLE IF NOT EXISTS Patient_Data.tbHospitalInfo (
            Company VARCHAR(100) COLLATE TSQL NOT NULL, Address1 VARCHAR(200) COLLATE TSQL NOT NULL,
            ClientName VARCHAR(10) COLLATE TSQL, Bygeneric BIT NOT NULL DEFAULT 0,
            ExDiscCashSupply BIT, AllowZeroOnHand BIT, AllowPriceChange BIT, CompanyMarkup BIT,
            isPharmaOptDiscountType BIT, isValidateCardNumber BIT, isMarkUpGroup BIT, isEmpOutPrice BIT,
            PHECartLocID VARCHAR(10) COLLATE TSQL, SeniorDiscount FLOAT, CashEmployeeDiscount FLOAT,
            CashEmployeeDiscount2 FLOAT, PHCSRIdleTime INT))",
        // Master patient file, one row per person.
        R"(CREATE TABLE IF NOT EXISTS Patient_Data.tbMaster (
            HospNum VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY,
            LastName VARCHAR(60) COLLATE TSQL, FirstName VARCHAR(60) COLLATE TSQL,
            MiddleName VARCHAR(60) COLLATE TSQL, Sex VARCHAR(1) COLLATE TSQL, BirthDate DATETIME,
            CivilStatus VARCHAR(10) COLLATE TSQL, Street VARCHAR(100) COLLATE TSQL,
            Town VARCHAR(60) COLLATE TSQL, Province VARCHAR(60) COLLATE TSQL,
            AccountNum VARCHAR(20) COLLATE TSQL, SeniorCitizenID VARCHAR(20) COLLATE TSQL,
            SCBookletNumber VARCHAR(20) COLLATE TSQL))",
        "CREATE INDEX IF NOT EXISTS Patient_Data.ixMasterName ON tbMaster (LastName, FirstName)",
        // Admissions (numbers end in a digit).
        R"(CREATE TABLE IF NOT EXISTS Patient_Data.tbPatient (
            IdNum VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, HospNum VARCHAR(10) COLLATE TSQL,
            AdmDate DATETIME, RoomID VARCHAR(10) COLLATE TSQL, StationID VARCHAR(10) COLLATE TSQL,
            DoctorID VARCHAR(10) COLLATE TSQL, AccountNum VARCHAR(20) COLLATE TSQL,
            BillingDate DATETIME, DcrDate DATETIME, LateCharges BIT, PharmaSeniorDiscounted BIT,
            isCashBasis BIT))",
        "CREATE INDEX IF NOT EXISTS Patient_Data.ixPatientHospNum ON tbPatient (HospNum)",
        "CREATE INDEX IF NOT EXISTS Patient_Data.ixPatientStation ON tbPatient (StationID)",
        R"(CREATE TABLE IF NOT EXISTS Patient_Data.tbPatient2 (
            IdNum VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, PatientsMed BIT, VIP BIT))",
        // Out-patient visits (numbers end in a letter).
        R"(CREATE TABLE IF NOT EXISTS Patient_Data.tbOutPatient (
            IDNum VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, HospNum VARCHAR(10) COLLATE TSQL,
            AccountNum VARCHAR(20) COLLATE TSQL, AdmDate DATETIME, StationID VARCHAR(10) COLLATE TSQL,
            DoctorID VARCHAR(10) COLLATE TSQL, RoomID VARCHAR(10) COLLATE TSQL,
            ServiceID VARCHAR(10) COLLATE TSQL, Complaint VARCHAR(255) COLLATE TSQL,
            Diagnosis VARCHAR(255) COLLATE TSQL, ReferredBy VARCHAR(60) COLLATE TSQL,
            Remarks VARCHAR(255) COLLATE TSQL, PatientType VARCHAR(10) COLLATE TSQL,
            OPDStatus VARCHAR(1) COLLATE TSQL, BillingDate DATETIME, ORNumber VARCHAR(12) COLLATE TSQL,
            DiscountCode VARCHAR(10) COLLATE TSQL, Package VARCHAR(60) COLLATE TSQL,
            isER INT, UserID VARCHAR(10) COLLATE TSQL, DcrDate DATETIME, LateCharges BIT,
            PharmaSeniorDiscounted BIT, isChargeable BIT))",
        "CREATE INDEX IF NOT EXISTS Patient_Data.ixOutPatientHospNum ON tbOutPatient (HospNum)",
        // Last out-patient number handed out, one row.
        R"(CREATE TABLE IF NOT EXISTS Patient_Data.tbOPDCounter (LastNumber INT NOT NULL))",
    };
}

QStringList buildFileTables()
{
    return {
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbCoCompany (
            AccountNum VARCHAR(20) COLLATE TSQL NOT NULL PRIMARY KEY, Company VARCHAR(100) COLLATE TSQL,
            Address VARCHAR(200) COLLATE TSQL, Class VARCHAR(1) COLLATE TSQL, CreditLimit MONEY,
            OutPrice BIT, CompanyKind VARCHAR(2) COLLATE TSQL, Status VARCHAR(1) COLLATE TSQL,
            DateEmployed DATETIME))",
        "CREATE INDEX IF NOT EXISTS Build_File.ixCompanyName ON tbCoCompany (Company)",
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbcodoctor (
            doctorid VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, LastName VARCHAR(60) COLLATE TSQL,
            FirstName VARCHAR(60) COLLATE TSQL, MiddleName VARCHAR(60) COLLATE TSQL,
            Specialty VARCHAR(60) COLLATE TSQL, PRC VARCHAR(20) COLLATE TSQL, PTR VARCHAR(20) COLLATE TSQL,
            TIN VARCHAR(20) COLLATE TSQL, s2number VARCHAR(20) COLLATE TSQL, s2expiry DATETIME,
            Status VARCHAR(1) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbcoBusinessClass (
            Code VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, Description VARCHAR(100) COLLATE TSQL,
            isMedicine BIT))",
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbcorevenuecode (
            RevenueID VARCHAR(4) COLLATE TSQL NOT NULL PRIMARY KEY, ItemName VARCHAR(60) COLLATE TSQL,
            lgrp VARCHAR(1) COLLATE TSQL, cashieractive VARCHAR(1) COLLATE TSQL,
            PHActive VARCHAR(1) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbcoDiscountRates (
            discountcode VARCHAR(4) COLLATE TSQL NOT NULL, revenueid VARCHAR(4) COLLATE TSQL NOT NULL,
            rate FLOAT, PRIMARY KEY (discountcode, revenueid)))",
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbCoStation (
            StationID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, Station VARCHAR(60) COLLATE TSQL,
            Status VARCHAR(1) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbdbimage (
            IDKey VARCHAR(20) COLLATE TSQL NOT NULL, FieldName VARCHAR(30) COLLATE TSQL NOT NULL,
            DbImage BLOB, PRIMARY KEY (IDKey, FieldName)))",
        // Rooms with their class and the class's mark-up percent.
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbCoRoom (
            RoomID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, StationID VARCHAR(10) COLLATE TSQL,
            RoomClass VARCHAR(30) COLLATE TSQL, MarkUp FLOAT))",
        // An admission's health plan: executive package, Pelmora programme, HMO mark.
        R"(CREATE TABLE IF NOT EXISTS Build_File.tbCoPatientPlan (
            IdNum VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, Package VARCHAR(60) COLLATE TSQL,
            Pelmora BIT, HMO INT))",
    };
}

QStringList billingTables()
{
    return {
        R"(CREATE TABLE IF NOT EXISTS Billing.tbAssessmentNum (
            assessmentnum INT, PreNumberAssessment INT, CMAdviseNum INT))",
        R"(CREATE TABLE IF NOT EXISTS Billing.tbCashAssessment (
            AssessmentID INTEGER PRIMARY KEY AUTOINCREMENT,
            RefNum VARCHAR(12) COLLATE TSQL, Name VARCHAR(100) COLLATE TSQL,
            ItemID VARCHAR(20) COLLATE TSQL, RevenueID VARCHAR(2) COLLATE TSQL, Quantity FLOAT,
            Amount MONEY, PaymentFrom VARCHAR(60) COLLATE TSQL, userid VARCHAR(10) COLLATE TSQL,
            IdNum VARCHAR(10) COLLATE TSQL, HospNum VARCHAR(10) COLLATE TSQL,
            DoctorID VARCHAR(10) COLLATE TSQL, UnitPrice MONEY, Discount MONEY, Rate FLOAT,
            DiscountName VARCHAR(60) COLLATE TSQL, CheckerID VARCHAR(10) COLLATE TSQL,
            SCNumber VARCHAR(20) COLLATE TSQL, CardNum VARCHAR(30) COLLATE TSQL,
            Shift VARCHAR(10) COLLATE TSQL, CardTypeID VARCHAR(10) COLLATE TSQL, CardValue FLOAT,
            CardBasePrice MONEY, FixedPrice MONEY, isPelmora VARCHAR(1) COLLATE TSQL,
            GSISNumber VARCHAR(20) COLLATE TSQL, DiscountType VARCHAR(2) COLLATE TSQL,
            DiscountRate VARCHAR(10) COLLATE TSQL, RecordStatus VARCHAR(1) COLLATE TSQL,
            TransDate DATETIME, Remarks VARCHAR(255) COLLATE TSQL, ORNumber VARCHAR(12) COLLATE TSQL,
            ORDate DATETIME, UnitCost MONEY))",
        "CREATE INDEX IF NOT EXISTS Billing.ixCashAssessmentRefNum ON tbCashAssessment (RefNum, ItemID)",
        "CREATE INDEX IF NOT EXISTS Billing.ixCashAssessmentOR ON tbCashAssessment (ORNumber)",
        "CREATE INDEX IF NOT EXISTS Billing.ixCashAssessmentPatient ON tbCashAssessment (IdNum)",
        // An item's lines: the surcharges (item SURCHARGE) listed by status,
        // and what a discount card bought of an item this month.
        "CREATE INDEX IF NOT EXISTS Billing.ixCashAssessmentItemCard ON tbCashAssessment (ItemID, CardNum)",
        R"(CREATE TABLE IF NOT EXISTS Billing.tbCashCreditAdvise (
            AdviseID INTEGER PRIMARY KEY AUTOINCREMENT, RevenueID VARCHAR(2) COLLATE TSQL,
            TransDate DATETIME, ORNumber VARCHAR(12) COLLATE TSQL, AdviseNo VARCHAR(12) COLLATE TSQL,
            Payee VARCHAR(100) COLLATE TSQL, ItemID VARCHAR(20) COLLATE TSQL, UnitPrice MONEY,
            Quantity FLOAT, Amount MONEY, UserID VARCHAR(10) COLLATE TSQL,
            RecordStatus VARCHAR(1) COLLATE TSQL))",
        "CREATE INDEX IF NOT EXISTS Billing.ixCreditAdviseOR ON tbCashCreditAdvise (ORNumber, ItemID)",
        R"(CREATE TABLE IF NOT EXISTS Billing.tbCashCommunication (
            Refnum VARCHAR(12) COLLATE TSQL, RecordStatus VARCHAR(1) COLLATE TSQL))",
    };
}

QStringList passwordTables()
{
    return {
        // Sign-in: Password holds the text cipher of the plain password.
        R"(CREATE TABLE IF NOT EXISTS password.tbpasswordmain (
            EmployeeId VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, Password VARCHAR(100) COLLATE TSQL,
            departmentid VARCHAR(2) COLLATE TSQL, Right_Code1 VARCHAR(1) COLLATE TSQL,
            Right_Code2 VARCHAR(1) COLLATE TSQL, Rights VARCHAR(20) COLLATE TSQL))",
        R"(CREATE TABLE IF NOT EXISTS password.tbPasswordMaster (
            EmployeeID VARCHAR(10) COLLATE TSQL NOT NULL PRIMARY KEY, LastName VARCHAR(60) COLLATE TSQL,
            FirstName VARCHAR(60) COLLATE TSQL, MiddleName VARCHAR(60) COLLATE TSQL,
            Initials VARCHAR(5) COLLATE TSQL, Position VARCHAR(60) COLLATE TSQL,
            departmentid VARCHAR(2) COLLATE TSQL, Status VARCHAR(1) COLLATE TSQL))",
        "CREATE INDEX IF NOT EXISTS password.ixPasswordMasterName ON tbPasswordMaster (LastName, FirstName)",
    };
}

QStringList stationTables()
{
    return {
        // Ward requests: one line per requested item. RecordStatus '', ' ' or
        // NULL = pending, 'P' posted, 'X' cancelled. PatientType 'I' in-patient,
        // 'O' out-patient, 'E' emergency room.
        R"(CREATE TABLE IF NOT EXISTS Station.tbNurseCommunicationFile (
            RequestNum INTEGER PRIMARY KEY AUTOINCREMENT, IDNum VARCHAR(10) COLLATE TSQL,
            HospNum VARCHAR(10) COLLATE TSQL, ItemID VARCHAR(20) COLLATE TSQL, Quantity FLOAT,
            DosageID VARCHAR(35) COLLATE TSQL, Remarks VARCHAR(255) COLLATE TSQL, Amount MONEY,
            isGeneric BIT, Barcode VARCHAR(30) COLLATE TSQL,
            TargetLocationID VARCHAR(10) COLLATE TSQL, DoctorID VARCHAR(10) COLLATE TSQL,
            RevenueID VARCHAR(2) COLLATE TSQL, StationID VARCHAR(10) COLLATE TSQL,
            PatientType VARCHAR(1) COLLATE TSQL, isStat BIT, UserID VARCHAR(10) COLLATE TSQL,
            RequestDate DATETIME, RecordStatus VARCHAR(1) COLLATE TSQL,
            ChargeSlip VARCHAR(12) COLLATE TSQL, ProcessBy VARCHAR(10) COLLATE TSQL,
            ProcessDate DATETIME))",
        "CREATE INDEX IF NOT EXISTS Station.ixNurseCommPatient ON tbNurseCommunicationFile (IDNum, ItemID)",
        "CREATE INDEX IF NOT EXISTS Station.ixNurseCommPending ON tbNurseCommunicationFile (RevenueID, PatientType, RecordStatus)",
        // The lines still waiting, apart from the history: the pending test is
        // written here exactly as the statements write it (a partial index
        // serves only a query with the same term), so that a patient's queue
        // and the station lists read the waiting lines alone.
        "CREATE INDEX IF NOT EXISTS Station.ixNurseCommWaitingPatient ON tbNurseCommunicationFile (IDNum) WHERE "
            + pendingTest(""),
        "CREATE INDEX IF NOT EXISTS Station.ixNurseCommWaitingQueue ON tbNurseCommunicationFile (RevenueID, PatientType) "
        "WHERE " + pendingTest(""),
        // Take-home (isHomeMed 1) and refill (0) prescriptions.
        R"(CREATE TABLE IF NOT EXISTS Station.tbNurseHomeMeds (
            RequestNum INTEGER PRIMARY KEY AUTOINCREMENT, IdNum VARCHAR(10) COLLATE TSQL,
            ItemID VARCHAR(20) COLLATE TSQL, Quantity FLOAT, DosageID VARCHAR(35) COLLATE TSQL,
            Remarks VARCHAR(255) COLLATE TSQL, Amount MONEY, Barcode VARCHAR(30) COLLATE TSQL,
            TargetLocationID VARCHAR(10) COLLATE TSQL, DoctorID VARCHAR(10) COLLATE TSQL,
            StationID VARCHAR(10) COLLATE TSQL, isHomeMed INT, UserID VARCHAR(10) COLLATE TSQL,
            RequestDate DATETIME, RecordStatus VARCHAR(1) COLLATE TSQL,
            ReferenceNum VARCHAR(12) COLLATE TSQL, ProcessBy VARCHAR(10) COLLATE TSQL,
            ProcessDate DATETIME))",
        "CREATE INDEX IF NOT EXISTS Station.ixNurseHomeMedsPatient ON tbNurseHomeMeds (IdNum, ItemID)",
        "CREATE INDEX IF NOT EXISTS Station.ixNurseHomeMedsWaiting ON tbNurseHomeMeds (IdNum) WHERE " + pendingTest(""),
    };
}

} // namespace hospital::schema

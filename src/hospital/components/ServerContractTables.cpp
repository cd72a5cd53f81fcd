#include "hospital/components/ServerContractTables.h"

#include <QStringList>

namespace hospital::contract {

// One row per table of the hospital's that the program, its components or
// its report templates read or write: database, table, the documented
// columns used, the columns assumed, and whether the table grows with the
// hospital's history. Columns a statement reads only through "Select *" are
// listed here when the program reads them from its rows by name (the
// settings and rights tables, shift captions, discount percentages, card
// types, locations).
//
// Growing with history: the stock card and the cash slips used, the print
// tables (a job's rows stay until the same job prints again), the wards'
// request and return queues, prescription orders, admissions and
// out-patient visits, cash assessments and credit advices. Items, stock per
// location, settings, counters and look-up tables do not, nor the patient
// master file: a register of people, searched by name as the item master is.
const std::vector<TableRow>& hospitalTables()
{
    static const std::vector<TableRow> rows = {
        {"Inventory", "tbChargeSlipTerminal", "ChargeSlip UserID",
         "", false},
        {"Inventory", "tbHospitalInfo", "DefaultDiscount ExcludeNonSenior GSISDependent GSISMember IsCheckBarCode isEmpCreditLimit IsEmployeeDiscountPH IsHasAutoDetectShift IsHasHMOMarkup IsHasValidation isOPDPrice ispelmora IsPharmaPackageRequest isSeparateER isSocializePricing isVatExempt MaximumReceiptEntry PreNumberAssessment PresetDiscPercent ShowColorAntibioticClass",
         "", false},
        {"Inventory", "tbInvClassification", "classificationtype ItemClassificationID ItemClassificationName Status",
         "", false},
        {"Inventory", "tbInvent", "FixedCharge FixedPrice ItemID ItemStatus LastInventoryCount LocationID MinStockLevel OnHand Packing",
         "ExpiryDate", false},
        {"Inventory", "tbInvLocation", "isDispensingArea isWarehouse Location LocationID Status",
         "", false},
        {"Inventory", "tbInvMaster", "AverageCost Barcode FixedEmp genericid isMDRP isPharmaDiscount IsSeniorDiscounted ItemClassificationID ItemDesc ItemID ItemName ItemStatus ListCost MDRPDrugPrice MedicareType Packing SupplierID",
         "AntibioticClassID MacDiscAmount MacDiscPercent MacExpiry MarkUpIn MarkUpOut OralOrInjectible RateA RateB SellingPriceIn SellingPriceOut", false},
        {"Inventory", "tbInvPrescriptionOrders", "IdNum Orders",
         "OrderDate UserID", true},
        {"Inventory", "tbInvStockCard", "Amount CreditMemoNum Discount DiscountType IdNum isDirectTransaction ItemID RefNum Remarks SummaryCode VerifyID",
         "AccountNum CreditMemoCode CustomerName DoctorID DocumentKind DosageID HospNum HostID InvoiceNum isDiscounted IssuerID LocationID PatientType QtyIssued Quantity RequestedItemID RequestNum RevenueID RoomID Shift SourceKind StockCardID TargetLocationID TransDate UnitCost UnitDoseCode UnitPrice UserID", true},
        {"Inventory", "tbInvSupplier", "SupplierID SupplierName",
         "", false},
        {"Inventory", "tbInvSwitch", "IDKey KeyValue",
         "", false},
        {"Inventory", "tbPharmaCardMaster", "CardNum CardTypeID FirstName LastName MiddleName",
         "", false},
        {"Inventory", "tbPharmaCardType", "CardTypeID CardTypeName Status",
         "", false},
        {"Inventory", "tbPharmaCashStockCard", "CISlip",
         "", true},
        {"Inventory", "tbPharmaChargePrint", "Amount Description Discount DiscountType Dosage IdNum ItemID Nurse Quantity Rate RefNum SCNumber UnitPrice UserID",
         "PrintID", true},
        {"Inventory", "tbPharmaCMPrint", "Amount ChargeSlip Description IdNum QtyIssued Quantity RefNum Remarks UserID",
         "PrintID", true},
        {"Inventory", "tbPharmaCommunication", "Amount ChargeSlip CreditMemo HospNum IDNum isPosted ItemID ProcessBy ProcessDate QtyI QtyR RecordStatus Remarks RevenueID UserID",
         "TransDate", true},
        {"Inventory", "tbPharmaDiscounts", "Discount TypeA TypeB",
         "", false},
        {"Inventory", "tbPharmaDiscountType", "Cash Employee SeniorCitizen VAT",
         "", false},
        {"Inventory", "tbPharmaSwitch", "IDKey KeyValue",
         "", false},
        {"Inventory", "tbPharmaUserSettings", "canCorrection canDrugInquiry canManualPosting canProcessRequest canReturned canUnitDose canVerification canViewPostedMeds canViewReport EmployeeID",
         "", false},
        {"Inventory", "tbShiftDesc", "FirstShift SecondShift ThirdShift",
         "", false},
        {"Patient_Data", "tbHospitalInfo", "Address1 AllowPriceChange AllowZeroOnHand Bygeneric CashEmployeeDiscount CashEmployeeDiscount2 ClientName Company CompanyMarkup ExDiscCashSupply isEmpOutPrice isMarkUpGroup isPharmaOptDiscountType isValidateCardNumber PHCSRIdleTime PHECartLocID SeniorDiscount",
         "", false},
        {"Patient_Data", "tbMaster", "HospNum SCBookletNumber SeniorCitizenID",
         "BirthDate FirstName LastName MiddleName Province Sex Street Town", false},
        {"Patient_Data", "tbOutPatient", "AccountNum DcrDate IDNum LateCharges PharmaSeniorDiscounted",
         "AdmDate DoctorID HospNum isChargeable OPDStatus RoomID StationID UserID", true},
        {"Patient_Data", "tbPatient", "BillingDate DcrDate HospNum IdNum LateCharges PharmaSeniorDiscounted RoomID",
         "AccountNum AdmDate DoctorID StationID", true},
        {"Patient_Data", "tbPatient2", "IdNum PatientsMed VIP",
         "", true},
        {"Build_File", "tbcoBusinessClass", "Code Description isMedicine",
         "", false},
        {"Build_File", "tbCoCompany", "AccountNum Class CreditLimit OutPrice",
         "Company CompanyKind DateEmployed Status", false},
        {"Build_File", "tbcoDiscountRates", "discountcode rate revenueid",
         "", false},
        {"Build_File", "tbcodoctor", "doctorid s2expiry s2number",
         "FirstName LastName MiddleName Specialty Status", false},
        {"Build_File", "tbcorevenuecode", "cashieractive ItemName lgrp PHActive RevenueID",
         "", false},
        {"Build_File", "tbCoStation", "Station StationID Status",
         "", false},
        {"Build_File", "tbdbimage", "DbImage FieldName IDKey",
         "", false},
        {"Billing", "tbAssessmentNum", "assessmentnum CMAdviseNum PreNumberAssessment",
         "", false},
        {"Billing", "tbCashAssessment", "Amount Discount DiscountName DiscountType IdNum ItemID Name ORNumber Quantity RecordStatus RefNum Remarks RevenueID TransDate userid",
         "AssessmentID CardBasePrice CardNum CardTypeID CardValue HospNum ORDate Rate SCNumber UnitPrice", true},
        {"Billing", "tbCashCreditAdvise", "AdviseNo Amount ItemID ORNumber Quantity RecordStatus TransDate UnitPrice UserID",
         "Payee RevenueID", true},
        {"password", "tbpasswordmain", "departmentid EmployeeId Password Right_Code1 Right_Code2",
         "", false},
        {"password", "tbPasswordMaster", "EmployeeID FirstName LastName MiddleName",
         "departmentid Status", false},
        {"Station", "tbNurseCommunicationFile", "IDNum ItemID Quantity RecordStatus",
         "Amount Barcode ChargeSlip DoctorID DosageID isGeneric isStat PatientType ProcessBy ProcessDate Remarks RequestDate RequestNum RevenueID StationID TargetLocationID UserID", true},
        {"Station", "tbNurseHomeMeds", "IdNum ItemID RecordStatus ReferenceNum",
         "DoctorID RequestNum", true},
    };
    return rows;
}

bool ownTableGrowsWithHistory(const QString& table)
{
    // Print jobs, unit-dose orders, discharge notices and clearances, package
    // requests and Rx marks gain rows with the admissions; the counters,
    // options, dosages, generics, colour legend and the income summary's work
    // table (rebuilt for each period summarized) do not.
    static const QStringList growing = {
        QStringLiteral("tbPharmaChargePrintDump"),  QStringLiteral("tbPharmaCashPrint"),
        QStringLiteral("tbPharmaUnitDose"),         QStringLiteral("tbNurseUnitDose"),
        QStringLiteral("tbNurseDischargeNotice"),   QStringLiteral("tbPharmaDischargeClearance"),
        QStringLiteral("tbPharmaPackageRequest"),   QStringLiteral("tbPharmaPackageRequestItem"),
        QStringLiteral("tbPharmaRxMark"),
    };
    return growing.contains(table, Qt::CaseInsensitive);
}

} // namespace hospital::contract

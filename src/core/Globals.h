#pragma once
// The application's shared state, in one place: the site settings loaded at
// start-up, the log-in state, the option values and the flags that the main
// window and the forms pass to each other. Before any load every flag is
// false, every number 0 and every text empty.
#include <QString>
#include <QVariant>

// --- Site settings: Patient_Data..tbHospitalInfo (LoadHospitalInfo) ---
extern QString gHospitalName;
extern QString gHospitalAddress;
extern QString gClientName; // the site code
extern bool gByGeneric;
extern bool gExDiscCashSupply;
extern bool gAllowZeroOnHand;
extern bool gAllowPriceChange;
extern bool gCompanyMarkup;
extern bool gIsPharmaOptDiscountType;
extern bool gIsValidateCardNumber;
extern bool gIsMarkUpGroup;
extern bool gIsEmpOutPrice;
extern QString gECartLocationID;

// --- Feature settings: Inventory..tbHospitalInfo (LoadHospitalSettings) ---
extern bool gIsSocializePricing;
extern bool gIsOPDPrice;
extern int gMaximumReceiptEntry;
extern bool gIsEmpCreditLimit;
extern bool gIsVatExempt;
extern bool gShowColorAntibioticClass;
extern bool gPreNumberAssessment;
extern bool gPresetDiscPercent;
extern int gDefaultDiscount;
extern bool gExcludeNonSenior;
extern bool gIsSeparateER;
extern bool gIsPharmaPackageRequest;
extern bool gIsPelmora;
extern bool gIsEmployeeDiscountPH;
extern double gGSISMember;
extern double gGSISDependent;
extern bool gIsHasValidation;
extern bool gIsCheckBarCode;
extern bool gIsHasHMOMarkup;
extern bool gIsHasAutoDetectShift;

// --- Discount percentages: Inventory..tbPharmaDiscountType (LoadDiscountTypes) ---
extern double gSeniorCitizenDiscount;
extern double gCashDiscount;
extern double gEmployeeDiscount;
extern double gVATRate;

// --- Insurer rates re-read by LoadGSISRates ---
extern double gGSISDependentRate;
extern double gGSISMemberRate;

// --- Options of the options component (read at the end of InitComponents) ---
extern int gCommunicationTimer;
extern int gOptionsSeniorDiscount;

// --- Log-in state ---
extern QString gEmployeeCode;
extern QString gEmployeeName;
extern QString gEmployeeInitial;
extern QString gEmployeePosition;
extern QString gHostID;
extern QString gLocationID;
extern QString gCheckerID;
extern QString gCheckerName;
// The nine rights of the rights loader.
extern bool gCanProcessRequest;
extern bool gCanUnitDose;
extern bool gCanManualPosting;
extern bool gCanReturned;
extern bool gCanCorrection;
extern bool gCanViewPostedMeds;
extern bool gCanDrugInquiry;
extern bool gCanVerification;
extern bool gCanViewReport;

// --- Report folders (set at start-up) ---
extern QString gReportPath;
extern QString gClientReportPath;

// --- Values start-up fixes for the stock card ---
extern QString gInventoryRights;
extern QString gStockCardLocationID;

// --- Flags the main window and the forms share ---
extern bool gFirstActivation;
extern bool gShiftChanged;
extern bool gExitRequested;
extern bool gRefreshListPending;
extern bool gDrugFound;
extern QVariant gLookupValue;
extern double gCashSeniorDiscount;
extern QString gCashReportDate;

namespace core {
// Puts every value above back to its state before any load (start of a
// run, and between tests).
void resetGlobals();
} // namespace core

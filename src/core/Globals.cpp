/*
 * Defines the program-wide settings, user rights and session flags that other code reads as plain
 * globals. Each starts as an empty string, false, zero or a null QVariant. resetGlobals puts every
 * one of them back to that starting value. A global added here must also be cleared there, or it
 * keeps its value across a reset.
 */
#include "core/Globals.h"

QString gHospitalName;
QString gHospitalAddress;
QString gClientName;
bool gByGeneric = false;
bool gExDiscCashSupply = false;
bool gAllowZeroOnHand = false;
bool gAllowPriceChange = false;
bool gCompanyMarkup = false;
bool gIsPharmaOptDiscountType = false;
bool gIsValidateCardNumber = false;
bool gIsMarkUpGroup = false;
bool gIsEmpOutPrice = false;
QString gECartLocationID;

bool gIsSocializePricing = false;
bool gIsOPDPrice = false;
int gMaximumReceiptEntry = 0;
bool gIsEmpCreditLimit = false;
bool gIsVatExempt = false;
bool gShowColorAntibioticClass = false;
bool gPreNumberAssessment = false;
bool gPresetDiscPercent = false;
int gDefaultDiscount = 0;
bool gExcludeNonSenior = false;
bool gIsSeparateER = false;
bool gIsPharmaPackageRequest = false;
bool gIsPelmora = false;
bool gIsEmployeeDiscountPH = false;
double gGSISMember = 0;
double gGSISDependent = 0;
bool gIsHasValidation = false;
bool gIsCheckBarCode = false;
bool gIsHasHMOMarkup = false;
bool gIsHasAutoDetectShift = false;

// These four doubles are cleared together by one chained assignment in resetGlobals.
double gSeniorCitizenDiscount = 0;
double gCashDiscount = 0;
double gEmployeeDiscount = 0;
double gVATRate = 0;

double gGSISDependentRate = 0;
double gGSISMemberRate = 0;

int gCommunicationTimer = 0;
int gOptionsSeniorDiscount = 0;

// The signed-in employee's identity and permission flags start empty or false, so every gCan...
// flag reads false until it is set.
QString gEmployeeCode;
QString gEmployeeName;
QString gEmployeeInitial;
QString gEmployeePosition;
QString gHostID;
QString gLocationID;
QString gCheckerID;
QString gCheckerName;
bool gCanProcessRequest = false;
bool gCanUnitDose = false;
bool gCanManualPosting = false;
bool gCanReturned = false;
bool gCanCorrection = false;
bool gCanViewPostedMeds = false;
bool gCanDrugInquiry = false;
bool gCanVerification = false;
bool gCanViewReport = false;

QString gReportPath;
QString gClientReportPath;

QString gInventoryRights;
QString gStockCardLocationID;

// gLookupValue starts as a null QVariant, not as an empty string or zero.
bool gFirstActivation = false;
bool gShiftChanged = false;
bool gExitRequested = false;
bool gRefreshListPending = false;
bool gDrugFound = false;
QVariant gLookupValue;
double gCashSeniorDiscount = 0;
QString gCashReportDate;

namespace core {

// Returns every global defined above to its initial value, in the same groups as the definitions.
// The order of the statements does not matter, since no value is computed from another.
void resetGlobals()
{
    gHospitalName.clear();
    gHospitalAddress.clear();
    gClientName.clear();
    // A chained assignment sets each name in the chain to false, right to left.
    gByGeneric = gExDiscCashSupply = gAllowZeroOnHand = gAllowPriceChange = false;
    gCompanyMarkup = gIsPharmaOptDiscountType = gIsValidateCardNumber = false;
    gIsMarkUpGroup = gIsEmpOutPrice = false;
    gECartLocationID.clear();

    gIsSocializePricing = gIsOPDPrice = gIsEmpCreditLimit = gIsVatExempt = false;
    gShowColorAntibioticClass = gPreNumberAssessment = gPresetDiscPercent = false;
    gExcludeNonSenior = gIsSeparateER = gIsPharmaPackageRequest = gIsPelmora = false;
    gIsEmployeeDiscountPH = gIsHasValidation = gIsCheckBarCode = false;
    gIsHasHMOMarkup = gIsHasAutoDetectShift = false;
    gMaximumReceiptEntry = 0;
    gDefaultDiscount = 0;
    gGSISMember = gGSISDependent = 0;

    gSeniorCitizenDiscount = gCashDiscount = gEmployeeDiscount = gVATRate = 0;
    gGSISDependentRate = gGSISMemberRate = 0;
    gCommunicationTimer = gOptionsSeniorDiscount = 0;

    gEmployeeCode.clear();
    gEmployeeName.clear();
    gEmployeeInitial.clear();
    gEmployeePosition.clear();
    gHostID.clear();
    gLocationID.clear();
    gCheckerID.clear();
    gCheckerName.clear();
    gCanProcessRequest = gCanUnitDose = gCanManualPosting = gCanReturned = false;
    gCanCorrection = gCanViewPostedMeds = gCanDrugInquiry = gCanVerification = false;
    gCanViewReport = false;

    gReportPath.clear();
    gClientReportPath.clear();
    gInventoryRights.clear();
    gStockCardLocationID.clear();

    gFirstActivation = gShiftChanged = gExitRequested = false;
    gRefreshListPending = gDrugFound = false;
    // Assigning a default QVariant makes the value null again, as at start, rather than an empty
    // value of some type.
    gLookupValue = QVariant();
    gCashSeniorDiscount = 0;
    gCashReportDate.clear();
}

} // namespace core

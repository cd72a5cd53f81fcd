#pragma once
// One-question look-ups about items, prices, patients and accounts: one
// statement, one field of the first row, a fixed answer when no row comes
// back. Money results are fixed-point amounts carried as double.
#include <QString>

namespace core {

QString GetOPDCompanyClass(const QString& idNum);
// The SELECT text of the dangerous-drug item list (callers append a filter).
QString GetPDEASQL();
bool IsPharmaDiscountItem(const QString& itemId);
double GetMDRPDrugPrice(const QString& itemId);
QString GetExecutivePackage(const QString& idNum);
// "<AccountNum> - <Company>"; "" without a row.
QString SearchAccount(const QString& text);
QString GetStationID(const QString& idNum, const QString& refNum);
bool IsSeniorDiscounted(const QString& itemId);
// The amount as text; "0" without a row.
QString GetActualAmount(const QString& refNum, const QString& itemId);
double GetGSISAmount(const QString& itemId);
double GetCreditLimit(const QString& accountNum);
double GetChargesAccount(const QString& accountNum, const QString& unused = {});
// The item of a barcode; the code itself when empty or unknown.
QString GetItemIDByBarcode(const QString& code);
// The first item of a generic; the id itself when empty or unknown.
QString GetItemIDByGeneric(const QString& genericId);
double GetFixedPrice(const QString& itemId);
double GetFixedCharge(const QString& itemId);
double GetCardDiscount(const QString& cardNumber, const QString& itemId, const QString& cardType);
double GetFixedEmpPrice(const QString& itemId);
double CountPurchasedItem(const QString& cardNumber, const QString& itemId, const QString& cardType);
// 1 for an MDRP item while SwitchMdrpPricing is on, else 0 (callers compare with 1).
int IsMDRPItem(const QString& itemId);
// Site HUXA only: true when the patient's company is blank.
bool IsWithoutCompany(const QString& idNum);
// The decimal text of the antibiotic class's colour (0x00BBGGRR); "" for none.
QString GetAntibioticClassColor(const QString& itemId);
// The colour of an antibiotic class id ("1" to "5"); "" for any other.
QString AntibioticClassColor(const QString& classId);
// Prices rounded to two decimals.
double GetPelmoraPrice(const QString& itemId, const QString& locationId);
bool IsPelmoraPatient(const QString& idNum);
double GetHMOPrice(const QString& itemId, const QString& locationId);

} // namespace core

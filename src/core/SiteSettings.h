#pragma once
// Loaders of the site settings (the globals of core/Globals.h) and the few
// setting look-ups the forms ask for later.
#include <initializer_list>

namespace core {

// Patient_Data..tbHospitalInfo: hospital name and address, site code and the
// site flags; the emergency-cart location when switch SwitchECart is on.
// False when the table has no row (nothing changes). A NULL Company, Address1
// or Bygeneric raises vb::AppError (nothing changes either): start-up cannot
// go on without them.
bool LoadHospitalInfo();

// Whether this workstation's site code (gClientName) is one of sites.
bool atSite(std::initializer_list<const char*> sites);

// Inventory..tbHospitalInfo: the twenty feature settings, each column on its
// own; an error in one shows its description and leaves that setting as it
// was. NULL columns and a missing row take the defaults (20 lines per slip,
// discount option 1, everything else 0).
void LoadHospitalSettings();

// Inventory..tbPharmaDiscountType: the four discount percentages; no row
// leaves them unchanged.
void LoadDiscountTypes();

// kind 1: senior-citizen discount; 2 and 3: the two employee cash discounts.
// 0 without a row. Errors (also an unknown kind) are raised again with the
// source "modCash.GetSeniorDiscount".
double GetSeniorDiscount(double kind);

// Re-reads gGSISDependentRate and gGSISMemberRate.
void LoadGSISRates();

// True when this workstation dispenses from the satellite pharmacy.
bool IsSatelliteLocation();

} // namespace core

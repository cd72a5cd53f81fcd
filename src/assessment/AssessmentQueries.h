#pragma once
// The statements the assessment form sends itself: the discount lists it
// offers, a patient's HMO cover and an item's mark-up group rates. Values
// always go in as bound parameters.
#include <QString>
#include <QStringList>
#include <optional>

namespace assessment {

// The type A discount percents as the lists show them ("10.00").
QStringList discountPercentTexts();

// The discount classes, "RevenueID-ItemName" ("CZ-CASH DISCOUNT"): those
// active at the cashier, or (pharmacyActive) those the pharmacy offers.
QStringList discountClasses(bool pharmacyActive);
// The pharmacy's discount list as the revenue procedure words it (site KRB).
QStringList pharmacyDiscountRevenues();
// The class of a list entry ("CF-SENIOR CITIZENS DISCOUNT": "CF") is still
// offered: at the cashier, or (pharmacyActive) by the pharmacy.
bool discountClassOffered(const QString& entry, bool pharmacyActive);

// "HMO" for a patient covered by an HMO (mark 4), else "".
QString GetHMOPatient(const QString& idNum);

// The item's mark-up group rates, percents; all 0 without a group.
struct GroupRates {
    double cash = 0;
    double employee = 0;
    double seniorIn = 0;
    double seniorOut = 0;
    double vat = 0;
};
GroupRates GetMarkUp(const QString& itemId);

// Discounts: an item that is a supply (medicare type 3), and the pharmacy's
// percent of a discount class or type code ("CZ"); none without a rate row.
bool isSupplyItem(const QString& itemId);
std::optional<double> discountCodeRate(const QString& code);
// An in-patient's room; "" without an admission row.
QString GetPatientRoom(const QString& idNum, const QString& hospNum);

} // namespace assessment

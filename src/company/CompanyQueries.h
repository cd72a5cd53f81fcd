#pragma once
// Every statement the company and employee forms send themselves, with typed
// results. Values always go in as bound parameters.
#include "platform/vb/Money.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace company {

// The item's list cost (Inventory..tbInvMaster); 0 when the item has no row
// or no cost.
vb::Money listCost(const QString& itemId);

// The company-medicine record of one posted line.
struct CompanyMedsRecord {
    QString slipNumber;
    QString hospitalNumber;
    QString patientId;      // admission or out-patient number
    QString itemId;
    vb::Money unitPrice;
    double quantity = 0;
    vb::Money amount;
    double markUp = 0;      // percent
    vb::Money listCost;
};
void insertCompanyMeds(const CompanyMedsRecord& record);

// The employee discount of the line just posted of a slip and item: the
// discount box's text as its discount type, and the line's discount. Raises
// when that line is not there to carry it.
void recordEmployeeDiscount(const QString& slipNumber, const QString& itemId, const QString& discountType,
                            vb::Money discount);

// The employee form's discount rates of type A (or B) as their list shows
// them ("10%"), highest first: the first is the one chosen.
QStringList employeeDiscountRates(bool typeA);

// One employee of the employee list (Pharma_CompanySearchEmp).
struct EmployeeRow {
    QString hospitalNumber;
    QString lastName;
    QString firstName;
    QString middleName;
    QString account;
};
QVector<EmployeeRow> searchEmployees(const QString& text);

// The account exists with that company class ("S": an employee account).
bool isValidAccount(const QString& account, const QString& companyClass);

// The account of that number and kind ("Y" or "FB") as the account list
// answers it: its code when exactly one row comes back, else nothing.
std::optional<QString> accountOfKind(const QString& account, const QString& kind);

// The next out-patient number (Patient_Data..sp_aopd_GetNewOPDID), as a
// number: leading zeros are not kept.
double newOutpatientNumber();

// An out-patient visit of a registered person under a company account.
struct OutpatientVisit {
    QString hospitalNumber;
    QString visitNumber;    // the new number followed by its suffix
    QString account;
    QString userCode;
    QDateTime registered;
};
void registerOutpatientVisit(const OutpatientVisit& visit);

// The company's name and address for a report heading; empty texts when the
// account is unknown or a field is NULL.
struct AccountName {
    QString company;
    QString address;
};
AccountName accountName(const QString& account);

// A business class of medicines (Build_File..tbCoBusinessClass, isMedicine).
struct BusinessClassRow {
    QString code;
    QString description;
};
std::optional<BusinessClassRow> medicineBusinessClass(const QString& code);

} // namespace company

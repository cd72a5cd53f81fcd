#pragma once
// Registers an employee as a new out-patient under the employee's account:
// a new out-patient number, then the visit written in one transaction. One
// shared object for the whole run: the employee list registers through it
// and the employee form reads the number it registered.
#include <QString>
#include <QVariant>

namespace company {

class clsEmployeeReg {
public:
    // Registers the visit; true once it is committed. On any failure the
    // transaction is rolled back, the pointer restored and the error raised
    // to the caller (nothing of the visit is kept). plan is not used.
    bool SaveData(const QString& hospitalNumber, const QString& accountNumber, const QString& plan);
    // Takes the next out-patient number into the object.
    bool GetNewOPDID();
    // "" for an empty or blank value, the decimal text of a number, else the text.
    static QString ToString(const QVariant& value);
    // The account exists with that company class.
    bool isValidAccount(const QString& account, const QString& companyClass) const;

    // The number registered while the employee list was last shown ("12345B");
    // empty when that showing registered nobody.
    QString OPD_ID;

private:
    double newNumber_ = 0;
};

// The one registration object of the program.
clsEmployeeReg& employeeRegistration();

} // namespace company

#pragma once
// Writes the rows of a hospital: settings, items and stock, patients, ward
// requests, users. The demo data set, the generator and the tests' fixture
// all fill their databases through it. Dates are ISO texts.
#include "hospital/db/SqlRunner.h"

#include <QMap>
#include <QString>

namespace hospital {

struct ItemRow {
    QString itemId;
    QString name;
    QString description;
    QString genericId;                 // "" = none
    QString classificationId = "MED";
    double priceIn = 0;                // in-patient selling price
    double priceOut = 0;               // out-patient selling price
    double cost = 0;
    QString barcode;
    QString medicareType = "N";
    int antibioticClass = 0;           // 1-5 coloured, 0 none
    bool seniorDiscounted = true;
    QMap<QString, double> stock;       // location -> on hand
    QString expiryDate;                // stock expiry, "" = none
};

struct PatientRow {
    QString idNum;                     // admission (ends in a digit) or visit number (ends in a letter)
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QString sex = "M";
    QString birthDate = "1970-01-01";
    bool outPatient = false;
    QString admDate = "2024-07-01 08:00:00";
    QString roomId;
    QString stationId;
    QString doctorId;
    QString accountNum;                // company account, "" = none
    QString billingDate;               // "" = bill open
    QString dischargeDate;             // "" = not discharged
    bool cashBasis = false;
    bool chargeable = true;            // out-patient visit may be charged
};

struct RequestRow {
    QString idNum;
    QString itemId;
    double quantity = 1;
    QString patientType = "I";         // I in-patient, O out-patient, E emergency
    QString stationId;
    QString dosageId;
    QString remarks;
    QString userId;                    // requesting nurse
    QString requestDate = "2024-07-03 08:00:00";
    QString doctorId;
    QString revenueId = "PH";
    QString targetLocationId = "20";
    bool stat = false;
    QString recordStatus;              // "" = pending
};

struct HomeMedicineRow {
    QString idNum;
    QString itemId;
    double quantity = 1;
    bool takeHome = true;              // false: refill
    QString stationId;
    QString dosageId;
    QString remarks;
    QString userId;
    QString requestDate = "2024-07-03 09:00:00";
    QString doctorId;
};

struct UserRow {
    QString employeeId;
    QString lastName;
    QString firstName;
    QString middleName;
    QString initials;
    QString position;
    QString password;                  // plain; stored enciphered
    QString departmentId = "15";
    QString rightCode1 = "A";
    QString rightCode2;                // "S" = supervisor
    QString rights;                    // contains "S": income summary
    bool allPharmacyRights = true;     // the nine rights of the user settings
};

class HospitalData {
public:
    explicit HospitalData(SqlRunner sql, QString passwordKey = {});

    void hospital(const QString& company, const QString& address, const QString& siteCode);
    void setHospitalInfo(const QString& column, const QVariant& value);     // Patient_Data..tbHospitalInfo
    void setPharmacySetting(const QString& column, const QVariant& value);  // Inventory..tbHospitalInfo
    void pharmacySwitch(const QString& key, int value, const QString& description = {});
    void inventorySwitch(const QString& key, int value, const QString& description = {});

    void location(const QString& id, const QString& name, bool dispensing = true, bool warehouse = false);
    void station(const QString& id, const QString& name);
    void room(const QString& id, const QString& stationId, const QString& roomClass, double markUp);
    void classification(const QString& id, const QString& name);
    void generic(const QString& id, const QString& name);
    void dosage(const QString& id, const QString& text, int frequency);
    void doctor(const QString& id, const QString& lastName, const QString& firstName, const QString& s2Number = {},
                const QString& s2Expiry = {});
    void company(const QString& accountNum, const QString& name, const QString& companyClass = {},
                 double creditLimit = 0, bool outPrice = false);

    void item(const ItemRow& row);
    void patient(const PatientRow& row);
    qint64 request(const RequestRow& row);          // the request number
    qint64 homeMedicine(const HomeMedicineRow& row);
    void user(const UserRow& row);

private:
    SqlRunner sql_;
    QString passwordKey_;
};

} // namespace hospital

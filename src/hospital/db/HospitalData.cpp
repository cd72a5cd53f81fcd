/*
 * Writes the rows of a hospital database through one SqlRunner: the single-row settings tables,
 * reference tables, items with stock per location, in- and out-patients, ward and home-medicine
 * requests, and users. Most writers use INSERT OR REPLACE, so writing a row again whose key
 * matches an existing row replaces it, while the patient master uses INSERT OR IGNORE, so the
 * first write of a hospital number stays. Call hospital() before setHospitalInfo() or
 * setPharmacySetting(), whose updates only change rows already there. The opening count of item()
 * depends on the stock-card lines present when it runs. request() and homeMedicine() return the
 * generated request number.
 */
#include "hospital/db/HospitalData.h"

#include "hospital/db/StockMovement.h"

#include "platform/vb/AppError.h"
#include "platform/vb/TextCipher.h"

#include <QRegularExpression>

namespace hospital {

namespace {

// An empty text becomes SQL NULL, so optional fields left at "" are stored as NULL rather than as
// empty strings.
QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Column names come from code; refuse anything that is not a plain name.
QString columnName(const QString& column)
{
    // The column is spliced into the SQL text because a column cannot be a bound parameter. The
    // pattern takes a letter or underscore followed by letters, digits or underscores, so
    // "SeniorDiscount" passes and "x;y" or "a b" throws error 50000.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(column).hasMatch())
        throw vb::AppError(50000, QStringLiteral("Invalid column name: %1").arg(column));
    return column;
}

void setOneRowColumn(const SqlRunner& sql, const QString& table, const QString& column, const QVariant& value)
{
    // The UPDATE has no WHERE, so it sets the column in every row of the table; on an empty table
    // it changes nothing.
    sql(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, columnName(column)), {value});
}

} // namespace

HospitalData::HospitalData(SqlRunner sql, QString passwordKey)
    : sql_(std::move(sql))
    , passwordKey_(passwordKey.isEmpty() ? vb::defaultCipherKey() : std::move(passwordKey))
{
}

void HospitalData::hospital(const QString& company, const QString& address, const QString& siteCode)
{
    // Deleting before the insert leaves exactly one row. Calling hospital() again resets every
    // column changed by setHospitalInfo() back to these fixed values.
    sql_("DELETE FROM Patient_Data.tbHospitalInfo", {});
    sql_("INSERT INTO Patient_Data.tbHospitalInfo (Company, Address1, ClientName, Bygeneric, PHECartLocID, "
         "SeniorDiscount, CashEmployeeDiscount, CashEmployeeDiscount2, PHCSRIdleTime) "
         "VALUES (?, ?, ?, 0, '20', 20, 10, 5, 300)",
         {company, address, siteCode});
    // The same delete-then-insert applies to the pharmacy settings row, which setPharmacySetting()
    // later updates.
    sql_("DELETE FROM Inventory.tbHospitalInfo", {});
    sql_("INSERT INTO Inventory.tbHospitalInfo (MaximumReceiptEntry, DefaultDiscount, GSISMember, GSISDependent) "
         "VALUES (20, 1, 10, 5)",
         {});
}

void HospitalData::setHospitalInfo(const QString& column, const QVariant& value)
{
    setOneRowColumn(sql_, QStringLiteral("Patient_Data.tbHospitalInfo"), column, value);
}

void HospitalData::setPharmacySetting(const QString& column, const QVariant& value)
{
    setOneRowColumn(sql_, QStringLiteral("Inventory.tbHospitalInfo"), column, value);
}

void HospitalData::pharmacySwitch(const QString& key, int value, const QString& description)
{
    sql_("INSERT OR REPLACE INTO Inventory.tbPharmaSwitch (IDKey, KeyValue, Description) VALUES (?, ?, ?)",
         {key, value, description});
}

void HospitalData::inventorySwitch(const QString& key, int value, const QString& description)
{
    sql_("INSERT OR REPLACE INTO Inventory.tbInvSwitch (IDKey, KeyValue, Description) VALUES (?, ?, ?)",
         {key, value, description});
}

void HospitalData::location(const QString& id, const QString& name, bool dispensing, bool warehouse)
{
    // The column list names isWarehouse before isDispensingArea, so the bound values follow that
    // order rather than the order of the parameters.
    sql_("INSERT OR REPLACE INTO Inventory.tbInvLocation (LocationID, Location, isWarehouse, isDispensingArea, Status, "
         "inventorytype, AllowOrder) VALUES (?, ?, ?, ?, 'A', 'PH', 1)",
         {id, name, warehouse ? 1 : 0, dispensing ? 1 : 0});
}

void HospitalData::station(const QString& id, const QString& name)
{
    sql_("INSERT OR REPLACE INTO Build_File.tbCoStation (StationID, Station, Status) VALUES (?, ?, 'A')", {id, name});
}

void HospitalData::room(const QString& id, const QString& stationId, const QString& roomClass, double markUp)
{
    sql_("INSERT OR REPLACE INTO Build_File.tbCoRoom (RoomID, StationID, RoomClass, MarkUp) VALUES (?, ?, ?, ?)",
         {id, stationId, roomClass, markUp});
}

void HospitalData::classification(const QString& id, const QString& name)
{
    sql_("INSERT OR REPLACE INTO Inventory.tbInvClassification (ItemClassificationID, ItemClassificationName, Status, "
         "classificationtype) VALUES (?, ?, 'A', 'D')",
         {id, name});
}

void HospitalData::generic(const QString& id, const QString& name)
{
    sql_("INSERT OR REPLACE INTO Inventory.tbInvGeneric (GenericID, GenericName) VALUES (?, ?)", {id, name});
}

void HospitalData::dosage(const QString& id, const QString& text, int frequency)
{
    sql_("INSERT OR REPLACE INTO Inventory.tbInvDosage (DosageID, Dosage, Frequency) VALUES (?, ?, ?)",
         {id, text, frequency});
}

void HospitalData::doctor(const QString& id, const QString& lastName, const QString& firstName,
                          const QString& s2Number, const QString& s2Expiry)
{
    // The numbered parameter ?1 is reused to derive the licence fields from the id, so id "D1"
    // gives PRC "PRC-D1", PTR "PTR-D1" and TIN "TIN-D1". Empty S2 number or expiry is stored as
    // NULL.
    sql_("INSERT OR REPLACE INTO Build_File.tbcodoctor (doctorid, LastName, FirstName, MiddleName, Specialty, PRC, PTR, "
         "TIN, s2number, s2expiry, Status) VALUES (?1, ?2, ?3, '', 'Internal Medicine', 'PRC-' || ?1, 'PTR-' || ?1, "
         "'TIN-' || ?1, ?4, ?5, 'A')",
         {id, lastName, firstName, orNull(s2Number), orNull(s2Expiry)});
}

void HospitalData::company(const QString& accountNum, const QString& name, const QString& companyClass,
                           double creditLimit, bool outPrice)
{
    sql_("INSERT OR REPLACE INTO Build_File.tbCoCompany (AccountNum, Company, Address, Class, CreditLimit, OutPrice, "
         "Status) VALUES (?, ?, '', ?, ?, ?, 'A')",
         {accountNum, name, orNull(companyClass), creditLimit, outPrice ? 1 : 0});
}

void HospitalData::item(const ItemRow& r)
{
    // The cost ?7 fills both ListCost and AverageCost. An antibiotic class of 0 or less is stored
    // as NULL.
    sql_("INSERT OR REPLACE INTO Inventory.tbInvMaster (ItemID, ItemName, ItemDesc, Barcode, genericid, isPharmaDiscount, "
         "MDRPDrugPrice, isMDRP, IsSeniorDiscounted, FixedEmp, ListCost, AverageCost, MedicareType, ItemClassificationID, "
         "ItemStatus, SupplierID, Packing, SellingPriceIn, SellingPriceOut, MarkUpIn, MarkUpOut, RateA, RateB, "
         "OralOrInjectible, AntibioticClassID, MarkUpGroupID) "
         "VALUES (?1, ?2, ?3, ?4, ?5, 1, 0, 0, ?6, 0, ?7, ?7, ?8, ?9, 0, 'S1', '1', ?10, ?11, 0, 0, 0, 0, 'O', ?12, 'STD')",
         {r.itemId, r.name, r.description, orNull(r.barcode), orNull(r.genericId), r.seniorDiscounted ? 1 : 0, r.cost,
          r.medicareType, r.classificationId, r.priceIn, r.priceOut,
          r.antibioticClass > 0 ? QVariant(r.antibioticClass) : QVariant()});
    // The stock given is today's: the opening count is what it was before
    // the card's lines already there.
    for (auto it = r.stock.cbegin(); it != r.stock.cend(); ++it) {
        // LastInventoryCount is the given on-hand less the net movement already on the stock card
        // for that item and location. For example, 100 on hand with card lines netting 30 gives an
        // opening count of 70. The other prices are 90%, 95% and 80% of the out-patient price,
        // rounded to two places, so a price of 10 gives 9.00, 9.50 and 8.00.
        sql_(QStringLiteral(
                 "INSERT OR REPLACE INTO Inventory.tbInvent (ItemID, LocationID, FixedPrice, FixedCharge, OnHand, "
                 "MinStockLevel, ItemStatus, Packing, LastInventoryCount, PelmoraPrice, HMOPrice, GSISAmount, ExpiryDate) "
                 "VALUES (?1, ?2, 0, 0, ?3, 10, 0, '1', ?3 - ifnull((SELECT sum(%1) FROM Inventory.tbInvStockCard s "
                 "WHERE s.ItemID = ?1 AND s.LocationID = ?2), 0), money_round(?4 * 0.9, 2), money_round(?4 * 0.95, 2), "
                 "money_round(?4 * 0.8, 2), ?5)")
                 .arg(stock::movement(QStringLiteral("s"))),
             {r.itemId, it.key(), it.value(), r.priceOut, orNull(r.expiryDate)});
    }
}

void HospitalData::patient(const PatientRow& r)
{
    // INSERT OR IGNORE keeps the master row from the first write of a hospital number. A later
    // admission of the same patient leaves the name unchanged, and the address and civil status
    // are fixed values.
    sql_("INSERT OR IGNORE INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, BirthDate, "
         "CivilStatus, Street, Town, Province, AccountNum) VALUES (?, ?, ?, ?, ?, ?, 'S', '12 Rizal St.', 'San Roque', "
         "'Laguna', ?)",
         {r.hospNum, r.lastName, r.firstName, r.middleName, r.sex, r.birthDate, orNull(r.accountNum)});
    // An out-patient visit is written only to tbOutPatient, with room 'OPD' and status 'C', and
    // returns before either in-patient table is touched.
    if (r.outPatient) {
        sql_("INSERT OR REPLACE INTO Patient_Data.tbOutPatient (IDNum, HospNum, AccountNum, AdmDate, StationID, DoctorID, "
             "RoomID, OPDStatus, DcrDate, BillingDate, LateCharges, PharmaSeniorDiscounted, isChargeable) "
             "VALUES (?, ?, ?, ?, ?, ?, 'OPD', 'C', ?, ?, 0, 0, ?)",
             {r.idNum, r.hospNum, orNull(r.accountNum), r.admDate, r.stationId, orNull(r.doctorId),
              orNull(r.dischargeDate), orNull(r.billingDate), r.chargeable ? 1 : 0});
        return;
    }
    sql_("INSERT OR REPLACE INTO Patient_Data.tbPatient (IdNum, HospNum, AdmDate, RoomID, StationID, DoctorID, AccountNum, "
         "BillingDate, DcrDate, LateCharges, PharmaSeniorDiscounted, isCashBasis) "
         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
         {r.idNum, r.hospNum, r.admDate, orNull(r.roomId), r.stationId, orNull(r.doctorId), orNull(r.accountNum),
          orNull(r.billingDate), orNull(r.dischargeDate), r.cashBasis ? 1 : 0});
    // Each in-patient admission also gets its tbPatient2 row, with both flags set to 0.
    sql_("INSERT OR REPLACE INTO Patient_Data.tbPatient2 (IdNum, PatientsMed, VIP) VALUES (?, 0, 0)", {r.idNum});
}

qint64 HospitalData::request(const RequestRow& r)
{
    // HospNum is looked up from the admission first, then from the out-patient visit. The amount
    // is quantity times the in-patient price when the patient type is 'I', else the out-patient
    // price, rounded to two places. For example, 3 at 12.50 gives 37.50, and an unknown item gives
    // 0. The barcode is copied from the item master.
    const db::Recordset rs = sql_(
        "INSERT INTO Station.tbNurseCommunicationFile (IDNum, HospNum, ItemID, Quantity, DosageID, Remarks, Amount, "
        "isGeneric, Barcode, TargetLocationID, DoctorID, RevenueID, StationID, PatientType, isStat, UserID, "
        "RequestDate, RecordStatus) "
        "SELECT ?1, coalesce((SELECT HospNum FROM Patient_Data.tbPatient WHERE IdNum = ?1), "
        " (SELECT HospNum FROM Patient_Data.tbOutPatient WHERE IDNum = ?1)), ?2, ?3, ?4, ?5, "
        " money_round(?3 * ifnull((SELECT CASE WHEN ?6 = 'I' THEN SellingPriceIn ELSE SellingPriceOut END "
        "  FROM Inventory.tbInvMaster WHERE ItemID = ?2), 0), 2), 0, "
        " (SELECT Barcode FROM Inventory.tbInvMaster WHERE ItemID = ?2), ?7, ?8, ?9, ?10, ?6, ?11, ?12, ?13, ?14 "
        "RETURNING RequestNum",
        {r.idNum, r.itemId, r.quantity, orNull(r.dosageId), r.remarks, r.patientType, r.targetLocationId,
         orNull(r.doctorId), r.revenueId, r.stationId, r.stat ? 1 : 0, r.userId, r.requestDate, r.recordStatus});
    // RETURNING yields the generated RequestNum. When no row comes back, the result is 0.
    return rs.rows().isEmpty() ? 0 : rs.rows().first().first().toLongLong();
}

qint64 HospitalData::homeMedicine(const HomeMedicineRow& r)
{
    // A home medicine is always priced at the in-patient price, targets location '20', and starts
    // with an empty RecordStatus. isHomeMed is 1 for take-home and 0 for refill.
    const db::Recordset rs = sql_(
        "INSERT INTO Station.tbNurseHomeMeds (IdNum, ItemID, Quantity, DosageID, Remarks, Amount, Barcode, "
        "TargetLocationID, DoctorID, StationID, isHomeMed, UserID, RequestDate, RecordStatus) "
        "SELECT ?1, ?2, ?3, ?4, ?5, money_round(?3 * ifnull((SELECT SellingPriceIn FROM Inventory.tbInvMaster "
        " WHERE ItemID = ?2), 0), 2), (SELECT Barcode FROM Inventory.tbInvMaster WHERE ItemID = ?2), '20', ?6, ?7, ?8, "
        " ?9, ?10, '' RETURNING RequestNum",
        {r.idNum, r.itemId, r.quantity, orNull(r.dosageId), r.remarks, orNull(r.doctorId), r.stationId,
         r.takeHome ? 1 : 0, r.userId, r.requestDate});
    return rs.rows().isEmpty() ? 0 : rs.rows().first().first().toLongLong();
}

void HospitalData::user(const UserRow& r)
{
    sql_("INSERT OR REPLACE INTO password.tbpasswordmain (EmployeeId, Password, departmentid, Right_Code1, Right_Code2, "
         "Rights) VALUES (?, ?, ?, ?, ?, ?)",
         {r.employeeId, vb::encipherText(r.password, passwordKey_), r.departmentId, r.rightCode1, r.rightCode2,
          r.rights});
    sql_("INSERT OR REPLACE INTO password.tbPasswordMaster (EmployeeID, LastName, FirstName, MiddleName, Initials, "
         "Position, departmentid, Status) VALUES (?, ?, ?, ?, ?, ?, ?, 'A')",
         {r.employeeId, r.lastName, r.firstName, r.middleName, r.initials, r.position, r.departmentId});
    // One flag feeds ?2, so every rights column of the user settings is either all 1 or all 0.
    const int on = r.allPharmacyRights ? 1 : 0;
    sql_("INSERT OR REPLACE INTO Inventory.tbPharmaUserSettings (EmployeeID, canProcessRequest, canUnitDose, "
         "canManualPosting, canReturned, canCorrection, canViewPostedMeds, canDrugInquiry, canVerification, "
         "canViewReport, canViewIncomeReport, canViewListofCorectedReports) "
         "VALUES (?1, ?2, ?2, ?2, ?2, ?2, ?2, ?2, ?2, ?2, ?2, ?2)",
         {r.employeeId, on});
}

} // namespace hospital

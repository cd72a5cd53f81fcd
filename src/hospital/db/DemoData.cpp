// The demo hospital: a small general hospital with three pharmacy locations,
// four wards and an emergency room, items known by readable and by numeric
// codes, patients with pending requests of every kind, and two pharmacy
// users. Dates are relative to today.
#include "hospital/db/DemoActivity.h"
#include "hospital/db/DemoHomeMedicines.h"
#include "hospital/db/DemoAssessment.h"
#include "hospital/db/DemoCashSales.h"
#include "hospital/db/DemoReportCases.h"
#include "hospital/db/DemoCompany.h"
#include "hospital/db/DemoPosted.h"
#include "hospital/db/DemoUnitDose.h"
#include "hospital/db/DemoReturns.h"
#include "hospital/db/DemoSeniorVisit.h"
#include "hospital/db/DemoSites.h"
#include "hospital/db/HospitalData.h"
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/LineCosts.h"
#include "hospital/db/StockMovement.h"
#include "platform/db/SqliteConnection.h"

#include <QDateTime>

// Demo rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace hospital {

namespace {

// Demo dates follow the connection's clock, so a fixed clock gives fixed rows.
struct Clock {
    QDateTime now;
    QString at(int days, const QString& time) const
    {
        return now.date().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + time;
    }
    QString date(int days) const { return at(days, QStringLiteral("00:00:00")); }
};

void settings(HospitalData& h, const SqlRunner& sql, const QString& siteCode)
{
    h.hospital("San Isidro General Hospital", "Mabini Avenue, San Isidro, Laguna", siteCode);
    h.setPharmacySetting("ShowColorAntibioticClass", 1);
    h.setPharmacySetting("IsHasAutoDetectShift", 1);
    // Company medicines are priced at a mark-up the pharmacist types.
    h.setHospitalInfo("CompanyMarkup", 1);
    // The discount options' percents: the cash option takes the cash class's 5 %.
    sql("INSERT INTO Inventory.tbPharmaDiscountType (SeniorCitizen, Cash, Employee, VAT) VALUES (20, 5, 10, 12)", {});
    for (const auto& [key, value, text] : std::initializer_list<std::tuple<const char*, int, const char*>>{
             {"1", 0, "SwitchECart"}, {"7", 1, "SwitchCriticalStockAlert"}, {"8", 1, "SwitchExpiringDrugAlert"},
             {"9", 0, "SwitchBlockInsufficientStock"}, {"12", 0, "SwitchMdrpPricing"},
             {"13", 0, "SwitchAssessmentDiscountType"}, {"14", 1, "SwitchHidePeedyAgent"},
             {"93", 1, "SwitchDangerousDrugCheck"}})
        h.pharmacySwitch(key, value, text);
    h.inventorySwitch("89", 0, "SwitchSearchDrugByAdmission");
    h.inventorySwitch("93", 1, "SwitchDangerousDrugCheck");
    sql("INSERT INTO Inventory.tbShiftDesc (FirstShift, SecondShift, ThirdShift, FourthShift) "
        "VALUES ('7:00 AM - 3:00 PM', '3:00 PM - 11:00 PM', '11:00 PM - 7:00 AM', '')", {});
    sql("INSERT INTO Inventory.tbPharmaShiftTime VALUES (7, 0, 15, 0, 23, 0)", {});
    sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (5, 1, 0), (10, 1, 1), (20, 0, 1)", {});
    sql("INSERT INTO Inventory.tbPharmaColorLegend VALUES ('Restricted antibiotics', 'Reserve antibiotics', "
        "'Unrestricted antibiotics', 'Monitored antibiotics')", {});
    sql("INSERT INTO Inventory.tbPharmaMarkUpGroup VALUES ('STD', 0, 10, 20, 20, 12)", {});
    sql("INSERT INTO Inventory.tbInvSupplier VALUES ('S1', 'Laguna Pharma Distributors'), ('S2', 'MedSupply Inc.')", {});
    // Discount classes: CZ the cash discount, CF the senior citizen's (taken
    // off the amount without its VAT).
    sql("INSERT INTO Build_File.tbcorevenuecode VALUES ('PH', 'Pharmacy', 'R', 'Y', 'Y'), "
        "('CZ', 'CASH DISCOUNT', 'D', 'Y', 'Y'), ('CF', 'SENIOR CITIZENS DISCOUNT', 'D', 'Y', 'Y'), "
        "('EM', 'EMPLOYEE DISCOUNT', 'D', 'Y', 'Y'), ('PW', 'PERSON WITH DISABILITY', 'D', 'Y', 'N')", {});
    sql("INSERT INTO Build_File.tbcoDiscountRates VALUES ('CZ', 'PH', 5), ('CF', 'PH', 20), ('EM', 'PH', 10), "
        "('PW', 'PH', 20)", {});
    sql("INSERT INTO Build_File.tbcoBusinessClass VALUES ('01', 'Pharmaceuticals', 1), ('02', 'Medical Supplies', 0), "
        "('03', 'Medical Devices', 1)", {});
    sql("INSERT INTO Inventory.tbPharmaCardType VALUES (1, 'Senior Citizen Card', 'A'), (2, 'Suki Card', 'A'), "
        "(3, 'Old Loyalty Card', 'I')", {});
}

void places(HospitalData& h)
{
    h.location("20", "Main Pharmacy");
    h.location("186", "Satellite Pharmacy");
    h.location("109", "Emergency Room Pharmacy");
    h.location("21", "Pharmacy Warehouse", false, true);
    h.station("2F", "Second Floor Ward");
    h.station("3F", "Third Floor Ward");
    h.station("ICU", "Intensive Care Unit");
    h.station("PED", "Pediatric Ward");
    h.station("ER", "Emergency Room");
    h.station("OPD", "Out-Patient Department");
    h.room("201", "2F", "Ward", 0);
    h.room("202", "2F", "Semi-Private", 10);
    h.room("301", "3F", "Private", 20);
    h.room("ICU-1", "ICU", "Intensive Care", 25);
    h.room("P-101", "PED", "Ward", 0);
}

void items(HospitalData& h, const SqlRunner& sql, const Clock& c)
{
    h.classification("MED", "Medicines");
    h.classification("ANTI", "Antibiotics");
    h.classification("DD", "Dangerous Drugs");
    h.classification("SUP", "Medical Supplies");
    for (const auto& [id, name] : std::initializer_list<std::pair<const char*, const char*>>{
             {"1", "Paracetamol"}, {"2", "Amoxicillin"}, {"3", "Cefuroxime"}, {"4", "Losartan"}, {"5", "Metformin"},
             {"6", "Omeprazole"}, {"7", "Morphine"}, {"8", "Salbutamol"}, {"9", "Sodium Chloride"}, {"10", "Tramadol"}})
        h.generic(id, name);
    for (const auto& [id, text, frequency] : std::initializer_list<std::tuple<const char*, const char*, int>>{
             {"OD", "Once a day", 1}, {"BID", "Twice a day", 2}, {"TID", "Three times a day", 3},
             {"QID", "Four times a day", 4}, {"Q4H", "Every 4 hours", 6}, {"PRN", "As needed", 1}})
        h.dosage(id, text, frequency);

    const QMap<QString, double> stocked{{"20", 500}, {"186", 120}, {"109", 80}};
    h.item({"PAR500", "Paracetamol", "500 mg tablet", "1", "MED", 3.50, 3.00, 1.20, "4800016000015", "N", 0, true, stocked});
    h.item({"AMX500", "Amoxicillin", "500 mg capsule", "2", "ANTI", 12.00, 10.50, 4.10, "4800016000022", "N", 3, true,
            stocked});
    h.item({"CEF750", "Cefuroxime", "750 mg vial", "3", "ANTI", 385.00, 350.00, 180.00, "4800016000039", "M", 1, true,
            {{"20", 60}, {"186", 12}, {"109", 20}}});
    h.item({"LOS50", "Losartan", "50 mg tablet", "4", "MED", 18.00, 15.00, 6.00, "4800016000046", "N", 0, true, stocked});
    h.item({"MET500", "Metformin", "500 mg tablet", "5", "MED", 6.00, 5.25, 1.80, "4800016000053", "N", 0, true, stocked});
    h.item({"OME20", "Omeprazole", "20 mg capsule", "6", "MED", 14.00, 12.00, 4.50, "4800016000060", "N", 0, true,
            stocked});
    h.item({"MOR10", "Morphine Sulfate", "10 mg/mL ampule", "7", "DD", 95.00, 90.00, 55.00, "4800016000077", "M", 0,
            false, {{"20", 40}, {"186", 0}, {"109", 10}}});
    h.item({"TRA50", "Tramadol", "50 mg capsule", "10", "DD", 22.00, 20.00, 8.00, "4800016000084", "N", 0, true,
            {{"20", 8}, {"186", 30}, {"109", 5}}});
    h.item({"SAL2", "Salbutamol", "2 mg/5 mL syrup 60 mL", "8", "MED", 65.00, 60.00, 28.00, "4800016000091", "N", 0,
            true, stocked, c.date(45)});
    h.item({"PNSS1L", "Sodium Chloride 0.9%", "1 L bottle", "9", "MED", 120.00, 110.00, 55.00, "4800016000107", "M", 0,
            false, stocked});
    h.item({"SYR5", "Disposable Syringe", "5 mL", "", "SUP", 8.00, 8.00, 2.50, "4800016000114", "3", 0, false, stocked});
    h.item({"GLV-M", "Examination Gloves", "medium, box of 100", "", "SUP", 350.00, 350.00, 180.00, "4800016000121", "3",
            0, false, {{"20", 25}, {"186", 5}, {"109", 10}}});
    // Items known by a numeric code beside the readable ones: the entry grids
    // take a typed or scanned number as the code itself, and the fixed-price
    // steps price only numbered lines.
    h.item({"100201", "Cetirizine", "10 mg tablet", "", "MED", 4.00, 3.50, 1.20, "4800016000169", "N", 0, true, stocked});
    h.item({"100202", "Amlodipine", "5 mg tablet", "", "MED", 9.00, 8.00, 2.60, "4800016000176", "N", 0, true, stocked});
    h.item({"100203", "Ascorbic Acid", "500 mg tablet", "", "MED", 3.00, 2.75, 0.90, "4800016000183", "N", 0, true,
            stocked});
    // The ascorbic acid sells at a fixed price, less a manufacturer's discount.
    sql("UPDATE Inventory.tbInvent SET FixedPrice = 2.50 WHERE ItemID = '100203'", {});
    sql("UPDATE Inventory.tbInvMaster SET MacDiscPercent = 10, MacExpiry = ? WHERE ItemID = '100203'", {c.date(180)});
}

void people(HospitalData& h, const SqlRunner& sql, const Clock& c)
{
    h.doctor("D001", "SANTOS", "MARIA", "S2-10021", c.date(365));
    h.doctor("D002", "REYES", "JOSE");
    h.doctor("D003", "AQUINO", "BENIGNO", "S2-09988", c.date(-30));
    h.company("1001", "Maharlika Health Insurance", "I", 50000, false);
    h.company("2001", "San Isidro Hospital Employees", "S", 5000, true);
    h.company("3001", "Luzon Power Corporation", "", 20000, true);

    h.patient({"24000101", "H0001001", "CRUZ", "JUAN", "PEREZ", "M", "1948-03-14", false, c.at(-3, "14:20:00"), "201",
               "2F", "D001", "1001"});
    h.patient({"24000102", "H0001002", "SANTOS", "ANA", "LOPEZ", "F", "1985-11-02", false, c.at(-1, "09:05:00"), "301",
               "3F", "D002"});
    h.patient({"24000103", "H0001003", "GARCIA", "PEDRO", "VILLA", "M", "1962-07-21", false, c.at(-5, "22:40:00"),
               "ICU-1", "ICU", "D001", "1001"});
    h.patient({"24000104", "H0001004", "LIM", "ROSA", "TAN", "F", "1979-01-30", false, c.at(-10, "10:00:00"), "202",
               "2F", "D002", "", c.at(-1, "16:00:00"), c.at(-1, "11:00:00")});
    h.patient({"24000105", "H0001005", "DELA PAZ", "MIGUEL", "SORIANO", "M", "2016-05-09", false, c.at(-2, "07:30:00"),
               "P-101", "PED", "D002", "", "", "", true});
    h.patient({"1001A", "H0001006", "REYES", "LINDA", "CASTRO", "F", "1990-09-12", true, c.at(0, "08:15:00"), "", "OPD",
               "D002", "3001"});
    h.patient({"1002A", "H0001007", "TAN", "MARK", "ONG", "M", "2001-12-25", true, c.at(0, "02:10:00"), "", "ER", "D001"});
    h.patient({"1003A", "H0001008", "VILLANUEVA", "CARLO", "DIZON", "M", "1955-04-04", true, c.at(-1, "13:00:00"), "",
               "OPD", "D001", "", "", "", false, false});
    sql("UPDATE Patient_Data.tbOPDCounter SET LastNumber = 1003", {});
    sql("UPDATE Patient_Data.tbPatient2 SET VIP = 1 WHERE IdNum = '24000102'", {});
    sql("INSERT INTO Build_File.tbCoPatientPlan (IdNum, Package, Pelmora, HMO) VALUES "
        "('24000101', 'Executive Check-up Package', 1, 0), ('24000103', NULL, 0, 4)", {});

    h.user({"PH001", "DELA CRUZ", "MARIA", "SANTOS", "MSD", "Pharmacist", "pharma1"});
    h.user({"PH002", "BAUTISTA", "RAMON", "LIM", "RLB", "Chief Pharmacist", "super1", "15", "A", "S", "S"});
    h.user({"NS001", "GOMEZ", "LISA", "RAMOS", "LRG", "Staff Nurse", "nurse1", "20", "N", "", "", false});
}

void requests(HospitalData& h, const SqlRunner& sql, const Clock& c)
{
    // In-patient ward requests.
    h.request({"24000101", "PAR500", 6, "I", "2F", "TID", "for fever", "NS001", c.at(0, "07:45:00"), "D001"});
    h.request({"24000101", "AMX500", 21, "I", "2F", "TID", "7 days", "NS001", c.at(0, "07:46:00"), "D001"});
    h.request({"24000101", "SYR5", 5, "I", "2F", "", "", "NS001", c.at(0, "07:47:00"), "D001"});
    h.request({"24000102", "CEF750", 3, "I", "3F", "TID", "start now", "NS001", c.at(0, "09:30:00"), "D002", "PH", "20",
               true});
    h.request({"24000102", "OME20", 2, "I", "3F", "OD", "", "NS001", c.at(0, "09:31:00"), "D002"});
    // A STAT dose beside the standing order of the same item.
    h.request({"24000102", "OME20", 1, "I", "3F", "OD", "first dose now", "NS001", c.at(0, "09:45:00"), "D002", "PH",
               "20", true});
    h.request({"24000103", "MOR10", 2, "I", "ICU", "PRN", "for pain", "NS001", c.at(0, "10:05:00"), "D001"});
    h.request({"24000103", "PNSS1L", 2, "I", "ICU", "", "", "NS001", c.at(-1, "21:00:00"), "D001"});
    // Out-patient and emergency-room requests.
    h.request({"1001A", "LOS50", 30, "O", "OPD", "OD", "maintenance", "NS001", c.at(0, "08:40:00"), "D002", "PH", "20"});
    h.request({"1001A", "MET500", 60, "O", "OPD", "BID", "", "NS001", c.at(0, "08:41:00"), "D002", "PH", "20"});
    h.request({"1002A", "SAL2", 1, "E", "ER", "TID", "nebulize first", "NS001", c.at(0, "02:30:00"), "D001", "PH", "109",
               true});
    h.request({"1002A", "PAR500", 4, "E", "ER", "Q4H", "", "NS001", c.at(0, "02:31:00"), "D001", "PH", "109"});
    // Take-home prescriptions: with the take-home memo (DemoHomeMedicines).

    // Unit-dose orders: the ward's and the pharmacy's copy.
    for (const char* table : {"Station.tbNurseUnitDose", "Inventory.tbPharmaUnitDose"}) {
        sql(QStringLiteral("INSERT INTO %1 (IdNum, ItemID, DosageID, Quantity, Amount, Remark, RecordStatus, OrderDate) "
                           "VALUES ('24000101', 'AMX500', 'TID', 3, 36, '', '', ?1), "
                           "('24000103', 'OME20', 'OD', 1, 14, '', '', ?1), "
                           "('24000103', 'PNSS1L', 'Q4H', 1, 120, 'keep line open', '', ?1)")
                .arg(table),
            {c.at(-1, "08:00:00")});
    }
    sql("INSERT INTO Inventory.tbInvPrescriptionOrders (IdNum, Orders, UserID, OrderDate) VALUES ('24000103', "
        "'Omeprazole 20 mg OD before breakfast; PNSS 1 L every 8 hours', 'NS001', ?)", {c.at(0, "06:30:00")});
    sql("INSERT INTO Station.tbNurseDischargeNotice VALUES ('24000102', 'PH', ?, ?, 'GOMEZ, LISA', 'may go home')",
        {c.at(0, "13:00:00"), c.at(0, "12:30:00")});
}

void history(const SqlRunner& sql, const Clock& c)
{
    // Earlier postings of the first patient, so that returns and reprints have lines.
    sql("INSERT INTO Inventory.tbInvStockCard (HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, QtyIssued, Amount, "
        "UserID, DosageID, DoctorID, LocationID, TargetLocationID, RoomID, Shift, RevenueID, SummaryCode, Remarks, "
        "RequestNum, SourceKind, HostID, UnitPrice) VALUES "
        "('H0001001', '24000101', 'PAR500', ?1, '0000001', 12, 0, 42, 'PH001', 'TID', 'D001', '20', '20', '201', '1', "
        " 'PH', 'PH', '', '', 1, 'PHARMA-01', 3.5), "
        "('H0001001', '24000101', 'OME20', ?1, '0000001', 4, 0, 56, 'PH001', 'OD', 'D001', '20', '20', '201', '1', "
        " 'PH', 'PH', '', '', 1, 'PHARMA-01', 14), "
        "('H0001003', '24000103', 'CEF750', ?2, '0000002', 3, 0, 1155, 'PH001', 'TID', 'D001', '20', '20', 'ICU-1', '2', "
        " 'PH', 'PH', '', '', 1, 'PHARMA-01', 385)",
        {c.at(-2, "10:00:00"), c.at(-1, "16:30:00")});
    sql("UPDATE Inventory.tbPharmaCounter SET NextNumber = 3 WHERE CounterName = 'ChargeSlip'", {});
    // The ward sends back 4 of the 12 paracetamol tablets.
    sql("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, HospNum, IDNum, "
        "RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) VALUES "
        "('WCM-0001', 'PAR500', '', ?, 'H0001001', '24000101', 'PC', '0000001', 12, 4, 14, 'NS001', 'unused', 0)",
        {c.at(0, "10:30:00")});
    // Cash assessments: one unpaid of today, one paid yesterday.
    sql("INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, IdNum, "
        "HospNum, DoctorID, UnitPrice, Discount, Rate, TransDate, ORNumber, ORDate) VALUES "
        "('PH00000001', 'MENDOZA, CARMEN', 'PAR500', 'PH', 10, 30, 'PH001', 'CASH', 'CASH', 'D002', 3, 0, 0, ?1, NULL, NULL), "
        "('PH00000001', 'MENDOZA, CARMEN', 'LOS50', 'PH', 30, 450, 'PH001', 'CASH', 'CASH', 'D002', 15, 0, 0, ?1, NULL, NULL), "
        "('PH00000002', 'REYES, LINDA', 'MET500', 'PH', 60, 315, 'PH001', '1001A', 'H0001006', 'D002', 5.25, 0, 0, ?2, "
        " 'OR-0004512', ?2)",
        {c.at(0, "09:10:00"), c.at(-1, "15:00:00")});
    sql("UPDATE Billing.tbAssessmentNum SET assessmentnum = 3", {});
    // Cards: the card search takes a number for a card number and anything
    // else for a holder's last name, so most cards carry numbers.
    sql("INSERT INTO Inventory.tbPharmaCardMaster VALUES ('SC-0001', 'CRUZ', 'JUAN', 'PEREZ', 1, ?1), "
        "('1000234501', 'VILLANUEVA', 'CARLO', 'DIZON', 1, ?1), ('2000118802', 'SANTOS', 'ANA', 'LOPEZ', 2, ?1)",
        {c.date(400)});
    sql("INSERT INTO Inventory.tbPharmaCardDiscount VALUES (1, 'LOS50', 20, 60), (1, 'MET500', 20, 120), "
        "(1, '100202', 20, 60), (2, 'PAR500', 5, NULL)", {});
}

} // namespace

void loadDemoData(db::SqliteConnection& connection, const QString& siteCode, const QString& passwordKey)
{
    const SqlRunner sql = runnerFor(connection);
    HospitalData h(sql, passwordKey);
    const Clock c{connection.now()};
    // The demo states today's stock: its history came before it.
    inSavepoint(sql, [&] {
        stock::loadStatingTodaysStock(sql, [&] {
            settings(h, sql, siteCode);
            places(h);
            items(h, sql, c);
            people(h, sql, c);
            requests(h, sql, c);
            history(sql, c);
            loadDemoActivity(h, sql, c.now);
            loadDemoReportCases(h, sql, c.now);
            loadDemoHomeMedicines(h, sql, siteCode, c.now);
            loadPostedDemo(sql, c.now);
            loadCompanyDemo(h, sql, c.now);
            loadDemoUnitDose(sql, c.now);
            loadDemoReturns(sql, c.now);
            loadAssessmentDemo(h, sql, c.now);
            loadSeniorVisitDemo(h, sql, c.now);
            loadDemoCashSales(sql, c.now);
            loadSiteDemo(h, sql, siteCode, c.now);
            // Its lines were sold at their items' cost as it stands.
            giveLinesTheirCost(sql);
        });
    });
}

} // namespace hospital

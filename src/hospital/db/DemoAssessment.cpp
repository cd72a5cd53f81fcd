#include "hospital/db/DemoAssessment.h"

// Demo rows name their leading fields and keep the defaults of the rest.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace hospital {

void loadAssessmentDemo(HospitalData& h, const SqlRunner& sql, const QDateTime& now)
{
    const auto day = [&now](int days, const char* time) {
        return now.date().addDays(days).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    };
    // A second mark-up group: cash 5 %, employee 10 %, seniors 20 %, VAT 12 %.
    sql("INSERT INTO Inventory.tbPharmaMarkUpGroup VALUES ('GEN', 5, 10, 20, 20, 12)", {});

    const QMap<QString, double> stocked{{"20", 300}, {"186", 40}, {"109", 20}};
    h.item({"FES325", "Ferrous Sulfate", "325 mg tablet", "", "MED", 2.80, 2.60, 1.10, "4800016000138", "N", 0, true,
            stocked});
    h.item({"EPO4K", "Epoetin Alfa", "4,000 IU prefilled syringe", "", "MED", 950.00, 900.00, 610.00, "4800016000145",
            "N", 0, true, {{"20", 24}, {"186", 6}}});
    h.item({"CAC500", "Calcium Carbonate", "500 mg tablet", "", "MED", 5.00, 4.75, 1.60, "4800016000152", "N", 0, true,
            stocked});
    // Rate A and the mark-ups that mark-up group pricing reads.
    sql("UPDATE Inventory.tbInvMaster SET RateA = 1.60, MarkUpIn = 50, MarkUpOut = 62.5, MarkUpGroupID = 'GEN' "
        "WHERE ItemID = 'FES325'", {});
    sql("UPDATE Inventory.tbInvMaster SET RateA = 640, MarkUpIn = 40, MarkUpOut = 35 WHERE ItemID = 'EPO4K'", {});
    sql("UPDATE Inventory.tbInvMaster SET RateA = 2.10, MarkUpIn = 100, MarkUpOut = 90 WHERE ItemID = 'CAC500'", {});
    // The epoetin has a government MDRP price (used while switch 12 is on) and
    // a manufacturer's discount; the calcium a fixed price.
    sql("UPDATE Inventory.tbInvMaster SET isMDRP = 1, MDRPDrugPrice = 850, MacDiscPercent = 5, MacExpiry = ?1 "
        "WHERE ItemID = 'EPO4K'", {day(180, "00:00:00")});
    sql("UPDATE Inventory.tbInvent SET FixedPrice = 4.50 WHERE ItemID = 'CAC500'", {});

    // A dialysis out-patient covered by an HMO, with a visit today.
    h.station("HD", "Hemodialysis Unit");
    h.patient({"1004A", "H0001009", "NAVARRO", "ELENA", "RAMOS", "F", "1958-08-19", true, day(0, "06:30:00"), "", "HD",
               "D001"});
    sql("INSERT INTO Build_File.tbCoPatientPlan (IdNum, Package, Pelmora, HMO) VALUES ('1004A', NULL, 0, 4)", {});
    sql("UPDATE Patient_Data.tbOPDCounter SET LastNumber = 1004", {});
}

} // namespace hospital

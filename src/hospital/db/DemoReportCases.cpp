// The demo cases of the special reports. Stock-card lines are written as the
// drug component writes them (charges "PH"; credit memos kind 2 with the
// return codes "PC" and "C"; adjustment slips kind 3), and every document
// number is taken from its counter, so the program carries on after them.
#include "hospital/db/DemoReportCases.h"

#include "hospital/db/DemoDocuments.h"

namespace hospital {

namespace {

const char* const kECart = "117";
const char* const kHost = "PHARMA-01";

class Cases {
public:
    Cases(HospitalData& h, const SqlRunner& sql, const QDateTime& now) : h_(h), sql_(sql), today_(now.date()) {}

    void load()
    {
        emergencyCart();
        returnsAndCorrections();
        cardPurchases();
        wardCreditMemos();
        packageRequests();
        expiringStock();
    }

private:
    QString at(int day, const char* time) const
    {
        return today_.addDays(day).toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    }

    // One charge line of a slip posted from a location, priced from the item
    // master for the patient's kind.
    void charge(const QString& slip, const char* patient, const char* item, double quantity, const QString& when,
                int shift, const char* user, const char* location, const char* dosage)
    {
        writeChargeLine(sql_, {slip, QString::fromLatin1(patient), QString::fromLatin1(item), quantity, when, shift,
                               QString::fromLatin1(user), QString::fromLatin1(location), QString::fromLatin1(dosage),
                               QString::fromLatin1(kHost), false, QString(), QString()});
    }

    // A credit memo (kind 2) or an adjustment slip (kind 3) for part of a
    // charged line.
    void credit(int kind, const QString& slip, const char* item, double quantity, const QString& when, int shift,
                const char* user, const char* remarks)
    {
        writeReturnLine(sql_, {kind, takeCounterNumber(sql_, kind == 2 ? "CreditMemo" : "AdjustmentSlip"), slip,
                               QString::fromLatin1(item), quantity, when, shift, QString::fromLatin1(user),
                               QString::fromLatin1(remarks), QString::fromLatin1(kHost)});
    }

    // The emergency cart of the emergency room, stocked and switched on, with
    // a night posting to an ICU patient and one to an emergency out-patient.
    void emergencyCart()
    {
        h_.location(QString::fromLatin1(kECart), QStringLiteral("Emergency Cart"));
        for (const auto& [item, onHand, expiresIn] : std::initializer_list<std::tuple<const char*, double, int>>{
                 {"MOR10", 5, 10}, {"PAR500", 50, 0}, {"PNSS1L", 10, 0}, {"SYR5", 40, 0}})
            sql_("INSERT OR REPLACE INTO Inventory.tbInvent (ItemID, LocationID, FixedPrice, FixedCharge, OnHand, "
                 "MinStockLevel, ItemStatus, Packing, LastInventoryCount, ExpiryDate) "
                 "VALUES (?1, ?2, 0, 0, ?3, 2, 0, '1', ?3, ?4)",
                 {QString::fromLatin1(item), QString::fromLatin1(kECart), onHand,
                  expiresIn ? QVariant(at(expiresIn, "00:00:00")) : QVariant()});
        h_.setHospitalInfo(QStringLiteral("PHECartLocID"), QString::fromLatin1(kECart));
        h_.pharmacySwitch(QStringLiteral("1"), 1, QStringLiteral("SwitchECart"));

        icuCartSlip_ = takeCounterNumber(sql_, "ChargeSlip");
        charge(icuCartSlip_, "24000103", "MOR10", 2, at(-2, "02:40:00"), 3, "PH002", kECart, "PRN");
        charge(icuCartSlip_, "24000103", "PNSS1L", 1, at(-2, "02:40:00"), 3, "PH002", kECart, "");
        const QString erSlip = takeCounterNumber(sql_, "ChargeSlip");
        charge(erSlip, "1002A", "PAR500", 4, at(-1, "03:15:00"), 3, "PH002", kECart, "Q4H");
        charge(erSlip, "1002A", "SYR5", 2, at(-1, "03:15:00"), 3, "PH002", kECart, "");
    }

    // One morphine ampule of the cart slip came back unopened; the ward sent
    // back omeprazole of the first patient's slip; a cefuroxime vial was
    // charged twice on the ICU slip and corrected.
    void returnsAndCorrections()
    {
        credit(2, icuCartSlip_, "MOR10", 1, at(-1, "08:20:00"), 1, "PH002", "unopened ampule");
        credit(2, QStringLiteral("0000001"), "OME20", 2, at(-1, "09:05:00"), 1, "PH001", "discontinued");
        credit(3, QStringLiteral("0000002"), "CEF750", 1, at(-1, "17:10:00"), 2, "PH001", "charged twice");
    }

    // Paid assessments bought with discount cards: a senior citizen's card
    // (which the logbook of senior purchases lists) and a loyalty card.
    void cardPurchases()
    {
        sql_("INSERT OR IGNORE INTO Inventory.tbPharmaCardMaster VALUES ('SK-0002', 'LOPEZ', 'DIANA', 'REYES', 2, ?)",
             {at(200, "00:00:00")});
        const struct {
            int day;
            const char* time;
            const char* customer;
            const char* card;
            int cardType;
            double percent;
            const char* scNumber;
            const char* orNumber;
            const char* item;
            double quantity;
        } purchases[] = {
            {-2, "10:40:00", "CRUZ, JUAN", "SC-0001", 1, 20, "OSCA-11872", "OR-0004601", "LOS50", 30},
            {-2, "10:40:00", "CRUZ, JUAN", "SC-0001", 1, 20, "OSCA-11872", "OR-0004601", "MET500", 60},
            {-1, "14:25:00", "LOPEZ, DIANA", "SK-0002", 2, 5, "", "OR-0004602", "PAR500", 20},
        };
        QString previousOr;
        QString ref;
        for (const auto& p : purchases) {
            if (previousOr != QLatin1String(p.orNumber)) {
                ref = takeAssessmentRef(sql_);
                previousOr = QLatin1String(p.orNumber);
            }
            const bool senior = *p.scNumber != '\0';
            const db::Recordset rs = sql_(
                "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, userid, IdNum, "
                " HospNum, DoctorID, UnitPrice, Discount, Rate, DiscountName, SCNumber, CardNum, Shift, CardTypeID, "
                " CardValue, CardBasePrice, TransDate, ORNumber, ORDate) "
                "SELECT ?1, ?2, ItemID, 'PH', ?3, money_round(?3 * SellingPriceOut, 2) - money_round(?3 * SellingPriceOut * ?4 / 100.0, 2), "
                " 'PH001', 'CASH', 'CASH', 'D001', SellingPriceOut, money_round(?3 * SellingPriceOut * ?4 / 100.0, 2), ?4, ?5, "
                " ?6, ?7, '1', ?8, ?4, SellingPriceOut, ?9, ?10, datetime(?9, '+20 minutes') "
                "FROM Inventory.tbInvMaster WHERE ItemID = ?11 RETURNING AssessmentID",
                {ref, QString::fromLatin1(p.customer), p.quantity, p.percent,
                 senior ? QStringLiteral("CF-SENIOR CITIZENS DISCOUNT") : QStringLiteral("Suki Card Discount"),
                 senior ? QVariant(QString::fromLatin1(p.scNumber)) : QVariant(), QString::fromLatin1(p.card),
                 QString::number(p.cardType), at(p.day, p.time), QString::fromLatin1(p.orNumber),
                 QString::fromLatin1(p.item)});
            mustHaveWritten(rs, ref);
        }
    }

    // A credit memo of the third-floor ward that the pharmacy confirmed this
    // morning, beside the one still waiting.
    void wardCreditMemos()
    {
        sql_("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, ProcessDate, "
             "ProcessBy, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) VALUES "
             "('WCM-0002', 'CEF750', 'C', ?1, ?2, 'PH002', 'H0001003', '24000103', 'PC', '0000002', 3, 1, 385, "
             " 'NS001', 'dose changed', 0)",
             {at(0, "07:50:00"), at(0, "08:05:00")});
    }

    // Packages the package-request system sent the pharmacy: one processed
    // yesterday, one waiting today.
    void packageRequests()
    {
        sql_("INSERT INTO Inventory.tbPharmaPackageRequest (ChargeSlip, HospNum, IdNum, AccountNum, RevenueID, "
             "RequestDate, Status, ProcessBy, ProcessDate) VALUES "
             "('PKG-000101', 'H0001003', '24000103', '1001', 'PH', ?1, 'P', 'PH002', ?2), "
             "('PKG-000102', 'H0001001', '24000101', '1001', 'PH', ?3, NULL, NULL, NULL)",
             {at(-1, "13:00:00"), at(-1, "13:40:00"), at(0, "08:15:00")});
        sql_("INSERT INTO Inventory.tbPharmaPackageRequestItem (ChargeSlip, ItemID, Quantity, Amount, Status) VALUES "
             "('PKG-000101', 'PNSS1L', 2, 240, 'P'), ('PKG-000101', 'SYR5', 4, 32, 'P'), "
             "('PKG-000102', 'PAR500', 10, 35, NULL), ('PKG-000102', 'AMX500', 21, 252, NULL), "
             "('PKG-000102', 'SYR5', 2, 16, NULL)",
             {});
    }

    // Stock that runs out of date soon at the satellite and the main pharmacy.
    void expiringStock()
    {
        sql_("UPDATE Inventory.tbInvent SET ExpiryDate = ? WHERE ItemID = 'AMX500' AND LocationID = '186'",
             {at(20, "00:00:00")});
        sql_("UPDATE Inventory.tbInvent SET ExpiryDate = ? WHERE ItemID = 'CEF750' AND LocationID = '20'",
             {at(60, "00:00:00")});
    }

    HospitalData& h_;
    const SqlRunner& sql_;
    const QDate today_;
    QString icuCartSlip_;
};

} // namespace

void loadDemoReportCases(HospitalData& h, const SqlRunner& sql, const QDateTime& now)
{
    Cases(h, sql, now).load();
}

} // namespace hospital

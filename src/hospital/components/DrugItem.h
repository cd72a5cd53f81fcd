#pragma once
// What the drug component found for one item: the values its callers read
// after a successful SearchDrug. Forms keep a copy taken at look-up, so a
// later search does not change what they post.
#include <QString>

namespace hospital {

// The item's inactive flag. The hospital leaves it unset on some items, and
// callers treat that differently (some as inactive, some as active), so the
// unset state is kept apart.
enum class DrugStatus { Active, Inactive, Unknown };

struct DrugInvent {
    double StockOnHand = 0;     // at the searched location, else at the location the caller named
    QString StockLocationID;    // the location StockOnHand is of ("" when none was named)
    double SellingPriceIn = 0;  // in-patient price
    double SellingPriceOut = 0; // out-patient price
    double MarkupIn = 0;        // percents: 25 means 25 %
    double MarkupOut = 0;
    double RateA = 0;           // mark-up group base
    double RateB = 0;           // company price
    double AverageCost = 0;
    QString barCode;
    QString MacExpiry;          // "MM/dd/yyyy", "" when none
    double MacDiscPercent = 0;  // manufacturer's discount
    double MacDiscAmount = 0;
};

struct DrugSupplier {
    QString SupplierName;
};

struct DrugItem {
    QString DrugCode;     // the item code as stored
    QString DrugName;
    QString Description;
    QString GenericName;  // "" when the item has none
    DrugStatus Status = DrugStatus::Unknown;
    bool SeniorCitizenDiscounted = false;
    QString OralOrInjectible; // "O" oral
    QString LocationID;   // the location searched; "" when none
    DrugSupplier Supplier;
    DrugInvent Invent;
};

} // namespace hospital

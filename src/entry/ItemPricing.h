#pragma once
// Pricing a picked item for a patient: the price table (PriceRules.h)
// answered from the site settings and the patient's look-ups, then the
// item's fixed charge, MDRP price and GSIS amount, and the colour that tells
// the pharmacist where the line's price comes from.
#include "entry/PriceRules.h"

#include <QString>
#include <QtGlobal>

namespace entry {

// Where a line's price comes from; its Code cell shows it.
enum class PriceMark { Regular, FixedCharge, Mdrp };

// The back colour of the Code cell (0x00BBGGRR or a system colour): light
// green for a fixed charge, pink (the "MDRP" legend's) for an MDRP price, the
// tooltip background otherwise.
quint32 priceMarkColor(PriceMark mark);
inline constexpr quint32 kFixedChargeColor = 0xC0FFC0;
inline constexpr quint32 kMdrpColor = 0xFF80FF;

// The patient the conditions are asked about.
struct PricedPatient {
    QString patientId;     // admission or out-patient number ("NEW" for a master record)
    QString accountNumber; // the company account (out-patients)
    double roomMarkup = 0; // the admission's room-class mark-up, percent
};

// Conditions answered from the settings (gIsOPDPrice, gIsMarkUpGroup,
// gIsPelmora, gIsSocializePricing, the site code) and the look-ups
// (isForOutPrice, IsWithoutCompany, IsPelmoraPatient, GetOPDCompanyClass);
// the Pelmora price is the item's at location "20".
PriceContext livePriceContext(const PricedPatient& patient, const QString& itemCode);

struct ItemPriceParts {
    bool fixedCharge = true; // GetFixedCharge
    bool mdrp = true;        // the MDRP price (switch SwitchMdrpPricing and the item's flag)
    bool gsis = false;       // GetGSISAmount
};

struct ItemPrice {
    RulePrices rule;          // what the table gave
    vb::Money fixedCharge;
    bool mdrp = false;        // the unit price is the MDRP price
    vb::Money gsisAmount;
    std::optional<vb::Money> unitPrice;    // the rule's, or the MDRP price
    std::optional<vb::Money> regularPrice; // the rule's
    PriceMark mark = PriceMark::Regular;
};

ItemPrice priceItem(const PriceTable& table, const hospital::DrugItem& item, const PricedPatient& patient,
                    ItemPriceParts parts = {});

// The price a line's amount is made of when its item is picked: an MDRP
// price, else a fixed charge other than 0, else the unit price.
// The unit price is exact (a price less a rate is not rounded before it
// multiplies); a fixed charge is a money column's.
vb::MoneyFigure pickPrice(const vb::MoneyFigure& unitPrice, vb::Money fixedCharge, bool mdrp);
// The price a committed quantity is charged at: a fixed charge other than 0,
// else the unit price (which holds the MDRP price of an MDRP item).
vb::MoneyFigure commitPrice(const vb::MoneyFigure& unitPrice, vb::Money fixedCharge);

} // namespace entry

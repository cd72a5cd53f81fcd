#pragma once
// The statements the shared entry pieces send: discount rate lists, the
// out-patient price flag of a company account, the antibiotic colour legend,
// the patients-med tag and the room-class mark-up of an admission. Values
// always go in as bound parameters.
#include <QString>
#include <QStringList>
#include <optional>

namespace entry {

// The rate texts ("5%", "10%") of Inventory..tbPharmaDiscounts marked for
// type A (typeA true) or type B, in ascending order of the rate.
QStringList discountRateTexts(bool typeA);

// isForOutPrice: the account's patients pay the out-patient selling price.
// False when the account is not found.
bool isForOutPrice(const QString& accountNumber);

// The four descriptions of the antibiotic colour legend (pink, blue, green,
// orange); none when the hospital keeps no legend. A NULL reads as "".
struct ColorLegend {
    QString red;
    QString blue;
    QString green;
    QString orange;
};
std::optional<ColorLegend> colorLegend();

// The admission is tagged under patients med.
bool isPatientsMed(const QString& admissionNumber);

// The room-class mark-up of an admission (socialised pricing); none when the
// procedure returns no row. A NULL reads as "".
struct RoomMarkup {
    QString markUp;    // percent, as text
    QString roomClass;
};
std::optional<RoomMarkup> roomClassAndMarkUp(const QString& admissionNumber);

} // namespace entry

namespace entry {

// The follow-up writes of a posted line, in the posting's transaction: the
// supervisor who validated the save, the direct-transaction flag cleared
// (site DALVO), and the over-stock choice log. Keyed by slip and item.
void recordVerifier(const QString& verifierId, const QString& slip, const QString& itemId);
void clearDirectTransaction(const QString& slip, const QString& itemId);
void logOverStockChoice(const QString& choice, const QString& itemId, const QString& quantity, const QString& stock,
                        const QString& userId);

} // namespace entry

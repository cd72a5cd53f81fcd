#pragma once
// The statements the shared entry pieces send: discount rate lists, the
// out-patient price flag of a company account, the antibiotic colour legend,
// the patients-med tag and the room-class mark-up of an admission. Values
// always go in as bound parameters.
#include <QString>
#include <QVariant>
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

// The out-patient visit has a discharge date.
bool isOPDDischarged(const QString& opdNumber);

// The admission is tagged under patients med. The manual posting forms read
// the VIP column beside the tag, the ward request forms the tag alone; the
// answer is the same.
enum class PatientsMedRead { WithVip, TagOnly };
bool isPatientsMed(const QString& admissionNumber, PatientsMedRead read = PatientsMedRead::WithVip);
// The tag and the VIP mark of the admission, read together (the ward request
// form tells the one as it opens and shows the other as it ends opening).
struct PatientMarks {
    bool patientsMed = false;
    bool vip = false;
};
PatientMarks patientMarks(const QString& admissionNumber);

// The room-class mark-up of an admission (socialised pricing); none when the
// procedure returns no row. A NULL reads as "".
struct RoomMarkup {
    QString markUp;    // percent, as text
    QString roomClass;
};
std::optional<RoomMarkup> roomClassAndMarkUp(const QString& admissionNumber);

// Who issued what a posted slip's paper prints: the posters of the lines
// of its print job (`printUser`'s rows of the slip, as its template selects
// them), each once (entry/SlipIssuers.h); "" when it prints none of the
// patient's lines. Every slip prints it as "Issued by", the ward's
// requesting nurse never.
QString slipIssuedBy(const QString& printUser, const QString& patientId, const QString& slip);

} // namespace entry

namespace entry {

// The follow-up writes of a posted line, in the posting's transaction: the
// supervisor who validated the save, the direct-transaction flag cleared
// (site DALVO), and the over-stock choice log.
//
// A line is written by the line the pass has just posted of its slip and
// item, the last one written: a slip may already carry a line of the item
// (a take-home order dispensed in two sittings goes under one number, and a
// form may post one item on two lines), which a key of slip and item would
// reach too. `assignments` is the statement's own SET list; the values go
// bound. Raises (the pass rolls back) unless exactly that line was written.
void updateJustPostedLine(const QString& slip, const QString& itemId, const QString& assignments,
                          const QVariantList& values, const QString& what);
void recordVerifier(const QString& verifierId, const QString& slip, const QString& itemId);
void clearDirectTransaction(const QString& slip, const QString& itemId);
void logOverStockChoice(const QString& choice, const QString& itemId, const QString& quantity, const QString& stock,
                        const QString& userId);

} // namespace entry

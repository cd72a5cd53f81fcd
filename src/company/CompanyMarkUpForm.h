#pragma once
// What the two company-medicine forms add to the manual posting forms they
// configure: the mark-up box and its gate, the item and quantity rules, and
// the company-medicine record of each posted line.
#include "entry/ItemPick.h"
#include "entry/QuantityCheck.h"
#include "hospital/components/StockCardLine.h"
#include "posting/ManualLine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <optional>

namespace company {

// The red "COMPANY MARKUP:" caption and the mark-up box, placed in twips on
// the line of parent's boxes that starts at lineTop, the box inside parent's
// frame; Enter in the box moves on to the cell editor when it is shown.
struct MarkUpBox {
    QPointer<QLabel> caption;
    QPointer<QLineEdit> box;
};
MarkUpBox buildMarkUpBox(QWidget* parent, int captionLeft, int boxLeft, int lineTop, QLineEdit* cellEditor);

// The mark-up gate: true when the box holds a mark-up percentage its figure
// rule takes; otherwise the refusal is shown, the box takes the focus and
// nothing is picked or committed.
bool markUpGatePasses(QLineEdit* box);
// The percentage of a box the gate passed (0 for one it did not).
double markUpIn(const QLineEdit* box);

// Items by name at the current location, no patient required, no location
// choice, no generic conversion or search by admission; a quantity above
// stock refused outright only at site KVT.
entry::ItemPickRules companyPickRules(bool markNamePick);
entry::QuantityCheckRules companyQuantityRules();

// A line priced at its list cost plus the mark-up (unit price, its first
// price, the mark-up and the list cost); no fixed charge or MDRP price.
void priceAtMarkUp(posting::ManualLine& line, vb::Money listCost, double markUpPercent, vb::Money unitPrice);

// The mark-up box at Save and Print: its percentage goes into every
// company-medicine record of the save; a box that holds none refuses the
// save with the gate's message (nothing is posted).
std::optional<double> markUpAtSave(QLineEdit* box);

// The company-medicine record of a posted line: its price and list cost,
// and the mark-up of the box at the save.
void recordCompanyLine(const posting::ManualLine& line, const QString& slip, vb::Money amount, double markUpAtSave,
                       const QString& hospitalNumber, const QString& patientId);

} // namespace company

#pragma once
// What a posted-medicine list holds: the patient it shows and its lines. The
// grid only shows them; totals, discounts and reprints read the records.
#include "platform/db/TextRows.h"
#include "platform/vb/Money.h"

#include <QDateTime>
#include <QStringList>
#include <QVector>
#include <memory>

namespace hospital {
struct PatientInfo;
struct OPDPatientInfo;
}

namespace posted {

// One line as listed: the values the list computes with. The texts its
// cells show are kept with the list's (PostedLines::cells).
struct PostedLine {
    QDateTime transDate;    // column 0: when the line was posted
    QString refNum;         // column 1: charge slip, credit memo, adjustment slip or assessment
    QString itemId;         // column 4
    QString status;         // column 5: "Issued", "Returned" or "Adjusted", as the source wrote it
    vb::Money amount;       // column 7 as listed: the senior-citizen discount comes off it in net()
    vb::Money discount;     // column 8 of a cash purchase: its discount
    QString roomClass;      // column 11 of a drug line: printed before the room on the charge slip
    vb::Money baseAmount;   // column 13: a drug line's amount before any discount; a cash line's unit price
    // The senior-citizen discount the list takes off the amount, exact until
    // the line is shown, so that its net is rounded once.
    vb::MoneyFigure seniorDiscount = vb::Money();

    // The amount less the senior-citizen discount, exactly.
    vb::MoneyFigure net() const { return vb::MoneyFigure(amount) - seniorDiscount; }
    // What column 7 shows and the list counts the line at: the net to the cent.
    vb::Money shownAmount() const { return net().cents(); }
};

// The source's column headings and its lines, oldest first, with the text
// of each column of each line as the source gave it: one row of cells a
// line, each distinct text kept once (a list of a patient's years holds a
// few hundred bytes a line).
struct PostedLines {
    QStringList headers;
    QVector<PostedLine> lines;
    std::shared_ptr<const db::TextRows> cells = std::make_shared<db::TextRows>(0);
};

// How a line counts in the totals: its status, trimmed and in capitals.
enum class LineKind { Issued, Adjusted, Returned };
LineKind kindOf(const PostedLine& line);

// The patient a list shows, as the look-up found it. Every write and request
// of the list is keyed on this record, never on what the search box holds
// since.
struct ListedPatient {
    bool outPatient = false;
    QString id;             // admission or out-patient number
    QString hospitalNumber;
    QString name;
    QString doctor;
    QString stationId;
    QString station;
    QString roomNumber;
    QString room;
    QString age;
    QString sex;
    QString accountNumber;
    QString accountName;
};

// The patient of an admission or a visit, as the patient components found it.
ListedPatient listedAdmission(const hospital::PatientInfo& info);
ListedPatient listedVisit(const hospital::OPDPatientInfo& info);

} // namespace posted

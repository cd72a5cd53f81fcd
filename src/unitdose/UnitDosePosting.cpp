#include "unitdose/UnitDosePosting.h"

#include "unitdose/UnitDoseQueries.h"

#include "core/Components.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "entry/PassReads.h"
#include "entry/SlipPosting.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/Connection.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Text.h"

#include <QLocale>
#include <limits>

namespace unitdose {

namespace {

entry::SlipLineRole roleOf(const UnitDoseLine& line)
{
    if (line.state == LineState::Discontinued)
        return entry::SlipLineRole::Withdraw;
    return canSaveLine(line) ? entry::SlipLineRole::Post : entry::SlipLineRole::Skip;
}

// Raised inside the pass when a line's order is no longer open, or its dose
// was issued since the list was read, so that the whole save rolls back.
struct OrderNoLongerOpen {};
struct IssuedSinceListed {};

// The orders' items of the lines still to post.
QStringList itemsToPost(const UnitDoseLines& lines)
{
    QStringList items;
    for (const UnitDoseLine& line : lines)
        if (roleOf(line) == entry::SlipLineRole::Post && !line.posted)
            items << line.orderItem;
    return items;
}

// What the save asks again of the orders it posts, for all of them at once:
// whether each is still open, and whether a dose the list did not mark was
// issued today since.
struct OrdersNow {
    QHash<QString, OrderState> states;
    QSet<QString> issuedToday;

    static OrdersNow read(const UnitDoseLines& lines, const QString& admission, const QDate& today)
    {
        const QStringList items = itemsToPost(lines);
        QStringList notMarked;
        for (const UnitDoseLine& line : lines)
            if (roleOf(line) == entry::SlipLineRole::Post && !line.posted && !line.issuedToday)
                notMarked << line.code;
        OrdersNow now;
        now.states = CurrentOrderStates(admission, items);
        if (!notMarked.isEmpty())
            now.issuedToday = ItemsLastIssuedOn(admission, notMarked, today);
        return now;
    }
    OrderState stateOf(const UnitDoseLine& line) const { return states.value(orderKey(line.orderItem)); }
    // A dose of the line's item issued today that the line did not show.
    bool issuedSinceListed(const UnitDoseLine& line) const
    {
        return !line.issuedToday && issuedToday.contains(orderKey(line.code));
    }
};

// The server's day, as the issued-today check compares it.
QDate serverDay(entry::PassReads& reads)
{
    return QLocale::c().toDate(reads.postedAt().left(10), QStringLiteral("MM/dd/yyyy"));
}

// The lines still to post whose doses were issued since the list was read.
void dosesIssuedMeanwhile(const UnitDoseLines& lines, const OrdersNow& now, UnitDoseOutcome& outcome)
{
    for (int i = 0; i < int(lines.size()); ++i) {
        const UnitDoseLine& line = lines[i];
        if (roleOf(line) != entry::SlipLineRole::Post || line.posted || !now.issuedSinceListed(line))
            continue;
        outcome.issuedMeanwhile.append(
            {i + 1, vb::trim(line.code) + QStringLiteral(" was issued to the patient today after the list was read.")});
        if (orderKey(line.code) != orderKey(line.orderItem))
            outcome.issuedMeanwhileInPlaceOfOrders = true;
    }
}


// An order a dose may still be posted on: open in the pharmacy and on the
// ward. The ward's copy closes at Discontinue, before the save that closes
// the pharmacy's; an order closed on one side only is never charged.
bool openOnBothSides(const OrderState& order)
{
    return order.exists && !order.closed && !order.closedOnWard;
}

// The lines still to post whose orders are closed or gone now in the
// pharmacy, and those closed on the ward alone.
void ordersNoLongerOpen(const UnitDoseLines& lines, const OrdersNow& now, UnitDoseOutcome& outcome)
{
    for (int i = 0; i < int(lines.size()); ++i) {
        const UnitDoseLine& line = lines[i];
        if (roleOf(line) != entry::SlipLineRole::Post || line.posted)
            continue;
        const OrderState order = now.stateOf(line);
        const QString item = vb::trim(line.orderItem) + QLatin1Char(' ');
        if (!order.exists)
            outcome.gone.append({i + 1, item + QStringLiteral("is no longer in the unit-dose orders.")});
        else if (order.closed)
            outcome.gone.append({i + 1, item + QStringLiteral("was discontinued")
                                            + (order.closedBy.isEmpty() ? QString()
                                                                        : QStringLiteral(" by ") + order.closedBy)
                                            + QStringLiteral(".")});
        else if (order.closedOnWard)
            outcome.closedOnWard.append({i + 1, item + QStringLiteral("is discontinued on the ward.")});
    }
}

void closeDiscontinuedOrders(const UnitDoseLines& lines, const UnitDosePosting& p, int& closed)
{
    closed = 0;
    for (const UnitDoseLine& line : lines) {
        if (line.state == LineState::Discontinued) {
            CloseOrderInPharmacy(p.admission, line.orderItem, p.userId);
            ++closed;
        }
    }
}

} // namespace

hospital::StockCardLine stockCardLine(const UnitDoseLine& l, const UnitDosePosting& p, const QString& slip,
                                      double amount, const QString& when)
{
    hospital::StockCardLine line;
    line.hospitalNumber = p.hospitalNumber;
    line.patientId = p.admission;
    line.itemId = l.code;
    line.transactionDate = when;
    line.slip = slip;
    line.quantity = l.quantity;
    line.quantityIssued = 0;
    line.amount = vb::Money::fromDouble(amount);
    line.userId = p.userId;
    line.dosage = l.shownDosage();
    line.doctor = QString();
    line.locationId = p.locationId;
    line.targetLocationId = QString();
    line.room = p.room;
    line.shift = p.shift;
    line.unitDose = QStringLiteral("UD");
    // A second dose of the day goes on the card with the issued mark the list
    // showed, whatever the remarks cell came to hold: the card tells a repeat
    // the pharmacist chose from a double charge. The pass has asked the
    // server, inside its transaction, about every line the list did not mark.
    line.remarks = l.isOpen() && l.issuedToday ? kIssuedRemark : l.shownRemarks();
    line.requestNumber = l.requestNumber;
    line.sourceKind = 2;
    line.issuer = 0;
    line.hostId = p.hostId;
    // The card and the slip record the price the line was charged at, where
    // it makes the amount (never the amount over the quantity in its place).
    hospital::recordChargedPrice(line, vb::MoneyFigure::of(l.unitPrice));
    return line;
}

entry::ChargedAccount chargedAdmission(const QString& admission)
{
    entry::ChargedAccount account = entry::admissionAccount(admission, false);
    account.notCleared = true;
    account.notCashBasis = true;
    account.noDischargeNotice = true;
    return account;
}

UnitDoseOutcome postUnitDoseLines(UnitDoseLines& lines, const UnitDosePosting& p)
{
    UnitDoseOutcome outcome;
    db::Connection& connection = core::SQLConnection();
    hospital::DrugObject& drug = gDrug->Drug();
    double fallbackPrice = 0; // the in-patient price of the line being posted
    bool closedInPass = false;

    entry::SlipPostingSteps steps;
    steps.lineCount = int(lines.size());
    steps.maxLinesPerSlip = std::numeric_limits<int>::max(); // one slip takes every line
    steps.account = p.account;
    steps.document = hospital::patientAccountKey(p.admission);
    steps.role = [&](int i) { return roleOf(lines[i]); };
    steps.isPosted = [&](int i) { return lines[i].posted; };
    steps.withdraw = [&](int i) {
        CloseOrderInPharmacy(p.admission, lines[i].orderItem, p.userId);
        closedInPass = true;
    };
    steps.figures = [&](int i) {
        const UnitDoseLine& l = lines[i];
        return core::savedLine(i + 1, l.code, l.quantity, l.unitPrice, l.amount);
    };
    QHash<QString, hospital::DrugItem> items; // the pass's lines' items, read as it begins
    entry::PassReads reads; // the server's time and the print rows' descriptions, once a pass
    OrdersNow ordersNow;    // the pass's orders asked again, as it begins
    steps.preparePass = [&](const QList<int>& left) {
        QStringList codes;
        for (int i : left)
            codes << lines[i].code;
        reads.begin(codes);
        ordersNow = OrdersNow::read(lines, p.admission, serverDay(reads));
        items = drug.SearchDrugs(codes);
    };
    steps.prepare = [&](int i) {
        if (!openOnBothSides(ordersNow.stateOf(lines[i])))
            throw OrderNoLongerOpen{};
        if (ordersNow.issuedSinceListed(lines[i]))
            throw IssuedSinceListed{};
        const auto item = items.constFind(hospital::DrugObject::searchKey(lines[i].code));
        if (item == items.cend())
            return false;
        fallbackPrice = item->Invent.SellingPriceIn;
        return true;
    };
    // Unit doses go on the dispensing counter's slips at every site (the
    // number the form showed when it opened), never a user's own series.
    steps.takeSlip = [&drug] { return drug.Chargeslip().TakeDispensingChargeSlip(); };
    steps.post = [&](int i, const QString& slip) {
        const UnitDoseLine& line = lines[i];
        const double amount = line.amount > 0 ? line.amount : fallbackPrice * line.quantity;
        hospital::StockCardLine card = stockCardLine(line, p, slip, amount, reads.postedAt());
        reads.describe(card, line.code, drug);
        drug.AppendStockCard(card);
    };
    steps.committed = [&](const QString& slip, const QList<int>& posted) {
        for (int i : posted)
            lines[i].posted = true;
        if (outcome.slip.isEmpty())
            outcome.slip = slip;
    };

    try {
        const entry::SlipPostingResult result = entry::postInSlips(connection, steps);
        if (!result.refusal.isEmpty()) {
            outcome.refusal = result.refusal;
            return outcome;
        }
        for (int i : result.notPosted)
            outcome.notFound.append(i + 1);
        if (closedInPass) {
            for (const UnitDoseLine& line : lines)
                outcome.ordersClosed += line.state == LineState::Discontinued ? 1 : 0;
        } else {
            // Nothing to post: the discontinued orders are closed on their own.
            db::SaveTransaction transaction(connection, hospital::patientAccountKey(p.admission));
            closeDiscontinuedOrders(lines, p, outcome.ordersClosed);
            transaction.commit();
        }
    } catch (const IssuedSinceListed&) {
        dosesIssuedMeanwhile(lines, ordersNow, outcome);
        outcome.ordersClosed = 0;
        if (outcome.issuedMeanwhile.isEmpty())
            throw vb::AppError(vb::err::InvalidProcedureCall,
                               QStringLiteral("The unit doses changed while they were being saved; nothing was "
                                              "saved. Please save again."));
    } catch (const OrderNoLongerOpen&) {
        ordersNoLongerOpen(lines, ordersNow, outcome);
        outcome.ordersClosed = 0;
        if (outcome.gone.isEmpty() && outcome.closedOnWard.isEmpty())
            throw vb::AppError(vb::err::InvalidProcedureCall,
                               QStringLiteral("The unit-dose orders changed while they were being saved; nothing was "
                                              "saved. Please save again."));
    }
    return outcome;
}

} // namespace unitdose

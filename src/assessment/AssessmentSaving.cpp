#include "assessment/AssessmentSaving.h"

#include "assessment/AssessmentQueries.h"

#include "core/EnteredFigures.h"
#include "core/FieldValues.h"
#include "core/PrintTables.h"
#include "core/QueryHelpers.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"

#include <algorithm>
#include <functional>

namespace assessment {

namespace field = core::field;

using core::query::run;

namespace {

const QString kWalkInPrintId = QStringLiteral("CASH");

// A counter's value; NULL reads 0.
qint64 counterValue(const char* column)
{
    const db::Recordset rs = run(QStringLiteral("Select * from Billing..tbAssessmentNum"));
    if (!field::hasRow(rs))
        throw vb::AppError(50000, QStringLiteral("The assessment number counter is missing."));
    return static_cast<qint64>(field::doubleOr(rs, QLatin1String(column)));
}

// The number after the highest stored one ("PH17", "SU20" give 21); 1 for none.
qint64 numberAfterStored()
{
    const db::Recordset rs = run(QStringLiteral(
        "Select top 1 right(Refnum, len(Refnum) -2) + 1 as RefNum from Billing..tbCashAssessment "
        "where isnumeric(right(Refnum, len(Refnum) -2)) = 1 "
        "order by cast( right(Refnum, len(Refnum) -2) as decimal) Desc"));
    if (!field::hasRow(rs))
        return 1;
    return std::max<qint64>(1, static_cast<qint64>(field::doubleOr(rs.value(0, 0))));
}

// Assessments and surcharges count in one sequence: a number is used when
// either carries it.
bool sequenceNumberUsed(qint64 number)
{
    const QString n = QString::number(number);
    return field::hasRow(run(QStringLiteral("Select RefNum from Billing..tbCashAssessment where RefNum = ? or RefNum = ?"),
                             {QStringLiteral("PH") + n, QStringLiteral("SU") + n}));
}

// The first number from start on that isUsed does not know (within the
// bound of the shared number loop).
qint64 firstFree(qint64 start, const std::function<bool(qint64)>& isUsed, const QString& what)
{
    qint64 number = start;
    core::NextFreeNumber([&] { return QString::number(number); }, [&] { ++number; },
                         [&](const QString&) { return isUsed(number); }, what);
    return number;
}

bool preNumberUsed(qint64 number)
{
    return CheckSlipExists(preNumberedSlip(number));
}

// The number the next save takes, without taking it (a preview's).
QString peekNumber(NumberSource source)
{
    if (source == NumberSource::PreNumberCounter)
        return preNumberedSlip(
            firstFree(slipOfCounter(counterValue("PreNumberAssessment")), preNumberUsed, QStringLiteral("assessment slip")));
    const qint64 counter = counterValue("assessmentnum");
    return QStringLiteral("PH")
        + QString::number(firstFree(counter > 0 ? counter : numberAfterStored(), sequenceNumberUsed,
                                    QStringLiteral("assessment")));
}

QString takePreNumber()
{
    // The advance comes first: it holds the counter row until the save ends.
    run(QStringLiteral("Update Billing..tbAssessmentNum set PreNumberAssessment = "
                       "case when isnull(PreNumberAssessment, 0) < 1 then 2 else PreNumberAssessment + 1 end"));
    const qint64 counted = counterValue("PreNumberAssessment") - 1;
    const qint64 number = firstFree(counted, preNumberUsed, QStringLiteral("assessment slip"));
    if (number != counted)
        run(QStringLiteral("Update Billing..tbAssessmentNum set PreNumberAssessment = ?"), {number + 1});
    return preNumberedSlip(number);
}

QString takeNumber(const SaveRequest& request)
{
    switch (request.source) {
    case NumberSource::Counter:
        return takeAssessmentNumber(QStringLiteral("PH"));
    case NumberSource::PreNumberCounter:
        return takePreNumber();
    case NumberSource::SlipInHand: {
        const QString slip = request.slipInHand.trimmed();
        if (slip.isEmpty())
            throw vb::AppError(50000, QStringLiteral("The assessment has no slip number."));
        if (CheckSlipExists(slip))
            throw SlipNumberTaken(slip);
        return slip;
    }
    }
    return {};
}

QString generic(const SaveRequest& request, const QString& code)
{
    return request.genericOf ? request.genericOf(code) : QString();
}

void storeLine(const SaveRequest& request, const QString& refNum, const StoredRow& row)
{
    const AssessmentHeader& h = request.header;
    QVariantList values{refNum,       h.customerName, row.code,       QStringLiteral("PH"), row.quantity,
                        row.amount.toString(), QString(), h.userId,   h.idNumber,           h.hospNum,
                        h.doctorId,   row.price.toString(), row.discount.toString(),
                        row.rate,     row.discountName, h.checkerId,  h.scNumber,           row.cardNumber,
                        h.shift,      row.cardType,   row.cardValue,  row.cardBasePrice,    row.fixedPrice};
    QString statement = QStringLiteral("Inventory.dbo.Pharma_GlobalAssess ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?, ?, ?, ?");
    if (request.source != NumberSource::SlipInHand) {
        values << (h.pelmora ? QStringLiteral("1") : QStringLiteral("0")) << h.gsisNumber;
        statement += QStringLiteral(", ?, ?");
    }
    run(statement, values);
    if (request.recordDiscountType && request.source != NumberSource::SlipInHand)
        run(QStringLiteral("Update Billing..tbCashAssessment Set DiscountType = ?, DiscountRate = ? "
                           "Where refnum = ? and itemid = ?"),
            {row.discountCode, row.rate, refNum, row.code});
}

void printLine(const SaveRequest& request, const QString& refNum, const StoredRow& row)
{
    const QString description = row.label + QStringLiteral(" ") + generic(request, row.code);
    const double quantity = vb::val(row.quantity);
    const double amount = row.amount.toDouble();
    const double discount = row.discount.toDouble();
    if (request.mode == SaveMode::Preview) {
        core::AppendChargeDump(request.header.printUserId, refNum, description, quantity, amount, kWalkInPrintId,
                               row.code, row.printPrice.toDouble(), discount, vb::val(row.rate), {}, {}, {});
        return;
    }
    core::AppendCharge(request.header.printUserId, refNum, description, vb::cstr(quantity), vb::cstr(amount),
                       kWalkInPrintId, row.code, row.printPrice.toString(), vb::cstr(discount), row.printDiscountType,
                       {}, {}, {}, row.printRate);
}

} // namespace

SlipNumberTaken::SlipNumberTaken(const QString& slip)
    : std::runtime_error("slip number taken"), slip(slip)
{
}

DiscountClassWithdrawn::DiscountClassWithdrawn(const QString& entry)
    : std::runtime_error("discount class withdrawn"), entry(entry)
{
}

qint64 slipOfCounter(qint64 counter)
{
    return std::max<qint64>(1, counter);
}

QString nextPreNumberedSlip()
{
    return preNumberedSlip(slipOfCounter(counterValue("PreNumberAssessment")));
}

QString preNumberedSlip(qint64 number)
{
    return QStringLiteral("PH") + vb::format(static_cast<double>(number), QStringLiteral("00000000"));
}

bool CheckSlipExists(const QString& slip)
{
    return field::hasRow(
        run(QStringLiteral("Select RefNum from Billing..tbCashAssessment where RefNum = ? and RevenueID = 'PH'"),
            {slip}));
}

void setPreNumberCounter(qint64 number)
{
    run(QStringLiteral("Update Billing..tbAssessmentNum set PreNumberAssessment = ?"), {number});
}

QString takeAssessmentNumber(const QString& prefix)
{
    // The advance comes first: it holds the counter row until the caller's
    // transaction ends, so another workstation waits and then reads past us.
    const db::Recordset advanced =
        run(QStringLiteral("Update Billing..tbAssessmentNum set assessmentnum = assessmentnum + 1"));
    if (advanced.recordsAffected() < 1)
        throw vb::AppError(50000, QStringLiteral("The assessment number counter is missing."));
    // A counter not started (0, or NULL, which the advance leaves NULL): an
    // assessment continues after the stored numbers, a surcharge is number 1.
    const qint64 counted = counterValue("assessmentnum") - 1;
    const qint64 start = counted > 0 ? counted : prefix == QLatin1String("SU") ? 1 : numberAfterStored();
    // A counter behind the numbers already stored skips them.
    const qint64 number = firstFree(start, sequenceNumberUsed, QStringLiteral("assessment"));
    if (number != counted)
        run(QStringLiteral("Update Billing..tbAssessmentNum set assessmentnum = ?"), {number + 1});
    return prefix + QString::number(number);
}

SavedAssessment saveAssessment(const SaveRequest& request)
{
    // However a figure reached its line, it is checked again before any write.
    for (qsizetype i = 0; i < request.rows.size(); ++i) {
        const StoredRow& row = request.rows[i];
        core::checkSavedLine(int(i) + 1, {row.code, vb::val(row.quantity), row.price, row.amount});
    }
    // A slip in hand is locked under its number, so two workstations given
    // the same slip take turns and the second finds it used; a number from a
    // counter is the counter's own, its advance holding the row.
    db::SaveTransaction save(core::SQLConnection(), request.source == NumberSource::SlipInHand
                                                        ? hospital::assessmentKey(request.slipInHand)
                                                        : db::DocumentKey{});
    SavedAssessment saved;
    saved.refNum = request.mode == SaveMode::Preview && request.source != NumberSource::SlipInHand
        ? peekNumber(request.source)
        : takeNumber(request);
    // Asked again once the counter is held: a class another workstation
    // withdrew meanwhile is neither applied nor stored.
    const PickedClass& picked = request.discountClass;
    if (!picked.entry.isEmpty() && !discountClassOffered(picked.entry, picked.pharmacyList))
        throw DiscountClassWithdrawn(picked.entry);
    // Every print row of the save under one key: the user, "CASH", the number.
    if (request.mode != SaveMode::Save)
        core::EraseCharge(request.header.printUserId, kWalkInPrintId, saved.refNum, request.mode == SaveMode::Preview);
    for (const StoredRow& row : request.rows) {
        if (request.mode != SaveMode::Preview)
            storeLine(request, saved.refNum, row);
        if (request.mode != SaveMode::Save)
            printLine(request, saved.refNum, row);
    }
    if (request.source == NumberSource::SlipInHand && request.mode != SaveMode::Preview) {
        // The next slip follows the counter, a counter not started being slip 1.
        run(QStringLiteral("Update Billing..tbAssessmentNum set PreNumberAssessment = "
                           "case when isnull(PreNumberAssessment, 0) < 1 then 2 else PreNumberAssessment + 1 end"));
    }
    // Whichever way a save took its pre-printed slip, the slip box moves on
    // with the counter: a box left on the slip just used would have the next
    // save refused.
    if (request.source != NumberSource::Counter && request.mode != SaveMode::Preview)
        saved.nextSlip = preNumberedSlip(counterValue("PreNumberAssessment"));
    save.commit();
    return saved;
}

} // namespace assessment

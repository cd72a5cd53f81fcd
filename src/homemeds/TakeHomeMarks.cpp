#include "homemeds/TakeHomeMarks.h"

#include "homemeds/HomeMedsQueries.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Text.h"
#include "requests/RequestPosting.h"

#include <QStringList>

namespace homemeds {

namespace {

[[noreturn]] void refuse(const QString& why)
{
    throw vb::AppError(requests::kPostingRefused, QStringLiteral("Nothing was saved: ") + why);
}

QString stateOf(const requests::QueuedRequest& order)
{
    const QString status = order.status.trimmed().toUpper();
    QString state = order.pending()              ? QStringLiteral("waiting")
                    : status == QLatin1String("X") ? QStringLiteral("cancelled")
                                                   : QStringLiteral("dispensed");
    if (!order.chargeSlip.isEmpty())
        state += QStringLiteral(", charge slip ") + order.chargeSlip;
    return state;
}

QString named(const requests::QueuedRequest& order, const TakeHomePosted& posted)
{
    const QString shown = posted.shownAs ? posted.shownAs(order.requestNumber) : QString();
    return QStringLiteral("order %1 (%2, %3)")
        .arg(order.requestNumber, stateOf(order),
             shown.isEmpty() ? QStringLiteral("on no line of this form") : shown);
}

} // namespace

void markTakeHomeOrder(const TakeHomePosted& posted)
{
    const QString patient = vb::trim(posted.patientId);
    const QString number = vb::trim(posted.orderNumber);
    const QString item = vb::trim(posted.itemId);
    const QString slip = vb::trim(posted.slip);
    const QList<requests::QueuedRequest> rows = takeHomeOrders(patient, item);

    bool ownFound = number.isEmpty();
    QStringList others;
    for (const requests::QueuedRequest& order : rows) {
        if (!number.isEmpty() && order.requestNumber == number) {
            ownFound = true;
            continue;
        }
        const bool statusChanges = posted.dispensed && order.status.trimmed().toUpper() != QLatin1String("P");
        if (statusChanges || order.chargeSlip != slip)
            others << named(order, posted);
    }
    const QString line = QStringLiteral("line %1 (%2)").arg(posted.line).arg(item);
    if (!ownFound)
        refuse(QStringLiteral("order %1 of %2 is no longer among the patient's take-home orders of %3. Please close "
                              "the request and open it again.")
                   .arg(number, line, item));
    if (!others.isEmpty())
        refuse(QStringLiteral("the hospital marks take-home orders by patient and item, so marking %1 as %2 on "
                              "charge slip %3 would also change %4. Ask the ward about the other orders of %5, then "
                              "save again.")
                   .arg(number.isEmpty() ? line + QStringLiteral(", which answers no order,")
                                         : QStringLiteral("order %1 of %2").arg(number, line),
                        posted.dispensed ? QStringLiteral("dispensed") : QStringLiteral("issued"), slip,
                        others.join(QStringLiteral(", ")), item));

    // Each statement reaches the rows read, and no row that came in since.
    const long read = long(rows.size());
    if ((posted.dispensed && markHomeMedicineDispensed(patient, item) != read)
        || setHomeMedicineSlip(patient, item, slip) != read)
        refuse(QStringLiteral("the take-home orders of %1 changed while %2 was being saved. Please close the request "
                              "and open it again.")
                   .arg(item, line));
}

} // namespace homemeds

#include "requests/RequestCancel.h"

#include "core/RequestUpdates.h"
#include "core/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

#include <QHash>

namespace requests {

namespace {

CancelOutcome refused(const QString& why)
{
    return {false, QStringLiteral("Nothing was cancelled: ") + why + QStringLiteral(" The line stays as it was.")};
}

QString byWhom(const QueuedRequest& q)
{
    return q.processedBy.isEmpty() ? QString() : QStringLiteral(" by ") + q.processedBy;
}

// What became of a request no longer pending.
QString becameOf(const QueuedRequest& q)
{
    if (q.status.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("was already cancelled") + byWhom(q) + QStringLiteral(".");
    return QStringLiteral("was already posted") + byWhom(q)
        + (q.chargeSlip.isEmpty() ? QString() : QStringLiteral(" on charge slip ") + q.chargeSlip) + QStringLiteral(".");
}

QString named(const QueuedRequest& q, const CancelLine& line)
{
    const QString shown = line.shownAs ? line.shownAs(q.requestNumber) : QString();
    return QStringLiteral("request ") + q.requestNumber
        + (shown.isEmpty() ? QStringLiteral(" (on no line of this form)") : QStringLiteral(" (") + shown + QStringLiteral(")"));
}

} // namespace

CancelQueue wardCancelQueue()
{
    CancelQueue queue;
    queue.kind = 0;
    queue.request = [](const QString& patientId, const QString& number) -> std::optional<QueuedRequest> {
        const QList<QueuedRequest> found = queuedRequests(patientId, {number});
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    };
    queue.requestsOfItem = requestsOfItem;
    return queue;
}

CancelOutcome cancelLineRequest(const CancelLine& line, const CancelQueue& queue)
{
    const QString patient = vb::trim(line.patientId);
    const QString number = vb::trim(line.requestNumber);
    try {
        db::TransactionScope cancel(core::SQLConnection());
        // The call names the item the line's request asks for.
        QString item = vb::trim(line.code);
        if (!number.isEmpty()) {
            const std::optional<QueuedRequest> own = queue.request(patient, number);
            if (!own)
                return refused(QStringLiteral("the request is no longer in the request list."));
            if (!own->pending())
                return refused(QStringLiteral("the request ") + becameOf(*own));
            item = own->itemId;
        }
        const QList<QueuedRequest> before = queue.requestsOfItem(patient, item);
        QStringList others;
        QHash<QString, bool> wasPending;
        for (const QueuedRequest& q : before) {
            wasPending.insert(q.requestNumber, q.pending());
            if (q.pending() && q.requestNumber != number && !queue.withdrawByNumber)
                others << named(q, line);
        }
        if (!others.isEmpty())
            return refused(QStringLiteral("a cancel withdraws every pending request of %1 for this patient, and "
                                          "besides %2 it would withdraw %3. Delay the line instead, or ask the ward "
                                          "to cancel the request it no longer needs.")
                               .arg(item,
                                    number.isEmpty() ? QStringLiteral("this line, which answers no request,")
                                                     : QStringLiteral("this line's request ") + number,
                                    others.join(QStringLiteral(", "))));

        if (queue.withdrawByNumber && !number.isEmpty())
            queue.withdrawByNumber(patient, number);
        else if (!queue.withdrawByNumber)
            core::SendCancelNursingRequest(patient, QStringLiteral("PH"), item, line.userId, queue.kind);

        // Exactly the line's request has left the queue, or nothing stays.
        bool ownWithdrawn = number.isEmpty();
        QStringList alsoWithdrawn;
        for (const QueuedRequest& q : queue.requestsOfItem(patient, item)) {
            if (q.pending() || !wasPending.value(q.requestNumber, true))
                continue;
            if (q.requestNumber == number)
                ownWithdrawn = true;
            else
                alsoWithdrawn << named(q, line);
        }
        if (!alsoWithdrawn.isEmpty())
            return refused(QStringLiteral("the cancel would also have withdrawn %1, which came in meanwhile.")
                               .arg(alsoWithdrawn.join(QStringLiteral(", "))));
        if (!ownWithdrawn)
            return refused(QStringLiteral("the request list did not withdraw request ") + number + QStringLiteral("."));
        cancel.commit();
        return {true, {}};
    } catch (const std::exception& e) {
        // Rolled back: the call's own error is told, as the form always told it.
        vb::MsgBox(core::cancelFailure(e), vb::vbOKOnly, QStringLiteral("Message"));
        return {};
    }
}

} // namespace requests

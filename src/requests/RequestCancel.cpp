/*
 * Cancels a form line's pending ward request, plus any other pending requests of its item that the
 * pharmacist picked, against a queue whose calls CancelQueue carries as functions. planCancel
 * reads the queue before the pharmacist is asked and sorts the other pending requests by whether a
 * line of the form shows them. cancelChoiceQuestion turns that plan into the Yes/No/Cancel text.
 * cancelLineRequest then re-reads everything inside one save transaction, withdraws, and checks
 * the result before it commits. Every refusal is built by refused, so its text always begins
 * "Nothing was cancelled:" and ends with what to do next.
 */
#include "requests/RequestCancel.h"

#include "core/Components.h"
#include "core/RequestUpdates.h"
#include "core/SharedConnection.h"
#include "hospital/components/clsDrug.h"
#include "hospital/components/DocumentKeys.h"
#include "platform/db/Connection.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Text.h"

#include <QHash>
#include <QSet>

namespace requests {

namespace {

const QString kReopen = QStringLiteral(" Please close the request and open it again.");
const QString kAgain = QStringLiteral(" Press Cancel Request again.");

// Every refusal leaves withdrawn false, and the caller shows the text as it stands.
CancelOutcome refused(const QString& why)
{
    return {false, QStringLiteral("Nothing was cancelled: ") + why + QStringLiteral(" The line stays as it was.")};
}

// The request changed under the form: nothing of it can be done from it any more.
CancelOutcome refusedReopening(const QString& why)
{
    // The reopen hint goes into both the text and the flag, so a caller that only shows the
    // message still tells the user what to do.
    CancelOutcome outcome = refused(why + kReopen);
    outcome.reopen = true;
    return outcome;
}

QString byWhom(const QueuedRequest& q)
{
    return q.processedBy.isEmpty() ? QString() : QStringLiteral(" by ") + q.processedBy;
}

// What became of a request no longer pending.
QString becameOf(const QueuedRequest& q)
{
    // Called only on requests that are already not pending: status X, in either case, reads as
    // cancelled and any other status as posted, with the charge slip named when there is one.
    if (q.status.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("was already cancelled") + byWhom(q) + QStringLiteral(".");
    return QStringLiteral("was already posted") + byWhom(q)
        + (q.chargeSlip.isEmpty() ? QString() : QStringLiteral(" on charge slip ") + q.chargeSlip) + QStringLiteral(".");
}

QString named(const QString& number, const CancelLine& line)
{
    // A line without shownAs counts every request as shown on no line.
    const QString shown = line.shownAs ? line.shownAs(number) : QString();
    return QStringLiteral("request ") + number
        + (shown.isEmpty() ? QStringLiteral(" (on no line of this form)") : QStringLiteral(" (") + shown + QStringLiteral(")"));
}

// The line's own request, when it still can be cancelled; else what became
// of it.
struct OwnRequest {
    QString item;
    QString refusal;
};

// A line without a request number is judged by its own item code and can always go ahead. A
// numbered line must still be found in the queue and be pending, and its item is then the one the
// queue records, not the line's code.
OwnRequest ownRequest(const CancelLine& line, const CancelQueue& queue)
{
    const QString number = vb::trim(line.requestNumber);
    if (number.isEmpty())
        return {vb::trim(line.code), {}};
    const std::optional<QueuedRequest> own = queue.request(vb::trim(line.patientId), number);
    if (!own)
        return {{}, QStringLiteral("the request is no longer in the request list.")};
    if (!own->pending())
        return {{}, QStringLiteral("the request ") + becameOf(*own)};
    return {own->itemId, {}};
}

} // namespace

// cancelCallReachesQueue keeps its default of true here, so cancelLineRequest may use the hospital
// call on the ward queue.
CancelQueue wardCancelQueue()
{
    CancelQueue queue;
    queue.kind = 0;
    queue.withdrawByNumber = [](const QString& patientId, const QString& number, const QString& userId) {
        // The revoke call takes the number, then the user, then the patient, which is not the
        // order withdrawByNumber receives them in.
        gDrug->Drug().RevokePendingRequest(number, userId, patientId);
    };
    queue.request = [](const QString& patientId, const QString& number) -> std::optional<QueuedRequest> {
        // Looks the number up as a one-element list; of several matches the first is taken, and no
        // match means the request has left the list.
        const QList<QueuedRequest> found = queuedRequests(patientId, {number});
        if (found.isEmpty())
            return std::nullopt;
        return found.first();
    };
    queue.requestsOfItem = requestsOfItem;
    return queue;
}

CancelPlan planCancel(const CancelLine& line, const CancelQueue& queue)
{
    CancelPlan plan;
    const OwnRequest own = ownRequest(line, queue);
    // A refusal here always means the request changed under the form, so the plan always asks for
    // a reopen.
    if (!own.refusal.isEmpty()) {
        plan.refusal = refusedReopening(own.refusal).refusal;
        plan.reopen = true;
        return plan;
    }
    plan.item = own.item;
    const QString number = vb::trim(line.requestNumber);
    for (const QueuedRequest& q : queue.requestsOfItem(vb::trim(line.patientId), plan.item)) {
        // Requests already posted or cancelled, and the line's own, are left out: only other
        // pending ones need the pharmacist's choice.
        if (!q.pending() || q.requestNumber == number)
            continue;
        const bool shown = line.shownAs && !line.shownAs(q.requestNumber).isEmpty();
        (shown ? plan.othersOnLines : plan.othersElsewhere) << q.requestNumber;
    }
    return plan;
}

QString cancelChoiceQuestion(const CancelLine& line, const CancelPlan& plan)
{
    const QString number = vb::trim(line.requestNumber);
    QStringList others, every;
    if (!number.isEmpty())
        every << named(number, line);
    for (const QString& n : plan.othersOnLines)
        others << named(n, line);
    every << others;
    // The verb agrees with how many other requests are listed: one gives "is", two or more give
    // "are".
    const QString many = others.size() > 1 ? QStringLiteral("are") : QStringLiteral("is");
    // every lists the line's own request first and then the others, so Yes names everything that
    // would leave the queue; a line with no own number makes No say the line answers no request.
    QString question =
        vb::sentence(QStringLiteral("%1 of %2 %3 pending too.\r\n").arg(others.join(QStringLiteral(", ")), plan.item, many))
        + QStringLiteral("Yes: cancel every pending request of %1 on this form (%2).\r\n")
              .arg(plan.item, every.join(QStringLiteral(", ")))
        + (number.isEmpty() ? QStringLiteral("No: cancel this line only (it answers no request).\r\n")
                            : QStringLiteral("No: cancel this line's request %1 only.\r\n").arg(number))
        + QStringLiteral("Cancel: cancel nothing.");
    // Requests that no line shows are never offered for cancelling; the question only warns that
    // they stay pending.
    if (!plan.othersElsewhere.isEmpty()) {
        QStringList elsewhere;
        for (const QString& n : plan.othersElsewhere)
            elsewhere << named(n, line);
        question += QStringLiteral("\r\n")
            + vb::sentence(QStringLiteral("%1 %2 pending either way.")
                               .arg(elsewhere.join(QStringLiteral(", ")),
                                    elsewhere.size() > 1 ? QStringLiteral("stay") : QStringLiteral("stays")));
    }
    return question;
}

CancelOutcome cancelLineRequest(const CancelLine& line, const CancelQueue& queue, const QStringList& alsoWithdraw)
{
    const QString patient = vb::trim(line.patientId);
    const QString number = vb::trim(line.requestNumber);
    try {
        // The transaction is opened before anything is read, so the checks and the withdrawal
        // below happen inside it; every early return below leaves it uncommitted.
        db::SaveTransaction cancel(core::SQLConnection(), hospital::patientAccountKey(patient).savedAgainBy(
                                                               QStringLiteral("Cancel the request again.")));
        // The line's own request is checked again because it may have been posted or cancelled
        // since planCancel.
        const OwnRequest own = ownRequest(line, queue);
        if (!own.refusal.isEmpty())
            return refusedReopening(own.refusal);
        const QString item = own.item;

        QStringList chosen;
        if (!number.isEmpty())
            chosen << number;
        chosen << alsoWithdraw;
        // The snapshot is taken before any withdrawal; wasPending lets the check below tell which
        // requests this cancel could have moved.
        const QList<QueuedRequest> before = queue.requestsOfItem(patient, item);
        QHash<QString, bool> wasPending;
        QSet<QString> pendingNow;
        for (const QueuedRequest& q : before) {
            wasPending.insert(q.requestNumber, q.pending());
            if (q.pending())
                pendingNow.insert(q.requestNumber);
        }
        // Each request chosen must still be pending.
        for (const QString& n : alsoWithdraw) {
            // Example: alsoWithdraw {15} with 15 posted meanwhile refuses with "request 15 (...)
            // was already posted." and asks for Cancel Request again, with no reopen, since the
            // line's own request is still pending.
            if (pendingNow.contains(n))
                continue;
            QString what = QStringLiteral("is no longer in the request list.");
            for (const QueuedRequest& q : before)
                if (q.requestNumber == n)
                    what = becameOf(q);
            return refused(named(n, line) + QStringLiteral(" ") + what + kAgain);
        }

        // The hospital's call only where it reaches exactly what was chosen.
        const QSet<QString> chosenSet(chosen.begin(), chosen.end());
        // The hospital call withdraws every pending request of the item, so it is used only when
        // the pending set equals the chosen set. Example: pending {12, 15} with only 12 chosen
        // fails this test, so 12 is withdrawn by number and 15 stays pending.
        if (queue.cancelCallReachesQueue && pendingNow == chosenSet)
            core::SendCancelNursingRequest(patient, QStringLiteral("PH"), item, line.userId, queue.kind);
        else
            for (const QString& n : chosen)
                queue.withdrawByNumber(patient, n, line.userId);

        // Exactly the chosen requests have left the queue, or nothing stays.
        QSet<QString> withdrawn;
        QStringList alsoWithdrawn;
        for (const QueuedRequest& q : queue.requestsOfItem(patient, item)) {
            // Requests still pending are skipped, and so are those already not pending in the
            // snapshot; a number missing from the snapshot counts as pending before, so one that
            // arrived and left meanwhile is caught too.
            if (q.pending() || !wasPending.value(q.requestNumber, true))
                continue;
            if (chosenSet.contains(q.requestNumber))
                withdrawn.insert(q.requestNumber);
            else
                alsoWithdrawn << named(q.requestNumber, line);
        }
        // Something that was not chosen left the queue, so the transaction is not committed.
        if (!alsoWithdrawn.isEmpty())
            return refused(QStringLiteral("the cancel would also have withdrawn %1, which came in meanwhile.")
                               .arg(alsoWithdrawn.join(QStringLiteral(", ")))
                           + kAgain);
        // A chosen request that is still pending, or cannot be found, means the queue did not take
        // the withdrawal, and the form's view is out of date.
        for (const QString& n : chosen)
            if (!withdrawn.contains(n))
                return refusedReopening(QStringLiteral("the request list did not withdraw request ") + n
                                        + QStringLiteral("."));
        // Reached only when exactly the chosen requests left the queue.
        cancel.commit();
        return {true, {}};
    } catch (const db::DocumentBusy& busy) {
        // Another save holds the patient's account; its description becomes the refusal, with no
        // reopen.
        return {false, busy.description()};
    } catch (const std::exception& e) {
        // Rolled back: the call's own error is told, as the form always told it.
        vb::MsgBox(core::cancelFailure(e), vb::vbOKOnly, QStringLiteral("Message"));
        // The outcome has no refusal text, which tells the caller the message box has already
        // spoken.
        return {};
    }
}

} // namespace requests

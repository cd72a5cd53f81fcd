#pragma once
// Cancel Request on a line: the hospital's cancel call withdraws every
// pending request of the patient's item, so it is sent only when that is
// exactly the line's own request. Inside one transaction the line's request
// must still be pending and the only pending request of its item (a line
// that answers no request: no pending request of the item at all); after the
// call exactly that request must have left the queue, or nothing stays.
// Otherwise nothing is sent or kept, and the refusal says why.
#include "requests/RequestQueries.h"

#include <QString>
#include <functional>
#include <optional>

namespace requests {

// The queue a form's requests wait in, and how a line's request leaves it.
struct CancelQueue {
    int kind = 0; // the cancel call's kind: 0 ward request, 1 take-home
    // Withdraws the line's request by its number instead of the cancel call,
    // which then reaches no other request (empty: the cancel call).
    std::function<void(const QString& patientId, const QString& number)> withdrawByNumber;
    // The patient's request of a number as the queue holds it now.
    std::function<std::optional<QueuedRequest>(const QString& patientId, const QString& number)> request;
    // The patient's requests of an item, in every state.
    std::function<QList<QueuedRequest>(const QString& patientId, const QString& itemId)> requestsOfItem;
};

// The ward's queue (Station..tbNurseCommunicationFile).
CancelQueue wardCancelQueue();

struct CancelLine {
    QString patientId;
    QString requestNumber; // the line's request; "" when it answers none
    QString code;          // the line's item, sent when it answers no request
    QString userId;
    // "line 2" for a request a line of the form shows; "" for one it does not.
    std::function<QString(const QString& requestNumber)> shownAs;
};

struct CancelOutcome {
    bool withdrawn = false; // the line's request left the queue (or the line had none to withdraw)
    QString refusal;        // why nothing was cancelled; "" when a failed call was already told
};

CancelOutcome cancelLineRequest(const CancelLine& line, const CancelQueue& queue);

} // namespace requests

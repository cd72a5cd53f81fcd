#pragma once
// Cancel Request on a line: the line's own request leaves the queue, and
// other pending requests of the same item only where the pharmacist chose
// them. The hospital's cancel call withdraws every pending request of the
// patient's item, so it is sent only when that is exactly what was chosen;
// otherwise each chosen request is withdrawn by its own number. Inside one
// transaction the line's request must still be pending and the other pending
// requests of the item those the pharmacist was shown; afterwards exactly the
// chosen requests must have left the queue, or nothing stays. A refusal says
// why and what to do next.
#include "requests/RequestQueries.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace requests {

// The queue a form's requests wait in, and how a request leaves it.
struct CancelQueue {
    int kind = 0; // the cancel call's kind: 0 ward request, 1 take-home
    // The hospital's cancel call reaches this queue; where it does not, every
    // request is withdrawn by its number.
    bool cancelCallReachesQueue = true;
    // Withdraws one request by its number, reaching no other.
    std::function<void(const QString& patientId, const QString& number, const QString& userId)> withdrawByNumber;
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

// What a cancel of the line meets, read before the pharmacist is asked.
struct CancelPlan {
    QString item;                // the item the line's request asks for
    QStringList othersOnLines;   // other pending requests of the item that lines of the form show
    QStringList othersElsewhere; // other pending requests of the item that no line shows
    QString refusal;             // set when the line's own request can no longer be cancelled
    bool reopen = false;         // the refusal's next step: close the request and open it again
};

CancelPlan planCancel(const CancelLine& line, const CancelQueue& queue);

// The question a cancel asks when other pending requests of the item are on
// the form: Yes every one of them on the form, No this line's request only,
// Cancel nothing.
QString cancelChoiceQuestion(const CancelLine& line, const CancelPlan& plan);

struct CancelOutcome {
    bool withdrawn = false; // the chosen requests left the queue (or the line had none to withdraw)
    QString refusal;        // why nothing was cancelled; "" when a failed call was already told
    bool reopen = false;    // the request changed under the form: close it and open it again
};

// Withdraws the line's request and alsoWithdraw (other pending requests of
// the item the pharmacist chose), each still pending, and nothing else.
CancelOutcome cancelLineRequest(const CancelLine& line, const CancelQueue& queue, const QStringList& alsoWithdraw = {});

} // namespace requests

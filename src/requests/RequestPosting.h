#pragma once
// Posting a ward request: the slip passes of entry/SlipPosting.h configured
// for request lines. Each posted line goes to the stock card through the drug
// component (which takes its request out of the queue, or refuses a request
// that is no longer pending), with its follow-up writes in the same save: the
// over-stock choice and the supervisor who validated the save. The save is one
// transaction whatever number of slips it fills. Cancelled lines withdraw
// their requests in it; delayed lines stay pending.
#include "requests/RequestKind.h"
#include "requests/RequestLineRules.h"
#include "requests/RequestPatient.h"
#include "requests/RequestQueries.h"

#include "entry/LineNotes.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace requests {

// A step of a pass that refuses to write what it was asked to raises this,
// its description the whole message to the pharmacist: the save is rolled
// back and stops (PostingOutcome::refusal). It is raised where the
// request changed under the form, whose next step is to open it again.
inline constexpr long kPostingRefused = 50120;

// Where the requests a form posts wait, when not in the ward's queue: how a
// pass takes its slip, how a cancelled line withdraws its request, whether a
// line's request still waits as it was listed (inside the pass, before the
// line is posted; raise hospital::kRequestNotPending when it does not), what
// a posted line marks on its request (inside the pass; raise kPostingRefused
// when it would mark more than the line's own), and how the queue tells what
// became of a request. An empty hook keeps the ward's way.
struct RequestQueueHooks {
    // A pass begins (inside its transaction, before its first line): what the
    // hooks read for all of its lines is read afresh from here.
    std::function<void()> passBegins;
    std::function<QString()> takeSlip;
    std::function<void(const RequestLine& line)> withdraw;
    std::function<void(const RequestLine& line)> confirmWaiting;
    std::function<void(const RequestLine& line, int lineNumber, const QString& slip)> markPosted;
    std::function<QList<QueuedRequest>(const QString& patientId, const QStringList& numbers)> queued;
};

// What one save posts with, captured when it starts.
struct PostingRequest {
    RequestPatient patient;
    QString doctorCode;       // the requesting doctor, trimmed
    QString targetLocation;   // the requests' target location (in-patients at one site)
    QString verifierId;       // the supervisor who signed in for this save; "" for none
    QString userId;           // the user posting
    QString locationId;       // where the items come from
    QString hostId;           // the workstation, which keys the print rows
    int shift = 0;
    int maxLinesPerSlip = 20;
    RequestQueueHooks queue;
};

// A line whose request another workstation posted or the ward cancelled
// since the form listed it.
// A line whose request has gone: its 1-based number and what became of it.
using RequestGone = entry::LineNote;

struct PostingOutcome {
    QStringList slips;            // committed, in order
    QList<int> notFound;          // 1-based lines whose item is no longer found
    QList<RequestGone> gone;      // set when the save stopped on a request no longer pending
    QString refusal;              // set when the save was refused (kPostingRefused, or the account's)
    bool reopen = false;          // the refusal's next step: close the request and open it again
};

// Runs the passes over the lines, in one save. Lines are marked posted once
// it commits; `committed` then hears each slip (show it, print it). A
// database error other than a request no longer pending leaves through the
// caller with the save rolled back; a refused save is rolled back and told
// in the outcome.
PostingOutcome postRequestLines(RequestLines& lines, const PostingRequest& request, const RequestKind& kind,
                                const std::function<void(const QString& slip)>& committed);

// The stock-card line of a request line posted on a slip at `when`.
hospital::StockCardLine stockCardLine(const RequestLine& line, const PostingRequest& request,
                                      const RequestKind& kind, const QString& slip, double amount,
                                      const QString& when);

} // namespace requests

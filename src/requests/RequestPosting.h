#pragma once
// Posting a ward request: the slip passes of entry/SlipPosting.h configured
// for request lines. Each posted line goes to the stock card through the drug
// component (which takes its request out of the queue, or refuses a request
// that is no longer pending), with its follow-up writes in the same pass: the
// over-stock choice and the supervisor who validated the save. Cancelled
// lines withdraw their requests in every pass; delayed lines stay pending.
#include "requests/RequestKind.h"
#include "requests/RequestLineRules.h"
#include "requests/RequestPatient.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace requests {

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
};

// A line whose request another workstation posted or the ward cancelled
// since the form listed it.
struct RequestGone {
    int line = 0;             // 1-based
    QString what;             // what became of it, for the pharmacist
};

struct PostingOutcome {
    QStringList slips;            // committed, in order
    QList<int> notFound;          // 1-based lines whose item is no longer found
    QList<RequestGone> gone;      // set when a pass stopped on a request no longer pending
};

// Runs the passes over the lines. Lines are marked posted as their pass
// commits; `committed` hears each committed slip (show it, print it). A
// database error other than a request no longer pending leaves through the
// caller with the pass rolled back.
PostingOutcome postRequestLines(RequestLines& lines, const PostingRequest& request, const RequestKind& kind,
                                const std::function<void(const QString& slip)>& committed);

// The stock-card line of a request line posted on a slip at `when`.
hospital::StockCardLine stockCardLine(const RequestLine& line, const PostingRequest& request,
                                      const RequestKind& kind, const QString& slip, double amount,
                                      const QString& when);

// "Line 2: PAR500 was already posted by PH002 on charge slip 0000012." for
// each line that is gone.
QString describeGoneLines(const QList<RequestGone>& gone);

} // namespace requests

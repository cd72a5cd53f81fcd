#pragma once
// The posting passes of a ward request. Each pass fills one charge slip:
// the first line it posts takes the next free slip number, the following
// lines go on the same slip up to the slip's line limit, the rest wait for
// the next pass. A pass is one transaction of the shared connection (slip
// number, stock-card lines, their follow-up writes, revoked requests): it
// writes its whole slip or nothing. Lines are marked posted only once their
// pass committed, so a Save retried after an error never posts a line twice.
// The passes end when nothing is left to post or a pass posts nothing (a
// line whose item is no longer found); such lines are handed back.
#include "hospital/components/StockCardLine.h"
#include "requests/RequestLines.h"

#include <QList>
#include <QString>
#include <functional>

namespace ui {
class FlexGrid;
}

namespace requests {

struct PostingHooks {
    // Searches the line's item; false when it is no longer found.
    std::function<bool(int row)> searchItem;
    // The amount to post, after a successful search.
    std::function<double(int row)> amount;
    // The stock-card line of a row on a slip, posted at `when`.
    std::function<hospital::StockCardLine(int row, const QString& slip, double amount, const QString& when)> line;
    // Follow-up writes of a posted line, inside the pass (choice log, verifier).
    std::function<void(int row, const QString& slip)> afterLine;
    // Withdraws the request of a cancelled line (inside the pass).
    std::function<void(const QString& requestNumber)> revoke;
    // The slip number a pass takes (inside the pass, taken and advanced at once).
    std::function<QString()> takeSlip;
    // The slip in use, to show on the form.
    std::function<void(const QString& slip)> showSlip;
    // A slip committed (print it).
    std::function<void(const QString& slip)> slipDone;
    // Each row a pass handled (the form's LinesSaved).
    std::function<void()> lineHandled;
};

struct PostingResult {
    QStringList slips;       // in posting order
    QList<int> notPosted;    // rows left unposted because their item was not found
};

// Runs the passes over grid. maxLines below 1 counts as 20, the default.
PostingResult postRequest(ui::FlexGrid& grid, const RequestLines& lines, int maxLines, const PostingHooks& hooks);

// The slip number of a pass: at site KVT the user's own counter, elsewhere
// the drug component's dispensing counter; taken and advanced in one step,
// numbers already on the stock card skipped.
QString takeDispensingSlip();

} // namespace requests

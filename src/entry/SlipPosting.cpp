#include "entry/SlipPosting.h"

#include "core/PrintTables.h"
#include "platform/db/Connection.h"

#include <QSet>

namespace entry {

namespace {

constexpr int kDefaultLinesPerSlip = 20;

bool anythingToPost(const SlipPostingSteps& s)
{
    for (int i = 0; i < s.lineCount; ++i)
        if (s.role(i) == SlipLineRole::Post && !s.isPosted(i))
            return true;
    return false;
}

} // namespace

SlipPostingResult postInSlips(db::Connection& connection, const SlipPostingSteps& s)
{
    const int maxLines = s.maxLinesPerSlip < 1 ? kDefaultLinesPerSlip : s.maxLinesPerSlip;
    // However a figure reached its line, it is checked again before any write.
    if (s.figures)
        for (int i = 0; i < s.lineCount; ++i)
            if (s.role(i) == SlipLineRole::Post && !s.isPosted(i))
                core::checkSavedLine(i + 1, s.figures(i));
    SlipPostingResult result;
    if (!anythingToPost(s))
        return result;
    struct Written {
        QString slip;
        QList<int> lines;
    };
    QList<Written> written;
    {
        // One save, one transaction, whatever number of slips its lines
        // fill: a failure on the last slip leaves the first unwritten too.
        db::SaveTransaction save(connection, QList<db::DocumentKey>{s.document} + s.alsoLocked);
        // Billing may have closed the account since the form read it.
        std::optional<QString> refusal = chargeRefusal(s.account);
        if (!refusal && s.recheck)
            refusal = s.recheck();
        if (refusal) {
            result.refusal = *refusal;
            return result;
        }
        for (int i = 0; i < s.lineCount; ++i)
            if (s.role(i) == SlipLineRole::Withdraw)
                s.withdraw(i);
        QSet<int> postedNow;
        const auto left = [&] {
            QList<int> lines;
            for (int i = 0; i < s.lineCount; ++i)
                if (s.role(i) == SlipLineRole::Post && !s.isPosted(i) && !postedNow.contains(i))
                    lines.append(i);
            return lines;
        };
        // Each slip takes the lines left, up to its limit; a line that cannot
        // be posted still takes its place, and the slips end when one posts
        // nothing.
        for (QList<int> lines = left(); !lines.isEmpty(); lines = left()) {
            const int slipLimit = written.isEmpty() && s.firstSlipMaxLines > 0 ? s.firstSlipMaxLines : maxLines;
            if (s.preparePass)
                s.preparePass(lines);
            Written slip;
            result.notPosted.clear();
            for (int i : lines.mid(0, slipLimit)) {
                if (!s.prepare(i)) {
                    result.notPosted.append(i);
                    continue;
                }
                if (slip.slip.isEmpty()) {
                    slip.slip = s.takeSlip();
                    if (!s.printRows.userId.isEmpty())
                        core::EraseCharge(s.printRows.userId, s.printRows.patientId, slip.slip, false);
                }
                s.post(i, slip.slip);
                slip.lines.append(i);
                postedNow.insert(i);
            }
            if (slip.lines.isEmpty())
                break;
            written.append(slip);
        }
        save.commit();
    }
    for (const Written& w : written) {
        result.slips.append(w.slip);
        s.committed(w.slip, w.lines);
    }
    return result;
}

} // namespace entry

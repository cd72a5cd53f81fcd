#include "entry/SlipPosting.h"

#include "core/PrintTables.h"
#include "platform/db/Connection.h"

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
    while (anythingToPost(s)) {
        const int slipLimit = result.slips.isEmpty() && s.firstSlipMaxLines > 0 ? s.firstSlipMaxLines : maxLines;
        QString slip;
        QList<int> posted;
        QList<int> notPosted;
        {
            db::SaveTransaction pass(connection, QList<db::DocumentKey>{s.document} + s.alsoLocked);
            // Billing may have closed the account since the form read it.
            std::optional<QString> refusal = chargeRefusal(s.account);
            if (!refusal && s.recheck)
                refusal = s.recheck();
            if (refusal) {
                result.refusal = *refusal;
                return result;
            }
            if (s.preparePass) {
                QList<int> left;
                for (int i = 0; i < s.lineCount; ++i)
                    if (s.role(i) == SlipLineRole::Post && !s.isPosted(i))
                        left.append(i);
                s.preparePass(left);
            }
            int places = 0;
            for (int i = 0; i < s.lineCount; ++i) {
                const SlipLineRole role = s.role(i);
                if (role == SlipLineRole::Withdraw)
                    s.withdraw(i);
                if (role != SlipLineRole::Post || places >= slipLimit || s.isPosted(i))
                    continue;
                ++places;
                if (!s.prepare(i)) {
                    notPosted.append(i);
                    continue;
                }
                if (slip.isEmpty()) {
                    slip = s.takeSlip();
                    if (!s.printRows.userId.isEmpty())
                        core::EraseCharge(s.printRows.userId, s.printRows.patientId, slip, false);
                }
                s.post(i, slip);
                posted.append(i);
            }
            pass.commit();
        }
        result.notPosted = notPosted;
        if (posted.isEmpty())
            break;
        result.slips.append(slip);
        s.committed(slip, posted);
    }
    return result;
}

} // namespace entry

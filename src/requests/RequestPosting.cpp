#include "requests/RequestPosting.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "core/SlipNumbers.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Text.h"

namespace requests {

namespace {
constexpr int kDefaultLinesPerSlip = 20;
}

QString takeDispensingSlip()
{
    return TakeChargeSlip();
}

PostingResult postRequest(ui::FlexGrid& grid, const RequestLines& lines, int maxLines, const PostingHooks& hooks)
{
    const RequestColumns& c = lines.columns();
    if (maxLines < 1)
        maxLines = kDefaultLinesPerSlip;
    PostingResult result;
    QList<int> notFound;
    while (lines.CheckUnPrinted()) {
        QString slip;
        QList<int> posted;
        notFound.clear();
        {
            db::TransactionScope pass(core::SQLConnection());
            int slipLines = 1;
            for (int r = 1; r < grid.rows(); ++r) {
                const QString status = lines.status(r);
                if (status == kDelayed)
                    continue;
                if (status == kCancelled) {
                    const QString request = vb::trim(grid.textMatrix(r, c.requestNumber));
                    if (!request.isEmpty())
                        hooks.revoke(request);
                    hooks.lineHandled();
                    continue;
                }
                if (!lines.CanSaveRow(r))
                    continue;
                hooks.lineHandled();
                if (slipLines > maxLines)
                    continue;
                if (!grid.textMatrix(r, c.postedMark).isEmpty() || grid.textMatrix(r, c.code).isEmpty())
                    continue;
                if (!hooks.searchItem(r)) {
                    notFound.append(r);
                    ++slipLines;
                    continue;
                }
                const double amount = hooks.amount(r);
                if (slip.isEmpty()) {
                    slip = hooks.takeSlip();
                    hooks.showSlip(slip);
                }
                hospital::StockCardLine line = hooks.line(r, slip, amount, GetServerDate());
                gDrug->Drug().AppendStockCard(line);
                hooks.afterLine(r, slip);
                posted.append(r);
                ++slipLines;
            }
            pass.commit();
        }
        for (int r : posted)
            grid.setTextMatrix(r, c.postedMark, kPosted);
        if (posted.isEmpty())
            break;
        result.slips.append(slip);
        hooks.slipDone(slip);
    }
    result.notPosted = notFound;
    return result;
}

} // namespace requests

#pragma once
// The lines of a paid receipt as its list (frmPostedOR) shows them for a
// credit advice: the pharmacist clicks the line of an item, then Select.
#include "cashsales/frmPostedOR.h"
#include "platform/ui/RecordsetModel.h"
#include "support/UserInput.h"

#include <gtest/gtest.h>

namespace testsupport {

// A click on the receipt's line of the item; fails the test when the list
// shows no such line.
inline void clickReceiptLine(cashsales::frmPostedOR& list, const QString& item)
{
    ui::BoundGrid* lines = list.flexORDetails;
    for (int r = 0; r < lines->recordset()->rowCount(); ++r) {
        if (lines->textAt(r, 2) == item) {
            clickAt(lines->viewport(), lines->visualRect(lines->recordset()->index(r, 2)).center());
            return;
        }
    }
    ADD_FAILURE() << "the receipt lists no line of " << item.toStdString();
}

} // namespace testsupport

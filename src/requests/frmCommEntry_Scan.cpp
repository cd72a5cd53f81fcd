// Barcode verification of request lines: the scanned text is compared with
// the line's bar code; a mismatch asks whether to scan again, cancel the
// request or change the line to another item. A line counts as verified
// only after a matching scan, a cancel that took place or a change that
// filled the line, so that nothing is handed out unchecked.
#include "requests/frmCommEntry.h"

#include "requests/DrugSearch.h"

#include "core/Globals.h"
#include "core/ScannedCode.h"
#include "dialogs/frmMessageBoxBarCode.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/MsgBox.h"

#include <QLineEdit>

namespace requests {

void frmCommEntry::verifyScan(bool usable)
{
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    if (ScanRow < 1 || ScanRow >= g.rows())
        ScanRow = r; // the grid's EnterCell has not placed the scan yet
    RequestLine& line = lines_[r - 1];
    line.scan = ScanMark::Judging;
    showRow(r);
    const QString scanned = txtEntry->text();
    if (scanned == line.barCode || line.barCode.isEmpty()) {
        acceptScan(false);
        return;
    }
    ui::defaultForm<dialogs::frmMessageBoxBarCode>().showModal();
    if (gBarcodeRetryScan) {
        refuseScan();
        return;
    }
    if (!gBarcodeCancelRequest) {
        // Change Request: the scanned item takes the line's place. The scan
        // is read as every entry grid reads one: a barcode names its item.
        const QString code = core::itemCodeOfScan(scanned);
        bool filled = false;
        if (isDuplicateCode(lines_, code, r - 1)) {
            vb::MsgBox(QStringLiteral("The same medicine was already requested"), vb::vbExclamation);
        } else if (const auto item = searchDrugFor(code, patient_); item && usable) {
            if (item->Status != hospital::DrugStatus::Active) {
                vb::MsgBox(QStringLiteral("The drug was set to inactive.  Please refer to pharmacy warehouse staff."));
            } else {
                fillLine(r, *item, true);
                // The line posts the item of its code: the new item's.
                lines_[r - 1].code = item->DrugCode;
                showRow(r);
                checkQuantityOfNewItem(r);
                filled = true;
            }
        } else if (usable) {
            // Nothing changes: said, not left for the pharmacist to guess.
            vb::MsgBox(QStringLiteral("No item has the code or barcode ") + code
                           + QStringLiteral(": the line keeps its item. Scan the item again, or type its code."),
                       vb::vbExclamation, QStringLiteral("MESSAGE"));
        }
        if (filled)
            acceptScan(false);
        else
            refuseScan();
        return;
    }
    cmdCancel_Click();
    if (lines_[r - 1].isCancelled())
        acceptScan(cancelledScanShowsWrong());
    else
        refuseScan(); // the cancel was not confirmed: the line is still unverified
}

void frmCommEntry::acceptScan(bool wrongPicture)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    RequestLine& line = lines_[r - 1];
    line.scan = ScanMark::Verified;
    line.scanPicture = wrongPicture ? LinePicture::Refused : LinePicture::Scanned;
    showRow(r);
    const int next = ScanRow < g.rows() - 1 ? ScanRow + 1 : ScanRow;
    g.setRow(next);
    ScanRow = next;
    editor_->putTextBox(ScanRow, c.code);
    txtEntry->setText(lines_[ScanRow - 1].code);
    // Selected whole, so that the next scan replaces the code shown instead
    // of being appended to it.
    txtEntry->selectAll();
    gridFocusHandled();
}

void frmCommEntry::refuseScan()
{
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    RequestLine& line = lines_[r - 1];
    line.scan = ScanMark::Unscanned;
    line.scanPicture = LinePicture::Refused;
    showRow(r);
    g.setRow(ScanRow);
    txtEntry->setText(lines_[ScanRow - 1].code);
    txtEntry->selectAll(); // the scan tried again replaces it
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

} // namespace requests

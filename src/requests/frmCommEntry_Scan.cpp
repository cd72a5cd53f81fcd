// Barcode verification of request lines: the scanned text is compared with
// the line's bar code; a mismatch asks whether to scan again, cancel the
// request or change the line to another item. A line counts as verified
// only after a matching scan, a cancel that took place or a change that
// filled the line, so that nothing is handed out unchecked.
#include "requests/frmCommEntry.h"

#include "core/Components.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "dialogs/frmMessageBoxBarCode.h"
#include "hospital/components/clsDrug.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/MsgBox.h"
#include "requests/ScanMarks.h"

#include <QLineEdit>

namespace requests {

void frmCommEntry::verifyScan(bool usable)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    if (ScanRow < 1 || ScanRow >= g.rows())
        ScanRow = r; // the grid's EnterCell has not placed the scan yet
    g.setTextMatrix(r, c.scanMark, QString());
    const QString scanned = txtEntry->text();
    const QString expected = g.textMatrix(r, c.barCode);
    if (scanned == expected || expected.isEmpty()) {
        acceptScan(false);
        return;
    }
    ui::defaultForm<dialogs::frmMessageBoxBarCode>().showModal();
    if (gBarcodeRetryScan) {
        refuseScan();
        return;
    }
    if (!gBarcodeCancelRequest) {
        // Change Request: the scanned item takes the line's place.
        bool filled = false;
        if (core::IsDuplicateInColumn(g, c.code, scanned, 1)) {
            vb::MsgBox(QStringLiteral("The same medicine was already requested"), vb::vbExclamation);
        } else if (searchItem(scanned) && usable) {
            if (gDrug->Drug().Status() != hospital::DrugStatus::Active) {
                vb::MsgBox(QStringLiteral("The drug was set to inactive.  Please refer to pharmacy warehouse staff."));
            } else {
                fillChangedLine(r);
                // The line posts the item of its code cell: the new item's.
                g.setTextMatrix(r, c.code, gDrug->Drug().Item().DrugCode);
                filled = true;
            }
        }
        if (filled)
            acceptScan(false);
        else
            refuseScan();
        return;
    }
    cmdCancel_Click();
    if (lines().isCancelled(r))
        acceptScan(cancelledScanShowsWrong());
    else
        refuseScan(); // the cancel was not confirmed: the line is still unverified
}

void frmCommEntry::acceptScan(bool wrongPicture)
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    g.setTextMatrix(r, c.scanMark, QStringLiteral("1"));
    g.setCellPictureAt(r, 0, scanPicture(wrongPicture ? ScanPicture::Wrong : ScanPicture::Checked));
    const int next = ScanRow < g.rows() - 1 ? ScanRow + 1 : ScanRow;
    g.setRow(next);
    ScanRow = next;
    editor_->putTextBox(ScanRow, c.code);
    txtEntry->setText(g.textMatrix(ScanRow, c.code));
    gridFocusHandled();
}

void frmCommEntry::refuseScan()
{
    const RequestColumns& c = columns();
    ui::FlexGrid& g = *flexMSEntry;
    const int r = g.row();
    g.setTextMatrix(r, c.scanMark, QStringLiteral("0"));
    g.setCellPictureAt(r, 0, scanPicture(ScanPicture::Wrong));
    g.setRow(ScanRow);
    txtEntry->setText(g.textMatrix(ScanRow, c.code));
    if (txtEntry->isVisible())
        txtEntry->setFocus();
}

} // namespace requests

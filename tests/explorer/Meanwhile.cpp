#include "Meanwhile.h"

#include "support/HospitalDb.h"

#include "platform/ui/FlexGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace explorer {

namespace {

// A colleague's change: the rows it may touch, and the statement that
// touches one (?1), as that workstation's save leaves it (?2 is the time).
struct Change {
    const char* verb;
    const char* candidates;
    const char* statement;
};

const Change kChanges[] = {
    {"withdraws class",
     "SELECT RevenueID FROM Build_File.tbcorevenuecode WHERE lgrp = 'D' AND (PHActive = 'Y' OR cashieractive = 'Y') "
     "ORDER BY RevenueID",
     "UPDATE Build_File.tbcorevenuecode SET PHActive = 'N', cashieractive = 'N' WHERE RevenueID = ?1 AND ?2 IS NOT NULL"},
    {"reprices", "SELECT ItemID FROM Inventory.tbInvMaster ORDER BY ItemID",
     "UPDATE Inventory.tbInvMaster SET SellingPriceIn = round(ifnull(SellingPriceIn, 0) * 1.1 + 1, 2), "
     "SellingPriceOut = round(ifnull(SellingPriceOut, 0) * 1.1 + 1, 2) WHERE ItemID = ?1 AND ?2 IS NOT NULL"},
    {"posts request",
     "SELECT RequestNum FROM Station.tbNurseCommunicationFile WHERE trim(ifnull(RecordStatus, '')) = '' "
     "ORDER BY RequestNum",
     "UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P', ChargeSlip = '0009999' WHERE RequestNum = ?1 "
     "AND ?2 IS NOT NULL"},
    {"cancels request",
     "SELECT RequestNum FROM Station.tbNurseCommunicationFile WHERE trim(ifnull(RecordStatus, '')) = '' "
     "ORDER BY RequestNum",
     "UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE RequestNum = ?1 AND ?2 IS NOT NULL"},
    {"closes the bill of", "SELECT IdNum FROM Patient_Data.tbPatient WHERE BillingDate IS NULL ORDER BY IdNum",
     "UPDATE Patient_Data.tbPatient SET BillingDate = ?2 WHERE IdNum = ?1"},
    {"clears", "SELECT IdNum FROM Patient_Data.tbPatient ORDER BY IdNum",
     "INSERT INTO Inventory.tbPharmaDischargeClearance (IDNum, RevenueID, UserID, ClearDate, ClearRemarks) "
     "VALUES (?1, 'PH', 'PH002', ?2, 'cleared') ON CONFLICT (IDNum, RevenueID) DO UPDATE SET ClearDate = excluded.ClearDate"},
    // Billing pays a credit advice out.
    {"settles credit advice",
     "SELECT DISTINCT AdviseNo FROM Billing.tbCashCreditAdvise WHERE ifnull(RecordStatus, '') = '' ORDER BY AdviseNo",
     "UPDATE Billing.tbCashCreditAdvise SET RecordStatus = 'P' WHERE AdviseNo = ?1 AND ?2 IS NOT NULL"},
    // Purchasing receives a delivery dearer than the stock on hand.
    {"raises the average cost of", "SELECT ItemID FROM Inventory.tbInvMaster ORDER BY ItemID",
     "UPDATE Inventory.tbInvMaster SET AverageCost = round(ifnull(AverageCost, 0) * 1.1 + 0.5, 2) "
     "WHERE ItemID = ?1 AND ?2 IS NOT NULL"},
    // The ward sends back one unit of the patient's last charge on a memo of
    // its own numbering.
    {"sends a return memo of",
     "SELECT DISTINCT s.IdNum FROM Inventory.tbInvStockCard s JOIN Patient_Data.tbPatient p ON p.IdNum = s.IdNum "
     "WHERE s.Quantity > 0 AND ifnull(s.RefNum, '') <> '' ORDER BY s.IdNum",
     "INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, HospNum, IDNum, "
     "RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) "
     "SELECT printf('WCM-9%03d', (SELECT count(*) FROM Inventory.tbPharmaCommunication)), s.ItemID, '', ?2, "
     "s.HospNum, s.IdNum, 'PC', s.RefNum, s.Quantity, 1, round(s.Amount / s.Quantity, 2), 'NS001', 'not needed', 0 "
     "FROM Inventory.tbInvStockCard s WHERE s.IdNum = ?1 AND s.Quantity > 0 AND ifnull(s.RefNum, '') <> '' "
     "ORDER BY s.rowid DESC LIMIT 1"},
};

// Every text the window shows: boxes, labels, lists' choices, grid cells.
QSet<QString> shownTexts(const QWidget& window)
{
    QSet<QString> texts;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        texts << box->text().trimmed();
    for (const QLabel* label : window.findChildren<QLabel*>())
        texts << label->text().trimmed();
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        texts << list->currentText().trimmed().section(u'-', 0, 0); // "CF-SENIOR ..." shows class CF
    for (const ui::FlexGrid* grid : window.findChildren<ui::FlexGrid*>())
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 0; c < grid->cols(); ++c)
                texts << grid->textMatrix(r, c).trimmed();
    return texts;
}

} // namespace

Meanwhile::Meanwhile(testsupport::HospitalDb& hospital)
    : hospital_(hospital)
{
}

QStringList Meanwhile::column(const QString& sql) const
{
    QStringList values;
    const db::Recordset rs = hospital_.sql(sql);
    for (const QVariantList& row : rs.rows())
        values << row.value(0).toString().trimmed();
    return values;
}

QString Meanwhile::change(int what, const QWidget& window) const
{
    const Change& change = kChanges[what % std::size(kChanges)];
    QStringList candidates = column(QLatin1String(change.candidates));
    // What the form shows first: a colleague's change matters to this
    // pharmacist where it touches the customer, the lines or the class on it.
    const QSet<QString> shown = shownTexts(window);
    QStringList onTheForm;
    for (const QString& candidate : candidates)
        if (shown.contains(candidate))
            onTheForm << candidate;
    if (!onTheForm.isEmpty())
        candidates = onTheForm;
    if (candidates.isEmpty())
        return {};
    const QString target = candidates.at((what / int(std::size(kChanges))) % candidates.size());
    return QStringLiteral("meanwhile %1 %2").arg(QLatin1String(change.verb), target);
}

void Meanwhile::make(const QString& line)
{
    for (const Change& change : kChanges) {
        const QString prefix = QStringLiteral("meanwhile %1 ").arg(QLatin1String(change.verb));
        if (!line.startsWith(prefix))
            continue;
        const QString target = line.mid(prefix.size()).trimmed();
        hospital_.sql(QLatin1String(change.statement),
                      {target, hospital_.connection().now().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
        ++made_;
        return;
    }
}

} // namespace explorer

#pragma once
// The stock-card writer of the cash sale, which does not post through the
// drug component: one line per sold item through Inventory.dbo.Drug_AddStockCard.
#include "platform/vb/Money.h"

#include <QString>
#include <QVector>

namespace core {

// The 33 values of one cash stock-card line, by the procedure's parameter
// number. Texts left empty are sent as empty texts.
struct CashStockCardLine {
    QString hospitalNumber;   // 1: "CASH"
    QString idNum;            // 2: "CASH" or a receipt number of the sale
    QString itemId;           // 3
    QString transDate;        // 4: the workstation's date, as the caller writes it
    QString refNum;           // 5: the line's receipt number ("PH" + number)
    double quantity = 0;      // 6
    double issuedQuantity = 0; // 7
    vb::Money amount;         // 8: what the customer pays for the line
    QString userId;           // 9: gEmployeeCode
    QString remarks;          // 10
    QString postedBy;         // 11: gEmployeeCode again
    QString locationId;       // 12
    QString targetLocation;   // 13
    QString notPlaced;        // 14: never reaches the statement
    QString department;       // 15: "PH"
    QString revenueCode;      // 16: "PH"
    QString mark;             // 17: "*"
    QString kind;             // 18: "D"
    QString value19;          // 19
    QString requestNumber;    // 20
    QString patientType;      // 21: "O"
    int value22 = 0;          // 22
    int value23 = 0;          // 23
    QString discountLabel;    // 24
    int isDiscounted = 0;     // 25
    QString customerName;     // 26
    QString invoiceNumber;    // 27: "PH" + drug number or "SC" + non-drug number
    QString cashReportDate;   // 28: gCashReportDate
    int shift = 0;            // 29
    int isSenior = 0;         // 30
    QString lineDiscount;     // 31
    QString value32;          // 32
    QString customerLabel3;   // 33
};

// Writes one line. Errors are raised again with the source
// "mdlMain.AppendStockCard". Inside a caller's transaction it joins it.
void AppendStockCard(const CashStockCardLine& line);

// Writes the lines of one sale as a whole: all of them or, on an error,
// none (the error is raised again as AppendStockCard raises it).
void AppendStockCards(const QVector<CashStockCardLine>& lines);

} // namespace core

#pragma once
// The cash sale's components: the report date (gCashDate), the cash slip and
// invoice counters (gCashNumbers) and the invoice component (gCashInvoice).
#include "hospital/components/Component.h"

#include <QDate>
#include <QString>

namespace hospital {

class CashDate : public Component {
public:
    // Reads the date cash sales are reported under: the server's date.
    void GetReportStatus();
    QDate ReportDate() const { return reportDate_; }

private:
    QDate reportDate_;
};

// Connected and released only.
class clsCashInvoice : public Component {};

// The cash slip ("PH" + 8 digits), drug invoice ("PH" + number) and
// non-drug invoice ("SC" + number) counters.
class CashNumbers : public Component {
public:
    // Makes CashNumber, DrugNumber and NonDrugNumber current.
    void GetNumbers();
    double CashNumber() const { return cash_; }
    double DrugNumber() const { return drug_; }
    double NonDrugNumber() const { return nonDrug_; }

    // Moves counters on: 1 a further drug slip (slip and drug invoice), 2 a
    // further non-drug slip (slip and non-drug invoice), 4 the non-drug lines
    // of a sale start on a slip of their own (slip). Other kinds do nothing.
    void UpdateCashNumbers(int kind);

    // Handed the numbers the sale form shows when it is cleared: a number that
    // a saved sale already carries is moved past, so the form shows free
    // numbers when it reads them again. The arguments are not changed.
    void UpdateNumberGroup(const QString& slip, const QString& drugInvoice, const QString& nonDrugInvoice,
                           const QString& reportDate);

    // Take a number and advance past it in one step, skipping numbers that
    // a saved sale carries: the cash slip "PH" + 8 digits, the invoices.
    QString TakeCashSlip();
    QString TakeDrugInvoice();
    QString TakeNonDrugInvoice();

    static QString slipText(double cashNumber);

private:
    // Whether a saved sale carries any of the numbers given ("" asks nothing).
    bool anyUsed(const QString& slip, const QString& drugInvoice, const QString& nonDrugInvoice);
    bool slipUsed(const QString& slip);
    bool invoiceUsed(const QString& invoice);

    double cash_ = 0;
    double drug_ = 0;
    double nonDrug_ = 0;
};

} // namespace hospital

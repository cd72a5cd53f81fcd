#pragma once
// The posted lines of one slip, as a reprint rebuilds its print rows from them.
#include "platform/vb/Money.h"

#include <QDateTime>
#include <QString>
#include <QVector>

namespace posted {

// A line of a charge slip.
struct ChargeSlipLine {
    QString userId;        // the key the slip's print rows are kept under
    QString dispenserName;
    QString encoder;
    QDateTime dateTrans;
    QString refNum;
    QString itemId;
    double quantity = 0;
    vb::Money amount;
    vb::Money unitPrice;
    vb::Money discount;
    QString discountType;
    QString dosageId;
};

// A line of a credit memo or an adjustment slip.
struct MemoSlipLine {
    QString userId;        // the key the memo's print rows are kept under
    QString dispenserName; // who received the items back
    QString encoder;
    QString itemId;
    double quantity = 0;   // as stored (a return may be negative)
    vb::Money amount;
    QString chargeSlip;    // the slip the item was issued on
};

// What the drug profile prints of the patient besides the list's labels.
struct PatientCategory {
    QString age;
    QString sex;
    bool seniorCitizen = false;
    bool patientsMedicines = false;
    bool cash = false;
};

} // namespace posted

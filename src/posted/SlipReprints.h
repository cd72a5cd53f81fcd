#pragma once
// Reprints of the slips behind a posted list's lines. A reprint rebuilds the
// print rows of that one slip from its posted lines, in one transaction and
// under the one key the template reads them by (an in-patient reprint first
// deletes every row of the patient's slip, whoever wrote it; an out-patient
// reprint touches only its own key's rows), then prints the slip template without a dialog as many
// times as the copies setting says (at site ZEK the copies dialog asks; no
// answer prints nothing). A slip without posted lines, or whose patient is no
// longer found, prints nothing.
#include "posted/PostedLine.h"

namespace posted {

// The listed patient and the row the user chose.
struct ReprintRequest {
    ListedPatient patient;
    QString slipNumber;     // column 1, trimmed
    QDateTime requestDate;  // column 0
    QString roomClass;      // column 11: printed before the room number
};

// The charge slip of an issued line: "ChargeSlip1.rpt" for an in-patient,
// "OPDChargeSlipReprint.rpt" for an out-patient.
void ReprintChargeSlip(const ReprintRequest& request);

// The credit memo (kind 1) or adjustment slip (any other kind) of a returned
// or adjusted line. Errors are raised again under "frmListPosted.GetChargeRecords".
void ReprintMemo(const ReprintRequest& request, int kind);

// The description a slip prints for an item: drug name first on an
// in-patient charge slip, generic name first elsewhere.
enum class DescriptionOrder { DrugNameFirst, GenericFirst };
QString SlipDescription(const QString& drugName, const QString& description, const QString& genericName,
                        DescriptionOrder order);

} // namespace posted

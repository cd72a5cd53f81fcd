#pragma once
// Where the in-patient and out-patient return forms differ: one design,
// configured by the patient's kind (captions, window size, grid widths, which
// label shows what, how the lines' cell editor moves and what an item pick
// fills, the save's checks and the slips).
#include "returns/ReturnLine.h"
#include "returns/ReturnSaveChecks.h"

#include <QList>
#include <QString>

namespace returns {

struct ReturnFormKind {
    bool inPatient = true;
    QString captionSuffix;      // "( IN-PATIENT )"
    QString patientFrame;       // the patient frame's caption
    QString numberCaption;      // the caption of the number box
    int widthTwips = 0;
    int heightTwips = 0;
    int unitDivisor = 12;       // the grid's width unit: width / unitDivisor
    QString gridHeader;

    // The patient labels (lblPatInfo) and their captions, in index order.
    QList<QString> labelCaptions;
    int nameLabel = 2;
    int doctorLabel = 3;
    int documentLabel = 5;
    int totalLabel = 6;

    // The lines: the in-patient pick takes the whole quantity issued; the
    // out-patient form leaves the quantity to be confirmed. The out-patient
    // slip cell is filled only by its picker, and Home reaches it.
    bool pickTakesWholeQuantity = true;
    bool slipPickOnly = false;
    int firstEditorColumn = 1;
};

const ReturnFormKind& inPatientReturnKind();
const ReturnFormKind& outPatientReturnKind();

// "Post Returned Medicines ( IN-PATIENT )" or "Adjust Posted Medicines ( ... )".
QString returnCaption(const ReturnFormKind& kind, ReturnDocument document);

// The checks of a Save, in their order.
QList<ReturnCheck> saveChecks(const ReturnFormKind& kind, const QString& siteCode);

} // namespace returns

#pragma once
// Every statement the cash sale forms send themselves, with typed results.
#include <QString>
#include <vector>

namespace cashsales {

// A generic of the patient's transcription still to sell.
struct TranscriptionLine {
    QString genericCode;
    QString genericName;
    double quantity = 0;
    QString dosage;
    QString remarks;
    QString requestNumber;
};

std::vector<TranscriptionLine> ListTranscription(const QString& idNum, const QString& roomId);

// The patient's written orders; "" when there are none.
QString PrescriptionOrders(const QString& idNum);

// True when a sale already holds the transcription line (another
// workstation sold it after this one listed it).
bool TranscriptionLineSold(const QString& requestNumber);

} // namespace cashsales

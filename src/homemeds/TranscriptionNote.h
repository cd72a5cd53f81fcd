#pragma once
// The transcription note of an admission (TranscriptionNote.rpt): the
// patient's transcribed orders, printed through the print dialog so the
// pharmacist picks the printer.
#include <QString>

class QWidget;

namespace homemeds {

// Prints the note of the admission, issued by the user named. Raises
// vb::AppError when the template cannot be opened or run; nothing prints
// then, and nothing prints when the user cancels the dialog.
void PrintTranscriptionNote(const QString& admission, const QString& issuedBy, QWidget* parent);

} // namespace homemeds

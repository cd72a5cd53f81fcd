#pragma once
// A laid-out document written as a PDF file by the engine itself, page after
// page as the pages are built: each text one operator, its fonts embedded as
// subsets with their glyphs' texts (so that every character prints and the
// text can be searched and copied), pictures as images, every item where
// Qt's painter puts it on a printer. Pages are compressed beside the layout
// on a second thread. A face that cannot be embedded leaves the document to
// Qt's PDF writer.
//
// The file appears whole or not at all: it is written beside its name and
// takes the name once complete; a failure or a cancel leaves nothing.
#include "platform/report/Document.h"

#include <functional>

namespace report {

// Told after each page: the pages written and how many there are. It may
// raise (the user cancelled): the writing stops and no file is left.
using PdfProgress = std::function<void(int written, int pages)>;

// Says how far the writing has come to the long work in scope
// (ui::reportProgress), which raises ui::WorkCancelled once the user cancelled.
void reportPdfProgress(int written, int pages);

struct PdfOptions {
    PdfProgress progress = reportPdfProgress;
    bool compressAside = true; // compress pages on a second thread where there is a second core
};

// Writes the document to a PDF file; false when the file could not be
// written. Raises what `progress` raises.
bool writePdf(const Document& document, const QString& path, const PdfOptions& options = {});

} // namespace report

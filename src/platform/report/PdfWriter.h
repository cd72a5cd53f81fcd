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
// The same writing goes to any other target (a print job) that keeps what
// was written only once the document is whole.
#include "platform/report/Document.h"

#include <QPageRanges>
#include <functional>

class QIODevice;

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
    QPageRanges pages;         // the pages to write (the first is 1); none chosen: every page
};

// Where a PDF document goes. The writing may take two tries: the engine's,
// then Qt's writer where a face cannot be embedded. What a try writes may go
// through a second thread (one at a time), so the device must not care which.
class PdfTarget {
public:
    virtual ~PdfTarget() = default;
    // A device open for writing a try, or nullptr when none can be opened.
    virtual QIODevice* open() = 0;
    // The try is whole: it is kept. False when it could not be.
    virtual bool keep() = 0;
    // The try is given up (it failed, or the user cancelled): nothing of it
    // is kept.
    virtual void drop() = 0;
};

// Writes the document to a PDF file; false when the file could not be
// written. Raises what `progress` raises.
bool writePdf(const Document& document, const QString& path, const PdfOptions& options = {});
// Writes the document to the target; false when it could not be written or
// kept. Raises what `progress` raises, the try given up first.
bool writePdf(const Document& document, PdfTarget& target, const PdfOptions& options = {});

} // namespace report

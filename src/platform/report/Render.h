#pragma once
// Drawing laid-out pages with QPainter, on any device: a screen widget, an
// image, a printer or a PDF file.
#include "platform/report/Document.h"

#include <QImage>

class QPainter;
class QPagedPaintDevice;

namespace report {

// Draws page `index` so that the page fills `target` (device coordinates).
void renderPage(QPainter& painter, const Document& document, int index, const QRectF& target);

// The page as an image, `scale` device pixels per point.
QImage renderPageImage(const Document& document, int index, double scale = 1.0);

// Draws every page on a paged device (printer, PDF writer), one page per sheet,
// each page built, drawn and let go in turn. The device's page size is set to
// the document's. Inside long work (ui/LongWork.h) each page says how far the
// drawing is; once the user cancelled, ui::WorkCancelled is raised after the
// page, a printer's job aborted first.
void renderDocument(QPagedPaintDevice& device, const Document& document);

// Writes the document to a PDF file, whole or not at all: false when the file
// could not be written; cancelled (as renderDocument), it raises and leaves no
// file, nor any part of one, at path.
bool writePdf(const Document& document, const QString& path);

} // namespace report

#pragma once
// Drawing laid-out pages with QPainter, on any device: a screen widget, an
// image, a printer or a PDF file.
#include "platform/report/Document.h"

#include <QImage>
#include <QPageRanges>
#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace report {

// Draws page `index` so that the page fills `target` (device coordinates).
void renderPage(QPainter& painter, const Document& document, int index, const QRectF& target);

// The page as an image, `scale` device pixels per point.
QImage renderPageImage(const Document& document, int index, double scale = 1.0);

// The indexes of the pages chosen (the first page is 1 in `chosen`), in
// order, those past the end left out; every page when none is chosen.
std::vector<int> pageIndexes(const QPageRanges& chosen, int pageCount);

// Draws every page chosen (every page when none is) on a paged device (a PDF
// writer), one page per sheet, each page built, drawn and let go in turn. The
// device's page size is set to the document's. After each page `afterPage` is
// told the pages drawn and how many there are; without one, inside long work
// (ui/LongWork.h) each page says how far the drawing is. Once the user
// cancelled, ui::WorkCancelled is raised after the page (or what afterPage
// raises stops the drawing).
void renderDocument(QPagedPaintDevice& device, const Document& document,
                    const std::function<void(int drawn, int pages)>& afterPage = {}, const QPageRanges& pages = {});

} // namespace report

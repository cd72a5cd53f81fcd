#pragma once
// Colours that change on a timer without filling memory. A style caches what
// it draws (button bevels, frames) under the palette's cache key, and every
// QWidget::setPalette() gives the widget a palette with a new key, even for
// colours it had before: an indicator that blinks for a shift would leave a
// new cache entry at every step. A widget drawn with kept palettes hands the
// style the one palette kept for each set of colours, so the steps that come
// round again draw from the cache entries they made the first time.
#include <QPalette>

class QWidget;

namespace ui {

// Draws `widget` with kept palettes from now on (once is enough; calling it
// again does nothing).
void drawWithKeptPalettes(QWidget* widget);

// Sets the widget's palette to `palette` when its colours differ, drawing it
// with kept palettes.
void setKeptPalette(QWidget* widget, const QPalette& palette);

} // namespace ui

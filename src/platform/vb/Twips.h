#pragma once
// Sizes and positions in twips, 1440 to the inch: 15 to a pixel on a 96-dpi
// screen. Forms keep their twip measures and turn them into pixels of the
// screen they show on, so a larger desktop font setting scales them too.
namespace vb {

constexpr int kTwipsPerInch = 1440;

// At a given dots-per-inch, rounded to the nearest pixel / twip.
int twipsToPixels(double twips, double dpi);
int pixelsToTwips(double pixels, double dpi);

// At the primary screen's logical dpi (96 when there is no screen).
double screenDpi();
int twipsToPixels(double twips);
int pixelsToTwips(double pixels);

} // namespace vb

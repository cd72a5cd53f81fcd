#pragma once
// Sizes and positions in twips, 1440 to the inch: 15 to a pixel on a 96-dpi
// screen. Forms keep their twip measures and turn them into pixels of the
// screen they show on, so a larger desktop font setting scales them too.
namespace vb {

constexpr int kTwipsPerInch = 1440;

// At a given dots-per-inch, rounded to the nearest pixel / twip.
int twipsToPixels(double twips, double dpi);
int pixelsToTwips(double pixels, double dpi);

// The primary screen's logical dpi (96 when there is no screen).
double screenDpi();

// How much wider the forms' font draws than the font the twip measures were
// made for (1 when it draws as wide or narrower). A twip grows by it, so that
// a form laid out in twips keeps its captions whole on a wider font.
double fontScale();
void setFontScale(double scale);

// The dpi the forms are laid out at: the screen's, times the font scale.
double formDpi();
int twipsToPixels(double twips);
int pixelsToTwips(double pixels);

} // namespace vb

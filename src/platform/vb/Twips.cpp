#include "platform/vb/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace vb {

namespace {

double gFontScale = 1.0;

} // namespace

int twipsToPixels(double twips, double dpi)
{
    return int(std::lround(twips * dpi / kTwipsPerInch));
}

int pixelsToTwips(double pixels, double dpi)
{
    return int(std::lround(pixels * kTwipsPerInch / dpi));
}

double screenDpi()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return screen->logicalDotsPerInch();
    return 96.0;
}

double fontScale() { return gFontScale; }

void setFontScale(double scale)
{
    // Never below 1: a narrower font fits the twip measures as they are.
    gFontScale = std::isfinite(scale) ? std::max(1.0, scale) : 1.0;
}

double formDpi() { return screenDpi() * gFontScale; }

int twipsToPixels(double twips) { return twipsToPixels(twips, formDpi()); }
int pixelsToTwips(double pixels) { return pixelsToTwips(pixels, formDpi()); }

} // namespace vb

#include "platform/vb/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace vb {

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

int twipsToPixels(double twips) { return twipsToPixels(twips, screenDpi()); }
int pixelsToTwips(double pixels) { return pixelsToTwips(pixels, screenDpi()); }

} // namespace vb

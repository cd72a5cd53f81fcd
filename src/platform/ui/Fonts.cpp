#include "platform/ui/Fonts.h"

#include "platform/vb/Twips.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {

// Metric-compatible stand-ins, best first.
const QStringList kSans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")};
const QStringList kSerif = {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")};
const QStringList kMono = {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")};

// A caption-like sample, and its width in Arial in font units (2048 to the
// em): the advance widths Arial and its metric-compatible families share.
const QString kSample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 :/#.-");
constexpr double kSampleArialUnits = 78763;
constexpr double kUnitsPerEm = 2048;

// Below this the difference is rounding, not a wider font.
constexpr double kTolerance = 1.02;

double pixelsPerPoint()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
}

} // namespace

QFont defaultFormFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

double widthAgainstArial(const QFont& font)
{
    const double pixelSize = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * pixelsPerPoint();
    if (pixelSize <= 0)
        return 1.0;
    const double arial = kSampleArialUnits * pixelSize / kUnitsPerEm;
    return QFontMetricsF(font).horizontalAdvance(kSample) / arial;
}

void installFormFonts()
{
    // The sans-serif families the forms name. Tahoma, Trebuchet MS, Century
    // Gothic and Modern have no metric-compatible family; Arial's is the
    // closest in width of those installed.
    for (const char* family : {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Tahoma", "Trebuchet MS",
                               "Century Gothic", "Modern"})
        QFont::insertSubstitutions(QString::fromLatin1(family), kSans);
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"), kSerif);
    QFont::insertSubstitutions(QStringLiteral("Courier New"), kMono);

    const QFont font = defaultFormFont();
    QApplication::setFont(font);

    const double wider = widthAgainstArial(font);
    vb::setFontScale(wider > kTolerance ? wider : 1.0);
}

} // namespace ui

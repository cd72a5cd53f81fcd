#include "support/ReportFit.h"

#include <QFontMetricsF>
#include <QImage>
#include <algorithm>

namespace testsupport {

namespace {

// Where a text's ink runs on its line.
struct Ink {
    double top = 0;
    double left = 0;
    double right = 0;
    QString text;
};

double advance(const report::Document& document, const report::PageItem& item)
{
    QFont font(document.fontFamily);
    font.setPointSizeF(item.size);
    font.setBold(item.bold);
    font.setItalic(item.italic);
    return printedWidth(item.text, font);
}

Ink inkOf(const report::PageItem& item, double width)
{
    double left = item.rect.left();
    if (item.align == report::Align::Right)
        left = item.rect.right() - width;
    else if (item.align == report::Align::Center)
        left = item.rect.center().x() - width / 2;
    return {item.rect.top(), left, left + width, item.text};
}

// Texts of one line, left to right, each too close to the next.
void crowdedNeighbours(QVector<Ink> inks, const QString& page, QStringList& found)
{
    // The texts of one printed line share its top.
    const auto line = [](const Ink& ink) { return qRound(ink.top * 100); };
    std::sort(inks.begin(), inks.end(), [&](const Ink& a, const Ink& b) {
        return line(a) != line(b) ? line(a) < line(b) : a.left < b.left;
    });
    for (qsizetype i = 1; i < inks.size(); ++i) {
        const Ink& before = inks[i - 1];
        const Ink& after = inks[i];
        if (line(after) != line(before))
            continue;
        const double gap = after.left - before.right;
        if (gap < kMinimumFieldGap - 0.01)
            found << QStringLiteral("%1: '%2' is %3 pt from '%4'")
                         .arg(page, before.text, QString::number(gap, 'f', 1), after.text);
    }
}

} // namespace

double printedWidth(const QString& text, const QFont& font)
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(72 / 0.0254));
        image.setDotsPerMeterY(qRound(72 / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &device).horizontalAdvance(text);
}

QStringList unreadableTexts(const report::Document& document, int pages)
{
    QStringList found;
    for (int p = 0; p < std::min(pages, document.pageCount()); ++p) {
        const QString page = QStringLiteral("page %1").arg(p + 1);
        QVector<Ink> inks;
        for (const report::PageItem& item : document.page(p).items) {
            if (item.kind != report::PageItem::Text)
                continue;
            const QString where = QStringLiteral("%1: '%2'").arg(page, item.text);
            const double width = advance(document, item);
            inks.append(inkOf(item, width));
            if (item.text.endsWith(QChar(0x2026))) {
                found << where + QStringLiteral(" is cut short");
                continue;
            }
            if (item.align == report::Align::Right && width > item.rect.width() + 0.5)
                found << where
                             + QStringLiteral(" is %1 pt wide in a field of %2 pt")
                                   .arg(qRound(width))
                                   .arg(qRound(item.rect.width()));
        }
        crowdedNeighbours(inks, page, found);
    }
    return found;
}

} // namespace testsupport

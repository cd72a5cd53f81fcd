// Pictures of a template: a file beside the template, read when the pages
// are laid out and drawn in the box the template gives, keeping its
// proportions; a missing file leaves the box empty.
#include "platform/report/Document.h"
#include "platform/report/Render.h"
#include "platform/report/Report.h"
#include "support/HospitalDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace report;

namespace {

const QRgb kInk = qRgb(200, 0, 0);

QVector<PageItem> pictures(const Document& d)
{
    QVector<PageItem> found;
    const Page first = d.page(0);
    for (const PageItem& item : first.items)
        if (item.kind == PageItem::Picture) found.append(item);
    return found;
}

int inkPixels(const QImage& page)
{
    int n = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) n += page.pixel(x, y) == kInk;
    return n;
}

// The top of the first text item reading `text`.
double topOf(const Document& d, const QString& text)
{
    const Page first = d.page(0);
    for (const PageItem& item : first.items)
        if (item.kind == PageItem::Text && item.text == text) return item.rect.top();
    return -1;
}

} // namespace

TEST(ReportPicture, DrawsTheFileBesideTheTemplateAndNothingOnceItIsGone)
{
    QTemporaryDir dir;
    const QString picture = QDir(dir.path()).filePath(QStringLiteral("Sign.bmp"));
    QImage square(40, 40, QImage::Format_RGB32);
    square.fill(kInk);
    ASSERT_TRUE(square.save(picture, "BMP"));
    const QString templatePath = QDir(dir.path()).filePath(QStringLiteral("Slip.rpt"));
    {
        QFile f(templatePath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A box of 2 x 1 inches, 1 inch in from the left margin; the name's case differs from the disk's.
        f.write("[report]\npage = A5\nmargins = 10\n[summary]\nleft: Before\n"
                "picture 1440 0 2880 1440: SIGN.bmp\nleft: After\nPicture of health: still text\n");
    }
    testsupport::HospitalDb h;
    const auto r = Report::open(templatePath);
    r->run(h.connection());

    const Document signed_ = layout(*r);
    const auto drawn = pictures(signed_);
    ASSERT_EQ(drawn.size(), 1);
    const double left = 10 * 72 / 25.4 + 72;
    const double top = topOf(signed_, QStringLiteral("Before")) + 9 * 1.45;
    // 40 x 40 pixels fit the 144 x 72 point box as a 72-point square in its middle.
    EXPECT_NEAR(drawn[0].rect.left(), left + 36, 0.01);
    EXPECT_NEAR(drawn[0].rect.top(), top, 0.01);
    EXPECT_NEAR(drawn[0].rect.width(), 72, 0.01);
    EXPECT_NEAR(drawn[0].rect.height(), 72, 0.01);
    EXPECT_NEAR(topOf(signed_, QStringLiteral("After")), top + 72, 0.01); // the box takes its height
    EXPECT_TRUE(signed_.text().contains("Picture of health: still text"));

    const QImage page = renderPageImage(signed_, 0, 2.0);
    const QPointF centre = drawn[0].rect.center() * 2.0;
    EXPECT_EQ(page.pixel(centre.toPoint()), kInk);
    EXPECT_NEAR(inkPixels(page), 144 * 144, 2 * 144 * 2); // the square, edges aside
    EXPECT_EQ(page.pixel(((drawn[0].rect.topLeft() - QPointF(20, 0)) * 2.0).toPoint()), qRgb(255, 255, 255));

    // Read again for the next print: the file is gone, so is the picture, and the space stays.
    ASSERT_TRUE(QFile::remove(picture));
    const Document unsigned_ = layout(*r);
    EXPECT_TRUE(pictures(unsigned_).isEmpty());
    EXPECT_EQ(inkPixels(renderPageImage(unsigned_, 0, 2.0)), 0);
    EXPECT_NEAR(topOf(unsigned_, QStringLiteral("After")), top + 72, 0.01);
}

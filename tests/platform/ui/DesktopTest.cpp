// The desktop the forms rely on: fonts as wide as the ones they were laid out
// for, captions of data that fit their boxes, maximised windows that fill the screen with nobody to maximise them,
// and animated characters shaped like their picture that open clear of the
// controls the user works with; every window wholly on the screen.
#include "platform/ui/AnimatedCharacter.h"
#include "platform/ui/Blink.h"
#include "platform/ui/ClearPlacement.h"
#include "platform/ui/FittingLabel.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MaximisedWindows.h"
#include "platform/ui/OnScreen.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(Desktop, TheFamiliesTheFormsNameDrawAsWideAsArial)
{
    // The test program prepares the desktop as the program does.
    for (const char* family : {"MS Sans Serif", "Arial", "Tahoma", "Century Gothic", "Trebuchet MS"}) {
        for (double points : {8.25, 9.0, 12.0}) {
            QFont font(QString::fromLatin1(family));
            font.setPointSizeF(points);
            EXPECT_NEAR(ui::widthAgainstArial(font), 1.0, 0.02)
                << family << " " << points << " drawn as " << QFontInfo(font).family().toStdString();
        }
    }
    EXPECT_EQ(QApplication::font().pointSizeF(), 8.25);

    // A wider family is measured wider: where it is what the forms get, the
    // twip grows with it.
    QFont wide(QStringLiteral("DejaVu Sans"));
    wide.setPointSizeF(9);
    if (QFontInfo(wide).family() == QLatin1String("DejaVu Sans")) {
        EXPECT_GT(ui::widthAgainstArial(wide), 1.05);
    }
}

TEST(Desktop, ALabelOfDataShowsItsWholeCaptionInItsBox)
{
    ui::FittingLabel label(QStringLiteral("Gold Package"));
    label.setStyleSheet(QStringLiteral("font: bold 12pt 'Arial';"));
    label.setGeometry(0, 0, 134, 27);
    EXPECT_EQ(label.fittedFont().pointSizeF(), 12); // its own size where it fits

    label.setText(QStringLiteral("Executive Check-up Package"));
    const QFont fitted = label.fittedFont();
    EXPECT_LT(fitted.pointSizeF(), 12);
    EXPECT_GE(fitted.pointSizeF(), ui::FittingLabel::kSmallestPointSize);
    EXPECT_TRUE(fitted.bold());
    EXPECT_LE(label.heightForWidth(label.width()), label.height());
    const QRect drawn = QFontMetrics(fitted).boundingRect(label.contentsRect(), Qt::TextWordWrap, label.text());
    EXPECT_LE(drawn.width(), label.contentsRect().width());
}

TEST(Desktop, AMaximisedWindowFillsTheScreenWithoutAWindowManager)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget viewer;
    viewer.resize(289, 248);
    viewer.setWindowState(Qt::WindowMaximized);
    ui::fillAvailableScreen(&viewer);
    EXPECT_EQ(viewer.geometry(), screen);

    QWidget plain; // a window in its own size keeps it
    plain.resize(289, 248);
    ui::fillAvailableScreen(&plain);
    EXPECT_EQ(plain.size(), QSize(289, 248));

    QWidget child(&viewer); // and so does a control
    child.resize(30, 20);
    child.setWindowState(Qt::WindowMaximized);
    ui::fillAvailableScreen(&child);
    EXPECT_EQ(child.size(), QSize(30, 20));
}

// A window with what the user works with at its edges: a tree with two rows
// at the top left, buttons along the bottom and at the top right.
struct Desk {
    QWidget window;
    QTreeWidget* tree;
    QList<QPushButton*> buttons;

    Desk()
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window.setGeometry(screen);
        tree = new QTreeWidget(&window);
        tree->setHeaderHidden(true);
        tree->setGeometry(0, 0, screen.width() / 3, screen.height());
        new QTreeWidgetItem(tree, {QStringLiteral("In-Patient")});
        new QTreeWidgetItem(tree, {QStringLiteral("Out-Patient")});
        const auto button = [this](const QString& text, const QRect& at) {
            buttons << new QPushButton(text, &window);
            buttons.last()->setGeometry(at);
        };
        for (int x = screen.width() / 3; x + 100 <= screen.width(); x += 100)
            button(QStringLiteral("Go"), QRect(x, screen.height() - 30, 100, 30));
        button(QStringLiteral("Close"), QRect(screen.width() - 100, 0, 100, 30));
        window.show();
    }
};

QRegion onScreen(const ui::AnimatedCharacter& c)
{
    return c.mask().translated(c.pos());
}

TEST(Desktop, TheCharacterIsShapedLikeItsPictureAndOpensClearOfTheControls)
{
    Desk desk;
    ui::AnimatedCharacter merlin(QStringLiteral("merlin"), Qt::blue, &desk.window);
    merlin.Show();
    merlin.Speak(QStringLiteral("You have pending requests!"));

    // No translucency to composite: the window is cut to the figure and
    // its bubble, and the corners around them belong to what lies beneath.
    EXPECT_FALSE(merlin.testAttribute(Qt::WA_TranslucentBackground));
    const QRegion shape = merlin.mask();
    ASSERT_FALSE(shape.isEmpty());
    EXPECT_FALSE(shape.contains(QPoint(merlin.width() - 1, 0)));
    EXPECT_FALSE(shape.contains(QPoint(0, merlin.height() - 1)));
    EXPECT_TRUE(shape.contains(QPoint(merlin.width() - 60, merlin.height() - 20))); // the robe
    EXPECT_TRUE(shape.contains(QPoint(20, 20)));                                   // the bubble

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(onScreen(merlin).boundingRect()));
    const QList<QRect> needed = ui::neededAreas(&desk.window);
    ASSERT_FALSE(needed.isEmpty());
    for (const QRect& r : needed)
        EXPECT_FALSE(onScreen(merlin).intersects(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();

    // A second character keeps clear of the first as well.
    ui::AnimatedCharacter peedy(QStringLiteral("peedy"), Qt::green, &desk.window);
    peedy.Show();
    EXPECT_FALSE(onScreen(peedy).intersects(merlin.geometry()));
    for (const QRect& r : needed)
        EXPECT_FALSE(onScreen(peedy).intersects(r));

    // Shown again while visible, it stays where the user saw it.
    const QPoint at = merlin.pos();
    merlin.Show();
    EXPECT_EQ(merlin.pos(), at);
}

// A step of the sway repaints only where the figure moves: what the window
// shows inside its shape is each frame whole, as a full repaint draws it.
TEST(Desktop, TheSwayingCharacterShowsEachFrameWhole)
{
    Desk desk;
    ui::AnimatedCharacter merlin(QStringLiteral("merlin"), Qt::blue, &desk.window);
    merlin.Show();
    merlin.Play(QStringLiteral("announce"));
    merlin.Speak(QStringLiteral("You have a discharge notice!"));
    auto* frames = merlin.findChild<ui::Blink*>(QStringLiteral("frames"));
    ASSERT_NE(frames, nullptr);
    frames->setInterval(24 * 3600 * 1000); // the test takes the steps
    testsupport::settle();
    for (int step = 0; step < 18; ++step) {
        if (step == 9)
            merlin.Speak(QStringLiteral("Double Click on the wizard."));
        emit frames->timeout();
        testsupport::settle();
        const QImage shown =
            merlin.screen()->grabWindow(merlin.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = merlin.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), whole.size());
        QRegion wrong;
        for (const QRect& r : merlin.mask())
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (shown.pixel(x, y) != whole.pixel(x, y))
                        wrong += QRect(x, y, 1, 1);
        const QRect at = wrong.boundingRect();
        EXPECT_TRUE(wrong.isEmpty()) << "step " << step << ": wrong within " << at.x() << "," << at.y() << " "
                                     << at.width() << "x" << at.height();
    }
}

TEST(Desktop, TheCharacterMovesOffTheControlsOfAWindowThatBecomesActiveUnderIt)
{
    Desk desk;
    ui::AnimatedCharacter merlin(QStringLiteral("merlin"), Qt::blue, &desk.window);
    merlin.Show();
    merlin.Speak(QStringLiteral("You have pending requests!"));
    const QPoint before = merlin.pos();

    // A work form opens where the character stands: its colour legend and
    // buttons lie under the figure.
    QWidget form;
    form.setWindowTitle(QStringLiteral("work form"));
    const QRect at = onScreen(merlin).boundingRect().adjusted(-40, -40, 40, 40);
    form.setGeometry(at);
    auto* legend = new QLabel(QStringLiteral("Legend : Regular Price  Fixed Price"), &form);
    legend->setGeometry(0, 0, at.width(), at.height() / 2);
    auto* save = new QPushButton(QStringLiteral("&Save"), &form);
    save->setGeometry(0, at.height() / 2, at.width(), at.height() / 2);
    form.show();
    testsupport::activate(&form);
    ASSERT_TRUE(form.isActiveWindow());

    EXPECT_NE(merlin.pos(), before);
    for (const QRect& r : ui::neededAreas(&form))
        EXPECT_FALSE(onScreen(merlin).intersects(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();

    // The window manager then centres the form over the character's new place.
    const QPoint moved = merlin.pos();
    form.move(onScreen(merlin).boundingRect().center() - QPoint(at.width() / 2, at.height() / 2));
    testsupport::settle();
    EXPECT_NE(merlin.pos(), moved);
    for (const QRect& r : ui::neededAreas(&form))
        EXPECT_FALSE(onScreen(merlin).intersects(r)) << "after the move: " << r.x() << "," << r.y();
}

TEST(Desktop, WhereEveryPlaceHidesSomethingTheLeastIsHidden)
{
    const QRect area(0, 0, 400, 300);
    const QRegion shape(QRect(0, 0, 100, 100));
    // Everything needed but a strip on the left where the window half fits.
    const QList<QRect> needed = {QRect(50, 0, 350, 300)};
    const QPoint at = ui::placeClearOf(shape, QSize(100, 100), area, needed);
    EXPECT_EQ(at.x(), 0);
    EXPECT_TRUE(area.contains(QRect(at, QSize(100, 100))));
    // Nothing needed: the lower right corner (to a grid cell of 8 pixels).
    const QPoint corner = ui::placeClearOf(shape, QSize(100, 100), area, {});
    EXPECT_TRUE(area.contains(QRect(corner, QSize(100, 100))));
    EXPECT_GE(corner.x(), 300 - 8);
    EXPECT_GE(corner.y(), 200 - 8);
}

TEST(Desktop, AWindowLargerThanItsShapeIsPlacedWhollyInTheArea)
{
    // The figure ends 10 px above the window's lower edge, and not on the grid.
    const QRect area(0, 0, 403, 301);
    const QRegion shape(QRect(0, 0, 100, 90));
    for (const QList<QRect>& needed : {QList<QRect>{}, QList<QRect>{QRect(0, 0, 403, 150)}}) {
        const QPoint at = ui::placeClearOf(shape, QSize(100, 100), area, needed);
        EXPECT_TRUE(area.contains(QRect(at, QSize(100, 100)))) << at.x() << ", " << at.y();
    }
}

TEST(Desktop, AWindowIsMovedWhollyOntoTheScreen)
{
    const QRect area(0, 30, 1366, 738); // a panel along the top
    struct Case {
        QRect frame;
        QRect placed;
    };
    const Case cases[] = {
        {QRect(100, 100, 300, 200), QRect(100, 100, 300, 200)},   // on it: stays
        {QRect(1200, 700, 300, 200), QRect(1066, 568, 300, 200)}, // past the lower right corner
        {QRect(-20, 0, 300, 200), QRect(0, 30, 300, 200)},        // past the left edge and under the panel
        {QRect(50, 40, 1400, 800), QRect(0, 30, 1400, 800)},      // larger: from the top left corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::wholeOnScreen(c.frame, area), c.placed) << c.frame.x() << ", " << c.frame.y();

    // A window the program places past the screen's edge opens on it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(200, 150);
    window.move(screen.right() - 50, screen.bottom() - 10);
    window.show();
    testsupport::settle();
    EXPECT_TRUE(screen.contains(window.frameGeometry()));

    // One that grows past the edge once shown (its lists filled) comes back in.
    window.resize(screen.width() - 100, 150);
    testsupport::settle();
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
}

} // namespace

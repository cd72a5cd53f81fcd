#include "platform/ui/AnimatedCharacter.h"

#include "platform/ui/ClearPlacement.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>
#include <QtMath>

namespace ui {

namespace {
constexpr int kSway = 6; // pixels the figure leans either way while it plays
// One sway in two seconds, a frame every 200 ms: a multiple of the indicator
// strip's 50 and 100 ms steps, so the figure moves in the wake-ups the strip
// takes anyway rather than in wake-ups of its own.
constexpr int kSwayFrames = 10;
} // namespace

AnimatedCharacter::AnimatedCharacter(const QString& name, const QColor& colour, QWidget* parent)
    // A tool window of its owner: above the owner, never above the other
    // windows (a report's footer, a form) the pharmacist brings forward.
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , name_(name)
    , colour_(colour)
{
    setObjectName(name);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Each frame is drawn whole over the window's background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(220, 170);
    // The figure sways while an animation plays and it is on screen.
    frames_.setParent(this); // found among the window's blinks
    frames_.setObjectName(QStringLiteral("frames"));
    frames_.showsOn({this});
    connect(&frames_, &Blink::timeout, this, [this] {
        frame_ = (frame_ + 1) % kSwayFrames;
        redraw();
    });
    redraw();
    recheck_.setSingleShot(true);
    recheck_.setInterval(0);
    connect(&recheck_, &QTimer::timeout, this, &AnimatedCharacter::keepClearOfActiveWindow);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &AnimatedCharacter::keepClearOfActiveWindow);
}

void AnimatedCharacter::record(const QString& request)
{
    // A character announces all day long: only the latest requests are kept.
    constexpr qsizetype kKept = 64;
    if (requests_.size() >= kKept) requests_.remove(0, requests_.size() - kKept + 1);
    requests_ << request;
}

void AnimatedCharacter::Show()
{
    record(QStringLiteral("show"));
    shown_ = true;
    if (!isVisible())
        placeClear();
    show();
}

void AnimatedCharacter::Hide()
{
    record(QStringLiteral("hide"));
    shown_ = false;
    frames_.stop();
    hide();
}

void AnimatedCharacter::Play(const QString& animation)
{
    record(QStringLiteral("play:") + animation);
    animation_ = animation;
    frame_ = 0;
    if (shown_)
        frames_.start();
    redraw();
}

void AnimatedCharacter::Speak(const QString& text)
{
    record(QStringLiteral("speak:") + text);
    bubble_ = text;
    redraw();
}

void AnimatedCharacter::StopAll()
{
    record(QStringLiteral("stop"));
    animation_.clear();
    frames_.stop();
    redraw();
}

void AnimatedCharacter::redraw()
{
    // Each of the sway's frames is drawn once for what the bubble says: an
    // announcement sways all day.
    const QColor back = palette().color(backgroundRole());
    const bool fresh = framesSay_ != bubble_ || framesBack_ != back
        || (!drawn_.isEmpty() && drawn_.cbegin()->image.size() != size());
    if (fresh) {
        drawn_.clear();
        framesSay_ = bubble_;
        framesBack_ = back;
    }
    const int key = frames_.isActive() ? frame_ : -1;
    auto frame = drawn_.find(key);
    if (frame == drawn_.end()) {
        Frame drawn;
        const QImage figure = picture(bubble_);
        // The window is the picture's opaque part; what lies around the
        // figure and the bubble belongs to the windows beneath.
        drawn.shape = QRegion(QBitmap::fromImage(figure.createAlphaMask()));
        // Laid on the window's background once, as a paint would each time.
        drawn.image = QImage(figure.size(), QImage::Format_RGB32);
        drawn.image.fill(back);
        QPainter(&drawn.image).drawImage(0, 0, figure);
        frame = drawn_.insert(key, drawn);
    }
    frameImage_ = frame->image;
    if (frame->shape != mask())
        setMask(frame->shape);
    // Between two frames of one bubble only the figure moves.
    if (fresh)
        update();
    else
        update(figureArea());
}

QRect AnimatedCharacter::figureArea() const
{
    // The figure as picture() draws it, at either end of its sway (the hat's
    // tip sways twice as far), with a pixel's room for the edges.
    const int baseX = width() - 60;
    const int baseY = height() - 10;
    return QRect(QPoint(baseX - 30 - kSway - 2, baseY - 130 - 2), QPoint(baseX + 30 + kSway + 2, baseY + 2));
}

QImage AnimatedCharacter::picture(const QString& bubble) const
{
    // Drawn without smoothing: the mask keeps whole pixels, and half-covered
    // edge pixels would show dark where no compositor blends them.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const double sway = frames_.isActive() ? qSin(frame_ * 2 * M_PI / kSwayFrames) * kSway : 0;
    // Body: a cone-shaped robe, a round head and a pointed hat.
    const QPointF base(width() - 60 + sway, height() - 10);
    QPainterPath robe;
    robe.moveTo(base.x() - 30, base.y());
    robe.lineTo(base.x() + 30, base.y());
    robe.lineTo(base.x() + 8, base.y() - 70);
    robe.lineTo(base.x() - 8, base.y() - 70);
    robe.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour_);
    p.drawPath(robe);
    p.setBrush(QColor(255, 224, 189));
    p.drawEllipse(QPointF(base.x(), base.y() - 82), 14, 14);
    QPainterPath hat;
    hat.moveTo(base.x() - 18, base.y() - 90);
    hat.lineTo(base.x() + 18, base.y() - 90);
    hat.lineTo(base.x() + sway, base.y() - 130);
    hat.closeSubpath();
    p.setBrush(colour_.darker(140));
    p.drawPath(hat);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(base.x() - 5, base.y() - 84), 2, 2);
    p.drawEllipse(QPointF(base.x() + 5, base.y() - 84), 2, 2);
    // Speech bubble.
    if (!bubble.isEmpty()) {
        const QRectF box(4, 4, width() - 90, 70);
        p.setBrush(QColor(255, 255, 225));
        p.setPen(QPen(Qt::black, 1));
        p.drawRoundedRect(box, 8, 8);
        p.setFont(font());
        p.drawText(box.adjusted(6, 4, -6, -4), Qt::TextWordWrap | Qt::AlignCenter, bubble);
    }
    return image;
}

bool AnimatedCharacter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == active_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
        recheck_.start();
    return QWidget::eventFilter(watched, event);
}

void AnimatedCharacter::keepClearOfActiveWindow()
{
    QWidget* active = QApplication::activeWindow();
    if (active == this || qobject_cast<AnimatedCharacter*>(active))
        return;
    if (active != active_) {
        if (active_)
            active_->removeEventFilter(this);
        active_ = active;
        if (active_)
            active_->installEventFilter(this);
    }
    if (!isVisible() || !active)
        return;
    const QRegion onScreen = mask().isEmpty() ? QRegion(geometry()) : mask().translated(pos());
    for (const QRect& r : neededAreas(active)) {
        if (onScreen.intersects(r)) {
            placeClear();
            return;
        }
    }
}

void AnimatedCharacter::placeClear()
{
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Whatever the user works with in the program's windows, the other
    // characters included.
    QList<QRect> needed;
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window == this || !window->isVisible())
            continue;
        if (qobject_cast<const AnimatedCharacter*>(window))
            needed << window->geometry();
        else
            needed << neededAreas(window);
    }
    const QWidget* active = QApplication::activeWindow();
    QList<QRect> neededMost = active && active != this ? neededAreas(active) : QList<QRect>{};
    // The figure sways sideways while it plays: it keeps that far off.
    for (QList<QRect>* areas : {&needed, &neededMost})
        for (QRect& r : *areas)
            r.adjust(-kSway, 0, kSway, 0);
    // Placed for the largest shape it takes: with a bubble.
    const QImage full = picture(bubble_.isEmpty() ? QStringLiteral(" ") : bubble_);
    const QRegion shape(QBitmap::fromImage(full.createAlphaMask()));
    move(placeClearOf(shape, size(), screen->availableGeometry(), needed, neededMost));
}

void AnimatedCharacter::paintEvent(QPaintEvent* event)
{
    // Only the parts asked for: the whole picture given at every sway step
    // would be blended by Qt's worker threads, waking each of them.
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawImage(r, frameImage_, r);
}

void AnimatedCharacter::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    emit doubleClicked();
}

AnimationClip::AnimationClip(QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(48, 48);
    timer_.showsOn({this});
    connect(&timer_, &Blink::timeout, this, [this] {
        frame_ = (frame_ + 1) % 12;
        update();
    });
}

void AnimationClip::open(const QString& clipName)
{
    clip_ = clipName;
    frame_ = 0;
    update();
}

void AnimationClip::play()
{
    timer_.start();
}

void AnimationClip::stop()
{
    timer_.stop();
}

void AnimationClip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double radius = qMin(width(), height()) / 2.0 - 6;
    for (int i = 0; i < 12; ++i) {
        const double angle = i * M_PI / 6;
        const int age = (i - frame_ + 12) % 12;
        QColor dot(0, 64, 128);
        dot.setAlpha(255 - age * 18);
        p.setPen(Qt::NoPen);
        p.setBrush(dot);
        p.drawEllipse(centre + QPointF(qCos(angle) * radius, qSin(angle) * radius), 4, 4);
    }
}

void AnimationClip::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace ui

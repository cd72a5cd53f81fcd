#pragma once
// A small animated character that floats above its owner window, waves, and
// speaks in a speech bubble; a double click on it is reported. The figure is
// drawn here (no character files): each character differs by its name's
// colour. Requests (show, play, speak) are recorded so that their order can
// be checked; each request replaces what the bubble says.
//
// The window takes the shape of its picture (a window mask), so it draws
// the same with or without a compositor, and it opens where it hides no
// control of the program's windows (ClearPlacement.h). When another of the
// program's windows becomes active under it, it moves off that window's
// controls.
#include "platform/ui/Blink.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace ui {

class AnimatedCharacter : public QWidget {
    Q_OBJECT
public:
    // name: the character's name ("merlin"); colour: its robe.
    AnimatedCharacter(const QString& name, const QColor& colour, QWidget* parent = nullptr);

    QString characterName() const { return name_; }

    // Agent-like requests. Each is recorded in requests() as "show", "hide",
    // "play:<animation>", "speak:<text>" or "stop"; the latest 64 are kept.
    void Show();
    void Hide();
    void Play(const QString& animation);
    void Speak(const QString& text);
    void StopAll();

    bool isShown() const { return shown_; }
    QString lastSpoken() const { return bubble_; }
    QString currentAnimation() const { return animation_; }
    const QStringList& requests() const { return requests_; }
    // Where the figure may move as it sways: all that differs between two
    // frames of one bubble, and all a step repaints.
    QRect figureArea() const;
    void clearRequests() { requests_.clear(); }

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void record(const QString& request);

    // Draws the current frame (figure and bubble) on a transparent picture
    // and shapes the window to it.
    void redraw();
    QImage picture(const QString& bubble) const;
    // Opens the window clear of the controls of the program's windows, those
    // of the active window above all.
    void placeClear();
    // Moves off the controls of the window that has just become active, and
    // again when that window is moved or resized (a window manager places a
    // window after it was shown).
    void keepClearOfActiveWindow();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A frame drawn once for what the bubble says: its picture and the
    // window's shape.
    struct Frame {
        QImage image;
        QRegion shape;
    };
    QHash<int, Frame> drawn_; // by frame while swaying, -1 standing still
    QString framesSay_;       // what the bubble said when they were drawn
    QColor framesBack_;       // the background they were laid on
    QImage frameImage_;
    QString name_;
    QColor colour_;
    bool shown_ = false;
    QString bubble_;
    QString animation_;
    QStringList requests_;
    Blink frames_{200}; // a sway frame's step
    QTimer recheck_;           // one check after the active window's moves settle
    QPointer<QWidget> active_; // the active window watched for moves
    int frame_ = 0;
};

// The stand-in of the old animation control: a looping drawn clip (a ring of
// dots chasing each other). open() names the clip; a click is reported.
class AnimationClip : public QWidget {
    Q_OBJECT
public:
    explicit AnimationClip(QWidget* parent = nullptr);
    void open(const QString& clipName);
    QString clipName() const { return clip_; }
    void play();
    void stop();
    bool isPlaying() const { return timer_.isActive(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString clip_;
    Blink timer_{100};
    int frame_ = 0;
};

} // namespace ui

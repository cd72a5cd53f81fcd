#pragma once
// The picture buttons of the small dialogs: a pair of pictures of one size at
// one place, element 0 the normal picture and element 1 the highlighted one
// (hidden at first). The mouse over a button shows its highlighted picture;
// the mouse over the rest of the dialog shows every normal picture again.
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QSize>

namespace dialogs {

// One picture of a pair; a click is a press and release on it.
class PictureImage : public QLabel {
    Q_OBJECT
public:
    explicit PictureImage(QWidget* parent = nullptr);

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

class PictureButton : public QWidget {
    Q_OBJECT
public:
    // name is the control's name (imgProceed); its pictures are named
    // "imgProceed[0]" and "imgProceed[1]". The artwork carries the caption.
    PictureButton(const QString& name, const QString& caption, QSize size, QWidget* parent);

    PictureImage* normal() const { return normal_; }
    PictureImage* highlighted() const { return highlighted_; }

    // Shows the highlighted picture and hides the normal one, or back.
    void setHighlighted(bool on);
    bool isHighlighted() const;

signals:
    void clicked();
    void hovered();

private:
    PictureImage* normal_;
    PictureImage* highlighted_;
};

// The mouse-over rule of one dialog: a button under the mouse is highlighted
// alone; a move over the dialog's background clears every highlight. Also
// paints the dialog's background picture.
class PictureHover : public QObject {
    Q_OBJECT
public:
    PictureHover(QWidget& window, QList<PictureButton*> buttons);

    // Highlights only `button` (none when nullptr).
    void highlightOnly(PictureButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    QList<QPointer<PictureButton>> buttons_;
};

// The background picture of the picture dialogs.
void paintDialogBackground(QWidget& window);

} // namespace dialogs

#pragma once
// The detached up-down spinner: two arrows beside a text box. The arrows only
// report clicks; the owner decides what they do to the text (the old spinner
// was not synchronised with its box).
#include <QWidget>

class QToolButton;

namespace ui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent = nullptr);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

    // The text box rule of the entry grids: down subtracts 1 while the value
    // rounded to a whole number (halves to even) is above 0; up gives that
    // rounded value plus 1. A value beyond the 16-bit range leaves the text
    // as it is.
    static QString stepDown(const QString& text);
    static QString stepUp(const QString& text);

signals:
    void upClicked();
    void downClicked();

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace ui

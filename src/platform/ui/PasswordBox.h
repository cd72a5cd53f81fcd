#pragma once
// A password box whose typed characters never enter the line edit's own
// storage: the line edit holds one '*' per character (its text, its undo
// history and its display), while the password itself lives in one buffer of
// the box's own, allocated once, that is overwritten when the box is
// cleared, changed or destroyed. Text set from code is taken over the same
// way: the box keeps it and overwrites the line edit's copy in place.
#include <QLineEdit>
#include <vector>

namespace ui {

class PasswordBox : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordBox(QWidget* parent = nullptr);
    ~PasswordBox() override;

    // A copy of the password: the caller wipes it (vb::wipeSecret) once used.
    QString password() const;
    // Overwrites the password and empties the box.
    void wipe();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void insertTyped(const QString& typed);
    // After the line edit handled a key itself: the same removal in the
    // password, or the characters it took kept by the box instead.
    void followEdit(int lengthBefore, int cursorBefore, int selectionStart, int selectionLength);
    void takeOver(const QString& text);
    void eraseSecret(int from, int count);
    void resizeBuffer();

    std::vector<char16_t> secret_;
    int length_ = 0;
    bool updating_ = false;
};

} // namespace ui

#pragma once
// Controls whose events fire as the old ones did when code changes them.
//
// For the rest, connect to the Qt signal that fires on every change, from
// the user or from code: a check box's toggled (its Click ran on a change of
// value), an option's toggled(true) (Click when it becomes selected), a text
// box's textChanged (Change also ran when code set Text). Block signals only
// where the old code ran nothing.
#include <QComboBox>
#include <QLabel>

namespace ui {

// A combo box with the old Click: raised when the user picks an entry (the
// same one again included) and when code sets ListIndex to another entry.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    int listIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }

signals:
    void Click();

protected:
    // The user's key and wheel picks report activated themselves.
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool userPick_ = false;
};

// A list the user may also type into: what is typed (and Enter) is the
// list's value, never a new entry of the list, as the old lists kept it.
// Qt's own editable combo box adds it, and a typed percent or id would then
// be offered to every later customer.
void makeTypable(QComboBox& list);

// A label whose Change event runs whenever code sets another caption.
class NotifyingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    void setCaption(const QString& text);
    QString caption() const { return text(); }

signals:
    void Change();
};

} // namespace ui

#include "platform/ui/Controls.h"

#include <QAbstractItemView>

namespace ui {

ComboBox::ComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // A user's pick reports activated (also for the same entry again); a
    // change from code only changes the index.
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        const bool fromList = view() && view()->isVisible();
        if (!userPick_ && !fromList)
            emit Click();
    });
    connect(this, &QComboBox::activated, this, &ComboBox::Click);
}

void ComboBox::keyPressEvent(QKeyEvent* event)
{
    userPick_ = true;
    QComboBox::keyPressEvent(event);
    userPick_ = false;
}

void ComboBox::wheelEvent(QWheelEvent* event)
{
    userPick_ = true;
    QComboBox::wheelEvent(event);
    userPick_ = false;
}

void makeTypable(QComboBox& list)
{
    list.setEditable(true);
    list.setInsertPolicy(QComboBox::NoInsert);
}

void NotifyingLabel::setCaption(const QString& text)
{
    if (text == QLabel::text())
        return;
    setText(text);
    emit Change();
}

} // namespace ui

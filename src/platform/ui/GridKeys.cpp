#include "platform/ui/GridKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPointer>

namespace ui {

namespace {

class EnterPresses : public QObject {
public:
    EnterPresses(QAbstractItemView& list, QAbstractButton& button)
        : QObject(&list)
        , button_(&button)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const auto* list = static_cast<QAbstractItemView*>(watched);
        if (list->currentIndex().isValid() && button_ && button_->isVisible() && button_->isEnabled())
            button_->click();
        return true;
    }

private:
    QPointer<QAbstractButton> button_;
};

} // namespace

void tabLeavesGrid(QAbstractItemView& grid)
{
    grid.setTabKeyNavigation(false);
}

void enterPresses(QAbstractItemView& list, QAbstractButton& button)
{
    list.installEventFilter(new EnterPresses(list, button));
}

} // namespace ui

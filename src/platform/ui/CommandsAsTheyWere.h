#pragma once
// A command disables its buttons while it works (Save and Print/Save while
// they save, so a second press cannot post twice). A save refused or
// cancelled wrote nothing: its window's commands are given back as they were
// before the key or click that began it, so that the refusal's next step
// ("Save again") is there to take. Once a key or click is handled, the
// commands a refusal held until the window changed come back if it did
// (HeldCommands.h). The application object keeps what the
// commands were for every key and click it delivers; the refusal's word and
// the cancelled work's boundary give them back.
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ui {

class CommandsBeforeInput {
public:
    CommandsBeforeInput(QObject* receiver, const QEvent* event);
    ~CommandsBeforeInput();
    CommandsBeforeInput(const CommandsBeforeInput&) = delete;
    CommandsBeforeInput& operator=(const CommandsBeforeInput&) = delete;

private:
    bool kept_ = false;
    QPointer<QWidget> window_;
};

// The buttons of the window the innermost key or click went to that were
// enabled before it and were disabled since are enabled again. Nothing when
// no key or click is being handled.
void giveCommandsBack();

} // namespace ui

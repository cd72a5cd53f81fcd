/*
 * Installs itself as the message-box presenter for as long as it lives and restores the previous
 * presenter when destroyed. Every box shown meanwhile is recorded in order and answered OK. Create
 * it before the code under test runs and let it go out of scope afterwards.
 */
#pragma once
// Records the message boxes a test causes and answers OK.
#include "platform/vb/MsgBox.h"

#include <QStringList>

class MessageLog : public vb::MessageBoxPresenter {
public:
    struct Box {
        QString prompt;
        int buttons;
        QString title;
    };

    MessageLog() { previous_ = vb::setMessageBoxPresenter(this); }
    ~MessageLog() override { vb::setMessageBoxPresenter(previous_); }

    int show(const QString& prompt, int buttons, const QString& title) override
    {
        boxes.push_back({prompt, buttons, title});
        return vb::vbOK;
    }

    QStringList prompts() const
    {
        QStringList out;
        for (const Box& b : boxes)
            out << b.prompt;
        return out;
    }

    QVector<Box> boxes;

private:
    vb::MessageBoxPresenter* previous_ = nullptr;
};

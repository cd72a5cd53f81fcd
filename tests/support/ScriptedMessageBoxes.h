#pragma once
// Message boxes for tests: while an instance lives it answers every box
// vb::MsgBox shows and records each one. Boxes with a choice take the answers
// scripted in advance, in order; a box with only an OK button answers OK and
// takes none. A question nobody scripted fails the test (answered with the
// box's default button) instead of waiting for a click.
#include "platform/vb/MsgBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

class ScriptedMessageBoxes : public vb::MessageBoxPresenter {
public:
    struct Box {
        QString prompt;
        int buttons = 0;  // the style passed: button set | icon | default button
        QString title;    // as shown ("Tolbrane" for an untitled box)
        int answer = 0;   // the vb::MsgBoxResult given

        int buttonSet() const { return buttons & 0x7; }
        int icon() const { return buttons & 0x70; }
    };

    ScriptedMessageBoxes();
    ~ScriptedMessageBoxes() override;
    ScriptedMessageBoxes(const ScriptedMessageBoxes&) = delete;
    ScriptedMessageBoxes& operator=(const ScriptedMessageBoxes&) = delete;

    // Queues the answers to the next questions, in order (vb::vbYes, vb::vbNo, ...).
    ScriptedMessageBoxes& answer(int result);
    ScriptedMessageBoxes& answer(std::initializer_list<int> results);
    qsizetype pendingAnswers() const { return answers_.size(); }

    const QList<Box>& boxes() const { return boxes_; }
    QStringList prompts() const;
    const Box& last() const;   // fails the test when no box was shown
    void clear();              // forgets the boxes shown and pending answers

    int show(const QString& prompt, int buttons, const QString& title) override;

private:
    QList<int> answers_;
    QList<Box> boxes_;
    vb::MessageBoxPresenter* previous_ = nullptr;
};

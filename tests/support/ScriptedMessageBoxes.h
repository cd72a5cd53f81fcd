#pragma once
// Message boxes for tests: while an instance lives it answers every box
// vb::MsgBox shows and records each one. Boxes with a choice take the answers
// scripted in advance, in order; a box with only an OK button answers OK and
// takes none. A question nobody scripted fails the test (answered with the
// box's default button) instead of waiting for a click.
//
// Every box shown must be one the test stated: a question it scripted an
// answer for, a box it expect()ed (before or after it came), the box it read
// with last(), or the boxes it compared whole with expectPrompts(). Any other
// box fails the test when the instance ends (or at clear()), an OK box
// included, and so does an expectation no box met. A box that reports a
// runtime error ("Subscript out of range", "Type mismatch", ...) is a fault
// whatever the test says.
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
    // An answer for a question that may not come: left unused, it fails nothing.
    ScriptedMessageBoxes& answerIfAsked(int result);
    qsizetype pendingAnswers() const { return answers_.size(); }

    // States a box the test expects: one box whose prompt contains fragment,
    // shown before or after this call. Give it as often as the box comes.
    ScriptedMessageBoxes& expect(const QString& fragment);
    // Checks that exactly these prompts were shown so far, in order, and
    // states them all.
    void expectPrompts(const QStringList& prompts);

    const QList<Box>& boxes() const { return boxes_; }
    QStringList prompts() const;
    const Box& last();         // states the last box; fails the test when none was shown
    // Fails the test for the boxes shown so far that it did not state and the
    // answers no question took, then forgets them (expectations not yet met
    // stay).
    void clear();
    // Fails the test for every box it did not state and every expectation
    // no box met; forgets both (the destructor runs it, and also fails the
    // test for the answers no question took).
    void verify();

    // True for a prompt that reports a runtime error rather than a check.
    static bool isRuntimeError(const QString& prompt);
    // The results a button set (vb::vbYesNo, ...) can give, in the order
    // its buttons appear, and a result's name ("vbYes").
    static QList<int> resultsOf(int buttonSet);
    static const char* resultName(int result);

    int show(const QString& prompt, int buttons, const QString& title) override;

private:
    struct Answer {
        int result = 0;
        bool optional = false;
    };

    void match();
    void reportUnstated();
    void reportUnusedAnswers();

    QList<Answer> answers_;
    QList<Box> boxes_;
    QList<bool> stated_;        // per box: the test stated it
    QStringList expectations_;  // fragments no box has met yet
    vb::MessageBoxPresenter* previous_ = nullptr;
};

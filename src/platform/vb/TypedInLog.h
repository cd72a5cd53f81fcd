#pragma once
// What a user typed or pasted never reaches the support log: a password, a
// card number, a search text may be anything. Each line written on the
// program's thread has the text of every box a user can type in (of every
// window shown; three characters or more) masked wherever it stands whole,
// as "[typed in txtTo]", so that a box's refusal is written naming the box
// and the kind of refusal, never what was refused. A text refused before it
// reached its box (a paste a date box does not take) is named to the log by
// the refusal itself.
#include <QString>

class QWidget;

namespace vb {

// While one lives, `text`, as the message shown quotes it, typed or pasted
// into `box`, is masked too.
class QuotedInput {
public:
    QuotedInput(const QString& text, const QWidget* box);
    ~QuotedInput();
    QuotedInput(const QuotedInput&) = delete;
    QuotedInput& operator=(const QuotedInput&) = delete;
};

// The line with every text typed into a box masked. On the program's thread.
QString withoutTypedText(const QString& line);

} // namespace vb

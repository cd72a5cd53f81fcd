#pragma once
// What a user typed or pasted never reaches the support log: a password, a
// card number, a search text may be anything. Each line written on the
// program's thread has the text the user typed into each box (of every
// window shown; three characters or more) masked wherever it stands whole,
// as "[typed in txtTo]", so that a box's refusal is written naming the box
// and the kind of refusal, never what was refused. A text the program set
// in a box (a date it starts at, a name it looked up) is no one's typing and
// is written as it is. A text refused before it reached its box (a paste a
// date box does not take), and the words a message makes of what was typed
// ("December 5678" of 12/34/5678), are named to the log by the message that
// quotes them.
#include <QString>
#include <QStringList>

class QWidget;

namespace vb {

// While one lives, `text`, as the message shown quotes it, typed or pasted
// into `box`, is masked too.
class QuotedInput {
public:
    QuotedInput(const QString& text, const QWidget* box);
    // Each of texts: what was typed and the words made of it.
    QuotedInput(const QStringList& texts, const QWidget* box);
    ~QuotedInput();
    QuotedInput(const QuotedInput&) = delete;
    QuotedInput& operator=(const QuotedInput&) = delete;

private:
    qsizetype count_;
};

// The line with every text typed into a box masked. On the program's thread.
QString withoutTypedText(const QString& line);

} // namespace vb

#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

// The results a button set can give, in the order its buttons appear.
QList<int> resultsOf(int buttonSet)
{
    switch (buttonSet) {
    case vb::vbOKCancel: return {vb::vbOK, vb::vbCancel};
    case vb::vbAbortRetryIgnore: return {vb::vbAbort, vb::vbRetry, vb::vbIgnore};
    case vb::vbYesNoCancel: return {vb::vbYes, vb::vbNo, vb::vbCancel};
    case vb::vbYesNo: return {vb::vbYes, vb::vbNo};
    case vb::vbRetryCancel: return {vb::vbRetry, vb::vbCancel};
    default: return {vb::vbOK};
    }
}

} // namespace

ScriptedMessageBoxes::ScriptedMessageBoxes()
    : previous_(vb::setMessageBoxPresenter(this))
{
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    vb::setMessageBoxPresenter(previous_);
    if (!answers_.isEmpty())
        ADD_FAILURE() << answers_.size() << " scripted message box answer(s) never used";
}

ScriptedMessageBoxes& ScriptedMessageBoxes::answer(int result)
{
    answers_.append(result);
    return *this;
}

ScriptedMessageBoxes& ScriptedMessageBoxes::answer(std::initializer_list<int> results)
{
    for (int r : results)
        answers_.append(r);
    return *this;
}

QStringList ScriptedMessageBoxes::prompts() const
{
    QStringList out;
    for (const Box& b : boxes_)
        out << b.prompt;
    return out;
}

const ScriptedMessageBoxes::Box& ScriptedMessageBoxes::last() const
{
    static const Box none;
    if (boxes_.isEmpty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    return boxes_.last();
}

void ScriptedMessageBoxes::clear()
{
    boxes_.clear();
    answers_.clear();
}

int ScriptedMessageBoxes::show(const QString& prompt, int buttons, const QString& title)
{
    const QList<int> possible = resultsOf(buttons & 0x7);
    int result = vb::vbOK;
    if (possible.size() == 1) {
        // An OK box asks nothing: it never takes a scripted answer.
    } else if (!answers_.isEmpty()) {
        result = answers_.takeFirst();
        if (!possible.contains(result))
            ADD_FAILURE() << "scripted answer " << result << " is not a button of the box \""
                          << prompt.toStdString() << "\"";
    } else {
        const int defaultIndex = (buttons & 0x300) >> 8;
        result = possible.value(defaultIndex, possible.first());
        ADD_FAILURE() << "unscripted question: \"" << prompt.toStdString() << "\" (title \""
                      << title.toStdString() << "\")";
    }
    boxes_.append({prompt, buttons, title, result});
    return result;
}

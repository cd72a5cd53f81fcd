#include "support/ScriptedMessageBoxes.h"

#include "support/LedgerCheck.h"
#include "support/MessageWording.h"

#include <gtest/gtest.h>

QList<int> ScriptedMessageBoxes::resultsOf(int buttonSet)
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

const char* ScriptedMessageBoxes::resultName(int result)
{
    switch (result) {
    case vb::vbOK: return "vbOK";
    case vb::vbCancel: return "vbCancel";
    case vb::vbAbort: return "vbAbort";
    case vb::vbRetry: return "vbRetry";
    case vb::vbIgnore: return "vbIgnore";
    case vb::vbYes: return "vbYes";
    case vb::vbNo: return "vbNo";
    default: return "an unknown answer";
    }
}

ScriptedMessageBoxes::ScriptedMessageBoxes()
    : previous_(vb::setMessageBoxPresenter(this))
{
}

ScriptedMessageBoxes::~ScriptedMessageBoxes()
{
    vb::setMessageBoxPresenter(previous_);
    reportUnusedAnswers();
    verify();
}

bool ScriptedMessageBoxes::isRuntimeError(const QString& prompt)
{
    // The descriptions the runtime gives its own errors: a check of the
    // system never reads like these.
    static const QStringList runtime = {
        QStringLiteral("Subscript out of range"),
        QStringLiteral("Type mismatch"),
        QStringLiteral("Invalid use of Null"),
        QStringLiteral("Overflow"),
        QStringLiteral("Invalid procedure call or argument"),
        QStringLiteral("Application-defined or object-defined error"),
        QStringLiteral("An unexpected error occurred."),
        QStringLiteral("Object variable or With block variable not set"),
        QStringLiteral("Division by zero"),
    };
    const QString p = prompt.trimmed();
    for (const QString& r : runtime)
        if (p.compare(r, Qt::CaseInsensitive) == 0 || p.startsWith(r + QLatin1Char('\n'), Qt::CaseInsensitive))
            return true;
    return p.startsWith(QLatin1String("Run-time error"), Qt::CaseInsensitive);
}

ScriptedMessageBoxes& ScriptedMessageBoxes::expect(const QString& fragment)
{
    expectations_.append(fragment);
    match();
    return *this;
}

void ScriptedMessageBoxes::expectPrompts(const QStringList& prompts)
{
    EXPECT_EQ(this->prompts(), prompts) << "the message boxes shown";
    for (qsizetype i = 0; i < stated_.size(); ++i)
        stated_[i] = true;
}

// Pairs each box not yet stated with the first open expectation it meets.
void ScriptedMessageBoxes::match()
{
    for (qsizetype i = 0; i < boxes_.size() && !expectations_.isEmpty(); ++i) {
        if (stated_[i])
            continue;
        for (qsizetype e = 0; e < expectations_.size(); ++e) {
            if (boxes_[i].prompt.contains(expectations_[e])) {
                stated_[i] = true;
                expectations_.removeAt(e);
                break;
            }
        }
    }
}

void ScriptedMessageBoxes::reportUnstated()
{
    match();
    for (qsizetype i = 0; i < boxes_.size(); ++i) {
        if (!stated_[i])
            ADD_FAILURE() << "message box the test did not expect: \"" << boxes_[i].prompt.toStdString()
                          << "\" (title \"" << boxes_[i].title.toStdString() << "\")";
    }
}

// The answers the test scripted for questions that never came, by name and
// place in the script, then forgets them.
void ScriptedMessageBoxes::reportUnusedAnswers()
{
    QStringList unused;
    for (const Answer& a : std::as_const(answers_))
        if (!a.optional)
            unused << QString::fromLatin1(resultName(a.result));
    if (!unused.isEmpty())
        ADD_FAILURE() << "scripted message box answer(s) no question took: " << unused.join(QLatin1String(", ")).toStdString()
                      << (boxes_.isEmpty() ? std::string(" (no box came)")
                                           : " (the last box: \"" + boxes_.last().prompt.toStdString() + "\")");
    answers_.clear();
}

void ScriptedMessageBoxes::verify()
{
    reportUnstated();
    for (const QString& e : std::as_const(expectations_))
        ADD_FAILURE() << "expected message box never shown: \"" << e.toStdString() << "\"";
    boxes_.clear();
    stated_.clear();
    expectations_.clear();
}

ScriptedMessageBoxes& ScriptedMessageBoxes::answer(int result)
{
    answers_.append({result, false});
    return *this;
}

ScriptedMessageBoxes& ScriptedMessageBoxes::answer(std::initializer_list<int> results)
{
    for (int r : results)
        answers_.append({r, false});
    return *this;
}

ScriptedMessageBoxes& ScriptedMessageBoxes::answerIfAsked(int result)
{
    answers_.append({result, true});
    return *this;
}

QStringList ScriptedMessageBoxes::prompts() const
{
    QStringList out;
    for (const Box& b : boxes_)
        out << b.prompt;
    return out;
}

const ScriptedMessageBoxes::Box& ScriptedMessageBoxes::last()
{
    static const Box none;
    if (boxes_.isEmpty()) {
        ADD_FAILURE() << "no message box was shown";
        return none;
    }
    stated_.last() = true;
    return boxes_.last();
}

void ScriptedMessageBoxes::clear()
{
    reportUnstated();
    reportUnusedAnswers();
    boxes_.clear();
    stated_.clear();
}

int ScriptedMessageBoxes::show(const QString& prompt, int buttons, const QString& title)
{
    const QList<int> possible = resultsOf(buttons & 0x7);
    int result = vb::vbOK;
    bool scripted = false;
    if (isRuntimeError(prompt))
        ADD_FAILURE() << "a runtime error reached the user: \"" << prompt.toStdString() << "\"";
    if (const QString fault = testsupport::wordingFault(prompt); !fault.isEmpty())
        ADD_FAILURE() << fault.toStdString();
    if (possible.size() == 1) {
        // An OK box asks nothing: it never takes a scripted answer.
    } else if (!answers_.isEmpty()) {
        scripted = true;
        result = answers_.takeFirst().result;
        if (!possible.contains(result))
            ADD_FAILURE() << "scripted answer " << result << " is not a button of the box \""
                          << prompt.toStdString() << "\"";
    } else {
        const int defaultIndex = (buttons & 0x300) >> 8;
        result = possible.value(defaultIndex, possible.first());
        ADD_FAILURE() << "unscripted question: \"" << prompt.toStdString() << "\" (title \""
                      << title.toStdString() << "\")";
    }
    testsupport::noteAnswer(prompt, result);
    boxes_.append({prompt, buttons, title, result});
    // A question the test scripted an answer for is a box it stated; a
    // question nobody scripted has failed the test already.
    stated_.append(scripted || possible.size() > 1);
    match();
    return result;
}

#include "platform/vb/QuestionWatch.h"

#include <utility>

namespace vb {

namespace {

QuestionWatch& questionWatch()
{
    static QuestionWatch watch;
    return watch;
}

} // namespace

QuestionWatch setQuestionWatch(QuestionWatch watch)
{
    return std::exchange(questionWatch(), std::move(watch));
}

void tellQuestionWatch(const QString& what)
{
    if (const QuestionWatch& watch = questionWatch())
        watch(what);
}

} // namespace vb

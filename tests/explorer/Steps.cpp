#include "Steps.h"

namespace explorer {

rc::Gen<std::vector<Step>> steps(int count)
{
    // Up to twice the count, as many on average; a failing walk shrinks by
    // leaving steps out, and each step towards the first act (a key) and the
    // first of everything it picks.
    return rc::gen::resize(2 * count, rc::gen::container<std::vector<Step>>(rc::gen::arbitrary<Step>()));
}

} // namespace explorer

namespace rc {

Gen<explorer::Step> Arbitrary<explorer::Step>::arbitrary()
{
    using explorer::Act;
    using explorer::Step;
    const auto number = gen::inRange(0, 1 << 20);
    return gen::build<Step>(gen::set(&Step::act, gen::weightedElement<Act>({
                                                     {30, Act::Key},
                                                     {30, Act::Fill},
                                                     {6, Act::Type},
                                                     {14, Act::Click},
                                                     {8, Act::AccessKey},
                                                     {2, Act::Menu},
                                                     {4, Act::Paste},
                                                     {3, Act::Scan},
                                                     {5, Act::Meanwhile},
                                                     {1, Act::Clock},
                                                     {1, Act::Sitting},
                                                     {2, Act::WindowClose},
                                                     {3, Act::FastTwice},
                                                 })),
                            gen::set(&Step::what, number), gen::set(&Step::value, number),
                            gen::set(&Step::how, number), gen::set(&Step::answers, number));
}

void showValue(const explorer::Step& step, std::ostream& os)
{
    os << "step(" << int(step.act) << ", " << step.what << ", " << step.value << ", " << step.how << ", "
       << step.answers << ")";
}

} // namespace rc

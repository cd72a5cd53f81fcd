#pragma once
// Counts the assertions a test's body evaluates, for the run's records
// (RunRecords.h): a test that reaches its end having checked nothing tests
// nothing, whatever its source looks like.
//
// Every GoogleTest assertion (EXPECT_* and ASSERT_* of every kind,
// EXPECT_THAT, the throw and no-fatal-failure checks) opens with
// GTEST_AMBIGUOUS_ELSE_BLOCKER_, a "switch (0) case 0: default:" guard. Here
// it switches on countAssertion() instead, which counts and answers 0: each
// assertion is counted as it is evaluated, where it is written, a helper's
// included, with no change to the tests; EXPECT_NONFATAL_FAILURE and
// EXPECT_FATAL_FAILURE, which open with no guard, count first (below).
// ADD_FAILURE() and FAIL() check nothing and are not counted.
//
// Only the body counts. TEST, TEST_F and TEST_P make their class derive from
// BodyCounted<fixture>, which counts nothing while the fixture is made, set
// up, torn down or destroyed: a fixture that asserts in its SetUp cannot
// make an empty body look tested.
//
// Every test source and the shared fixtures are compiled with this header
// after GoogleTest's and before their own (it is the last header of the
// tests' precompiled header, or -include'd without one: cmake/Precompiled.cmake).
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace testsupport {

// Counts one assertion when a test's body is running; answers 0.
int countAssertion() noexcept;
// The assertions counted since the test began (RunRecords).
long long assertionsCounted() noexcept;
// A test begins: nothing counted, no body running yet.
void beginCountingAssertions() noexcept;

namespace counting {
void bodyBegins() noexcept;
void bodyEnds() noexcept;
void pause() noexcept;
void resume() noexcept;
} // namespace counting

template <class Fixture>
class BodyCounted : public Fixture {
public:
    ~BodyCounted() override { counting::bodyEnds(); }

protected:
    // Also when a body sets itself up or tears itself down again: the
    // fixture's own checks there are not the body's.
    void SetUp() override
    {
        {
            Paused paused;
            Fixture::SetUp();
        }
        counting::bodyBegins();
    }
    void TearDown() override
    {
        Paused paused;
        Fixture::TearDown();
    }

private:
    struct Paused {
        Paused() { counting::pause(); }
        ~Paused() { counting::resume(); }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;
    };
};

} // namespace testsupport

#undef GTEST_AMBIGUOUS_ELSE_BLOCKER_
#define GTEST_AMBIGUOUS_ELSE_BLOCKER_           \
    switch (::testsupport::countAssertion()) \
    case 0:                                     \
    default: // NOLINT

#undef TEST
#define TEST(test_suite_name, test_name)                                                           \
    GTEST_TEST_(test_suite_name, test_name, ::testsupport::BodyCounted<::testing::Test>, \
                ::testing::internal::GetTestTypeId())

#undef TEST_F
#define TEST_F(test_fixture, test_name)                                                       \
    GTEST_TEST_(test_fixture, test_name, ::testsupport::BodyCounted<test_fixture>, \
                ::testing::internal::GetTypeId<test_fixture>())

// GoogleTest's own TEST_P (1.12), its class derived from BodyCounted<fixture>.
#undef TEST_P
#define TEST_P(test_suite_name, test_name)                                                              \
    class GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                                            \
        : public ::testsupport::BodyCounted<test_suite_name> {                                \
    public:                                                                                             \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)() {}                                         \
        void TestBody() override;                                                                       \
                                                                                                        \
    private:                                                                                            \
        static int AddToRegistry()                                                                      \
        {                                                                                               \
            ::testing::UnitTest::GetInstance()                                                          \
                ->parameterized_test_registry()                                                         \
                .GetTestSuitePatternHolder<test_suite_name>(                                            \
                    GTEST_STRINGIFY_(test_suite_name), ::testing::internal::CodeLocation(__FILE__, __LINE__)) \
                ->AddTestPattern(                                                                       \
                    GTEST_STRINGIFY_(test_suite_name), GTEST_STRINGIFY_(test_name),                     \
                    new ::testing::internal::TestMetaFactory<GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)>(), \
                    ::testing::internal::CodeLocation(__FILE__, __LINE__));                             \
            return 0;                                                                                   \
        }                                                                                               \
        static int gtest_registering_dummy_ GTEST_ATTRIBUTE_UNUSED_;                                    \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)                                              \
        (const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)&) = delete;                           \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name) & operator=(                                 \
            const GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)&) = delete; /* NOLINT */           \
    };                                                                                                  \
    int GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::gtest_registering_dummy_ =                  \
        GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::AddToRegistry();                            \
    void GTEST_TEST_CLASS_NAME_(test_suite_name, test_name)::TestBody()

// GoogleTest's own failure expectations (gtest-spi.h, 1.12) open with no
// guard; here each counts first. The statement is passed on in parentheses
// and unwrapped whole: a macro in it that expands to a bare comma still
// reaches the body as one statement.
#define TOLBRANE_STATEMENT_(...) __VA_ARGS__
#define TOLBRANE_EXPECT_FATAL_FAILURE_(statement, substr, threads)                                  \
    do {                                                                                           \
        ::testsupport::countAssertion();                                                           \
        class GTestExpectFatalFailureHelper {                                                      \
        public:                                                                                    \
            static void Execute() { TOLBRANE_STATEMENT_ statement; }                               \
        };                                                                                         \
        ::testing::TestPartResultArray gtest_failures;                                             \
        ::testing::internal::SingleFailureChecker gtest_checker(                                   \
            &gtest_failures, ::testing::TestPartResult::kFatalFailure, (substr));                  \
        {                                                                                          \
            ::testing::ScopedFakeTestPartResultReporter gtest_reporter(                            \
                ::testing::ScopedFakeTestPartResultReporter::threads, &gtest_failures);            \
            GTestExpectFatalFailureHelper::Execute();                                              \
        }                                                                                          \
    } while (::testing::internal::AlwaysFalse())
#define TOLBRANE_EXPECT_NONFATAL_FAILURE_(statement, substr, threads)                               \
    do {                                                                                           \
        ::testsupport::countAssertion();                                                           \
        ::testing::TestPartResultArray gtest_failures;                                             \
        ::testing::internal::SingleFailureChecker gtest_checker(                                   \
            &gtest_failures, ::testing::TestPartResult::kNonFatalFailure, (substr));               \
        {                                                                                          \
            ::testing::ScopedFakeTestPartResultReporter gtest_reporter(                            \
                ::testing::ScopedFakeTestPartResultReporter::threads, &gtest_failures);            \
            if (::testing::internal::AlwaysTrue()) {                                               \
                TOLBRANE_STATEMENT_ statement;                                                     \
            }                                                                                      \
        }                                                                                          \
    } while (::testing::internal::AlwaysFalse())

#undef EXPECT_FATAL_FAILURE
#define EXPECT_FATAL_FAILURE(statement, substr) \
    TOLBRANE_EXPECT_FATAL_FAILURE_((statement), substr, INTERCEPT_ONLY_CURRENT_THREAD)
#undef EXPECT_FATAL_FAILURE_ON_ALL_THREADS
#define EXPECT_FATAL_FAILURE_ON_ALL_THREADS(statement, substr) \
    TOLBRANE_EXPECT_FATAL_FAILURE_((statement), substr, INTERCEPT_ALL_THREADS)
#undef EXPECT_NONFATAL_FAILURE
#define EXPECT_NONFATAL_FAILURE(statement, substr) \
    TOLBRANE_EXPECT_NONFATAL_FAILURE_((statement), substr, INTERCEPT_ONLY_CURRENT_THREAD)
#undef EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS
#define EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(statement, substr) \
    TOLBRANE_EXPECT_NONFATAL_FAILURE_((statement), substr, INTERCEPT_ALL_THREADS)

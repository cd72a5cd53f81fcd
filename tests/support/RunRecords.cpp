#include "support/RunRecords.h"

#include "support/CountedAssertions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <string>

namespace testsupport {

namespace {

class Recorder : public ::testing::EmptyTestEventListener {
public:
    Recorder(std::FILE* file, std::string area) : file_(file), area_(std::move(area)) {}
    ~Recorder() override { std::fclose(file_); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void OnTestStart(const ::testing::TestInfo&) override { beginCountingAssertions(); }

    // Written and flushed as each test ends: a program that dies keeps the
    // lines of the tests that ended before.
    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        const ::testing::TestResult& result = *test.result();
        const char* status = result.Skipped() ? "skipped" : result.Failed() ? "failed" : "passed";
        std::fprintf(file_, "%s/%s.%s\t%s\t%lld\n", area_.c_str(), test.test_suite_name(), test.name(), status,
                     assertionsCounted());
        std::fflush(file_);
    }

private:
    std::FILE* file_;
    std::string area_;
};

} // namespace

void recordEachTest()
{
    const QString folder = qEnvironmentVariable("TOLBRANE_TEST_RECORDS");
    if (folder.isEmpty())
        return;
    QString area = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (area.startsWith(QLatin1String("tests_")))
        area.remove(0, 6);
    const QString path = QDir(folder).filePath(
        QStringLiteral("%1-%2.ran").arg(area).arg(QCoreApplication::applicationPid()));
    std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "a");
    if (!file) {
        // The run's check then finds none of this program's tests.
        std::fprintf(stderr, "cannot record the tests' run in %s\n", qPrintable(path));
        return;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new Recorder(file, area.toStdString()));
}

} // namespace testsupport

#pragma once
// The tests' own print service (scripts/print-queue.sh: a CUPS server of
// their own, which ctest starts before the test programs and stops after
// them; TestMain points every test program at it, never at the machine's
// printers). A TestPrintQueue is a PDF printer on it for one test, and reads
// back, job by job, what that printer received: the job's options as the
// print service keeps them, and its document as a reader of the paper sees it
// (pages, words, faces).
//
//   TestPrintQueue queue;
//   if (!queue.ready()) GTEST_SKIP() << queue.whyNot();
//   report::choosePrinter(queue.name());
//   ... print two copies of a slip ...
//   const QVector<ReceivedJob> jobs = queue.jobs();
//   ASSERT_EQ(jobs.size(), 2);
//   EXPECT_TRUE(jobs[0].text().contains("PARACETAMOL"));
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <memory>

namespace testsupport {

// The folder of the tests' print service (TOLBRANE_PRINT_QUEUE, else
// print-queue beside the test programs' folder).
QString printQueueFolder();
// Points the program's print service at the tests' own: the program never
// reaches the machine's printers, whether that service runs or not.
void useTestPrintService();

struct ReceivedJob {
    int id = 0;
    QString title;
    QString state;                     // "completed", "canceled", "aborted", ...
    QMap<QString, QString> attributes; // the job's attributes as text ("copies" -> "2")
    QString document;                  // the PDF file the printer received; empty when it kept none

    int pageCount() const;             // the document's pages
    QString text() const;              // its words, a form feed after each page
    QStringList facesNotEmbedded() const;
};

class TestPrintQueue {
public:
    TestPrintQueue(); // a printer of this test's own on the tests' print service
    ~TestPrintQueue(); // it is removed with its jobs
    TestPrintQueue(const TestPrintQueue&) = delete;
    TestPrintQueue& operator=(const TestPrintQueue&) = delete;

    bool ready() const { return whyNot_.isEmpty(); }
    // Why there is no printer, for the test that skips.
    const QString& whyNot() const { return whyNot_; }
    const QString& name() const { return name_; }

    // The printer takes no job from now on, as a queue its administrator
    // stopped: the print service refuses each (not accepting jobs).
    bool refuseJobs();

    // Every job the printer took, oldest first, once each has ended (waits
    // for them up to half a minute).
    QVector<ReceivedJob> jobs() const;

private:
    QString name_;
    QString whyNot_;
    std::unique_ptr<QTemporaryDir> documents_;
};

} // namespace testsupport

#pragma once
// What a connection knows of damage in its files, and the reading of every
// page of its checked files that must end before it writes.
//
// Damage found while the program works (a page failing its checksum, SQLite
// finding a file malformed, the reading below) stops every later write of the
// connection with the message that named it: nothing more is saved on a
// damaged database, while what it holds can still be read.
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace db {

class KnownDamage {
public:
    bool found() const { return found_.load(std::memory_order_acquire); }
    QString message() const;
    // The first damage found is the one the program names.
    void record(const QString& message);

private:
    std::atomic<bool> found_{false};
    mutable std::mutex mutex_;
    QString message_;
};

// Every page of the checked files, read on a thread of its own once the
// connection has opened them, each verified against its checksum. A page
// SQLite reads is verified anyway; this also finds damage in the pages the
// session never reads, before anything is written (the connection's first
// write waits for it), without the opening waiting for it. The first damaged
// page is recorded in `damage`.
class PageVerification {
public:
    PageVerification(const QString& folder, const QStringList& fileNames, std::shared_ptr<KnownDamage> damage);
    ~PageVerification(); // stops the reading where it is
    PageVerification(const PageVerification&) = delete;
    PageVerification& operator=(const PageVerification&) = delete;

    bool finished() const { return finished_.load(std::memory_order_acquire); }
    // Returns once every page has been read.
    void wait();

private:
    void run(const QString& folder, const QStringList& fileNames);
    void verifyFile(const QString& folder, const QString& fileName);

    std::shared_ptr<KnownDamage> damage_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace db

#pragma once
// What a connection knows of damage in its files, and the reading of every
// page of its checked files in the background.
//
// Damage found while the program works (a page failing its checksum, SQLite
// finding a file malformed, the reading below) stops every later write of the
// connection with the message that named it: nothing more is saved on a
// damaged database, while what it holds can still be read.
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace db {

// A page that failed its checksum when read without a lock, not yet read
// again under one: until then it may be damaged, and nothing is written.
struct DoubtfulPage {
    QString fileName;
    qint64 page = 0;
    bool operator==(const DoubtfulPage&) const = default;
};

class KnownDamage {
public:
    bool found() const { return found_.load(std::memory_order_acquire); }
    QString message() const;
    // The first damage found is the one the program names.
    void record(const QString& message);

    bool anyDoubt() const { return doubts_.load(std::memory_order_acquire) > 0; }
    QList<DoubtfulPage> doubtfulPages() const;
    void doubt(const DoubtfulPage& page);
    // The page was read under a lock (sound, or its damage recorded).
    void settle(const DoubtfulPage& page);

private:
    std::atomic<bool> found_{false};
    std::atomic<int> doubts_{0};
    mutable std::mutex mutex_;
    QString message_;
    QList<DoubtfulPage> doubtful_;
};

// Every page of the checked files, read on a thread of its own once the
// connection has opened them, each verified against its checksum. A page
// SQLite reads is verified anyway (so every page a write changes is verified
// before it is written); this finds damage in the pages the session never
// reads, without the opening or any write waiting for it. The first damaged
// page is recorded in `damage`; a page that fails without a lock is doubtful
// in `damage` until it has been read again under one, however long another
// workstation holds its file.
//
// The reading gives way to the session: while the session's connection runs
// a statement or a save (a SessionWork held), it waits between two blocks of
// pages, holding no lock, so that the save or the look-up has the processor,
// the memory and the disk to itself rather than share them with the reading
// of a file of hundreds of megabytes.
class PageVerification {
public:
    PageVerification(const QString& folder, const QStringList& fileNames, std::shared_ptr<KnownDamage> damage);
    ~PageVerification(); // stops the reading where it is
    PageVerification(const PageVerification&) = delete;
    PageVerification& operator=(const PageVerification&) = delete;

    // Returns once every page has been read and verified; the reading no
    // longer gives way meanwhile (the caller waits for it).
    void wait();
    // The reading is still under way.
    bool reading() const { return reading_.load(std::memory_order_relaxed); }

    // The session's work under way (nested ones count); nothing once the
    // reading has ended, so that a statement then pays one test.
    class SessionWork {
    public:
        explicit SessionWork(PageVerification* verification)
            : verification_(verification && verification->reading() ? verification : nullptr)
        {
            if (verification_)
                verification_->work_.fetch_add(1, std::memory_order_relaxed);
        }
        ~SessionWork()
        {
            if (verification_)
                verification_->work_.fetch_sub(1, std::memory_order_relaxed);
        }
        SessionWork(const SessionWork&) = delete;
        SessionWork& operator=(const SessionWork&) = delete;

    private:
        PageVerification* verification_;
    };

    // The same reading on the caller's thread, at its own pace: returns once
    // every page has been read and verified, or damage was found. A page that
    // could not be read again under a lock within lockWaitMs stays doubtful
    // in `damage`.
    static void verifyNow(const QString& folder, const QStringList& fileNames, KnownDamage& damage, int lockWaitMs);

private:
    void run(const QString& folder, const QStringList& fileNames);

    std::shared_ptr<KnownDamage> damage_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> reading_{true};
    std::atomic<bool> hurry_{false}; // wait(): the reading gives way no more
    std::atomic<int> work_{0};       // SessionWorks held
    std::thread thread_;
};

} // namespace db

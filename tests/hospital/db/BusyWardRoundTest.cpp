// Sixteen workstations saving at once on the embedded database, each a
// process of its own: slip numbers taken and slips posted, every save queued
// for the one writer. None is refused: a save there waits for its turn as
// long as the pharmacist lets it, not as long as the server's lock would wait
// for a document (cut here to a few hundredths of a second, so that a save
// bounded by it would be refused at once). Every number was taken once and
// every line is there. The full round, with its longest wait, is the
// benchmark bench_ward_round.
#include "support/HospitalDb.h"
#include "support/WardRound.h"

#include "platform/db/SaveTransaction.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::HospitalDb;

TEST(BusyWardRound, SixteenWorkstationsSavingAtOnceRefuseNothingAndLoseNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    HospitalDb h = HospitalDb::inFolder(dir.path());
    testsupport::WardRound round;
    round.takes = 4;
    round.postings = 2;
    round.lines = 3;
    h.admit(round.patient);
    h.connection().waitForPageVerification(); // nothing of it runs as the workstations fork

    const int lockWait = db::setDocumentLockWait(20);
    const testsupport::WardRoundResult r =
        testsupport::runWardRound(round, [&h](const QString& host) { return h.connectionString(host); });
    db::setDocumentLockWait(lockWait);

    const int each = round.takes + round.postings;
    EXPECT_EQ(r.refused, 0) << "the longest save took " << r.longestSaveMs << " ms";
    EXPECT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    EXPECT_EQ(r.saves, round.workstations * each);
    // Every save's number was taken once: the counter moved once a save.
    EXPECT_EQ(h.scalar(QStringLiteral("SELECT ChargeSlip FROM Inventory.tbChargeSlipTerminal WHERE UserID = ?"),
                       {round.user})
                  .toInt(),
              1 + round.workstations * each);
    const db::Recordset slips = h.sql(QStringLiteral("SELECT RefNum, count(*) FROM Inventory.tbInvStockCard "
                                                     "WHERE IdNum = ? GROUP BY RefNum"),
                                      {round.patient});
    EXPECT_EQ(slips.recordCount(), round.workstations * round.postings) << "two postings shared a slip number";
    for (const QVariantList& slip : slips.rows())
        EXPECT_EQ(slip.value(1).toInt(), round.lines) << slip.value(0).toString().toStdString();
}

} // namespace

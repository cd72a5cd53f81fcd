// A patient's waiting requests and the stations' patient lists read the
// waiting lines through their own indexes, not through the hospital's whole
// history of requests: the statements the components send, as sent, once
// translated, are planned on the partial indexes of the waiting lines.
#include "SiblingComponentDb.h"

#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "platform/db/RecordingConnection.h"

using hospital::clsDrug;
using hospital::Patient;

namespace {

class WaitingQueuePlan : public SiblingComponentDb {
protected:
    void SetUp() override
    {
        SiblingComponentDb::SetUp();
        // Years of posted lines for many patients, and a few still waiting.
        sql(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
            "INSERT INTO Station.tbNurseCommunicationFile (IDNum, ItemID, Quantity, RevenueID, StationID, PatientType, "
            "RequestDate, RecordStatus) SELECT printf('24%06d', i % 2000), 'AMX500', 1, 'PH', '2F', 'I', "
            "'2024-01-01 08:00:00', CASE WHEN i % 500 = 0 THEN ' ' WHEN i % 7 = 0 THEN 'X' ELSE 'P' END FROM n"));
        hospital::gatherStatistics(*db_);
        recording_ = std::make_shared<db::RecordingConnection>(db_);
    }

    // The plan of the one statement `send` sends, as SQLite details it.
    QString planOf(const std::function<void()>& send)
    {
        recording_->clear();
        send();
        EXPECT_EQ(recording_->recorded().size(), 1);
        const db::RecordedStatement& sent = recording_->recorded().value(0);
        const QString sqlite = db_->translate(sent.sql, sent.params).sqlite;
        const db::Recordset plan = db_->sqlite(QStringLiteral("EXPLAIN QUERY PLAN ") + sqlite, sent.params);
        QStringList steps;
        for (const auto& row : plan.rows()) steps << row.value(3).toString();
        return steps.join(u'\n');
    }

    template <class T>
    std::unique_ptr<T> recorded()
    {
        auto component = std::make_unique<T>();
        component->attach(recording_);
        return component;
    }

    std::shared_ptr<db::RecordingConnection> recording_;
};

} // namespace

TEST_F(WaitingQueuePlan, APatientsWaitingRequestsReadTheWaitingLinesOnly)
{
    auto drug = recorded<clsDrug>();
    for (const QString& station : {QString(), QStringLiteral("2F")}) {
        const QString plan = planOf([&] { drug->Drug().ListPendingRequests(QStringLiteral("24000500"), station); });
        EXPECT_TRUE(plan.contains("ixNurseCommWaitingPatient")) << plan.toStdString();
    }
    EXPECT_EQ(drug->Drug().ListPendingRequests(QStringLiteral("24000500"), QString()).recordCount(), 10);
}

TEST_F(WaitingQueuePlan, TheStationListsReadTheWaitingLinesOnly)
{
    auto patient = recorded<Patient>();
    for (const char* kind : {"I", "O"}) {
        const QString plan = planOf([&] { patient->LoadCommunication({}, {}, 2, 2, QString::fromLatin1(kind)); });
        EXPECT_TRUE(plan.contains("ixNurseCommWaiting")) << kind << "\n" << plan.toStdString();
    }
}

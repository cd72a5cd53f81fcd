// Cancel Request withdraws the request of the line it was pressed on and no
// other. The hospital's cancel call withdraws every pending request of the
// patient's item, so it goes out only when that is exactly the line's own
// request; otherwise nothing is sent, nothing changes and the pharmacist is
// told why.
#include "RequestsFixture.h"

#include "hospital/components/PickerDialog.h"
#include "support/FailingConnection.h"
#include "support/OverStockAnswers.h"
#include "support/SecondSessionBefore.h"
#include "support/UserInput.h"

using namespace requests;
namespace {
const RequestColumns cancelCols = kInpatientColumns;
} // namespace

class CancelRequest : public RequestsFixture {
protected:
    void SetUp() override
    {
        RequestsFixture::SetUp();
        for (const char* id : {"PAR500", "OME20", "VIT100"})
            hospital_.drug(QString::fromLatin1(id), 5.00, 500);
        par_ = hospital_.wardRequest(kAdm, "PAR500", 2);
        ome_ = hospital_.wardRequest(kAdm, "OME20", 1);
    }

    // What the cancel sends goes through this connection; another
    // workstation may act just before the cancel call.
    void watchCancel(std::function<void()> other = {})
    {
        cancels_ = std::make_shared<SecondSessionBefore>(sent_.connection(), QStringLiteral("CancelNursingRequest"),
                                                         std::move(other));
        core::setSharedConnection(cancels_);
    }
    int cancelCalls() const
    {
        int n = 0;
        for (const QString& s : cancels_->statements())
            n += s.contains(QLatin1String("Pharma_CancelNursingRequest"));
        return n;
    }

    // The pharmacist clicks the line, then Cancel Request, and answers Yes.
    void cancelLine(frmCommEntry& f, int row)
    {
        testsupport::clickCell(f.flexMSEntry, row, cancelCols.code);
        boxes_.answer(vb::vbYes);
        testsupport::clickOn(f.cmdCancel);
    }

    QString status(qint64 request)
    {
        return hospital_.scalar("SELECT ifnull(RecordStatus, '') FROM Station.tbNurseCommunicationFile WHERE RequestNum = ?",
                                {request})
            .toString()
            .trimmed();
    }

    std::shared_ptr<SecondSessionBefore> cancels_;
    qint64 par_ = 0;
    qint64 ome_ = 0;
};

TEST_F(CancelRequest, TheLinesOwnRequestIsWithdrawnByTheItemItAsksFor)
{
    auto& f = open();
    testsupport::showForInput(f);
    watchCancel();
    cancelLine(f, 2);
    EXPECT_EQ(cell(f, 2, cancelCols.dosage), "CANCELLED");
    EXPECT_EQ(status(ome_), "X");
    EXPECT_EQ(status(par_), "");
    ASSERT_EQ(cancelCalls(), 1);

    // A line that took a substitute still answers its request: the call
    // names the item the ward asked for, so that request leaves the queue
    // and a pending request of the substitute stays.
    const qint64 vit = hospital_.wardRequest(QString::fromLatin1(kAdm), "VIT100", 1);
    hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET StationID = '3F' WHERE RequestNum = ?", {vit});
    {
        const ModalDriver find = overStock("find");
        const ModalDriver large = overQty(true); // 900 is also a large quantity
        const ModalDriver picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
            testsupport::chooseByKeys(QStringLiteral("VIT100"));
        });
        commit(f, 1, cancelCols.issued, "900");
    }
    ASSERT_EQ(cell(f, 1, cancelCols.code), "VIT100");
    cancelLine(f, 1);
    EXPECT_EQ(cell(f, 1, cancelCols.dosage), "CANCELLED");
    EXPECT_EQ(status(par_), "X");
    EXPECT_EQ(status(vit), "");
    QStringList sent;
    for (const db::RecordedStatement& statement : cancels_->recorded()) {
        if (!statement.sql.contains(QLatin1String("Pharma_CancelNursingRequest")))
            continue;
        sent.clear();
        for (const QVariant& value : statement.params)
            sent << value.toString();
    }
    EXPECT_EQ(sent.join(u',').toStdString(), "24000101,PH,PAR500,PH001");
}

// Each time the call would reach a request the line does not hold, or the
// line's request has gone, nothing is sent or kept, the line stays as it was
// and the message says why.
TEST_F(CancelRequest, NothingIsWithdrawnWhenTheCallWouldReachAnotherRequestOrTheLinesHasGone)
{
    const QString adm = QString::fromLatin1(kAdm);
    qint64 other = 0;
    struct Case {
        const char* name;
        std::function<void()> beforeOpening, afterOpening, justBeforeTheCall;
        int row;
        std::function<QString()> told;
        int calls;
        const char* lineRequestAfter; // the line's request's state after the click
    };
    const Case cases[] = {
        {"a second pending request of the item, on the next line",
         [&] { other = hospital_.wardRequest(adm, "OME20", 1); }, {}, {}, 3,
         [&] {
             return QStringLiteral("a cancel withdraws every pending request of OME20 for this patient, and besides "
                                   "this line's request %1 it would withdraw request %2 (line 2). Delay the line "
                                   "instead, or ask the ward to cancel the request it no longer needs.")
                 .arg(other)
                 .arg(ome_);
         },
         0, ""},
        {"a pending request of the item that no line of the form shows", {},
         [&] {
             other = hospital_.wardRequest(adm, "OME20", 1);
             hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET StationID = '3F' WHERE RequestNum = ?", {other});
         },
         {}, 2,
         [&] {
             return QStringLiteral("a cancel withdraws every pending request of OME20 for this patient, and besides "
                                   "this line's request %1 it would withdraw request %2 (on no line of this form). "
                                   "Delay the line instead, or ask the ward to cancel the request it no longer "
                                   "needs.")
                 .arg(ome_)
                 .arg(other);
         },
         0, ""},
        {"a request of the item comes in just before the call", {}, {},
         [&] { other = hospital_.wardRequest(adm, "OME20", 1); }, 2,
         [&] {
             return QStringLiteral("the cancel would also have withdrawn request %1 (on no line of this form), which "
                                   "came in meanwhile.")
                 .arg(other);
         },
         1, ""},
        {"the line's request was posted by another workstation", {},
         [&] {
             hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P', ChargeSlip = '0009999', "
                           "ProcessBy = 'PH002' WHERE RequestNum = ?",
                           {ome_});
             other = hospital_.wardRequest(adm, "OME20", 1); // the ward asks again: no form shows it
         },
         {}, 2, [] { return QStringLiteral("the request was already posted by PH002 on charge slip 0009999."); }, 0,
         "P"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hospital_.sql("DELETE FROM Station.tbNurseCommunicationFile");
        par_ = hospital_.wardRequest(adm, "PAR500", 2);
        ome_ = hospital_.wardRequest(adm, "OME20", 1);
        if (k.beforeOpening)
            k.beforeOpening();
        auto& f = open();
        testsupport::showForInput(f);
        if (k.afterOpening)
            k.afterOpening();
        const QString dosage = cell(f, k.row, cancelCols.dosage);
        const QString shownTotal = f.lblPatInfo[6]->text();
        const QString before = hospital_.sql("SELECT group_concat(RequestNum || ':' || ifnull(RecordStatus, ''), ',') "
                                             "FROM Station.tbNurseCommunicationFile")
                                   .rows()
                                   .value(0)
                                   .value(0)
                                   .toString();
        watchCancel(k.justBeforeTheCall);
        cancelLine(f, k.row);

        EXPECT_EQ(boxes_.last().prompt.toStdString(),
                  (QStringLiteral("Nothing was cancelled: ") + k.told() + QStringLiteral(" The line stays as it was."))
                      .toStdString());
        EXPECT_EQ(cancelCalls(), k.calls);
        EXPECT_EQ(cell(f, k.row, cancelCols.dosage), dosage);
        EXPECT_EQ(f.lblPatInfo[6]->text(), shownTotal);
        EXPECT_TRUE(f.cmdCancel->isEnabled());
        // Every request as it stood (the one that came in meanwhile pending).
        EXPECT_EQ(status(ome_), k.lineRequestAfter);
        EXPECT_EQ(status(other), "");
        if (!k.justBeforeTheCall) {
            EXPECT_EQ(hospital_.sql("SELECT group_concat(RequestNum || ':' || ifnull(RecordStatus, ''), ',') FROM "
                                    "Station.tbNurseCommunicationFile")
                          .rows()
                          .value(0)
                          .value(0)
                          .toString(),
                      before);
        }
        core::setSharedConnection(sent_.connection());
        f.LinesSaved = true; // closes without the unsaved-entry question
        f.unload();
    }
}

// A cancel call the database refuses leaves the line open and tells the
// database's own words once; nothing of the cancel stays.
TEST_F(CancelRequest, ACallTheDatabaseRefusesLeavesTheLineAndSaysWhy)
{
    auto& f = open();
    testsupport::showForInput(f);
    auto broken = std::make_shared<FailingConnection>(sent_.connection());
    broken->failWhere(QStringLiteral("Pharma_CancelNursingRequest"));
    core::setSharedConnection(broken);
    cancelLine(f, 2);
    boxes_.expectPrompts({QStringLiteral("Are you sure to cancel the request?"),
                          QString::fromLatin1(FailingConnection::kErrorText)});
    EXPECT_EQ(boxes_.boxes().last().title, "Message");
    EXPECT_EQ(cell(f, 2, cancelCols.dosage), "TID");
    EXPECT_EQ(status(ome_), "");
    core::setSharedConnection(sent_.connection());
}

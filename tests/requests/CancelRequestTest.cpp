// Cancel Request withdraws the request of the line it was pressed on, and
// other pending requests of the item only where the pharmacist chose them.
// The hospital's cancel call withdraws every pending request of the
// patient's item, so it goes out only when that is exactly what was chosen;
// otherwise each request goes by its own number.
#include "RequestsFixture.h"

#include "hospital/components/PickerDialog.h"
#include "support/FailingConnection.h"
#include "support/KeyedMessageBoxes.h"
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

// Enter on each question keeps what its Yes would lose: Alt+C then Enter
// the request, Delay Request then Enter the line, Esc then Enter the form.
TEST_F(CancelRequest, EnterOnTheQuestionsKeepsTheRequestTheLineAndTheForm)
{
    auto& f = open();
    testsupport::showForInput(f);
    watchCancel();
    testsupport::clickCell(f.flexMSEntry, 2, cancelCols.code);
    const QString issued = cell(f, 2, cancelCols.dosage);

    KeyedMessageBoxes keyed;
    keyed.press({Qt::Key_Return}).press({Qt::Key_Return}).press({Qt::Key_Return});
    testsupport::pressAccelerator(QLatin1Char('C'));
    testsupport::clickOn(f.cmdDelay);
    testsupport::activate(f.window()); // as the desktop gives the keys back once the box has gone
    testsupport::pressEscape();
    EXPECT_EQ(keyed.prompts, (QStringList{QStringLiteral("Are you sure to cancel the request?"),
                                          QStringLiteral("Are you sure to delay this item?"),
                                          QStringLiteral("You have unsaved entry.  Do you wish to exit?")}));
    ASSERT_TRUE(f.isLoaded()) << "Esc then Enter closed the form";
    EXPECT_EQ(cell(f, 2, cancelCols.dosage), issued);
    EXPECT_EQ(status(ome_), "");
    EXPECT_EQ(cancelCalls(), 0);
}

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

// A request whose every line was cancelled holds nothing to save: each cancel
// took its request off the list at once. Save says so, and Esc closes. Opened
// again, it shows no line and offers no Save either: Alt+S says why, and Esc
// closes without asking about unsaved entries.
TEST_F(CancelRequest, NothingIsLeftToSaveOnceEveryLineIsCancelled)
{
    auto& f = open();
    testsupport::showForInput(f);
    watchCancel();
    cancelLine(f, 1);
    testsupport::clickCell(f.flexMSEntry, 2, cancelCols.code);
    EXPECT_TRUE(f.cmdSave->isEnabled()) << "line 2 is still to post";
    cancelLine(f, 2);
    ASSERT_EQ(cell(f, 1, cancelCols.dosage), "CANCELLED");
    ASSERT_EQ(cell(f, 2, cancelCols.dosage), "CANCELLED");
    testsupport::clickCell(f.flexMSEntry, 1, cancelCols.code);
    EXPECT_FALSE(f.cmdSave->isEnabled());
    EXPECT_FALSE(f.cmdPrintSave->isEnabled());
    boxes_.clear();

    testsupport::clickOn(f.cmdSave);
    EXPECT_EQ(boxes_.last().prompt, "Nothing is left to save: each line is cancelled, delayed or posted already (a "
                                    "cancel takes its request off the list at once). Exit closes the request.");
    testsupport::activate(f.window());
    testsupport::pressEscape();
    EXPECT_FALSE(f.isLoaded());
    EXPECT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(status(par_), "X");
    EXPECT_EQ(status(ome_), "X");
    boxes_.clear();

    auto& again = open();
    testsupport::showForInput(again);
    ASSERT_EQ(again.flexMSEntry->rows(), 2);
    EXPECT_EQ(cell(again, 1, cancelCols.code), "");
    testsupport::clickCell(again.flexMSEntry, 1, cancelCols.code);
    EXPECT_FALSE(again.cmdSave->isEnabled());
    EXPECT_FALSE(again.cmdPrintSave->isEnabled());
    const auto written = [this] { return hospital_.scalar("SELECT count(*) FROM Inventory.tbInvStockCard").toInt(); };
    const int before = written();
    testsupport::pressAccelerator('s');
    // The blank line holds no request: Cancel and Delay Request are off,
    // and their keys say so and write nothing on it.
    EXPECT_FALSE(again.cmdCancel->isEnabled());
    EXPECT_FALSE(again.cmdDelay->isEnabled());
    testsupport::pressAccelerator('c');
    testsupport::pressAccelerator('d');
    boxes_.expectPrompts({"Nothing is left to save: no request of this patient is waiting here. Exit closes the "
                          "request.",
                          "Line 1 holds no request: there is nothing on it to cancel.",
                          "Line 1 holds no request: there is nothing on it to delay."});
    for (int c = 1; c < again.flexMSEntry->cols(); ++c)
        EXPECT_EQ(cell(again, 1, c), "") << c;
    testsupport::activate(again.window());
    testsupport::pressEscape();
    EXPECT_FALSE(again.isLoaded());
    EXPECT_EQ(boxes_.boxes().size(), 3) << boxes_.prompts().join('|').toStdString();
    EXPECT_EQ(written(), before);
    EXPECT_EQ(status(par_), "X");
    EXPECT_EQ(status(ome_), "X");
}

// Another pending request of the item: where a line of the form shows it,
// the pharmacist is asked which requests go (this line's only, or every one
// of the item on the form) and exactly those leave the queue; where no line
// shows it, the line's own request alone is withdrawn, by its number.
TEST_F(CancelRequest, AnotherPendingRequestOfTheItemLeavesOnlyWhereChosen)
{
    const QString adm = QString::fromLatin1(kAdm);
    struct Case {
        const char* name;
        bool otherOnTheForm;
        bool oneElsewhere;     // a third request of the item on no line
        int row;               // the line Cancel is pressed on (2: request ome_, 3: the other)
        int choice;            // the answer to which requests go; 0: not asked
        const char* ownAfter;  // state of ome_, the other, the one elsewhere after the click
        const char* otherAfter;
        bool partsCall;        // the hospital's cancel call went out (it reaches exactly what was chosen)
    };
    const Case cases[] = {
        {"this line's request only, chosen", true, false, 3, vb::vbNo, "", "X", false},
        {"every request of the item on the form, chosen", true, false, 2, vb::vbYes, "X", "X", true},
        {"every request on the form, another on no line stays", true, true, 2, vb::vbYes, "X", "X", false},
        {"nothing, chosen", true, false, 2, vb::vbCancel, "", "", false},
        {"the other on no line of the form", false, false, 2, 0, "X", "", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hospital_.sql("DELETE FROM Station.tbNurseCommunicationFile");
        par_ = hospital_.wardRequest(adm, "PAR500", 2);
        ome_ = hospital_.wardRequest(adm, "OME20", 1);
        const qint64 other = hospital_.wardRequest(adm, "OME20", 3);
        if (!k.otherOnTheForm)
            hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET StationID = '3F' WHERE RequestNum = ?", {other});
        qint64 elsewhere = 0;
        if (k.oneElsewhere) {
            elsewhere = hospital_.wardRequest(adm, "OME20", 4);
            hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET StationID = '3F' WHERE RequestNum = ?",
                          {elsewhere});
        }
        auto& f = open();
        testsupport::showForInput(f);
        ASSERT_EQ(cell(f, 2, cancelCols.requestNumber), QString::number(ome_));
        if (k.otherOnTheForm) {
            ASSERT_EQ(cell(f, 3, cancelCols.requestNumber), QString::number(other));
        }
        watchCancel();
        testsupport::clickCell(f.flexMSEntry, k.row, cancelCols.code);
        boxes_.answer(vb::vbYes);
        if (k.choice)
            boxes_.answer(k.choice);
        testsupport::clickOn(f.cmdCancel);

        if (k.choice) {
            const QString question = boxes_.boxes().last().prompt;
            const qint64 pressed = k.row == 2 ? ome_ : other, theOther = k.row == 2 ? other : ome_;
            EXPECT_EQ(question.section(QStringLiteral("\r\n"), 0, 2).toStdString(),
                      QStringLiteral("Request %1 (line %2) of OME20 is pending too.\r\n"
                                     "Yes: cancel every pending request of OME20 on this form (request %3 (line %4), "
                                     "request %1 (line %2)).\r\n"
                                     "No: cancel this line's request %3 only.")
                          .arg(theOther)
                          .arg(k.row == 2 ? 3 : 2)
                          .arg(pressed)
                          .arg(k.row)
                          .toStdString());
            EXPECT_EQ(question.contains(QStringLiteral("\r\nRequest %1 (on no line of this form) stays pending either way.")
                                            .arg(elsewhere)),
                      k.oneElsewhere)
                << question.toStdString();
            EXPECT_EQ(boxes_.boxes().last().title, "Cancel Request");
        } else {
            EXPECT_EQ(boxes_.boxes().size(), 1) << boxes_.prompts().join('|').toStdString();
        }
        EXPECT_EQ(status(ome_), k.ownAfter);
        EXPECT_EQ(status(other), k.otherAfter);
        EXPECT_EQ(status(par_), "");
        if (elsewhere) {
            EXPECT_EQ(status(elsewhere), "");
        }
        EXPECT_EQ(cancelCalls(), k.partsCall ? 1 : 0);
        // Each line shows what became of its own request.
        for (int r : {2, 3}) {
            if (r == 3 && !k.otherOnTheForm)
                continue;
            const bool gone = status(r == 2 ? ome_ : other) == QLatin1String("X");
            EXPECT_EQ(cell(f, r, cancelCols.dosage) == QLatin1String("CANCELLED"), gone) << r;
        }
        core::setSharedConnection(sent_.connection());
        f.LinesSaved = true; // closes without the unsaved-entry question
        f.unload();
        boxes_.clear();
    }
}

// A line's request gone since the form listed it, or a request of the item
// that came in just before the call: nothing is kept, the line stays as it
// was, and the message names the next step, which finishes the job.
TEST_F(CancelRequest, NothingIsWithdrawnWhenTheLinesRequestHasGoneOrAnotherCameInAndTheNamedStepFinishes)
{
    const QString adm = QString::fromLatin1(kAdm);
    qint64 other = 0;
    struct Case {
        const char* name;
        std::function<void()> afterOpening, justBeforeTheCall;
        std::function<QString()> told;
        int calls;
        const char* lineRequestAfter; // the line's request's state after the click
    };
    const Case cases[] = {
        {"a request of the item comes in just before the call", {},
         [&] { other = hospital_.wardRequest(adm, "OME20", 1); },
         [&] {
             return QStringLiteral("the cancel would also have withdrawn request %1 (on no line of this form), which "
                                   "came in meanwhile. Press Cancel Request again.")
                 .arg(other);
         },
         1, ""},
        {"the line's request was posted by another workstation",
         [&] {
             hospital_.sql("UPDATE Station.tbNurseCommunicationFile SET RecordStatus = 'P', ChargeSlip = '0009999', "
                           "ProcessBy = 'PH002' WHERE RequestNum = ?",
                           {ome_});
             other = hospital_.wardRequest(adm, "OME20", 1); // the ward asks again: no form shows it
         },
         {},
         [] {
             return QStringLiteral("the request was already posted by PH002 on charge slip 0009999. Please close the "
                                   "request and open it again.");
         },
         0, "P"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hospital_.sql("DELETE FROM Station.tbNurseCommunicationFile");
        par_ = hospital_.wardRequest(adm, "PAR500", 2);
        ome_ = hospital_.wardRequest(adm, "OME20", 1);
        auto& f = open();
        testsupport::showForInput(f);
        if (k.afterOpening)
            k.afterOpening();
        const QString dosage = cell(f, 2, cancelCols.dosage);
        const QString shownTotal = f.lblPatInfo[6]->text();
        watchCancel(k.justBeforeTheCall);
        cancelLine(f, 2);

        EXPECT_EQ(boxes_.last().prompt.toStdString(),
                  (QStringLiteral("Nothing was cancelled: ") + k.told() + QStringLiteral(" The line stays as it was."))
                      .toStdString());
        EXPECT_EQ(cancelCalls(), k.calls);
        EXPECT_EQ(cell(f, 2, cancelCols.dosage), dosage);
        EXPECT_EQ(f.lblPatInfo[6]->text(), shownTotal);
        // Cancel Request again is offered; a request gone leaves only Exit.
        const bool reopen = !k.justBeforeTheCall;
        EXPECT_EQ(f.cmdCancel->isEnabled(), !reopen);
        if (reopen) {
            EXPECT_FALSE(f.cmdSave->isEnabled() || f.cmdPrintSave->isEnabled() || f.flexMSEntry->isEnabled());
            EXPECT_TRUE(f.cmdClose->isEnabled());
        }
        EXPECT_EQ(status(ome_), k.lineRequestAfter);
        EXPECT_EQ(status(other), "");
        boxes_.clear();
        core::setSharedConnection(sent_.connection());

        // The step the message names.
        if (k.justBeforeTheCall) {
            cancelLine(f, 2); // Cancel Request again
            EXPECT_EQ(cell(f, 2, cancelCols.dosage), "CANCELLED") << boxes_.prompts().join('|').toStdString();
            EXPECT_EQ(status(ome_), "X");
            f.LinesSaved = true;
            f.unload();
        } else {
            testsupport::pressEscape(); // nothing it holds can be saved: no question
            EXPECT_FALSE(f.isLoaded());
            EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join('|').toStdString();
            auto& again = open();
            for (int r = 1; r < again.flexMSEntry->rows(); ++r)
                EXPECT_NE(cell(again, r, cancelCols.requestNumber), QString::number(ome_));
            again.LinesSaved = true;
            again.unload();
        }
        EXPECT_EQ(status(other), "");
        EXPECT_EQ(status(par_), "");
        boxes_.clear();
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

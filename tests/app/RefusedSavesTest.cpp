// Every Save and Print of every work form the main window opens, with a
// customer's purchase entered, refused by the database as the server refuses
// a write (a text longer than its column: the whole transaction undone), or
// held up by another workstation's commit under way and stuck (its files
// locked whole), which every statement of a save waits for no longer than the
// writer's wait, its checks before its transaction too. The pharmacist is
// told in words, no error reaches the event loop, nothing of the save is
// written, and the form keeps its entries with the command that saves them,
// asking nothing about closing.
#include "FormState.h"
#include "NewSlateForms.h"
#include "WorkForms.h"

#include "core/Components.h"
#include "core/SharedConnection.h"
#include "dialogs/frmDeletePassword.h"
#include "platform/db/SaveTransaction.h"
#include "platform/db/SqliteConnection.h"
#include "platform/ui/EventGuard.h"
#include "support/FailingConnection.h"
#include "support/PrintSink.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

using namespace slate;

constexpr long kTruncated = 8152; // "String or binary data would be truncated."

// How the database refuses the save.
enum class HowRefused {
    AtItsCommit,           // a write refused as too long for its column
    BehindACommitUnderWay, // another workstation's commit holds the files, stuck
};

class RefusedSaves : public WorkFormsFixture {
protected:
    // Another workstation's commit takes the hospital's files whole, and
    // holds them until released.
    void holdACommit()
    {
        if (!other_) {
            other_ = std::make_unique<db::SqliteConnection>(hospital_->connectionString(QStringLiteral("WS02")));
            sqlite3_busy_handler(other_->handle(), nullptr, nullptr);
        }
        db::endHeldReads();
        other_->sqlite(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    void releaseTheCommit() { other_->sqlite(QStringLiteral("COMMIT")); }

    // Every statement of the site's session passes the failing connection.
    void failWhenTold()
    {
        broken = std::make_shared<FailingConnection>(sent_->connection());
        core::setSharedConnection(broken);
        for (const core::ComponentSlot& slot : core::componentTable())
            if (auto made = core::componentObject(QString::fromLatin1(slot.global)))
                made->attach(broken);
        if (auto picker = core::componentObject(QStringLiteral("gListDrugs")))
            picker->attach(broken);
    }

    qint64 rowsWritten() const
    {
        qint64 rows = 0;
        for (const char* table : {"Inventory.tbInvStockCard", "Billing.tbCashAssessment", "Inventory.tbPharmaCompanyMeds"})
            rows += hospital_->scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toLongLong();
        return rows;
    }

    // The ending pressed on the form as it stands once the customer's
    // purchase is entered (without a filler: as it opened), the save's
    // commit refused.
    void refusedSave(const WorkForm& work, Ending ending, const FormFiller* filler, HowRefused how = HowRefused::AtItsCommit)
    {
        if (ending != Ending::Save && ending != Ending::Print)
            return;
        SCOPED_TRACE(QStringLiteral("%1 by %2, then %3").arg(work.form, work.command, nameOf(ending)).toStdString());
        inWorkForm(*window, work, [&](ui::Form& f) {
            Customer customer{boxes, gClientName, ending};
            if (filler)
                filler->fill(f, customer);
            if (::testing::Test::HasFatalFailure())
                return;
            auto* button = f.control<QAbstractButton>(QLatin1String(buttonOf(ending)));
            ASSERT_NE(button, nullptr);
            if (!filler && !button->isEnabled())
                return; // the row's lines are not ready to save
            ASSERT_TRUE(button->isEnabled());
            // The windows a save shows once it posted (its slip's) may not come.
            std::vector<ModalDriver> answers;
            if (filler)
                answers = filler->answers(ending, customer);
            answers.push_back(ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {
                signInAsSupervisor();
            }));
            for (ModalDriver& answer : answers)
                answer.optional();
            const QStringList entered = formState(*f.window());
            const qint64 rows = rowsWritten();
            const int errors = ui::uncaughtErrorCount();
            boxes.clear();
            // What a form asks before it saves. A Print/Save refused asks
            // nothing about closing: a question nobody scripted fails.
            if (work.form == u"frmPostReturn") {
                // "Save Entries?", asked after what the save reads first
                if (how == HowRefused::AtItsCommit)
                    boxes.answer(vb::vbOK);
                else
                    boxes.answerIfAsked(vb::vbOK);
            }
            if (how == HowRefused::AtItsCommit)
                broken->failCommit(kTruncated);
            else
                holdACommit();
            testsupport::activate(f.window());
            testsupport::clickOn(button);
            if (how == HowRefused::AtItsCommit)
                broken->heal();
            else
                releaseTheCommit();
            ++tried;
            EXPECT_EQ(ui::uncaughtErrorCount(), errors) << "the error reached the event loop";
            QStringList shown;
            for (const ScriptedMessageBoxes::Box& box : boxes.boxes())
                if (box.buttonSet() == vb::vbOKOnly) { // the questions took their answers
                    shown << box.prompt;
                    boxes.expect(box.prompt); // read below
                }
            boxes.clear();
            const QString told = shown.join(QLatin1Char('\n'));
            if (how == HowRefused::AtItsCommit) {
                EXPECT_TRUE(told.contains(QStringLiteral("error %1").arg(kTruncated))
                            && (told.contains(QLatin1String("not saved"), Qt::CaseInsensitive)
                                || told.contains(QLatin1String("nothing was saved"), Qt::CaseInsensitive)))
                    << "told: " << told.toStdString();
            } else {
                EXPECT_TRUE(told.startsWith(QLatin1String("Nothing was saved: another workstation is saving now. "))
                            && shown.size() == 1)
                    << "told: " << told.toStdString();
            }
            EXPECT_EQ(rowsWritten(), rows);
            ASSERT_TRUE(f.isLoaded());
            testsupport::activate(f.window());
            EXPECT_TRUE(button->isEnabled()) << "the command that saves the entries";
            QStringList differences = stateDifferences(entered, formState(*f.window()));
            // The focus may go where the box left it, and the cell editor closes.
            differences.removeIf([](const QString& line) {
                const QString control = line.mid(2).section(u' ', 0, 0).section(u'/', -1);
                return line.mid(2).startsWith(u"focus:") || control == u"txtEntry" || control == u"cmdEntry"
                    || control == u"UpDown";
            });
            EXPECT_TRUE(differences.isEmpty())
                << "entered (-) and after the refusal (+):\n" << differences.join(QLatin1Char('\n')).toStdString();
        });
    }

    // Every box of the form a pharmacist can type in, pasted over with a text
    // longer than any column holds, then the ending: what the save writes is
    // held by its columns (the embedded database refuses a longer text as the
    // server does), or a word refused it before anything was written.
    void longTextsSaved(const WorkForm& work, Ending ending, const FormFiller& filler)
    {
        if (ending != Ending::Save && ending != Ending::Print)
            return;
        SCOPED_TRACE(QStringLiteral("%1 by %2, then %3").arg(work.form, work.command, nameOf(ending)).toStdString());
        inWorkForm(*window, work, [&](ui::Form& f) {
            Customer customer{boxes, gClientName, ending};
            filler.fill(f, customer);
            if (::testing::Test::HasFatalFailure())
                return;
            auto* button = f.control<QAbstractButton>(QLatin1String(buttonOf(ending)));
            ASSERT_NE(button, nullptr);
            std::vector<ModalDriver> answers = filler.answers(ending, customer);
            answers.push_back(ModalDriver::forForm<dialogs::frmDeletePassword>([](dialogs::frmDeletePassword&) {
                signInAsSupervisor();
            }));
            for (ModalDriver& answer : answers)
                answer.optional();
            for (QLineEdit* box : f.window()->findChildren<QLineEdit*>())
                if (box->isVisible() && box->isEnabled() && !box->isReadOnly()
                    && box->objectName() != u"txtEntry" && box->echoMode() == QLineEdit::Normal) {
                    box->selectAll();
                    box->insert(QString(300, QLatin1Char('7')));
                }
            const int errors = ui::uncaughtErrorCount();
            boxes.clear();
            boxes.answerIfAsked(vb::vbNo);
            testsupport::clickOn(button);
            ++tried;
            EXPECT_EQ(ui::uncaughtErrorCount(), errors) << "the error reached the event loop";
            QStringList shown;
            for (const ScriptedMessageBoxes::Box& box : boxes.boxes())
                if (box.buttonSet() == vb::vbOKOnly) {
                    shown << box.prompt;
                    boxes.expect(box.prompt);
                }
            boxes.clear();
            EXPECT_FALSE(shown.join(u'\n').contains(QLatin1String("truncated"))) << shown.join(u'\n').toStdString();
        });
    }

    std::shared_ptr<FailingConnection> broken;
    std::unique_ptr<db::SqliteConnection> other_;
    int tried = 0;
};

TEST_F(RefusedSaves, EveryBoxTypedPastItsColumnIsHeldOrRefusedWithAWord)
{
    for (const QString& site : {QString(), QStringLiteral("ZEK")}) {
        SCOPED_TRACE(site.toStdString());
        openSite(site);
        RecordingPrintSink printer;
        for (const WorkForm& work : workFormsOf(*window)) {
            const FormFiller* filler = fillerOf(work.form);
            if (filler && !filler->notSwept)
                for (Ending ending : work.endings)
                    longTextsSaved(work, ending, *filler);
        }
        closeSite();
    }
    EXPECT_GE(tried, 10);
}

TEST_F(RefusedSaves, EveryWorkFormTellsASaveTheDatabaseRefusedAndKeepsItsEntries)
{
    // Every site shows the manual postings, the returns and the assessment;
    // these also show the surcharge (ZEK), the home medicines' requests (ZQ),
    // the unit dose (WEZ) and the ward's returns (TROQ).
    for (const QString& site : {QStringLiteral("ZEK"), QStringLiteral("ZQ"), QStringLiteral("WEZ"),
                                QStringLiteral("TROQ")}) {
        SCOPED_TRACE(site.toStdString());
        openSite(site);
        failWhenTold();
        RecordingPrintSink printer;
        // The forms the commands open take a customer's purchase; those a
        // list's row opens come with the row's lines.
        for (const WorkForm& work : workFormsOf(*window)) {
            const FormFiller* filler = fillerOf(work.form);
            if (filler && !filler->notSwept)
                for (Ending ending : work.endings)
                    refusedSave(work, ending, filler);
        }
        for (const WorkForm& work : listedWorkFormsOf(*window))
            for (Ending ending : work.endings)
                refusedSave(work, ending, nullptr);
        closeSite();
    }
    EXPECT_GE(tried, 20);
}

// The same saves held up by another workstation's commit under way and
// stuck: a statement waiting on the statements' command timeout (four minutes;
// twenty seconds here) instead of the save's own wait (a minute; 25 ms here,
// each of the hundred saves waiting it out) would say the database is busy
// long after, not that nothing was saved.
TEST_F(RefusedSaves, EverySaveBehindAStuckCommitIsRefusedWithinTheWritersWaitAndKeepsItsEntries)
{
    const int writerWait = db::setWriterWait(25);
    for (const QString& site : {QStringLiteral("ZEK"), QStringLiteral("ZQ"), QStringLiteral("WEZ"),
                                QStringLiteral("TROQ")}) {
        SCOPED_TRACE(site.toStdString());
        QTemporaryDir folder;
        openSite(site, folder.path());
        core::SQLConnection().setCommandTimeout(20);
        RecordingPrintSink printer;
        for (const WorkForm& work : workFormsOf(*window)) {
            const FormFiller* filler = fillerOf(work.form);
            if (filler && !filler->notSwept)
                for (Ending ending : work.endings)
                    refusedSave(work, ending, filler, HowRefused::BehindACommitUnderWay);
        }
        for (const WorkForm& work : listedWorkFormsOf(*window))
            for (Ending ending : work.endings)
                refusedSave(work, ending, nullptr, HowRefused::BehindACommitUnderWay);
        other_.reset();
        closeSite();
    }
    db::setWriterWait(writerWait);
    EXPECT_GE(tried, 20);
}

} // namespace

// No save holds a question open inside its transaction: a message box or a
// modal window waits on its user, and meanwhile the transaction holds the
// embedded database's one writer (the server's locks), keeping every other
// workstation's save waiting on that user. Two proofs. Every test program
// fails a box or window shown while the program's connection is inside a
// transaction (support/QuestionsOutsideSaves.h): every save the tests drive
// is held to it, whatever it calls. And the code itself: in every save, from
// its transaction's opening to its commit, and in every step it gives the
// posting pass to run inside a pass, no question is asked.
#include "ProgramSources.h"

#include "core/SharedConnection.h"
#include "platform/db/Connection.h"
#include "platform/vb/MsgBox.h"
#include "support/HospitalDb.h"
#include "support/ScriptedMessageBoxes.h"

#include <QRegularExpression>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// What asks a user something: a box, a modal window, a picker.
const QRegularExpression kQuestion(QStringLiteral(
    R"(\b(MsgBox|askBeforeLosing|showModal|execModal|showModalWindow|ShowList|runPicker|signInForSave|pickItem)\s*\()"));

// The text from `from` to the brace that closes the first block opened after it.
QString blockAfter(const QString& code, qsizetype from)
{
    const qsizetype open = code.indexOf(u'{', from);
    if (open < 0)
        return {};
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code[i] == u'{')
            ++depth;
        else if (code[i] == u'}' && --depth == 0)
            return code.mid(from, i + 1 - from);
    }
    return code.mid(from);
}

int lineAt(const QString& code, qsizetype at)
{
    return int(code.left(at).count(u'\n')) + 1;
}

TEST(QuestionsOutsideSaves, NoSaveInTheCodeAsksAnythingInsideItsTransaction)
{
    // A transaction, from its opening to its commit.
    const QRegularExpression opened(QStringLiteral(R"(\b(?:db::)?(?:TransactionScope|SaveTransaction)\s+(\w+)\s*\()"));
    // A step the posting pass runs inside its pass.
    const QRegularExpression insidePass(
        QStringLiteral(R"(\bsteps\.(prepare|post|takeSlip|withdraw|recheck|role|isPosted|figures)\s*=\s*\[)"));
    QStringList asked;
    int transactions = 0, steps = 0;
    for (const sweeps::SourceFile& source : sweeps::programSources()) {
        const QString code = sweeps::codeOnly(source.text);
        for (auto m = opened.globalMatch(code); m.hasNext();) {
            const auto t = m.next();
            const qsizetype commit = code.indexOf(QRegularExpression(QStringLiteral(R"(\b%1\.commit\s*\()").arg(t.captured(1))),
                                                  t.capturedEnd());
            if (commit < 0)
                continue; // a declaration, or a transaction left to roll back
            ++transactions;
            const QString inside = code.mid(t.capturedStart(), commit - t.capturedStart());
            for (auto q = kQuestion.globalMatch(inside); q.hasNext();) {
                const auto found = q.next();
                asked << QStringLiteral("%1:%2: %3 inside the transaction %4")
                             .arg(source.path)
                             .arg(lineAt(code, t.capturedStart() + found.capturedStart()))
                             .arg(found.captured(1), t.captured(1));
            }
        }
        for (auto m = insidePass.globalMatch(code); m.hasNext();) {
            const auto s = m.next();
            ++steps;
            const QString body = blockAfter(code, s.capturedStart());
            for (auto q = kQuestion.globalMatch(body); q.hasNext();) {
                const auto found = q.next();
                asked << QStringLiteral("%1:%2: %3 in the posting pass's step %4")
                             .arg(source.path)
                             .arg(lineAt(code, s.capturedStart() + found.capturedStart()))
                             .arg(found.captured(1), s.captured(1));
            }
        }
    }
    EXPECT_GT(transactions, 20);
    EXPECT_GT(steps, 10);
    EXPECT_TRUE(asked.isEmpty()) << "questions asked while a save holds the database:\n"
                                 << asked.join(u'\n').toStdString();
}

// The tests' own proof fails a box shown inside the program's transaction,
// and none outside it.
TEST(QuestionsOutsideSaves, ABoxShownInsideTheProgramsTransactionFailsTheTest)
{
    testsupport::HospitalDb h;
    core::setSharedConnection(h.shared());
    ScriptedMessageBoxes boxes;
    boxes.expect(QStringLiteral("Print the slip?"));
    h.connection().beginTransaction();
    EXPECT_NONFATAL_FAILURE(vb::MsgBox(QStringLiteral("Print the slip?")),
                            "asked while a save's transaction is held: \"Print the slip?\"");
    h.connection().rollback();
    boxes.expect(QStringLiteral("Print the slip?"));
    vb::MsgBox(QStringLiteral("Print the slip?"));
    core::setSharedConnection(nullptr);
}

} // namespace

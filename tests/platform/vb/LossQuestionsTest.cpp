// A question whose Yes loses work keeps the work on Enter: it is asked
// through vb::askBeforeLosing, whose default is No (Cancel where the box has
// it), and every question of the program that loses work is asked there.
#include "SourceQuestions.h"

#include "platform/vb/MsgBox.h"
#include "support/KeyedMessageBoxes.h"
#include "support/ScriptedMessageBoxes.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using namespace sourcequestions;

// Enter on the real box: the button the pharmacist gets without choosing.
TEST(LossQuestions, EnterOnTheRealBoxKeepsTheWork)
{
    const struct {
        int buttons;
        int enter;
    } cases[] = {
        {vb::vbQuestion | vb::vbYesNo, vb::vbNo},
        {vb::vbInformation | vb::vbYesNo | vb::vbDefaultButton1, vb::vbNo}, // a default named by the caller yields
        {vb::vbQuestion | vb::vbOKCancel, vb::vbCancel},
        {vb::vbQuestion | vb::vbYesNoCancel, vb::vbCancel},
        {vb::vbRetryCancel, vb::vbCancel},
    };
    for (const auto& c : cases) {
        KeyedMessageBoxes keyed;
        keyed.press({Qt::Key_Return});
        EXPECT_EQ(vb::askBeforeLosing(QStringLiteral("Are you sure to delete the request?"), c.buttons), c.enter)
            << c.buttons;
    }
    // A plain question keeps the default its caller gives.
    KeyedMessageBoxes keyed;
    keyed.press({Qt::Key_Return});
    EXPECT_EQ(vb::MsgBox(QStringLiteral("Save Entries?"), vb::vbQuestion | vb::vbOKCancel), vb::vbOK);
}

// Scripted boxes see the default the seam gave, with the prompt, icon and
// title as asked.
TEST(LossQuestions, ScriptedBoxesSeeTheKeepingDefault)
{
    ScriptedMessageBoxes boxes;
    boxes.answer(vb::vbYes);
    EXPECT_EQ(vb::askBeforeLosing(QStringLiteral("Are you sure to revoke this request?"), vb::vbQuestion | vb::vbYesNo,
                                  QStringLiteral("Message")),
              vb::vbYes);
    const auto& box = boxes.last();
    EXPECT_EQ(box.prompt, QStringLiteral("Are you sure to revoke this request?"));
    EXPECT_EQ(box.title, QStringLiteral("Message"));
    EXPECT_EQ(box.icon(), vb::vbQuestion);
    EXPECT_EQ(box.buttonSet(), vb::vbYesNo);
    EXPECT_EQ(box.buttons & 0x300, vb::vbDefaultButton2);
}

// The reader of the sweep below, on small sources: which questions it finds,
// what their prompts say, and the fault it names.
TEST(LossQuestions, TheSweepReadsQuestionsAndNamesTheirFaults)
{
    const struct {
        const char* name;
        const char* source;
        const char* fault; // a fragment of the fault named, "" for none
    } cases[] = {
        {"unsaved, plain", R"(void F::Form_QueryUnload(bool& cancel) {
             if (canSave() && vb::MsgBox(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                                         vb::vbInformation | vb::vbYesNo) == vb::vbNo)
                 cancel = true; })",
         "Enter answers Yes"},
        {"unsaved, through the seam", R"(void F::Form_QueryUnload(bool& cancel) {
             if (vb::askBeforeLosing(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                                     vb::vbInformation | vb::vbYesNo) == vb::vbNo) cancel = true; })",
         ""},
        {"OK saves", R"(if (vb::MsgBox(QStringLiteral("Save Entries?"), vb::vbQuestion | vb::vbOKCancel) == vb::vbCancel) return;)",
         ""},
        {"a saving question through the seam",
         R"(if (vb::askBeforeLosing(QStringLiteral("Save Entries?"), vb::vbOKCancel) == vb::vbCancel) return;)",
         "loses nothing"},
        {"the prompt made by a function", R"(QString removal(int n) { return QStringLiteral("Remove line %1?").arg(n); }
             void F::drop(int n) { if (vb::MsgBox(removal(n), vb::vbYesNo) == vb::vbYes) lines_.clear(); })",
         "Enter answers Yes"},
        {"the prompt kept in a variable", R"(void F::print() {
             const QString again = QStringLiteral("Print it again?");
             while (vb::MsgBox(again, vb::vbYesNo | vb::vbExclamation) == vb::vbYes) print(); })",
         ""},
        {"a prompt the sources do not give",
         R"(void F::ask(const QString& text) { if (vb::MsgBox(text, vb::vbYesNo) == vb::vbYes) go(); })",
         "cannot be read"},
        {"buttons outside the call", R"(void F::drop() { const int style = vb::vbYesNo | vb::vbQuestion;
             if (vb::MsgBox(QStringLiteral("Delete this item?"), style) == vb::vbYes) lines_.clear(); })",
         "outside the call"},
        {"a question handed on by a check", R"(return refuse(QStringLiteral("Cancel whole request?"), vb::vbOKCancel);)",
         "Enter answers Yes"},
        {"what No does is not what Yes does",
         R"(int a = vb::MsgBox(e.description() + QStringLiteral(": Click Yes to Retry, NO to Exit"), vb::vbYesNo);)", ""},
    };
    for (const auto& c : cases) {
        SourceTree tree;
        tree.add(QStringLiteral("x/F.cpp"), QString::fromUtf8(c.source));
        const QList<Question> questions = tree.questions();
        ASSERT_EQ(questions.size(), 1) << c.name;
        const QString fault = faultOf(questions.first());
        if (*c.fault)
            EXPECT_TRUE(fault.contains(QString::fromUtf8(c.fault))) << c.name << ": " << fault.toStdString();
        else
            EXPECT_TRUE(fault.isEmpty()) << c.name << ": " << fault.toStdString();
    }

    // Button sets named in comments and texts ask nothing; a question keeps
    // its line among other lines.
    SourceTree tree;
    tree.add(QStringLiteral("x/G.cpp"), QStringLiteral("// vb::vbYesNo asks nothing here\n"
                                                       "const char* t = \"vb::vbOKCancel\"; /* vb::vbYesNo */\n"
                                                       "const QChar q = u'\"';\n"
                                                       "int a = vb::MsgBox(QStringLiteral(\"Export?\"), vb::vbYesNo);\n"));
    const QList<Question> questions = tree.questions();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first().line, 4);
    EXPECT_EQ(questions.first().asker, QStringLiteral("MsgBox"));
    EXPECT_EQ(questions.first().prompt, QStringLiteral("Export?"));
}

// Every question of the program, read from its sources.
TEST(LossQuestions, EveryQuestionWhoseYesLosesWorkDefaultsToKeepingIt)
{
    const QString src = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("src"));
    const SourceTree tree = SourceTree::read(src);
    int asked = 0, throughSeam = 0;
    for (const Question& q : tree.questions()) {
        // The box's own table of its button sets.
        if (q.file.startsWith(QLatin1String("platform/vb/MsgBox.")) || q.file == QLatin1String("platform/vb/BoxStyles.h"))
            continue;
        ++asked;
        throughSeam += q.throughSeam();
        const QString fault = faultOf(q);
        EXPECT_TRUE(fault.isEmpty()) << q.file.toStdString() << ':' << q.line << " \"" << q.prompt.toStdString()
                                     << "\": " << fault.toStdString();
    }
    ASSERT_GT(tree.files(), 0) << "no sources under " << src.toStdString();
    EXPECT_GT(asked, throughSeam) << "the sources named no question that keeps its own default";
    EXPECT_GT(throughSeam, 0) << "the sources named no question asked through the seam";
}

} // namespace

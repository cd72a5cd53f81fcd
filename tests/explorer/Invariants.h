#pragma once
// What must hold after every step of a walk, read as a pharmacist and an
// auditor read it, never from the code that should make it so:
// - no error reaches the event loop, and no box reports a runtime error;
// - no window stays unpainted: the event loop turns at least once a second
//   of the program's own work (a long phase shows its progress window, which
//   turns it);
// - a figure typed into a cell and left by a way other than Esc is the figure
//   the cell then shows, or a box or window said why not (then, or at an
//   earlier step while the same text stood in the same cell); left by a
//   command's access key, it is not left standing untaken without a word
//   (the key does what a click on the command does); Esc never closes the
//   form over it without taking it or asking, nor does the window manager's
//   close (its close button, Alt+F4); a command's press never goes on
//   without a figure standing typed in a cell, answered or not: it is taken
//   or a word says why not;
// - no question about closing unless the step asked to close, and no window
//   that no key of the step asked for (WindowWays.h);
// - a date pasted into a date box is the date the box shows, or a box said
//   why not (a text that is no date leaves the box as it was);
// - every line of an entry grid and every charge line stored is priced at
//   one of its own item's prices by the hospital's pricing rules, less a
//   discount only where it or the form shows one (OwnPrices.h): never at
//   another item's; and each stored line's amount is a figure the screen
//   showed before the save (before the step, or over a question the step
//   asked and answered to go on before the line was written);
// - a box that says nothing was saved or posted comes with no charge line
//   written in its step;
// - every paper laid out in the step adds up as printed
//   (support/PaperAudit.h: a line's quantity x price is its amount, a total
//   the sum of its column), read here so that the walk that printed it is
//   the find;
// - a printed slip names who posted the lines it prints, and every stored
//   rate is the rate of its figures (RecordWords.h, rules of their own);
// - the books hold (support/LedgerCheck.h: every line adds up in its layout,
//   under the class and rate of its figures, every paper prints what was
//   stored, no stock or request touched beyond
//   what the pharmacist chose, ...);
// - a command pressed again, on the form as its last press left it, changes
//   nothing more (an Apply takes its discount once), unless it says why;
// - after a step that stored a document and said nothing was left out, the
//   form is as its opening left it.
// Each fault is one line naming the rule and what was seen.
#include "OwnPrices.h"
#include "WindowWays.h"

#include "platform/report/Document.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <memory>

class QWidget;

namespace testsupport {
class HospitalDb;
class SentStatements;
} // namespace testsupport

namespace explorer {

class Answers;
class Meanwhile;

// The rules, each fault's first words ("typed figure dropped: ...").
namespace rule {
inline constexpr char kError[] = "error reached the event loop";
inline constexpr char kRuntimeError[] = "runtime error shown";
inline constexpr char kWording[] = "message not worded as sentences";
inline constexpr char kUnpainted[] = "window unpainted";
inline constexpr char kTypedFigure[] = "typed figure dropped";
inline constexpr char kPastedDate[] = "pasted date changed";
inline constexpr char kPaper[] = "paper does not add up";
inline constexpr char kBooks[] = "books wrong";
inline constexpr char kPrice[] = "price not its item's own";
inline constexpr char kAmountShown[] = "amount never shown";
inline constexpr char kRefusalWrote[] = "a refusal wrote";
inline constexpr char kFresh[] = "form not fresh after a save";
inline constexpr char kAgain[] = "pressed again, the form changed";
inline constexpr char kSession[] = "statements or columns";
// A check of the test program's own failed during the walk (a window no
// answer was scripted for, a paper its audit refused, a key with no window
// to take it): the walk is written down with it.
inline constexpr char kChecked[] = "a check of the tests failed";
// The progress window of a command's wait still up once the command ended.
inline constexpr char kWaitStayed[] = "a wait stayed after its command";
} // namespace rule

// A fault under its rule.
QString fault(const char* rule, const QString& what);

// A discount on a window's figures (a discount box or label not zero): its
// lines, and the prices a list shows over it, may be less than the items'.
bool discountShown(const QWidget& window);

// The longest the program kept the event loop from turning, in seconds of
// its own processor time, while it lives.
class Heartbeat : public QObject {
public:
    Heartbeat();
    void restart();
    double longestGap();

private:
    void beat();
    QTimer timer_;
    double last_ = 0;
    double longest_ = 0;
};

class Invariants {
public:
    Invariants(testsupport::HospitalDb& hospital, testsupport::SentStatements& sent, const Answers& answers,
               const Meanwhile& meanwhile);
    // The papers' audit of the test program again.
    ~Invariants();
    Invariants(const Invariants&) = delete;
    Invariants& operator=(const Invariants&) = delete;

    // The form as it opened (or opened again), and the controls its save
    // leaves on purpose for the document just saved (NewSlateForms.h).
    void opened(QWidget& window, const QStringList& keptForTheLastDocument);
    // The form as an opening brought to its clearing's choice
    // (NewSlateForms.h), where that differs from the opening: what a save
    // leaves for the next customer.
    void clearedAs(const QStringList& state) { cleared_ = state; }
    // Before a step, and once a filled cell or box holds what was typed.
    void before(QWidget& window);
    // null: the first of two presses closed the form.
    void beforeLeaving(QWidget* window);
    // The first fault the step left, or an empty text. window is null when
    // the step closed the form.
    QString after(const QString& action, QWidget* window);
    // A question over the form was answered to go on: what the form shows
    // now is in sight of the pharmacist before what the answer lets it write.
    void answeredOver(QWidget& window);
    // A known fault was met: what the books now say of it is known too.
    void forgive();
    // Whether a finding of the session's end was known before the walk or
    // forgiven.
    bool known(const QString& finding) const;

private:
    struct OpenEditor {
        QString where; // "flexMSEntry cell 1,4"
        QPointer<QObject> editor;
        int row = -1;
        int col = -1;
        QString typed;
        QString cell;
        bool lineHasItem = false;
    };
    QList<OpenEditor> openEditors(QWidget& window) const;
    // Reads the cell editors open now, and counts their commits from here
    // on: a key of the step (Esc too) may take what was typed.
    void watchOpenEditors(QWidget& window);
    // Whether an open cell editor holds a text its cell does not.
    static bool holdsTypedNotTaken(QWidget& window);
    QString typedFigureKept(const QString& action, const QSet<QString>& answeredTexts) const;
    // A figure standing typed in a cell as a command was pressed, answered
    // or not: taken (a commit) or still standing, never gone without a word.
    QString standingFigureTaken(const QString& action, QWidget* window) const;
    // Notes the texts standing in open cells when a box answered them, and
    // keeps those that still stand.
    void noteAnsweredTexts(QWidget* window, bool answered);
    // Notes each press of the form's command buttons.
    void watchCommands(QWidget& window);
    QString pressedAgainChangesNothing(const QString& action, QWidget* window);
    QString pastedDateTaken(const QString& action, QWidget* window) const;
    QString linesAtOwnPrices(QWidget& window);
    // The charge lines written since the last look.
    QString storedAtOwnPrices();
    QString amountsAsShown(qint64 writtenBefore) const;
    // Called once the step wrote charge lines.
    QString refusalWroteNothing(bool pressedTwice) const;
    QString freshAfterEnding(QWidget* window) const;
    QString booksHold();
    // The last note of a charge line the program wrote (they only grow).
    qint64 documentRowsWritten() const;
    qint64 changes() const;

    testsupport::HospitalDb& hospital_;
    testsupport::SentStatements& sent_;
    const Answers& answers_;
    const Meanwhile& meanwhile_;
    Heartbeat heartbeat_;
    mutable OwnPrices ownPrices_; // its look-ups keep what they read
    bool discountSeen_ = false;    // the form showed a discount in the walk
    qint64 pricedUpTo_ = 0;        // the charge lines whose prices were read

    QStringList opening_;          // the form as it opened
    QStringList cleared_;          // ... brought to its clearing's choice, where given
    QStringList kept_;
    QStringList screen_;           // the form before the step
    QList<OpenEditor> editors_;    // the cell editors open before the step, or before its way out
    int commitsLeaving_ = 0;       // their commits since (what was typed taken or refused)
    std::unique_ptr<QObject> leaving_; // the connections to those commits
    bool typedNotTaken_ = false;   // an open cell editor held a text its cell did not, before the step or its key
    QSet<QString> answeredTexts_;  // cells whose text a box answered, with that text
    QStringList between_;          // the form between the two presses of a button
    std::unique_ptr<QObject> commands_; // the connections to the command buttons
    QStringList pressed_;          // the commands pressed in the step
    QHash<QString, QStringList> afterPress_; // what each command's last press left
    QHash<QString, QStringList> pressLeft_;  // what the step's presses left, by command
    QHash<QString, QString> pressedAt_;      // a picker pressed: the cell it stood by
    int shownBetween_ = 0;
    bool closedBetween_ = false;    // the first of two presses closed the form
    WindowWays ways_;              // the window's commands and ways out before the step
    qsizetype promptsBetween_ = -1; // the prompts before the second press (-1: none)
    qint64 rowsBetween_ = 0;        // the charge rows written before it
    QString dateBefore_;           // a date box with the focus: its text
    QPointer<QWidget> dateBox_;
    int shownBefore_ = 0;
    qsizetype promptsBefore_ = 0; // the boxes' prompts before the step
    int warningsBefore_ = 0;
    int errorsBefore_ = 0;
    qint64 rowsBefore_ = 0;
    qint64 changesBefore_ = 0;
    QSet<QString> knownFindings_;
    // The figures the form showed at each question of the step answered to
    // go on, and the charge lines written before it.
    struct InSight {
        qint64 rowsWritten = 0;
        QSet<qint64> figures;
    };
    QList<InSight> answeredOver_;
    QStringList paperFaults_;      // of the papers laid out in the step
    report::LayoutWatcher auditing_; // the test program's audit, while the walk reads the papers
};

} // namespace explorer

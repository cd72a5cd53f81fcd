#include "Invariants.h"

#include "RecordWords.h"

#include "Answers.h"
#include "Hands.h"
#include "Meanwhile.h"
#include "WorldHands.h"
#include "app/FormState.h"

#include "platform/ui/DatePicker.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/EventGuard.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"
#include "support/HospitalDb.h"
#include "support/MessageWording.h"
#include "support/PaperAudit.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SentStatements.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <ctime>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace explorer {

namespace {

// The tables a saved document's charge lines go to, under the ledger's names
// (support/LedgerCheck.cpp notes the rows the program writes there).
struct ChargeTable {
    const char* name;
    const char* table;
    const char* discount; // the discount recorded beside the amount
};
const ChargeTable kChargeTables[] = {
    {"card", "Inventory.tbInvStockCard", "ifnull(t.Discount, 0)"},
    {"assessment", "Billing.tbCashAssessment", "ifnull(t.Discount, 0)"},
    {"company medicines", "Inventory.tbPharmaCompanyMeds", "0"},
    {"cash receipt", "Inventory.tbPharmaCashPrint", "0"},
};

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A figure as the screen or the books give it, in cents; none for a text
// that is no figure.
std::optional<qint64> cents(QString text)
{
    text.remove(QLatin1Char(',')).remove(QLatin1Char(' '));
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return qint64(std::llround(value * 100));
}

// Every figure with cents the window showed (cells, labels, boxes).
QSet<qint64> figuresShown(const QStringList& state)
{
    static const QRegularExpression figure(QStringLiteral("-?[0-9][0-9,]*(\\.[0-9]+)?"));
    QSet<qint64> shown;
    for (const QString& line : state)
        for (auto it = figure.globalMatch(line); it.hasNext();)
            if (const auto c = cents(it.next().captured()))
                shown.insert(*c);
    return shown;
}

bool isPressedTwice(const QString& action)
{
    return action.startsWith(QLatin1String("click twice ")) || action.startsWith(QLatin1String("alt twice "));
}

bool isWayOut(const QString& key)
{
    static const QStringList ways = {QStringLiteral("Return"), QStringLiteral("Tab"), QStringLiteral("Shift+Backtab"),
                                     QStringLiteral("Left"),   QStringLiteral("Right"), QStringLiteral("Up"),
                                     QStringLiteral("Down"),   QStringLiteral("Home"), QStringLiteral("End"),
                                     QStringLiteral("PgDown")};
    return ways.contains(key);
}

// A pasted text as the date a date box reads: mm/dd/yyyy, or the ISO form.
QDate pastedDate(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* format : {"MM/dd/yyyy", "M/d/yyyy", "yyyy-MM-dd"})
        if (const QDate d = QDate::fromString(t, QLatin1String(format)); d.isValid())
            return d;
    return {};
}

} // namespace

QString fault(const char* rule, const QString& what)
{
    return QLatin1String(rule) + QStringLiteral(": ") + what;
}

Heartbeat::Heartbeat()
{
    timer_.setInterval(50);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { beat(); });
    timer_.start();
    restart();
}

void Heartbeat::restart()
{
    last_ = threadSeconds();
    longest_ = 0;
}

void Heartbeat::beat()
{
    const double now = threadSeconds();
    longest_ = std::max(longest_, now - last_);
    last_ = now;
}

double Heartbeat::longestGap()
{
    beat();
    return longest_;
}

Invariants::Invariants(testsupport::HospitalDb& hospital, testsupport::SentStatements& sent, const Answers& answers,
                       const Meanwhile& meanwhile)
    : hospital_(hospital)
    , sent_(sent)
    , answers_(answers)
    , meanwhile_(meanwhile)
    , ownPrices_(hospital)
{
    const QStringList already = sent_.booksFindings();
    knownFindings_ = QSet<QString>(already.begin(), already.end());
    // Each paper is audited as the test program audits it, its faults the
    // step's rather than the test's, so that the walk is shrunk and printed.
    auditing_ = report::setLayoutWatcher([this](const report::Template& definition, const report::Document& paper) {
        paperFaults_ << testsupport::paperFaults(definition, paper);
    });
}

Invariants::~Invariants()
{
    report::setLayoutWatcher(auditing_);
    // A paper laid out after the last step is the test's fault.
    for (const QString& f : paperFaults_)
        ADD_FAILURE() << "a paper does not add up as printed: " << f.toStdString();
}

void Invariants::opened(QWidget& window, const QStringList& keptForTheLastDocument)
{
    opening_ = cleared_.isEmpty() ? slate::formState(window) : cleared_;
    kept_ = keptForTheLastDocument;
    watchCommands(window);
}

qint64 Invariants::changes() const
{
    return sqlite3_total_changes64(hospital_.connection().handle());
}

qint64 Invariants::documentRowsWritten() const
{
    QStringList names;
    for (const ChargeTable& t : kChargeTables)
        names << QStringLiteral("'%1'").arg(QLatin1String(t.name));
    return hospital_
        .scalar(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM temp.ledger_written WHERE event = 'INSERT' AND tbl IN (%1)")
                    .arg(names.join(u',')))
        .toLongLong();
}

QList<Invariants::OpenEditor> Invariants::openEditors(QWidget& window) const
{
    QList<OpenEditor> open;
    for (ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>()) {
        if (!e->isOpen() || !e->policy().figureColumns.contains(e->editCol()))
            continue;
        const ui::FlexGrid& g = *e->grid();
        open << OpenEditor{QStringLiteral("%1 cell %2,%3").arg(slate::pathOf(g, window)).arg(e->editRow()).arg(e->editCol()),
                           e, e->editRow(), e->editCol(), e->textBox()->text().trimmed(),
                           g.textMatrix(e->editRow(), e->editCol()).trimmed(),
                           !g.textMatrix(e->editRow(), e->policy().firstColumn).trimmed().isEmpty()};
    }
    return open;
}

void Invariants::before(QWidget& window)
{
    screen_ = slate::formState(window);
    if (qEnvironmentVariableIsSet("EXPLORE_DUMP")) qDebug().noquote() << screen_.join(u'\n');
    watchOpenEditors(window);
    typedNotTaken_ = holdsTypedNotTaken(window);
    between_.clear();
    closedBetween_ = false;
    ways_.before(window);
    dateBox_ = qobject_cast<ui::DatePicker*>(QApplication::focusWidget());
    dateBefore_ = dateBox_ ? static_cast<ui::DatePicker*>(dateBox_.data())->text() : QString();
    shownBefore_ = answers_.shown();
    promptsBefore_ = answers_.prompts().size();
    warningsBefore_ = answers_.warnings();
    errorsBefore_ = ui::uncaughtErrorCount();
    rowsBefore_ = documentRowsWritten();
    promptsBetween_ = -1;
    changesBefore_ = changes();
    answeredOver_.clear();
    heartbeat_.restart();
}

void Invariants::answeredOver(QWidget& window)
{
    answeredOver_ << InSight{documentRowsWritten(), figuresShown(slate::formState(window))};
}

void Invariants::watchOpenEditors(QWidget& window)
{
    editors_ = openEditors(window);
    commitsLeaving_ = 0;
    leaving_ = std::make_unique<QObject>();
    for (const OpenEditor& e : std::as_const(editors_))
        if (auto* editor = qobject_cast<ui::EntryGridEditor*>(e.editor.data()))
            QObject::connect(editor, &ui::EntryGridEditor::commit, leaving_.get(), [this] { ++commitsLeaving_; });
}

bool Invariants::holdsTypedNotTaken(QWidget& window)
{
    for (const ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
        if (e->isOpen() && e->textBox()->text().trimmed() != e->grid()->textMatrix(e->editRow(), e->editCol()).trimmed())
            return true;
    return false;
}

void Invariants::beforeLeaving(QWidget* window)
{
    shownBetween_ = answers_.shown();
    promptsBetween_ = answers_.prompts().size();
    rowsBetween_ = documentRowsWritten();
    closedBetween_ = !window || !window->isVisible();
    if (closedBetween_)
        return;
    watchOpenEditors(*window);
    // What the step typed into a cell is taken by the key that leaves it:
    // a command's press then acts on a form its last press never saw.
    typedNotTaken_ = typedNotTaken_ || holdsTypedNotTaken(*window);
    between_ = slate::formState(*window);
}

QString Invariants::after(const QString& action, QWidget* window)
{
    // A colleague's change to the books: every price an item held in the
    // walk is one a line may carry (priced between two reprices).
    if (action.startsWith(QLatin1String("meanwhile ")))
        ownPrices_.readBooksAgain();
    const double gap = heartbeat_.longestGap();
    const bool answered = answers_.shown() != shownBefore_;
    const QSet<QString> answeredTexts = answeredTexts_;
    noteAnsweredTexts(window, answered);
    if (ui::uncaughtErrorCount() != errorsBefore_)
        return fault(rule::kError, QStringLiteral("\"%1\"").arg(answers_.prompts().value(answers_.prompts().size() - 1)));
    for (qsizetype i = promptsBefore_; i < answers_.prompts().size(); ++i) {
        if (ScriptedMessageBoxes::isRuntimeError(answers_.prompts().at(i)))
            return fault(rule::kRuntimeError, QStringLiteral("\"%1\"").arg(answers_.prompts().at(i)));
        if (const QString wording = testsupport::wordingFault(answers_.prompts().at(i)); !wording.isEmpty())
            return fault(rule::kWording, wording);
    }
    if (const QStringList papers = std::exchange(paperFaults_, {}); !papers.isEmpty())
        return fault(rule::kPaper, papers.first());
    if (gap > 1.0)
        return fault(rule::kUnpainted,
                     QStringLiteral("%1 s of the program's work with no turn of the event loop").arg(gap, 0, 'f', 1));
    if (window)
        if (const QString fault = linesAtOwnPrices(*window); !fault.isEmpty())
            return fault;
    if (const QString fault = pressedAgainChangesNothing(action, window); !fault.isEmpty())
        return fault;
    if (const QString fault = ways_.closeQuestionAsked(action, answers_.prompts().mid(promptsBefore_));
        !fault.isEmpty())
        return fault;
    if (isFastTwice(action) && promptsBetween_ >= 0)
        if (const QString fault = secondPressShowed(action, closedBetween_ || shownBetween_ != shownBefore_,
                                                    answers_.shown() - shownBetween_,
                                                    answers_.prompts().mid(promptsBetween_));
            !fault.isEmpty())
            return fault;
    if (const QString fault = standingFigureTaken(action, window); !fault.isEmpty())
        return fault;
    if (!answered) {
        if (const QString fault = typedFigureKept(action, answeredTexts); !fault.isEmpty())
            return fault;
        if (const QString fault = pastedDateTaken(action, window); !fault.isEmpty())
            return fault;
    }
    if (changes() == changesBefore_)
        return {};
    if (const QString fault = recordWordsFault(sent_.booksFindings(), knownFindings_); !fault.isEmpty())
        return fault;
    if (const QString fault = booksHold(); !fault.isEmpty())
        return fault;
    if (const QString fault = storedAtOwnPrices(); !fault.isEmpty())
        return fault;
    if (documentRowsWritten() == rowsBefore_)
        return {};
    if (const QString fault = amountsAsShown(rowsBefore_); !fault.isEmpty())
        return fault;
    if (const QString fault = refusalWroteNothing(isPressedTwice(action)); !fault.isEmpty())
        return fault;
    // A save that said why a line was left keeps what it left.
    if (answers_.warnings() != warningsBefore_)
        return {};
    return freshAfterEnding(window);
}

void Invariants::forgive()
{
    const QStringList now = sent_.booksFindings();
    knownFindings_.unite(QSet<QString>(now.begin(), now.end()));
}

bool Invariants::known(const QString& finding) const
{
    return std::any_of(knownFindings_.begin(), knownFindings_.end(),
                       [&](const QString& k) { return finding.endsWith(k); });
}

namespace {

QString textInCell(const QString& where, const QString& text)
{
    return where + u'\n' + text;
}

} // namespace

void Invariants::noteAnsweredTexts(QWidget* window, bool answered)
{
    QSet<QString> standing;
    if (window)
        for (const OpenEditor& e : openEditors(*window))
            if (const QString t = textInCell(e.where, e.typed); answered || answeredTexts_.contains(t))
                standing.insert(t);
    answeredTexts_ = standing;
}

QString Invariants::typedFigureKept(const QString& action, const QSet<QString>& answeredTexts) const
{
    const QString key = keyOf(action);
    const bool command = key.startsWith(QLatin1String("Alt+"));
    // The window manager's close is a way out as Esc is.
    const bool closed = key == QLatin1String("Close") || action == QLatin1String(kWindowClose);
    const bool escape = key == QLatin1String("Esc") || closed;
    const QString way = closed ? QStringLiteral("the window manager's close") : QStringLiteral("Esc");
    if (!isWayOut(key) && !command && !escape)
        return {};
    for (const OpenEditor& e : editors_) {
        const bool typedOnALine = cents(e.typed) && e.typed != e.cell && e.lineHasItem
                                  && !answeredTexts.contains(textInCell(e.where, e.typed));
        auto* editor = qobject_cast<ui::EntryGridEditor*>(e.editor.data());
        const bool open = editor && editor->isOpen() && editor->grid()->window()->isVisible();
        if (escape && !open && typedOnALine && commitsLeaving_ == 0)
            return fault(rule::kTypedFigure, QStringLiteral("%1: \"%2\" typed over \"%3\" and %4 closed the form "
                                                            "without taking it or asking")
                                                 .arg(e.where, e.typed, e.cell, way));
        if (!editor)
            continue;
        if (editor->isOpen() && editor->editRow() == e.row && editor->editCol() == e.col) {
            // Still in the cell: a command's key (as a click on it) or Esc
            // takes what was typed, or a word says why not.
            if ((command || escape) && typedOnALine && editor->textBox()->text().trimmed() == e.typed)
                return fault(rule::kTypedFigure, QStringLiteral("%1: \"%2\" typed over \"%3\" and %4 pressed: it "
                                                                "stays typed, not taken, and nothing said why")
                                                     .arg(e.where, e.typed, e.cell, closed ? way : key));
            continue;
        }
        if (escape && !editor->grid()->window()->isVisible())
            continue; // closed with the form, the figure taken first
        const auto typed = cents(e.typed);
        const int firstColumn = editor->policy().firstColumn;
        if (!typed || e.typed == e.cell || editor->grid()->textMatrix(e.row, firstColumn).trimmed().isEmpty())
            continue; // nothing typed, or a line with no item yet
        // A text a box refused ("Zero Value is not allowed!") and left
        // standing in the cell: leaving the cell keeps the cell's figure.
        if (answeredTexts.contains(textInCell(e.where, e.typed)))
            continue;
        const QString now = editor->grid()->textMatrix(e.row, e.col).trimmed();
        if (cents(now) != typed)
            return fault(rule::kTypedFigure, QStringLiteral("%1: \"%2\" typed over \"%3\" and left with %4; the cell "
                                                            "shows \"%5\" and nothing said why")
                                                 .arg(e.where, e.typed, e.cell, key, now));
    }
    return {};
}

QString Invariants::standingFigureTaken(const QString& action, QWidget* window) const
{
    if (!window || !ways_.pressesCommand(action) || commitsLeaving_ > 0)
        return {};
    for (const OpenEditor& e : editors_) {
        auto* editor = qobject_cast<ui::EntryGridEditor*>(e.editor.data());
        if (!editor || !cents(e.typed) || e.typed == e.cell || !e.lineHasItem)
            continue;
        // Still standing, for the pharmacist to see; or refused with a word,
        // the cell's figure shown again and the command stopped.
        if (editor->isOpen() && editor->editRow() == e.row && editor->editCol() == e.col
            && (editor->textBox()->text().trimmed() == e.typed || answers_.shown() != shownBefore_))
            continue;
        const QString now = editor->grid()->textMatrix(e.row, e.col).trimmed();
        if (cents(now) == cents(e.typed))
            continue;
        return fault(rule::kTypedFigure, QStringLiteral("%1: \"%2\" stood typed over \"%3\" and %4 went on without "
                                                        "taking it or a word; the cell shows \"%5\"")
                                             .arg(e.where, e.typed, e.cell, action, now));
    }
    return {};
}

namespace {

// What the form holds, not where its cell editor lies, where the grid's
// current cell is, what shows or takes input, or blanks around a text. A
// text of blanks alone is held as such: a box typed blank is not an empty
// one (a return's remarks of blanks are a reason given).
QStringList heldState(const QWidget& window, QStringList state)
{
    static const QRegularExpression shown(QStringLiteral(" \\[(shown|hidden), (enabled|disabled)\\]"));
    static const QRegularExpression blanks(QStringLiteral("(?<= )'[ \\t\\r\\n]+'(?=$|[ /;])"));
    static const QRegularExpression currentCell(QStringLiteral(" at \\d+,\\d+;"));
    QStringList editorParts;
    for (const ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
        for (const QWidget* part : {static_cast<const QWidget*>(e->textBox()),
                                    static_cast<const QWidget*>(e->pickerButton()),
                                    static_cast<const QWidget*>(e->spinner())})
            if (part)
                editorParts << slate::pathOf(*part, window) + u' ';
    state.removeIf([&](const QString& line) {
        return line.startsWith(QLatin1String("focus: "))
            || std::any_of(editorParts.begin(), editorParts.end(), [&](const QString& p) { return line.startsWith(p); });
    });
    for (QString& line : state)
        line = line.remove(shown)
                   .remove(currentCell)
                   .replace(blanks, QStringLiteral("'(blanks)'"))
                   .simplified()
                   .replace(QLatin1String("' "), QLatin1String("'"));
    return state;
}

// The widget a state names as holding the focus ("" when none).
QString focusOf(const QStringList& state)
{
    for (const QString& line : state)
        if (line.startsWith(QLatin1String("focus: ")))
            return line.mid(7).trimmed();
    return {};
}

// How many lines each grid holds: a command that takes or adds a line does
// so at each press.
QStringList lineCounts(const QStringList& state)
{
    static const QRegularExpression lines(QStringLiteral(" (\\d+)x\\d+ at \\d+,\\d+;"));
    QStringList counts;
    for (const QString& line : state)
        if (const QRegularExpressionMatch m = lines.match(line); m.hasMatch())
            counts << m.captured(1);
    return counts;
}

} // namespace

void Invariants::watchCommands(QWidget& window)
{
    commands_ = std::make_unique<QObject>();
    pressed_.clear();
    pressLeft_.clear();
    afterPress_.clear();
    pressedAt_.clear();
    const QPointer<QWidget> form(&window);
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->isCheckable() || button->objectName().isEmpty())
            continue;
        const QString path = slate::pathOf(*button, window);
        // A cell editor's picker is the command of the cell it stands by:
        // once its press moved the editor on, the next press is another
        // cell's.
        for (const ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>())
            if (e->pickerButton() == button)
                QObject::connect(button, &QAbstractButton::pressed, commands_.get(),
                                 [this, path, editor = QPointer<const ui::EntryGridEditor>(e)] {
                                     if (editor)
                                         pressedAt_[path] =
                                             QStringLiteral(" by cell %1,%2").arg(editor->editRow()).arg(editor->editCol());
                                 });
        // What the press left, as its handler ended: a step that goes on
        // after it (a customer's purchase) leaves more than the press did.
        QObject::connect(button, &QAbstractButton::clicked, commands_.get(), [this, path, form] {
            const QString command = path + pressedAt_.take(path);
            pressed_ << command;
            if (form)
                pressLeft_[command] = heldState(*form, slate::formState(*form));
        });
    }
}

QString Invariants::pressedAgainChangesNothing(const QString& action, QWidget* window)
{
    const QStringList pressed = std::exchange(pressed_, {});
    if (!window)
        return {};
    const QStringList now = slate::formState(*window);
    const QStringList held = heldState(*window, now);
    const QHash<QString, QStringList> pressLeft = std::exchange(pressLeft_, {});
    // Pressed twice in the step, the same command both times, nothing shown
    // by the second press. A first press that said a word and wrote nothing
    // (a refusal naming what to do) leaves the second free to act: it is the
    // pharmacist's next try, on the form as the refusal left it.
    const bool twice = isPressedTwice(action) && pressed.size() == 2 && pressed[0] == pressed[1];
    const bool firstRefused = shownBetween_ != shownBefore_ && rowsBetween_ == rowsBefore_;
    if (twice && !firstRefused && answers_.shown() == shownBetween_ && !between_.isEmpty() &&
        lineCounts(between_) == lineCounts(now)) {
        const QStringList differences = slate::stateDifferences(heldState(*window, between_), held);
        if (!differences.isEmpty())
            return fault(rule::kAgain, QStringLiteral("%1 pressed twice, after the first press (-) and the second (+):\n%2")
                                           .arg(pressed.value(0, action.section(u' ', 2)), differences.join(u'\n')));
    }
    // Pressed once, on the form as that command's last press left it. A
    // text typed into a cell and not yet taken is a change the press takes
    // as it leaves the cell (a quantity pasted, then Apply): the form was not
    // as the last press left it. Nor was it after a box filled in the same
    // step before the key: the form the key found is the one after the fill.
    const QStringList& found = between_.isEmpty() ? screen_ : between_;
    if (pressed.size() == 1 && !typedNotTaken_ && answers_.shown() == shownBefore_
        && lineCounts(found) == lineCounts(now)) {
        const auto last = afterPress_.constFind(pressed.first());
        if (last != afterPress_.cend() && *last == heldState(*window, found)) {
            QStringList differences = slate::stateDifferences(*last, held);
            // A click takes the focus from the box that held it, which may
            // show its figure otherwise once left (the cash tendered shown to
            // the cent): the box's leaving, not the command's press.
            const QString left = focusOf(found);
            if (!left.isEmpty() && left != focusOf(now))
                differences.removeIf([&](const QString& d) { return d.mid(2).startsWith(left + u' '); });
            if (!differences.isEmpty())
                return fault(rule::kAgain,
                             QStringLiteral("%1 pressed again, after its last press (-) and now (+):\n%2")
                                 .arg(pressed.first(), differences.join(u'\n')));
        }
    }
    // A press that asked a question did what the answer chose (a look-up
    // of another patient answered No puts the patient's number back): it
    // leaves no press to compare the next with.
    if (answers_.shown() == shownBefore_)
        afterPress_.insert(pressLeft);
    else
        for (auto it = pressLeft.cbegin(); it != pressLeft.cend(); ++it)
            afterPress_.remove(it.key());
    return {};
}

QString Invariants::pastedDateTaken(const QString& action, QWidget* window) const
{
    if (!action.startsWith(QLatin1String("paste ")) || !dateBox_ || !window)
        return {};
    const QString pasted = action.section(QLatin1Char('"'), 1, 1);
    const QDate date = pastedDate(pasted);
    const QString shown = static_cast<ui::DatePicker*>(dateBox_.data())->text();
    const QString expected = date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : dateBefore_;
    if (shown == expected)
        return {};
    return fault(rule::kPastedDate, QStringLiteral("%1: \"%2\" pasted over %3 shows %4, and nothing said why")
                                        .arg(slate::pathOf(*dateBox_, *window), pasted, dateBefore_, shown));
}

QString Invariants::booksHold()
{
    for (const QString& finding : sent_.booksFindings())
        if (!knownFindings_.contains(finding))
            return fault(rule::kBooks, finding);
    return {};
}

namespace {

// A grid's columns by their headings: the line's item, quantity, amount, the
// unit price and the discounts where it shows them.
struct PricedColumns {
    int code = -1;
    int quantity = -1;
    int amount = -1;
    int price = -1;
    QList<int> discounts;
};

PricedColumns pricedColumnsOf(const ui::FlexGrid& g)
{
    PricedColumns c;
    for (int col = 0; col < g.cols(); ++col) {
        const QString heading = g.textMatrix(0, col).trimmed();
        if (heading == QLatin1String("Code"))
            c.code = col;
        else if (heading == QLatin1String("Issued") || (c.quantity < 0 && heading == QLatin1String("Quantity")))
            c.quantity = col;
        else if (heading == QLatin1String("Amount"))
            c.amount = col;
        else if (heading == QLatin1String("Price") || heading == QLatin1String("Unit Price"))
            c.price = col;
        else if (heading.contains(QLatin1String("Discount")))
            c.discounts << col;
    }
    return c;
}

QString priceFault(const QString& where, const QString& item, const QString& figures, const QString& own,
                   const QStringList& others)
{
    QString what = QStringLiteral("%1: %2 %3; its own price is %4").arg(where, item, figures, own);
    if (!others.isEmpty())
        what += QStringLiteral(", the price is %1's").arg(others.join(QStringLiteral(" or ")));
    return fault(rule::kPrice, what);
}

} // namespace

QString Invariants::linesAtOwnPrices(QWidget& window)
{
    ownPrices_.noteShown(window);
    const bool formDiscounted = discountShown(window);
    discountSeen_ = discountSeen_ || formDiscounted;
    for (const ui::EntryGridEditor* e : window.findChildren<ui::EntryGridEditor*>()) {
        const ui::FlexGrid& g = *e->grid();
        const PricedColumns c = pricedColumnsOf(g);
        if (c.code < 0 || c.quantity < 0 || c.amount < 0)
            continue;
        for (int r = 1; r < g.rows(); ++r) {
            const QString item = g.textMatrix(r, c.code).trimmed();
            if (item.isEmpty() || !ownPrices_.knows(item))
                continue;
            const auto shown = cents(g.textMatrix(r, c.amount));
            bool isNumber = false;
            const double quantity = g.textMatrix(r, c.quantity).trimmed().toDouble(&isNumber);
            if (!shown || *shown == 0 || !isNumber || quantity == 0)
                continue; // not priced yet
            qint64 lineDiscount = 0;
            for (const int d : c.discounts)
                lineDiscount += cents(g.textMatrix(r, d)).value_or(0);
            const bool discounted = formDiscounted || lineDiscount != 0;
            const QString where = QStringLiteral("%1 line %2").arg(slate::pathOf(g, window)).arg(r);
            if (const auto price = c.price >= 0 ? cents(g.textMatrix(r, c.price)) : std::nullopt;
                price && *price != 0 && !ownPrices_.isOwnUnitPrice(item, double(*price) / 100, discounted))
                return priceFault(where, item, QStringLiteral("shows the price %1").arg(g.textMatrix(r, c.price).trimmed()),
                                  ownPrices_.ownPricesText(item), ownPrices_.itemsPricedAt(double(*price) / 100, item));
            if (!ownPrices_.isOwnAmount(item, quantity, double(*shown) / 100, double(lineDiscount) / 100, discounted))
                return priceFault(where, item,
                                  QStringLiteral("shows %1 for %2").arg(g.textMatrix(r, c.amount).trimmed(),
                                                                         g.textMatrix(r, c.quantity).trimmed()),
                                  ownPrices_.ownPricesText(item),
                                  ownPrices_.itemsPricedAt(double(*shown) / 100 / quantity, item));
        }
    }
    return {};
}

bool discountShown(const QWidget& window)
{
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->objectName().contains(QLatin1String("Discount"), Qt::CaseInsensitive))
            continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* box = qobject_cast<const QLineEdit*>(w);
        if (cents(label ? label->text() : box ? box->text() : QString()).value_or(0) != 0)
            return true;
    }
    return false;
}

QString Invariants::storedAtOwnPrices()
{
    const qint64 from = std::exchange(pricedUpTo_, documentRowsWritten());
    for (const ChargeTable& t : kChargeTables) {
        const db::Recordset rs = hospital_.sql(
            QStringLiteral("SELECT t.rowid, trim(t.ItemID), ifnull(t.UnitPrice, 0), ifnull(t.Quantity, 0), "
                           "ifnull(t.Amount, 0), %3 FROM %1 t WHERE t.rowid IN (SELECT id FROM temp.ledger_written "
                           "WHERE tbl = '%2' AND event = 'INSERT' AND rowid > ?)")
                .arg(QLatin1String(t.table), QLatin1String(t.name), QLatin1String(t.discount)),
            {from});
        for (const QVariantList& r : rs.rows()) {
            const QString item = r.at(1).toString();
            if (!ownPrices_.knows(item))
                continue;
            const double price = r.at(2).toDouble(), quantity = r.at(3).toDouble(), amount = r.at(4).toDouble();
            const double discount = r.at(5).toDouble();
            // A return credits what the slip charged a unit, its discount in it.
            const bool discounted = discountSeen_ || discount != 0 || quantity < 0;
            if (ownPrices_.isOwnUnitPrice(item, price, discounted)
                || (price == 0 && ownPrices_.isOwnAmount(item, quantity, amount, discount, discounted)))
                continue;
            return priceFault(QStringLiteral("%1 row %2").arg(QLatin1String(t.table), r.at(0).toString()), item,
                              QStringLiteral("stored at %1 x %2 = %3").arg(r.at(2).toString(), r.at(3).toString(),
                                                                          r.at(4).toString()),
                              ownPrices_.ownPricesText(item), ownPrices_.itemsPricedAt(price, item));
        }
    }
    return {};
}

QString Invariants::amountsAsShown(qint64 writtenBefore) const
{
    // A command pressed twice: what its first press showed (a line its
    // typed code brought, figures priced again) was on the screen before
    // the second press saved. A figure typed and then left by a command's
    // key: the screen as the key found it, the figure in its cell, the
    // line's price beside it, was in sight before the command took it.
    QSet<qint64> shownBefore = figuresShown(screen_);
    shownBefore.unite(figuresShown(between_));
    for (const ChargeTable& t : kChargeTables) {
        const db::Recordset rs = hospital_.sql(
            QStringLiteral("SELECT t.rowid, trim(t.ItemID), ifnull(t.Amount, 0), ifnull(t.UnitPrice, 0), "
                           "ifnull(t.Quantity, 0), max(l.rowid) FROM temp.ledger_written l JOIN %1 t "
                           "ON t.rowid = l.id WHERE l.tbl = '%2' AND l.event = 'INSERT' AND l.rowid > ? "
                           "GROUP BY t.rowid")
                .arg(QLatin1String(t.table), QLatin1String(t.name)),
            {writtenBefore});
        for (const QVariantList& r : rs.rows()) {
            // A question the save asked over the form, answered to go on
            // before the line was written ("Save Entries?" over the lines
            // as they are saved): what the form showed then was in sight.
            QSet<qint64> shown = shownBefore;
            for (const InSight& s : answeredOver_)
                if (r.at(5).toLongLong() > s.rowsWritten)
                    shown.unite(s.figures);
            const qint64 amount = std::llround(r.at(2).toDouble() * 100);
            // The unit price shown times the quantity shown (a layout that
            // stores the amount before its discount, or a quantity typed and
            // saved in the same press), less a rate the form shows applied,
            // of the whole price or of the price without VAT (as the line
            // showed its discount before the quantity was typed over).
            // A form whose grid shows no unit price (employee's medicines)
            // prices a quantity typed at the item's own price, off screen,
            // and charges it at the site's price of it (KVT's employee price:
            // less its rate, VAT added on what is left).
            const double price = r.at(3).toDouble(), quantity = r.at(4).toDouble();
            const QList<double> factors = ownPrices_.siteRateFactors();
            const bool ownPrice = price != 0 && ownPrices_.isOwnUnitPrice(r.at(1).toString(), price, false);
            const bool priceKnown = shown.contains(std::llround(price * 100)) || ownPrice;
            const bool product = priceKnown && shown.contains(std::llround(quantity * 100))
                && (std::any_of(factors.begin(), factors.end(),
                                [&](double factor) {
                                    return std::llabs(std::llround(price * quantity * factor * 100) - amount) <= 1;
                                })
                    || (ownPrice && ownPrices_.isOwnAmount(r.at(1).toString(), quantity, r.at(2).toDouble(), 0, false)));
            if (!shown.contains(amount) && !product)
                return fault(rule::kAmountShown, QStringLiteral("%1 row %2: %3 stored as %4 x %5 with amount %6, a "
                                                                "figure the screen did not show before the save")
                                                     .arg(QLatin1String(t.table), r.at(0).toString(),
                                                          r.at(1).toString(), r.at(3).toString(), r.at(4).toString(),
                                                          r.at(2).toString()));
        }
    }
    return {};
}

QString Invariants::refusalWroteNothing(bool pressedTwice) const
{
    static const QRegularExpression refusal(QStringLiteral("nothing was (saved|posted|written|issued)|was not saved"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QStringList& prompts = answers_.prompts();
    // The prompts of one press, and whether charge lines were written in it:
    // a command pressed twice may be refused once and save the second time.
    const auto refused = [&](qsizetype from, qsizetype to, bool wrote) -> QString {
        for (qsizetype i = from; wrote && i < to; ++i)
            if (refusal.match(prompts.at(i)).hasMatch())
                return fault(rule::kRefusalWrote,
                             QStringLiteral("\"%1\", and charge lines were written in the same press").arg(prompts.at(i)));
        return {};
    };
    const qint64 written = documentRowsWritten();
    if (!pressedTwice || promptsBetween_ < 0)
        return refused(promptsBefore_, prompts.size(), written != rowsBefore_);
    if (const QString first = refused(promptsBefore_, promptsBetween_, rowsBetween_ != rowsBefore_); !first.isEmpty())
        return first;
    return refused(promptsBetween_, prompts.size(), written != rowsBetween_);
}

QString Invariants::freshAfterEnding(QWidget* window) const
{
    if (!window)
        return {};
    QStringList opening = opening_, now = slate::formState(*window);
    if (meanwhile_.madeAny()) {
        // A list's choices come from the rows another workstation changed
        // (a class withdrawn leaves the list): a fresh opening shows them as
        // they now are, so only what each list shows chosen is compared.
        static const QRegularExpression choices(QStringLiteral(" of \\[.*\\]$"));
        for (QStringList* state : {&opening, &now})
            for (QString& line : *state)
                line.remove(choices);
    }
    // A read-only box showing the next pre-numbered slip shows the one after
    // the slip just used, as a fresh opening does now.
    static const QRegularExpression slipNumber(QStringLiteral("^(.* ')([A-Z]*)(\\d+)(' read-only)$"));
    for (QString& line : opening) {
        const QRegularExpressionMatch was = slipNumber.match(line);
        if (!was.hasMatch())
            continue;
        for (const QString& shown : now) {
            const QRegularExpressionMatch is = slipNumber.match(shown);
            if (is.hasMatch() && is.captured(1) == was.captured(1) && is.captured(2) == was.captured(2)
                && is.captured(3).size() == was.captured(3).size() && is.captured(3) > was.captured(3))
                line = shown;
        }
    }
    QStringList differences = slate::stateDifferences(opening, now);
    // The shift's checker is the counter's, not the customer's: the next
    // customer is checked by the same pharmacist.
    static const QStringList counters = {QStringLiteral("Frame2/txtCheckerID"), QStringLiteral("Frame2/txtCheckerName")};
    differences.removeIf([this](const QString& line) {
        const QString control = line.mid(2).section(u' ', 0, 0);
        return line.mid(2).startsWith(QLatin1String("focus: ")) || counters.contains(control)
            || std::any_of(kept_.begin(), kept_.end(), [&](const QString& k) { return line.mid(2).startsWith(k + u' '); });
    });
    if (differences.isEmpty())
        return {};
    return fault(rule::kFresh, QStringLiteral("as it opened (-), and after the save (+):\n") + differences.join(u'\n'));
}

} // namespace explorer

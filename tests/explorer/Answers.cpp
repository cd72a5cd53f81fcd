#include "Answers.h"

#include "app/FormState.h"
#include "app/NewSlateForms.h"
#include "app/WindowSweep.h"

#include "dialogs/frmDeletePassword.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/Form.h"
#include "support/LedgerCheck.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QPointer>
#include <QRegularExpression>
#include <QTableWidget>

namespace explorer {

using namespace testsupport;

namespace {

// A prompt as one short line of the written answers.
QString shortPrompt(const QString& prompt)
{
    QString p = prompt.simplified();
    p.replace(QLatin1Char('"'), QLatin1Char('\''));
    return p.size() > 70 ? p.left(67) + QStringLiteral("...") : p;
}

// The controls a window is answered with: its enabled buttons and pictures
// that take a click, by their place in the window.
QStringList answerControls(const QDialog& window)
{
    QStringList controls;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->objectName().isEmpty())
            continue;
        const bool clickable = qobject_cast<QAbstractButton*>(w)
            || w->metaObject()->indexOfSignal("clicked()") >= 0;
        if (clickable)
            controls << QStringLiteral("click ") + slate::pathOf(*w, window);
    }
    return controls;
}

// Beyond this many, a window still open is closed as the test seam closes any.
constexpr int kMostAnswersToOneWindow = 5;

const QRegularExpression kPick(QStringLiteral("^pick (\\S+)"));

bool isSignIn(const QDialog& window)
{
    const auto* form = qobject_cast<const ui::FormWindow*>(&window);
    return form && form->hasForm() && dynamic_cast<dialogs::frmDeletePassword*>(&form->form());
}

} // namespace

Answers::Answers()
    : previous_(vb::setMessageBoxPresenter(this))
{
}

Answers::~Answers()
{
    vb::setMessageBoxPresenter(previous_);
}

void Answers::drawFrom(int seed)
{
    givingBack_ = false;
    random_.seed(std::uint32_t(seed));
}

void Answers::giveBack(const QStringList& written)
{
    givingBack_ = true;
    written_ = written;
}

int Answers::draw(int choices)
{
    return choices <= 1 ? 0 : std::uniform_int_distribution<int>(0, choices - 1)(random_);
}

QString Answers::writtenAnswer(const QString& kind)
{
    for (qsizetype i = 0; i < written_.size(); ++i) {
        const QString line = written_[i].trimmed();
        if (line.startsWith(kind + QLatin1Char(' '))) {
            written_.removeAt(i);
            return line.section(QStringLiteral(" -> "), 1).section(QStringLiteral(" ("), 0, 0);
        }
    }
    return {};
}

QStringList Answers::takeLines()
{
    return std::exchange(lines_, {});
}

int Answers::show(const QString& prompt, int buttons, const QString&)
{
    ++shown_;
    if (const int icon = buttons & 0x70;
        icon == vb::vbExclamation || icon == vb::vbCritical || icon == vb::vbCritical + vb::vbInformation)
        ++warnings_;
    prompts_ << prompt;
    const QList<int> possible = ScriptedMessageBoxes::resultsOf(buttons & 0x7);
    int result = possible.first();
    if (givingBack_) {
        const QString written = writtenAnswer(QStringLiteral("box"));
        const auto given = std::find_if(possible.begin(), possible.end(), [&](int r) {
            return written == QLatin1String(ScriptedMessageBoxes::resultName(r));
        });
        // Unwritten: the answer of a box closed unanswered (Cancel, else No, else OK).
        result = given != possible.end() ? *given
            : possible.contains(vb::vbCancel) ? vb::vbCancel
            : possible.contains(vb::vbNo)     ? vb::vbNo
                                              : possible.first();
    } else {
        result = possible.at(draw(int(possible.size())));
    }
    noteAnswer(prompt, result);
    if (goingOn_ && (possible.contains(vb::vbCancel) || possible.contains(vb::vbNo))
        && (result == vb::vbOK || result == vb::vbYes))
        goingOn_();
    lines_ << QStringLiteral("box \"%1\" -> %2").arg(shortPrompt(prompt), QLatin1String(ScriptedMessageBoxes::resultName(result)));
    return result;
}

ModalDriver Answers::answeringWindows()
{
    return ModalDriver::forDialog<QDialog>([this](QDialog& w) { answerWindow(w); }).optional();
}

void Answers::answerWindow(QDialog& window)
{
    ++shown_;
    // The test's modal seam shows a plain dialog without its modality: made
    // modal, it takes the keys as on the desktop, not the window below it.
    if (!window.isModal()) {
        window.hide();
        window.setModal(true);
        window.show();
    }
    // A window without a close box is left only through what it offers (the
    // drug searcher only by its OK): one an answer left open is answered
    // again, as the pharmacist would, rather than closed from outside.
    QPointer<QDialog> alive(&window);
    for (int answered = 0; alive && alive->isVisible() && answered < kMostAnswersToOneWindow; ++answered) {
        answerOnce(*alive);
        const auto* form = qobject_cast<const ui::FormWindow*>(alive.data());
        if (!form || form->hasCloseBox())
            break;
    }
}

void Answers::answerOnce(QDialog& window)
{
    activate(&window);
    auto* picker = qobject_cast<hospital::PickerDialog*>(&window);
    QStringList options{QStringLiteral("Esc")};
    if (picker) {
        for (int row = 0; row < qMin(picker->resultCount(), 5); ++row)
            options << QStringLiteral("pick ") + picker->resultGrid()->item(row, 0)->text();
    } else if (isSignIn(window)) {
        options << QStringLiteral("sign in") << QStringLiteral("sign in") << QStringLiteral("sign in");
    } else {
        options << QStringLiteral("Enter") << answerControls(window);
    }
    QString answer = givingBack_ ? writtenAnswer(QStringLiteral("dialog")) : options.at(draw(int(options.size())));
    if (answer.isEmpty())
        answer = QStringLiteral("Esc");
    QString line = QStringLiteral("dialog %1 -> %2").arg(windowsweep::nameOf(window), answer);
    // Written in the order the windows showed: what this answer brings up
    // in turn comes after it.
    const qsizetype at = lines_.size();
    lines_ << line;
    if (const QRegularExpressionMatch pick = kPick.match(answer); pick.hasMatch() && picker) {
        QTableWidget* list = picker->resultGrid();
        const QList<QTableWidgetItem*> found = list->findItems(pick.captured(1), Qt::MatchExactly);
        QTableWidgetItem* item = nullptr;
        for (QTableWidgetItem* i : found)
            if (i->column() == 0)
                item = i;
        if (item) {
            const QString price = listedText(list, item->text(), QStringLiteral("Price"));
            if (!price.isEmpty())
                line += QStringLiteral(" (listed %1)").arg(price);
            list->scrollToItem(item);
            clickAt(list->viewport(), list->visualItemRect(item).center());
            pressEnter();
        } else {
            pressEscape();
        }
    } else if (answer == QLatin1String("sign in")) {
        slate::signInAsSupervisor();
    } else if (answer.startsWith(QLatin1String("click "))) {
        QWidget* control = slate::widgetAt(window, answer.mid(6));
        if (control && control->isVisible() && control->isEnabled())
            clickOn(control);
        else
            pressEscape();
    } else if (answer == QLatin1String("Enter")) {
        pressEnter();
    } else {
        pressEscape();
    }
    lines_[at] = line;
}

} // namespace explorer

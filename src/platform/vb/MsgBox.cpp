#include "platform/vb/MsgBox.h"

#include "platform/vb/LoggedBoxes.h"
#include "platform/vb/NestedLoop.h"
#include "platform/vb/WholeTitle.h"

#include <QApplication>
#include <QDebug>
#include <QGridLayout>
#include <QGuiApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <utility>
#include <vector>

namespace vb {

namespace {

struct ButtonChoice {
    QMessageBox::StandardButton button;
    MsgBoxResult result;
};

// The buttons of a button set, in the order the runtime shows them.
std::vector<ButtonChoice> buttonsOf(int style)
{
    switch (style & 0x7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon messageBoxIcon(int style)
{
    // The icon is a value in bits 4-6, not a set of flags (48 is not 32 | 16).
    // 80 (critical + information) appears in old forms and shows as critical.
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    case vbCritical + vbInformation: return QMessageBox::Critical;
    default: return QMessageBox::NoIcon;
    }
}

int defaultButtonIndex(int style)
{
    return (style & 0x300) >> 8;
}

// The answer of a box closed without a button: Cancel where it has one, else
// its last button (No of a Yes/No box, the only button of an OK box).
int closedAnswer(const std::vector<ButtonChoice>& choices)
{
    for (const ButtonChoice& s : choices)
        if (s.result == vbCancel)
            return vbCancel;
    return choices.back().result;
}

// Qt sizes a box for its title in a plain font and a little room only, so a
// short prompt gave a title cut to "ME...GE" on the window's frame.
void makeRoomForTitle(QMessageBox& box)
{
    const int needed = widthForWholeTitle(box);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

class QtMessageBoxPresenter : public MessageBoxPresenter {
public:
    int show(const QString& prompt, int style, const QString& title) override
    {
        const auto choices = buttonsOf(style);
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            // A command-line tool has no screen to ask on: say it on the
            // console and answer as a box closed unanswered, so nothing is done.
            qWarning().noquote() << title + QStringLiteral(": ") + prompt;
            return closedAnswer(choices);
        }
        const std::unique_ptr<QMessageBox> box = makeMessageBox(prompt, style, title);
        const QMessageBox::StandardButton pressed = QMessageBox::StandardButton(box->exec());
        for (const ButtonChoice& s : choices)
            if (s.button == pressed)
                return s.result;
        return closedAnswer(choices);
    }
};

// Centres the box over its owner (or the screen) at its present size, as
// an explicit position the window manager keeps.
void centreOver(QMessageBox& box, QWidget* owner)
{
    const QRect area = owner ? owner->frameGeometry()
                             : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                 : QRect());
    if (area.isEmpty())
        return;
    QRect placed(QPoint(0, 0), box.size());
    placed.moveCenter(area.center());
    if (const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen()) {
        // Whole on the screen, title bar included.
        const QRect room = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height())));
    }
    box.move(placed.topLeft());
}

// A box takes its final size only as it is shown, when it wraps a long
// prompt: it is centred again at each size it takes.
class KeptCentred final : public QObject {
public:
    KeptCentred(QMessageBox& box, QWidget* owner)
        : QObject(&box)
        , owner_(owner)
    {
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            centreOver(*static_cast<QMessageBox*>(watched), owner_);
        return false;
    }

private:
    QPointer<QWidget> owner_;
};

void placeOver(QMessageBox& box, QWidget* owner)
{
    box.adjustSize();
    centreOver(box, owner);
    new KeptCentred(box, owner);
}

QtMessageBoxPresenter& qtPresenter()
{
    static QtMessageBoxPresenter presenter;
    return presenter;
}

MessageBoxPresenter* current = nullptr;

QStringList& headings()
{
    static QStringList lines;
    return lines;
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(const QString& prompt, int style, const QString& title)
{
    const auto choices = buttonsOf(style);
    const int defaultIndex = defaultButtonIndex(style);
    // No parent widget: a parent's style sheet (white labels on a dark
    // window) would reach the box's own texts.
    auto box = std::make_unique<QMessageBox>();
    box->setWindowTitle(title);
    // Prompts carry names and codes from the database: never read them as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(prompt);
    box->setIcon(messageBoxIcon(style));
    for (const ButtonChoice& s : choices)
        box->addButton(s.button);
    if (defaultIndex < int(choices.size()))
        box->setDefaultButton(choices[std::size_t(defaultIndex)].button);
    box->setWindowModality(Qt::ApplicationModal);
    makeRoomForTitle(*box);
    QWidget* owner = messageBoxOwner();
    // Kept above the owner by the window manager, as its dialog.
    box->winId();
    if (owner && owner->windowHandle() && box->windowHandle())
        box->windowHandle()->setTransientParent(owner->windowHandle());
    placeOver(*box, owner);
    return box;
}

int MsgBox(const QString& prompt, int buttons, const QString& title)
{
    const QString shownTitle = title.isEmpty() ? QString::fromLatin1(kApplicationTitle) : title;
    MessageBoxPresenter* presenter = current ? current : &qtPresenter();
    // The box waits for an answer: the handler asking goes on only if its
    // window is still there when it comes.
    const NestedLoop loop(NestedLoop::Waits::ForAnAnswer);
    if (loop.skipped())
        return closedAnswer(buttonsOf(buttons));
    const QString shown =
        headings().isEmpty() ? prompt : headings().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") + prompt;
    tellQuestionWatch(shown);
    logShownBox(shown, buttons, shownTitle);
    const int answer = presenter->show(shown, buttons, shownTitle);
    loop.returned();
    return answer;
}

int askBeforeLosing(const QString& prompt, int buttons, const QString& title)
{
    const auto choices = buttonsOf(buttons);
    const auto keeps = [&](MsgBoxResult answer) {
        return std::find_if(choices.begin(), choices.end(), [&](const ButtonChoice& c) { return c.result == answer; });
    };
    auto keeping = keeps(vbCancel);
    if (keeping == choices.end())
        keeping = keeps(vbNo);
    if (keeping == choices.end())
        return MsgBox(prompt, buttons, title);
    const int defaultBits = int(keeping - choices.begin()) << 8;
    return MsgBox(prompt, (buttons & ~0x300) | defaultBits, title);
}

BoxHeading::BoxHeading(const QString& line)
{
    headings().append(line);
}

BoxHeading::~BoxHeading()
{
    headings().removeLast();
}

MessageBoxPresenter* setMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    MessageBoxPresenter* previous = current;
    current = presenter;
    return previous;
}

} // namespace vb

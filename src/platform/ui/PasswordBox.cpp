#include "platform/ui/PasswordBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <algorithm>

namespace ui {

namespace {
constexpr QChar kStar = u'*';
} // namespace

PasswordBox::PasswordBox(QWidget* parent)
    : QLineEdit(parent)
{
    setEchoMode(QLineEdit::Password);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!updating_)
            takeOver(text);
    });
}

PasswordBox::~PasswordBox()
{
    eraseSecret(0, length_);
}

void PasswordBox::resizeBuffer()
{
    const int capacity = std::clamp(maxLength(), 1, 32767);
    if (int(secret_.size()) >= capacity)
        return;
    std::vector<char16_t> larger(size_t(capacity), u' ');
    std::copy(secret_.begin(), secret_.begin() + length_, larger.begin());
    std::fill(secret_.begin(), secret_.end(), u' ');
    secret_.swap(larger);
}

QString PasswordBox::password() const
{
    return QString(reinterpret_cast<const QChar*>(secret_.data()), length_);
}

void PasswordBox::wipe()
{
    clear(); // textChanged("") empties the buffer
    eraseSecret(0, length_);
}

void PasswordBox::eraseSecret(int from, int count)
{
    if (count <= 0)
        return;
    std::copy(secret_.begin() + from + count, secret_.begin() + length_, secret_.begin() + from);
    length_ -= count;
    std::fill(secret_.begin() + length_, secret_.end(), u' ');
}

void PasswordBox::takeOver(const QString& text)
{
    // Text set from code (or an edit the box did not see coming): the box
    // keeps it and the line edit's copy becomes stars, in place.
    resizeBuffer();
    eraseSecret(0, length_);
    length_ = int(std::min<qsizetype>(text.size(), qsizetype(secret_.size())));
    std::copy_n(reinterpret_cast<const char16_t*>(text.constData()), length_, secret_.begin());
    if (text.isEmpty())
        return;
    if (text.data_ptr().isMutable()) {
        auto* stored = const_cast<QChar*>(text.constData());
        std::fill(stored, stored + text.size(), kStar);
    } else {
        // A literal's text is not the program's to overwrite: replace it.
        QScopedValueRollback<bool> quiet(updating_, true);
        setText(QString(length_, kStar));
    }
}

void PasswordBox::insertTyped(const QString& typed)
{
    resizeBuffer();
    const int selectionLength = hasSelectedText() ? int(selectedText().size()) : 0;
    const int at = hasSelectedText() ? selectionStart() : cursorPosition();
    const int room = int(secret_.size()) - (length_ - selectionLength);
    const int count = std::clamp(int(typed.size()), 0, std::max(room, 0));
    eraseSecret(at, selectionLength);
    std::copy_backward(secret_.begin() + at, secret_.begin() + length_, secret_.begin() + length_ + count);
    std::copy_n(reinterpret_cast<const char16_t*>(typed.constData()), count, secret_.begin() + at);
    length_ += count;
    QScopedValueRollback<bool> quiet(updating_, true);
    insert(QString(count, kStar));
}

void PasswordBox::followEdit(int lengthBefore, int cursorBefore, int selectionStart, int selectionLength)
{
    const QString now = text();
    const int kept = lengthBefore - selectionLength;
    if (int(now.size()) > kept) {
        // The line edit took characters itself: the box keeps them instead.
        const int at = selectionLength > 0 ? selectionStart : cursorBefore;
        const int count = int(now.size()) - kept;
        eraseSecret(at, selectionLength);
        resizeBuffer();
        const int fits = std::clamp(count, 0, int(secret_.size()) - length_);
        std::copy_backward(secret_.begin() + at, secret_.begin() + length_, secret_.begin() + length_ + fits);
        std::copy_n(reinterpret_cast<const char16_t*>(now.constData()) + at, fits, secret_.begin() + at);
        length_ += fits;
        auto* stored = const_cast<QChar*>(now.constData());
        std::fill(stored + at, stored + at + count, kStar);
        return;
    }
    const int removed = lengthBefore - int(now.size());
    if (removed <= 0)
        return;
    if (selectionLength > 0)
        eraseSecret(selectionStart, std::min(removed, selectionLength));
    else if (cursorPosition() < cursorBefore)
        eraseSecret(cursorPosition(), removed);
    else
        eraseSecret(cursorBefore, removed);
}

void PasswordBox::keyPressEvent(QKeyEvent* event)
{
    // Nothing leaves the box and nothing comes back from its history.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        insertTyped(QGuiApplication::clipboard()->text().remove(QLatin1Char('\n')).remove(QLatin1Char('\r')));
        event->accept();
        return;
    }
    const QString typed = event->text();
    const bool printable = !typed.isEmpty() && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (printable) {
        insertTyped(typed);
        event->accept();
        return;
    }
    const int lengthBefore = int(text().size());
    const int cursorBefore = cursorPosition();
    const int selStart = hasSelectedText() ? selectionStart() : -1;
    const int selLength = hasSelectedText() ? int(selectedText().size()) : 0;
    {
        QScopedValueRollback<bool> quiet(updating_, true);
        QLineEdit::keyPressEvent(event);
    }
    followEdit(lengthBefore, cursorBefore, selStart, selLength);
}

void PasswordBox::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        insertTyped(event->commitString());
    event->accept();
}

} // namespace ui

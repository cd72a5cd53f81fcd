#include "core/Shell.h"

#include "platform/vb/AppError.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWidget>

std::shared_ptr<core::Shell> gShell;

namespace core {

namespace {

int keyOfName(const QString& name)
{
    static const QHash<QString, int> keys = {
        {QStringLiteral("TAB"), Qt::Key_Tab},       {QStringLiteral("HOME"), Qt::Key_Home},
        {QStringLiteral("END"), Qt::Key_End},       {QStringLiteral("PGUP"), Qt::Key_PageUp},
        {QStringLiteral("PGDN"), Qt::Key_PageDown}, {QStringLiteral("ENTER"), Qt::Key_Return},
        {QStringLiteral("ESC"), Qt::Key_Escape},    {QStringLiteral("UP"), Qt::Key_Up},
        {QStringLiteral("DOWN"), Qt::Key_Down},     {QStringLiteral("LEFT"), Qt::Key_Left},
        {QStringLiteral("RIGHT"), Qt::Key_Right},   {QStringLiteral("DEL"), Qt::Key_Delete},
        {QStringLiteral("DELETE"), Qt::Key_Delete}, {QStringLiteral("BS"), Qt::Key_Backspace},
        {QStringLiteral("BACKSPACE"), Qt::Key_Backspace},
    };
    const auto it = keys.constFind(name.toUpper());
    if (it == keys.constEnd())
        throw vb::AppError(vb::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
    return *it;
}

void press(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : target, &up);
}

} // namespace

void Shell::SendKeys(const QString& keys)
{
    Qt::KeyboardModifiers modifiers;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys.at(i);
        if (c == QLatin1Char('+')) {
            modifiers |= Qt::ShiftModifier;
            continue;
        }
        if (c == QLatin1Char('^')) {
            modifiers |= Qt::ControlModifier;
            continue;
        }
        if (c == QLatin1Char('%')) {
            modifiers |= Qt::AltModifier;
            continue;
        }
        if (c == QLatin1Char('{')) {
            const qsizetype close = keys.indexOf(QLatin1Char('}'), i + 1);
            if (close < 0)
                throw vb::AppError(vb::err::InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument"));
            const QString name = keys.mid(i + 1, close - i - 1);
            const int key = keyOfName(name);
            press(key, modifiers, key == Qt::Key_Tab ? QStringLiteral("\t") : QString());
            i = close;
        } else if (c == QLatin1Char('~')) {
            press(Qt::Key_Return, modifiers, QStringLiteral("\r"));
        } else {
            // Qt's key codes of printable Latin-1 characters are their upper-case code points.
            press(c.toUpper().unicode(), modifiers, QString(c));
        }
        modifiers = {};
    }
}

} // namespace core

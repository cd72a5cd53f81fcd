#include "WindowWays.h"

#include "Invariants.h"
#include "World.h"
#include "WorldHands.h"
#include "app/FormState.h"
#include "app/WindowSweep.h"

#include <QAbstractButton>
#include <QRegularExpression>

namespace explorer {

namespace {

bool isWayOutCaption(const QAbstractButton& b)
{
    const QString caption = QString(b.text()).remove(u'&').trimmed();
    return caption == u"Exit" || caption == u"Close";
}

// The control or key an action presses: "click [twice|fast twice] X",
// "alt [twice|fast twice] K", "menu M".
QString pressed(const QString& action, const QString& verb)
{
    static const QRegularExpression form(QStringLiteral("^(\\S+) (?:twice |fast twice )?(\\S+)$"));
    const QRegularExpressionMatch m = form.match(action);
    return m.hasMatch() && m.captured(1) == verb ? m.captured(2) : QString();
}

} // namespace

void WindowWays::before(const QWidget& window)
{
    // The window's own focus: the keys go there once it is active again.
    const auto* focused = qobject_cast<const QAbstractButton*>(window.focusWidget());
    wayOutFocused_ = focused && focused->window() == &window && isWayOutCaption(*focused);
    commandPlaces_.clear();
    commandKeys_.clear();
    wayOutPlaces_.clear();
    wayOutKeys_.clear();
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->isCheckable() || b->objectName().isEmpty() || slate::partOfAnother(*b, window))
            continue;
        const QString place = slate::pathOf(*b, window);
        const QChar key = windowsweep::accessKeyOf(b->text());
        commandPlaces_ << place;
        if (!key.isNull())
            commandKeys_ << QString(key).toUpper();
        if (isWayOutCaption(*b)) {
            wayOutPlaces_ << place;
            if (!key.isNull())
                wayOutKeys_ << QString(key).toUpper();
        }
    }
}

bool WindowWays::asksToClose(const QString& action) const
{
    if (action == QLatin1String(kWindowClose) || action == QLatin1String("key Esc")
        || action.endsWith(QLatin1String(" then Esc")) || action.endsWith(QLatin1String(" then Close")))
        return true;
    // The lock closes the window for the pharmacist signing in, asking first
    // about what the one before left unsaved.
    if (World::isSittingLine(action))
        return true;
    // Enter or Space on the way out that has the focus presses it (a
    // scanner's burst ends with Enter).
    if (wayOutFocused_
        && (action == QLatin1String("key Return") || action == QLatin1String("key Space")
            || action.startsWith(QLatin1String("scan "))))
        return true;
    if (const QString place = pressed(action, QStringLiteral("click")); !place.isEmpty())
        return wayOutPlaces_.contains(place);
    if (const QString key = pressed(action, QStringLiteral("alt")); !key.isEmpty())
        return wayOutKeys_.contains(key.toUpper());
    if (const QString key = action.section(u'+', -1); action.startsWith(QLatin1String("fill ")) && action.contains(" then Alt+"))
        return wayOutKeys_.contains(key.toUpper());
    if (const QString menu = pressed(action, QStringLiteral("menu")); !menu.isEmpty())
        return menu.contains(QLatin1String("Exit")) || menu.contains(QLatin1String("Close"));
    return false;
}

bool WindowWays::pressesCommand(const QString& action) const
{
    if (const QString place = pressed(action, QStringLiteral("click")); !place.isEmpty())
        return commandPlaces_.contains(place);
    if (const QString key = pressed(action, QStringLiteral("alt")); !key.isEmpty())
        return commandKeys_.contains(key.toUpper());
    return action.startsWith(QLatin1String("menu "));
}

QString WindowWays::closeQuestionAsked(const QString& action, const QStringList& prompts) const
{
    if (asksToClose(action))
        return {};
    for (const QString& prompt : prompts)
        if (prompt.simplified().contains(QLatin1String("Do you wish to exit?")))
            return fault(rule::kCloseQuestion, QStringLiteral("%1 asked \"%2\"").arg(action, prompt.simplified()));
    return {};
}

QString secondPressShowed(const QString& action, bool firstChanged, int secondShowed, const QStringList& secondPrompts)
{
    if (!isFastTwice(action) || !firstChanged || secondShowed == 0)
        return {};
    QString what = QStringLiteral("%1: the first press closed its window or showed another, and the second showed "
                                  "%2 more")
                       .arg(action)
                       .arg(secondShowed);
    if (!secondPrompts.isEmpty())
        what += QStringLiteral(": \"%1\"").arg(secondPrompts.join(QStringLiteral("\", \"")).simplified());
    return fault(rule::kUnaskedWindow, what);
}

} // namespace explorer

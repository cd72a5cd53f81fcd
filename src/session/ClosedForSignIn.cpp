#include "session/ClosedForSignIn.h"

#include "platform/ui/TypedEntries.h"

#include <QMessageBox>
#include <QWidget>

namespace session {

namespace {

// The window as its owner knew it: a box by what it said, a window by its title.
QString shownAs(const QWidget& window)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(&window))
        return QStringLiteral("The message \"") + box->text().simplified() + u'"';
    const QString title = window.windowTitle().trimmed();
    return title.isEmpty() ? QStringLiteral("A window") : title;
}

} // namespace

QString ClosedForSignIn::noteOf(const QWidget& window)
{
    QString note = QStringLiteral("- ") + shownAs(window);
    const QStringList typed = ui::typedIn(window);
    if (!typed.isEmpty())
        note += QStringLiteral(", where you had typed ") + typed.join(QStringLiteral("; "));
    return note;
}

void ClosedForSignIn::keep(const QString& owner, const QString& note, const QString& signingIn)
{
    Closed& closed = closed_[owner];
    if (!closed.signedInBy.contains(signingIn))
        closed.signedInBy << signingIn;
    closed.notes << note;
}

QString ClosedForSignIn::take(const QString& owner)
{
    const Closed closed = closed_.take(owner);
    if (closed.notes.isEmpty())
        return {};
    return QStringLiteral("While you were away, ") + closed.signedInBy.join(QStringLiteral(", "))
        + QStringLiteral(" signed in here, and these windows of yours were closed; nothing in them was saved:\r\n")
        + closed.notes.join(QStringLiteral("\r\n"));
}

} // namespace session

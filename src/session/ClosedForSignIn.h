#pragma once
// What another user's sign-in on the lock screen closed of the work of the
// user before: each window or box, and what had been typed in it, kept for
// that user and told to them the next time they sign in here, so that nothing
// they typed goes without a word.
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

namespace session {

class ClosedForSignIn {
public:
    // What a window about to close holds: how its owner knew it, and what
    // was typed in it.
    static QString noteOf(const QWidget& window);
    // Keeps the note of a window closed for the user signing in (named as
    // the word will name them), for the user whose work it held.
    void keep(const QString& owner, const QString& note, const QString& signingIn);
    // The word for a user just signed in about their windows closed
    // meanwhile (empty when none was); told once, then forgotten.
    QString take(const QString& owner);

private:
    struct Closed {
        QStringList signedInBy; // who signed in meanwhile, in turn
        QStringList notes;      // each window closed, with what was typed in it
    };
    QHash<QString, Closed> closed_;
};

} // namespace session

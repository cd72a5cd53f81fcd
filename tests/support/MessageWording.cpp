#include "support/MessageWording.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace testsupport {

namespace {

// Every string literal of the program's sources, its escapes read.
const QSet<QString>& sourceTexts()
{
    static const QSet<QString> texts = [] {
        QSet<QString> found;
        static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\\n]|\\.)*)")re"));
        const QString root = QStringLiteral(TOLBRANE_SOURCE_ROOT "/src");
        for (QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString code = QString::fromUtf8(f.readAll());
            for (auto m = literal.globalMatch(code); m.hasNext();) {
                QString text = m.next().captured(1);
                text.replace(QLatin1String("\\r"), QLatin1String("\r"))
                    .replace(QLatin1String("\\n"), QLatin1String("\n"))
                    .replace(QLatin1String("\\\""), QLatin1String("\""))
                    .replace(QLatin1String("\\\\"), QLatin1String("\\"));
                found.insert(text);
            }
        }
        return found;
    }();
    return texts;
}

} // namespace

QString wordingFault(const QString& prompt)
{
    for (QString line : prompt.split(u'\n')) {
        line = line.trimmed();
        // A sentence: a line the program words ends as one does. A command
        // an administrator types, or a description the database or the
        // system gave, is shown as it is.
        const bool sentence = !line.isEmpty() && (line.endsWith(u'.') || line.endsWith(u'?') || line.endsWith(u'!'));
        if (!sentence || !line.front().isLower())
            continue;
        if (sourceTexts().contains(prompt) || sourceTexts().contains(line))
            continue;
        return QStringLiteral("a message line begins in lower case: \"%1\"").arg(line);
    }
    return {};
}

QString titleFault(const QString& title)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{4,}"));
    QSet<QString> seen;
    for (auto it = word.globalMatch(title); it.hasNext();) {
        const QString w = it.next().captured().toLower();
        if (seen.contains(w))
            return QStringLiteral("\"%1\" names \"%2\" twice").arg(title, w);
        seen.insert(w);
    }
    return {};
}

} // namespace testsupport

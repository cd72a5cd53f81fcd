#include "platform/vb/LogPrivacy.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace vb {

namespace {

// A session reading the whole hospital's lists now and then stays well under
// this; past it the words start over rather than grow without end.
constexpr qsizetype kMostPrivateWords = 200000;
constexpr qsizetype kLongestLine = 4000;

struct KeptOut {
    QMutex mutex;
    QSet<QString> words; // upper case
    QStringList secrets;
};

KeptOut& keptOut()
{
    static KeptOut kept;
    return kept;
}

bool isNamePart(QChar c)
{
    return c.isLetter() || c.isMark();
}

// The words of text (runs of letters and digits), each with where it starts:
// only those of letters alone can be names. A code with a name's letters in
// it ("CRUZ500", "PH001") is no name.
template <typename Take>
void forEachWord(const QString& text, Take take)
{
    qsizetype start = -1;
    bool letters = true;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text.at(i) : QChar();
        const bool inWord = i < text.size() && (isNamePart(c) || c.isDigit());
        if (inWord && start < 0) {
            start = i;
            letters = true;
        }
        if (inWord) {
            letters = letters && isNamePart(c);
        } else if (start >= 0) {
            if (letters)
                take(start, i - start);
            start = -1;
        }
    }
}

QString maskPasswords(QString line)
{
    // "PWD=x;", "Password = 'x'", "PasswordKey=x": the value up to the next
    // separator or the end of its quotes.
    static const QRegularExpression password(
        QStringLiteral("\\b(PWD|PASSWD|Password\\w*)(\\s*[=:]\\s*)(\"[^\"]*\"|'[^']*'|[^;,\\s\"']*)"),
        QRegularExpression::CaseInsensitiveOption);
    return line.replace(password, QStringLiteral("\\1\\2****"));
}

QString maskEchoedValues(QString line)
{
    // The server repeats a value it refused: "The duplicate key value is
    // (24000101, SANTOS).", "converting the varchar value 'SANTOS' to ...",
    // "Truncated value: 'SANTOS, MA'."
    static const QRegularExpression echoed(QStringLiteral("\\b(values?(?:\\s+is)?\\s*:?\\s*)('[^']*'|\\([^)]*\\))"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype from = 0;
    for (auto it = echoed.globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString quoted = m.captured(2);
        out += line.mid(from, m.capturedStart(2) - from) + quoted.front() + QStringLiteral("...") + quoted.back();
        from = m.capturedEnd(2);
    }
    return out + line.mid(from);
}

} // namespace

void keepOutOfLog(const QString& text)
{
    KeptOut& kept = keptOut();
    const QMutexLocker lock(&kept.mutex);
    forEachWord(text, [&](qsizetype start, qsizetype length) {
        if (length < 2)
            return;
        if (kept.words.size() >= kMostPrivateWords)
            kept.words.clear();
        kept.words.insert(text.mid(start, length).toUpper());
    });
}

void keepSecretOutOfLog(const QString& secret)
{
    if (secret.isEmpty())
        return;
    KeptOut& kept = keptOut();
    const QMutexLocker lock(&kept.mutex);
    if (!kept.secrets.contains(secret))
        kept.secrets.append(secret);
}

void forgetWhatIsKeptOutOfLog()
{
    KeptOut& kept = keptOut();
    const QMutexLocker lock(&kept.mutex);
    kept.words.clear();
    kept.secrets.clear();
}

QString scrubbedForLog(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    line.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    line.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    line.replace(QLatin1Char('\t'), QLatin1Char(' '));
    {
        KeptOut& kept = keptOut();
        const QMutexLocker lock(&kept.mutex);
        // The longest first, so that a secret inside another goes with it.
        QStringList secrets = kept.secrets;
        std::sort(secrets.begin(), secrets.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& secret : secrets)
            line.replace(secret, QStringLiteral("****"));
        if (!kept.words.isEmpty()) {
            QString masked;
            qsizetype from = 0;
            forEachWord(line, [&](qsizetype start, qsizetype length) {
                if (length < 2 || !kept.words.contains(line.mid(start, length).toUpper()))
                    return;
                masked += QStringView(line).mid(from, start - from);
                masked += QStringLiteral("[name]");
                from = start + length;
            });
            masked += QStringView(line).mid(from);
            line = masked;
        }
    }
    line = maskEchoedValues(maskPasswords(line));
    if (line.size() > kLongestLine)
        line = line.left(kLongestLine) + QStringLiteral("...");
    return line;
}

} // namespace vb

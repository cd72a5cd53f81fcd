// The seed statements: every statement text the program sends.
#include "StatementFuzzer.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace fuzz {

namespace {

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "-- Tn" lines, each followed by one statement.
QStringList dataFileStatements(const QString& path)
{
    QStringList out;
    const QStringList lines = readText(path).split(QLatin1Char('\n'));
    static const QRegularExpression marker(QStringLiteral("^-- T\\d+$"));
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (marker.match(lines.at(i)).hasMatch())
            out << lines.at(++i);
    }
    return out;
}

// The C++ string literals of a source file, adjacent ones joined
// ("Select a " "from b" is one text).
QStringList stringLiterals(const QString& code)
{
    QStringList out;
    QString current;
    bool inGroup = false;
    const qsizetype n = code.size();
    qsizetype i = 0;
    auto endGroup = [&] {
        if (inGroup)
            out << current;
        current.clear();
        inGroup = false;
    };
    while (i < n) {
        const QChar c = code.at(i);
        if (c == QLatin1Char('/') && i + 1 < n && code.at(i + 1) == QLatin1Char('/')) {
            while (i < n && code.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && code.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = code.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c == QLatin1Char('\'')) { // a character literal
            i += (i + 1 < n && code.at(i + 1) == QLatin1Char('\\')) ? 4 : 3;
            endGroup();
            continue;
        }
        if (c == QLatin1Char('"')) {
            ++i;
            while (i < n && code.at(i) != QLatin1Char('"')) {
                if (code.at(i) == QLatin1Char('\\') && i + 1 < n) {
                    const QChar e = code.at(i + 1);
                    current += e == QLatin1Char('n') ? QLatin1Char('\n') : e == QLatin1Char('t') ? QLatin1Char('\t') : e;
                    i += 2;
                    continue;
                }
                current += code.at(i++);
            }
            ++i;
            inGroup = true;
            continue;
        }
        if (!c.isSpace())
            endGroup();
        ++i;
    }
    endGroup();
    return out;
}

bool readsAsSql(const QString& text)
{
    static const QRegularExpression sql(QStringLiteral("^\\s*(select|update|insert|delete|exec)\\b|\\w\\.\\.\\w"),
                                        QRegularExpression::CaseInsensitiveOption);
    return text.size() >= 8 && sql.match(text).hasMatch();
}

} // namespace

// The embedded database's own procedures (src/hospital/db) speak SQLite's
// dialect to SQLite directly: no statement of theirs reaches the translator.
QStringList seedStatements(const QString& sourceRoot)
{
    QStringList seeds = dataFileStatements(sourceRoot + QStringLiteral("/tests/platform/db/data/system_statements.sql"));
    QDirIterator it(sourceRoot + QStringLiteral("/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    QStringList fromSources;
    const QString ownDialect = QDir(sourceRoot + QStringLiteral("/src/hospital/db")).absolutePath();
    while (it.hasNext()) {
        const QString file = it.next();
        if (QFileInfo(file).absolutePath().startsWith(ownDialect))
            continue;
        for (const QString& literal : stringLiterals(readText(file))) {
            if (readsAsSql(literal))
                fromSources << literal;
        }
    }
    fromSources.sort(); // the same order on every machine
    seeds << fromSources;
    seeds.removeDuplicates();
    return seeds;
}
} // namespace fuzz

#include "ProgramSources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace sweeps {

namespace {

QString sourceRoot()
{
    return QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("src"));
}

// A piece of source the scanner steps over: its end, and whether it is a
// string literal (its text) or something else (a comment, a character).
struct Piece {
    int end = 0;
    bool literal = false;
    QString text;
};

// The piece that starts at i, if a literal, comment or character does.
std::optional<Piece> pieceAt(const QString& s, int i)
{
    const int n = int(s.size());
    const QChar first = s[i];
    if (first != QLatin1Char('/') && first != QLatin1Char('"') && first != QLatin1Char('\'') && first != QLatin1Char('R')
        && first != QLatin1Char('u') && first != QLatin1Char('U') && first != QLatin1Char('L'))
        return std::nullopt;
    if (s.mid(i, 2) == QLatin1String("//")) {
        const int eol = int(s.indexOf(QLatin1Char('\n'), i));
        return Piece{eol < 0 ? n : eol, false, {}};
    }
    if (s.mid(i, 2) == QLatin1String("/*")) {
        const int close = int(s.indexOf(QLatin1String("*/"), i + 2));
        return Piece{close < 0 ? n : close + 2, false, {}};
    }
    // A raw string: R"delim( ... )delim", with an optional encoding prefix.
    static const QRegularExpression raw(QStringLiteral("\\G(?:u8|u|U|L)?R\"([^(\\s]{0,16})\\("));
    const QRegularExpressionMatch r = raw.match(s, i);
    if (r.hasMatch() && (i == 0 || !(s[i - 1].isLetterOrNumber() || s[i - 1] == QLatin1Char('_')))) {
        const QString close = QLatin1Char(')') + r.captured(1) + QLatin1Char('"');
        const int start = int(r.capturedEnd());
        const int end = int(s.indexOf(close, start));
        if (end < 0)
            return Piece{n, true, s.mid(start)};
        return Piece{end + int(close.size()), true, s.mid(start, end - start)};
    }
    const QChar c = s[i];
    if (c != QLatin1Char('"') && c != QLatin1Char('\''))
        return std::nullopt;
    // A digit separator (1'000) is no character literal.
    if (c == QLatin1Char('\'') && i > 0 && s[i - 1].isDigit())
        return std::nullopt;
    int j = i + 1;
    while (j < n && s[j] != c && s[j] != QLatin1Char('\n'))
        j += s[j] == QLatin1Char('\\') ? 2 : 1;
    return Piece{qMin(j + 1, n), c == QLatin1Char('"'), s.mid(i + 1, j - i - 1)};
}

// The line of each position, counted once per text.
class Lines {
public:
    explicit Lines(const QString& s)
    {
        for (int i = 0; i < s.size(); ++i)
            if (s[i] == QLatin1Char('\n'))
                breaks_.append(i);
    }
    int at(int position) const
    {
        return int(std::lower_bound(breaks_.begin(), breaks_.end(), position) - breaks_.begin()) + 1;
    }

private:
    QVector<int> breaks_;
};

} // namespace

QString whyLeftOut(const QString& path)
{
    if (path.startsWith(QLatin1String("platform/")))
        return QStringLiteral("the SQL layer and its translator: what it sends is what the program hands it");
    static const QRegularExpression demo(
        QStringLiteral("^hospital/db/(Demo\\w*|Generator|HospitalData|DbTool)\\.(cpp|h)$|^hospital/db/tools/"));
    if (demo.match(path).hasMatch())
        return QStringLiteral("builds the demo hospital before anyone works in it");
    return {};
}

QList<SourceFile> programSources()
{
    QList<SourceFile> files;
    const QDir root(sourceRoot());
    QDirIterator it(root.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = root.relativeFilePath(path);
        if (!whyLeftOut(relative).isEmpty())
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        files.append({relative, QString::fromUtf8(file.readAll())});
    }
    std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    return files;
}

QList<Literal> literalsOf(const SourceFile& source)
{
    const QString& s = source.text;
    const Lines lines(s);
    QList<Literal> out;
    std::optional<Literal> open; // the literal being joined
    int i = 0;
    while (i < s.size()) {
        if (const std::optional<Piece> p = pieceAt(s, i)) {
            if (p->literal) {
                if (!open)
                    open = Literal{source.path, lines.at(i), {}};
                open->text += p->text;
            }
            i = p->end;
            continue;
        }
        // Only blanks and line breaks may stand between joined pieces.
        if (!s[i].isSpace() && open) {
            out.append(*open);
            open.reset();
        }
        ++i;
    }
    if (open)
        out.append(*open);
    return out;
}

QString codeOnly(const QString& text)
{
    QString out = text;
    int i = 0;
    while (i < text.size()) {
        if (const std::optional<Piece> p = pieceAt(text, i)) {
            for (int k = i; k < p->end; ++k)
                if (out[k] != QLatin1Char('\n'))
                    out[k] = QLatin1Char(' ');
            i = p->end;
            continue;
        }
        ++i;
    }
    return out;
}

QList<Site> sitesOf(const SourceFile& source, const QString& pattern)
{
    const QString code = codeOnly(source.text);
    const QStringList lines = code.split(QLatin1Char('\n'));
    const Lines lineOf(code);
    static const QRegularExpression name(QStringLiteral("([A-Za-z_][\\w:~]*)\\s*\\("));
    QList<Site> out;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(code);
    while (it.hasNext()) {
        const int line = lineOf.at(int(it.next().capturedStart()));
        Site site{source.path, line, {}, !lines[line - 1].isEmpty() && !lines[line - 1][0].isSpace()};
        // The function's body opens with a brace alone at the start of a
        // line; its signature starts at the last line before it that is not
        // indented.
        for (int l = line - 1; l >= 1 && site.function.isEmpty(); --l) {
            if (lines[l - 1] != QLatin1String("{"))
                continue;
            int start = l - 1;
            while (start > 1 && (lines[start - 1].isEmpty() || lines[start - 1][0].isSpace()))
                --start;
            const QString signature = lines.mid(start - 1, l - start).join(QLatin1Char(' '));
            const QRegularExpressionMatch m = name.match(signature);
            site.function = m.hasMatch() ? m.captured(1) : QStringLiteral("?");
        }
        out.append(site);
    }
    return out;
}

QSet<QString> functionsHolding(const QString& pattern)
{
    QSet<QString> functions;
    for (const SourceFile& source : programSources())
        for (const Site& site : sitesOf(source, pattern))
            if (!site.outsideBodies)
                functions.insert(site.file + QLatin1Char(':') + site.function);
    return functions;
}

} // namespace sweeps

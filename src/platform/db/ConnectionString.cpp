#include "platform/db/ConnectionString.h"

#include <QStringList>

namespace db {

namespace {

bool isPasswordKey(const QString& key)
{
    const QString k = key.trimmed().toLower();
    return k == QLatin1String("pwd") || k == QLatin1String("password");
}

// Splits into (key, raw value, value start, value end) segments.
struct Segment {
    QString key;
    QString value;
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;
};

QList<Segment> split(const QString& text)
{
    QList<Segment> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(QLatin1Char('='), i);
        const qsizetype semi = text.indexOf(QLatin1Char(';'), i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A segment without '=' (or empty): skip it.
            if (semi < 0)
                break;
            i = semi + 1;
            continue;
        }
        Segment s;
        s.key = text.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < n && text.at(j).isSpace())
            ++j;
        s.valueStart = j;
        if (j < n && (text.at(j) == QLatin1Char('{') || text.at(j) == QLatin1Char('"')
                      || text.at(j) == QLatin1Char('\''))) {
            const QChar close = text.at(j) == QLatin1Char('{') ? QLatin1Char('}') : text.at(j);
            const qsizetype end = text.indexOf(close, j + 1);
            const qsizetype stop = end < 0 ? n : end;
            s.value = text.mid(j + 1, stop - j - 1);
            j = end < 0 ? n : end + 1;
            while (j < n && text.at(j) != QLatin1Char(';'))
                ++j;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), j);
            const qsizetype stop = end < 0 ? n : end;
            s.value = text.mid(j, stop - j).trimmed();
            j = stop;
        }
        s.valueEnd = j;
        out << s;
        i = j + 1;
    }
    return out;
}

} // namespace

ConnectionString::ConnectionString(const QString& text)
{
    for (const Segment& s : split(text)) {
        if (!s.key.isEmpty())
            pairs_ << qMakePair(s.key, s.value);
    }
}

bool ConnectionString::has(const QString& key) const
{
    for (const auto& p : pairs_) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ConnectionString::value(const QString& key, const QString& fallback) const
{
    for (const auto& p : pairs_) {
        if (p.first.compare(key, Qt::CaseInsensitive) == 0)
            return p.second;
    }
    return fallback;
}

QString ConnectionString::value(std::initializer_list<QString> keys, const QString& fallback) const
{
    for (const QString& k : keys) {
        if (has(k))
            return value(k);
    }
    return fallback;
}

QString ConnectionString::without(std::initializer_list<QString> keys) const
{
    QStringList parts;
    for (const auto& p : pairs_) {
        bool drop = false;
        for (const QString& k : keys)
            drop = drop || p.first.compare(k, Qt::CaseInsensitive) == 0;
        if (drop)
            continue;
        QString v = p.second;
        if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('=')) || v.startsWith(QLatin1Char(' ')))
            v = QLatin1Char('{') + v + QLatin1Char('}');
        parts << p.first + QLatin1Char('=') + v;
    }
    return parts.join(QLatin1Char(';'));
}

QString ConnectionString::masked(const QString& text)
{
    QString out = text;
    const QList<Segment> segments = split(text);
    // Replace from the end so earlier offsets stay valid.
    for (auto it = segments.crbegin(); it != segments.crend(); ++it) {
        if (isPasswordKey(it->key))
            out.replace(it->valueStart, it->valueEnd - it->valueStart, QStringLiteral("****"));
    }
    return out;
}

} // namespace db

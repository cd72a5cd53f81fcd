#pragma once
// bench_round_trips' table of the README ("What each action sends to the
// database"), written from its own measures: one row an action, its runs of
// 1, 10 and 30 lines side by side, so that no count in it is copied by hand.

#include <QFile>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace bench {

struct RoundTripRow {
    QString action;
    int lines = 0; // 0: none
    int statements = 0;
    double ms1 = 0;  // each statement delayed by 1 ms
    double ms20 = 0; // by 20 ms
};

inline QString tableTime(double ms)
{
    return ms < 100 ? QStringLiteral("%1 ms").arg(qRound(ms)) : QStringLiteral("%1 s").arg(ms / 1000, 0, 'f', 2);
}

// The rows of one action, in the order first measured.
inline QString roundTripTable(const std::vector<RoundTripRow>& measures)
{
    QStringList actions;
    for (const RoundTripRow& m : measures)
        if (!actions.contains(m.action)) actions << m.action;
    const QLocale english(QLocale::English);
    QString table = QStringLiteral("| action | lines | statements | 1 ms | 20 ms |\n|---|---|---|---|---|\n");
    for (const QString& action : actions) {
        QStringList lines, statements;
        double fastest = 1e300, slowest = 0;
        bool allSlow = true;
        for (const RoundTripRow& m : measures) {
            if (m.action != action) continue;
            if (m.lines) lines << english.toString(m.lines);
            statements << QString::number(m.statements);
            fastest = std::min(fastest, m.ms1);
            slowest = std::max(slowest, m.ms1);
            allSlow = allSlow && m.ms20 >= 100;
        }
        QString at1 = qRound(fastest) == qRound(slowest)
            ? tableTime(fastest)
            : QStringLiteral("%1-%2 ms").arg(qRound(fastest)).arg(qRound(slowest));
        QStringList at20;
        for (const RoundTripRow& m : measures)
            if (m.action == action)
                at20 << (allSlow ? QString::number(m.ms20 / 1000, 'f', 2) : tableTime(m.ms20));
        table += QStringLiteral("| %1 | %2 | %3 | %4 | %5 |\n")
                     .arg(action, lines.join(QStringLiteral(", ")), statements.join(QStringLiteral(", ")), at1,
                          at20.join(QStringLiteral(", ")) + (allSlow ? QStringLiteral(" s") : QString()));
    }
    return table;
}

// The table written into the file between its two marks (the lines holding
// them kept); false, with nothing written, when the file lacks them.
inline bool writeRoundTripTable(const QString& path, const QString& table)
{
    const QString begin = QStringLiteral("<!-- bench_round_trips: table -->");
    const QString end = QStringLiteral("<!-- bench_round_trips: end -->");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    const qsizetype from = text.indexOf(begin);
    const qsizetype to = text.indexOf(end);
    if (from < 0 || to < from) return false;
    const qsizetype start = text.indexOf(u'\n', from) + 1;
    text.replace(start, to - start, table);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(text.toUtf8()) >= 0;
}

} // namespace bench

#include "support/WardRound.h"

#include "platform/db/SaveTransaction.h"
#include "platform/db/SqliteConnection.h"

#include <QElapsedTimer>
#include <algorithm>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

// Takes the user's next slip number in the save under way: the counter moves
// first and holds its row, then the number moved past is read.
QString takeSlip(db::Connection& c, const QString& user)
{
    c.execute(QStringLiteral("Inventory..UpdateChargeSlip_PerUser ?"), {user});
    const qint64 next =
        c.execute(QStringLiteral("Select ChargeSlip From Inventory..tbChargeSlipTerminal Where UserID = ?"), {user})
            .field(0)
            .toLongLong();
    return QStringLiteral("C%1M").arg(next - 1, 6, 10, QLatin1Char('0'));
}

// One workstation's round, as a line for the parent: "saves refused
// longest", then any other error, a line each.
QByteArray workstation(int index, const WardRound& round, const ConnectionFor& connectionFor, int start)
{
    WardRoundResult r;
    try {
        db::SqliteConnection c(connectionFor(QStringLiteral("WS%1").arg(index + 1, 2, 10, QLatin1Char('0'))));
        const db::DocumentKey account{QStringLiteral("patient"), round.patient,
                                      QStringLiteral("the account of patient ") + round.patient};
        char go = 0;
        (void)!read(start, &go, 1); // every workstation starts as the parent lets them go
        const auto save = [&](const std::function<void()>& body) {
            QElapsedTimer took;
            took.start();
            try {
                body();
                ++r.saves;
            } catch (const db::DocumentBusy&) {
                ++r.refused;
            } catch (const vb::AppError& e) {
                r.errors << e.description();
            }
            r.longestSaveMs = std::max(r.longestSaveMs, took.elapsed());
        };
        for (int i = 0; i < round.takes; ++i)
            save([&] {
                db::TransactionScope taking(c);
                takeSlip(c, round.user);
                taking.commit();
            });
        for (int i = 0; i < round.postings; ++i)
            save([&] {
                db::SaveTransaction posting(c, account);
                const QString slip = takeSlip(c, round.user);
                for (int line = 0; line < round.lines; ++line)
                    c.execute(QStringLiteral("Insert Into Inventory..tbInvStockCard (IdNum, ItemID, RefNum, Quantity) "
                                             "Values (?, ?, ?, 1)"),
                              {round.patient, round.item, slip});
                posting.commit();
            });
    } catch (const vb::AppError& e) {
        r.errors << e.description();
    }
    QByteArray report = QStringLiteral("%1 %2 %3\n").arg(r.saves).arg(r.refused).arg(r.longestSaveMs).toUtf8();
    for (const QString& error : r.errors)
        report += QString(error).replace(u'\n', u' ').toUtf8() + '\n';
    return report;
}

} // namespace

WardRoundResult runWardRound(const WardRound& round, const ConnectionFor& connectionFor)
{
    WardRoundResult result;
    int start[2];
    if (pipe(start) != 0) {
        result.errors << QStringLiteral("no pipe to start the workstations");
        return result;
    }
    struct Workstation {
        pid_t pid = -1;
        int report = -1;
    };
    std::vector<Workstation> workstations;
    for (int i = 0; i < round.workstations; ++i) {
        int report[2];
        if (pipe(report) != 0)
            break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(start[1]);
            close(report[0]);
            const QByteArray said = workstation(i, round, connectionFor, start[0]);
            (void)!write(report[1], said.constData(), size_t(said.size()));
            _exit(0);
        }
        close(report[1]);
        if (pid < 0) {
            close(report[0]);
            break;
        }
        workstations.push_back({pid, report[0]});
    }
    QElapsedTimer elapsed;
    elapsed.start();
    close(start[0]);
    close(start[1]); // they go
    for (const Workstation& w : workstations) {
        QByteArray said;
        char buffer[4096];
        for (ssize_t n; (n = read(w.report, buffer, sizeof buffer)) > 0;)
            said.append(buffer, n);
        close(w.report);
        waitpid(w.pid, nullptr, 0);
        QList<QByteArray> lines = said.split('\n');
        const QList<QByteArray> counts = lines.isEmpty() ? QList<QByteArray>{} : lines.takeFirst().split(' ');
        if (counts.size() != 3) {
            result.errors << QStringLiteral("a workstation ended without a word");
            continue;
        }
        result.saves += counts[0].toInt();
        result.refused += counts[1].toInt();
        result.longestSaveMs = std::max(result.longestSaveMs, counts[2].toLongLong());
        for (const QByteArray& line : lines)
            if (!line.isEmpty())
                result.errors << QString::fromUtf8(line);
    }
    result.elapsedMs = elapsed.elapsed();
    if (int(workstations.size()) < round.workstations)
        result.errors << QStringLiteral("only %1 workstations could be started").arg(workstations.size());
    return result;
}

} // namespace testsupport

#pragma once
// The statements a test's actions send to the database, counted by name as a
// database administrator knows them ("INSERT Inventory..tbInvStockCard", a
// procedure by its path), for tests of how the round trips grow:
//
//   SentByName sent;                      // counts from here to its end
//   ... the save ...
//   EXPECT_EQ(grownBy(threeLines, oneLine), eachGrownBy({"INSERT Inventory..tbInvStockCard"}, 2));
#include "platform/db/RoundTrips.h"
#include "platform/db/StatementName.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace testsupport {

// A stock-card line as every posting writes it: the line, the item's cost it
// keeps read in the same statement.
inline const QString kStockCardLine = QStringLiteral("INSERT Inventory..tbInvStockCard, Inventory..tbInvMaster");

class SentByName final : public db::RoundTripWatcher {
public:
    SentByName() : before_(db::watchRoundTrips(this)) {}
    ~SentByName() override { db::watchRoundTrips(before_); }
    SentByName(const SentByName&) = delete;
    SentByName& operator=(const SentByName&) = delete;
    void sending(const QString& statement) override
    {
        const QString name = db::statementName(statement);
        ++names[name.contains(QLatin1Char(' ')) ? name : statement.simplified().section(QLatin1Char(' '), 0, 0)];
    }
    QMap<QString, int> names;

private:
    db::RoundTripWatcher* before_;
};

// What `more` sent beyond `fewer`, a line a name: "INSERT Inventory..tbInvStockCard +2"
// (negative where it sent less), in the names' order.
inline std::vector<std::string> grownBy(const QMap<QString, int>& more, const QMap<QString, int>& fewer)
{
    QMap<QString, int> by = more;
    for (auto it = fewer.cbegin(); it != fewer.cend(); ++it)
        by[it.key()] -= it.value();
    std::vector<std::string> out;
    for (auto it = by.cbegin(); it != by.cend(); ++it)
        if (it.value() != 0)
            out.push_back(QStringLiteral("%1 %2%3").arg(it.key(), it.value() > 0 ? QStringLiteral("+") : QString())
                              .arg(it.value())
                              .toStdString());
    return out;
}

// Each name grown by `by`, as grownBy lists it.
inline std::vector<std::string> eachGrownBy(QStringList names, int by)
{
    names.sort();
    std::vector<std::string> out;
    for (const QString& name : names)
        out.push_back(QStringLiteral("%1 +%2").arg(name).arg(by).toStdString());
    return out;
}

} // namespace testsupport

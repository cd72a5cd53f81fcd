// A document waits on the request tree until it is done, whatever day it
// came: every list of the tree (its leaves, read from the tree the main window
// builds at each demo site) is read on the demo's day, the clock then passes
// midnight with nothing done, and each document listed on the day is still
// listed on a list of the same branch (a "Current" one moves to "Previous").
// The ward's return memo sent at 23:50 is the case that showed it.
#include "MainWindowFixture.h"

#include "hospital/db/DemoSites.h"

#include <QMap>
#include <QSet>

namespace {

// The leaves under a node, by key, and the branch each belongs to (the
// node under the root it hangs from).
void leavesOf(const ui::KeyedTree& tree, QTreeWidgetItem* node, const QString& branch, QMap<QString, QString>& leaves)
{
    if (node->childCount() == 0) {
        leaves.insert(tree.keyOf(node), branch);
        return;
    }
    for (int i = 0; i < node->childCount(); ++i)
        leavesOf(tree, node->child(i), branch.isEmpty() ? node->child(i)->text(0) : branch, leaves);
}

class ListsOnALaterDay : public MainWindowFixture {
protected:
    // Each list's rows, as the documents they show: the row's shown cells.
    // A branch's documents are those of its leaves together.
    QMap<QString, QSet<QString>> documentsByBranch()
    {
        QMap<QString, QString> leaves;
        QTreeWidgetItem* root = window->treCategory->node(QStringLiteral("_0"));
        for (int i = 0; root && i < root->childCount(); ++i)
            leavesOf(*window->treCategory, root->child(i), root->child(i)->text(0), leaves);
        QMap<QString, QSet<QString>> documents;
        for (auto it = leaves.cbegin(); it != leaves.cend(); ++it) {
            click(it.key());
            for (int r = 1; r < grid().rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < grid().cols(); ++c)
                    if (grid().colWidth(c) != 0)
                        cells << cell(r, c).trimmed();
                if (!cells.join(QString()).isEmpty())
                    documents[it.value()].insert(cells.join(QStringLiteral(" | ")));
            }
        }
        boxes.clear();
        return documents;
    }
};

TEST_F(ListsOnALaterDay, EveryDocumentListedOnItsDayIsListedTheNextDay)
{
    for (const QString& site : hospital::demoSiteCodes()) {
        SCOPED_TRACE(site.isEmpty() ? std::string("the default site") : site.toStdString());
        load(site);
        const QDateTime day = hospital_->connection().now();
        // A memo the ward sends just before midnight, where the site posts them from the tree.
        sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, TransDate, "
                           "HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, Remarks, isPosted) "
                           "VALUES ('WCM-0099', 'PAR500', '', ?, 'H0001001', '24000101', 'PC', '0000001', 12, 1, 3.5, "
                           "'NS001', 'not needed', 0)"),
            {QDateTime(day.date(), QTime(23, 50)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
        hospital_->connection().setFixedTime(QDateTime(day.date(), QTime(23, 55)));
        const QMap<QString, QSet<QString>> before = documentsByBranch();
        if (site == QLatin1String("TROQ") || site == QLatin1String("OBRIX"))
            EXPECT_TRUE(std::any_of(before.value(QStringLiteral("Post Returns from Stations")).begin(),
                                    before.value(QStringLiteral("Post Returns from Stations")).end(),
                                    [](const QString& row) { return row.contains(QLatin1String("WCM-0099")); }));

        hospital_->connection().setFixedTime(QDateTime(day.date().addDays(1), QTime(7, 30)));
        const QMap<QString, QSet<QString>> after = documentsByBranch();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            for (const QString& document : it.value())
                EXPECT_TRUE(after.value(it.key()).contains(document))
                    << it.key().toStdString() << ": " << document.toStdString() << " is no longer listed";
        hospital_->connection().setFixedTime(day);
        TearDown();
    }
}

} // namespace

// The server contract: what every report template reads is in it, and the
// audit of sent statements (support/SentStatements.h) finds a column or
// table the contract lacks and a statement that reads a history table from
// end to end.
#include "hospital/components/ServerContract.h"
#include "platform/report/Report.h"
#include "support/SentStatements.h"

#include <QDir>
#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

QString sourceFile(const QString& relative)
{
    return QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(relative);
}

TEST(ServerContract, EveryTemplateQueryReadsOnlyWhatTheContractLists)
{
    int templates = 0;
    QDirIterator it(sourceFile(QStringLiteral("REPORTS")), {QStringLiteral("*.rpt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::shared_ptr<report::Report> r = report::Report::open(path);
        if (r->definition().query.isEmpty())
            continue;
        ++templates;
        const testsupport::StatementFindings findings = testsupport::inspectStatement(r->statement());
        EXPECT_TRUE(findings.outsideContract.isEmpty())
            << QDir(sourceFile({})).relativeFilePath(path).toStdString() << ": "
            << testsupport::describeFindings(r->statement(), {findings.outsideContract, {}}).toStdString();
    }
    EXPECT_GT(templates, 90);
}

TEST(ServerContract, TheAuditNamesWhatTheContractLacksAndWholeReadsOfHistory)
{
    const struct {
        const char* statement;
        QStringList outsideContract;
        QStringList wholeTableReads;
    } cases[] = {
        {"Select top 1 ItemID From Inventory..tbInvStockCard Where RefNum = ?", {}, {}},
        // A table of the embedded database's own procedures, not the hospital's.
        {"Select Choice From Inventory..tbPharmaChoiceLog Where LogID = ?", {"Inventory.tbPharmaChoiceLog"}, {}},
        {"Select count(*) From Inventory..tbInvStockCard s Where s.Remarks = ?", {},
         {"Inventory.tbInvStockCard: SCAN s"}},
        // A star asks the server for no column by name: the table is enough.
        {"Select * From Inventory..tbInvStockCard Where RefNum = ?", {}, {}},
        // The location list is no history: reading all of it is fine.
        {"Select LocationID From Inventory..tbInvLocation Where Location = ?", {}, {}},
        {"Inventory.dbo.Pharma_GetShift", {}, {}}, // the hospital's procedure: what it reads is its own
    };
    for (const auto& c : cases) {
        const testsupport::StatementFindings f = testsupport::inspectStatement(QString::fromLatin1(c.statement));
        EXPECT_EQ(f.outsideContract, c.outsideContract) << c.statement;
        EXPECT_EQ(f.wholeTableReads, c.wholeTableReads) << c.statement;
    }
}

} // namespace

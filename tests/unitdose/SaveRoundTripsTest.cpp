// On the hospital's server every statement is a round trip. A unit-dose save
// sends each line's stock-card line and a constant more: the statements of a
// save of three orders less those of one are the two extra lines' stock-card
// lines, never a read nor a print row a line (the slip's rows go in one
// statement).
#include "UnitDoseFixture.h"

#include "support/RoundTripNames.h"

namespace {

class UnitDoseSaveRoundTrips : public UnitDoseFixture {
protected:
    // The patient's open orders replaced by `lines` orders of items not
    // issued yet; the statements of Save, by name.
    QMap<QString, int> saveOf(int lines)
    {
        for (const char* table : {"Station.tbNurseUnitDose", "Inventory.tbPharmaUnitDose"})
            hospital_.sql(QStringLiteral("DELETE FROM %1 WHERE IdNum = ?").arg(QLatin1String(table)), {kAdm});
        for (int i = 1; i <= lines; ++i) {
            const QString item = QStringLiteral("RT%1").arg(++items_);
            drug(item, 2.5 + i);
            order(item, QStringLiteral("TID"), 1, 2.5 + i);
        }
        const auto written = [this] {
            return scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ?", {kAdm}).toInt();
        };
        const auto printRows = [this] {
            return scalar("SELECT count(*) FROM Inventory.tbPharmaChargePrint WHERE IdNum = ?", {kAdm}).toInt();
        };
        const int before = written();
        const int printedBefore = printRows();
        auto& f = open();
        testsupport::SentByName sent;
        testsupport::clickOn(f.cmdSave);
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
        EXPECT_EQ(written() - before, lines) << "every line saved";
        EXPECT_EQ(printRows() - printedBefore, lines) << "a print row for every line of the slip";
        return sent.names;
    }

    int items_ = 0;
};

TEST_F(UnitDoseSaveRoundTrips, TwoLinesMoreSendOnlyTheirStockCardLines)
{
    const QMap<QString, int> one = saveOf(1);
    const QMap<QString, int> three = saveOf(3);
    EXPECT_EQ(testsupport::grownBy(three, one),
              testsupport::eachGrownBy({testsupport::kStockCardLine}, 2));
}

} // namespace

// On the hospital's server every statement is a round trip. The sale of a
// transcription sends each line's stock card and a constant more: the
// statements of a sale of three lines less those of one are the two extra
// lines' stock cards, never a line's "sold meanwhile?" asked again a line.
#include "CashSaleFixture.h"
#include "support/PrintSink.h"
#include "support/RoundTripNames.h"
#include "support/UserInput.h"

using namespace cashsales;

namespace {

class SaleRoundTrips : public CashSaleFixture {
protected:
    // A transcription of `lines` generics, each line's product picked, then
    // Print; the statements of Print, by name.
    QMap<QString, int> saleOf(int lines)
    {
        for (int i = 1; i <= lines; ++i)
            transcribed(QStringLiteral("TR%1-%2").arg(lines).arg(i), QStringLiteral("7%1").arg(i), 2);
        auto& f = open();
        for (int row = 1; row <= lines; ++row)
            choose(f, row, QStringLiteral("P%1").arg(row));
        RecordingPrintSink printer;
        testsupport::SentByName sent;
        testsupport::clickOn(f.cmdPrintSave);
        EXPECT_TRUE(f.EntrySaved) << boxes_.prompts().join(" | ").toStdString();
        EXPECT_EQ(hospital_.scalar("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RequestNum LIKE ?",
                                   {QStringLiteral("TR%1-%").arg(lines)})
                      .toInt(),
                  lines);
        return sent.names;
    }
};

TEST_F(SaleRoundTrips, TwoLinesMoreSendOnlyTheirStockCards)
{
    for (int i = 1; i <= 3; ++i)
        product(QStringLiteral("P%1").arg(i), QStringLiteral("7%1").arg(i), 5 * i);
    const QMap<QString, int> one = saleOf(1);
    const QMap<QString, int> three = saleOf(3);
    EXPECT_EQ(testsupport::grownBy(three, one),
              testsupport::eachGrownBy({QStringLiteral("Inventory.dbo.Drug_AddStockCard")}, 2));
}

} // namespace

// On the hospital's server every statement is a round trip. A ward request's
// save sends each line's stock-card line and its request's mark (whose row
// count says the request still waited) and a constant more: never a read nor
// a print row a line (the slip's rows go in one statement).
#include "RequestsFixture.h"

#include "support/RoundTripNames.h"

namespace {

class RequestSaveRoundTrips : public RequestsFixture {
protected:
    // `lines` requests of items not posted yet waiting; the statements of
    // Save, by name.
    QMap<QString, int> saveOf(int lines)
    {
        for (int i = 1; i <= lines; ++i) {
            const QString item = QStringLiteral("RT%1").arg(++items_);
            hospital_.drug(item, 2.5 + i, 100, item);
            hospital_.wardRequest(kAdm, qPrintable(item), 1);
        }
        const auto written = [this] { return scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard")); };
        const int before = written();
        auto& f = open();
        for (int row = 1; row <= lines; ++row)
            if (cell(f, row, ipc.dosage).trimmed().isEmpty())
                commit(f, row, ipc.dosage, QStringLiteral("OD"));
        testsupport::SentByName sent;
        testsupport::clickOn(f.cmdSave);
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
        EXPECT_EQ(written() - before, lines) << "every line saved";
        return sent.names;
    }

    int items_ = 0;
};

TEST_F(RequestSaveRoundTrips, TwoLinesMoreSendOnlyTheirStockCardLinesAndRequestMarks)
{
    const QMap<QString, int> one = saveOf(1);
    const QMap<QString, int> three = saveOf(3);
    EXPECT_EQ(testsupport::grownBy(three, one),
              testsupport::eachGrownBy({testsupport::kStockCardLine,
                                        QStringLiteral("UPDATE Station..tbNurseCommunicationFile")},
                                       2));
}

} // namespace

// The card transactions of a period are the card purchases paid in it, each
// on the day it was paid: an assessment still unpaid is no purchase yet, and
// its revocation or payment later leaves the period's paper as it was. The
// demo's week at the default site holds three paid card purchases: CRUZ's
// OR-0004601 on a senior's card, 30 x 15.00 and 60 x 5.25 less 20 % (360.00 +
// 252.00, 153.00 off), and LOPEZ's OR-0004602, 20 x 3.00 less 5 % (57.00,
// 3.00 off): 669.00 paid, 156.00 off.
#include "ReportsFixture.h"

namespace cardtransactions {

class CardTransactions : public ReportsFixture {
protected:
    // An unpaid assessment on LOPEZ's card: 10 x 3.00 less 5 %.
    void assessOnCard(const char* ref, const char* when)
    {
        hospital_.sql(QStringLiteral(
                          "INSERT INTO Billing.tbCashAssessment (RefNum, Name, ItemID, RevenueID, Quantity, Amount, "
                          "userid, IdNum, HospNum, UnitPrice, Discount, Rate, CardNum, CardTypeID, CardValue, TransDate) "
                          "VALUES (?, 'LOPEZ, DIANA', 'PAR500', 'PH', 10, 28.5, 'PH001', 'CASH', 'CASH', 3, 1.5, 5, "
                          "'SK-0002', '2', 5, ?)"),
                      {QString::fromLatin1(ref), QString::fromLatin1(when)});
    }

    // The paper's rows (its page footer's time left out); its text in `text`.
    QString printWeek(const QString& start = QStringLiteral("06/27/2024"),
                      const QString& end = QStringLiteral("07/03/2024"))
    {
        view().StartDate = start;
        view().EndDate = end;
        view().CardNum.clear();
        view().CardTypeID.clear();
        EXPECT_TRUE(request(59).requested) << boxes_.prompts().join(" | ").toStdString();
        text = printer.jobs.last().text();
        QStringList rows;
        for (const report::ReportRow& row : printer.jobs.last().document.rows())
            rows << row.cells.join(u' ');
        return rows.join(u'\n');
    }

    QString text;
};

} // namespace cardtransactions

using namespace cardtransactions;

TEST_F(CardTransactions, AreThePurchasesPaidInThePeriodWhateverBecomesOfTheUnpaidLater)
{
    const QString paid = QStringLiteral("Total discount: 156.00   Total amount: 669.00");
    assessOnCard("PH00000091", "2024-07-02 09:00:00");
    assessOnCard("PH00000092", "2024-07-03 09:00:00");
    const QString week = printWeek();
    EXPECT_TRUE(text.contains(paid)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PH00000091"))) << "an unpaid assessment is no purchase yet";

    // The next day one is revoked and the cashier is paid for the other.
    hospital_.connection().setFixedTime(QDateTime(QDate(2024, 7, 4), QTime(9, 30)));
    hospital_.execute(QStringLiteral("Inventory..Pharma_CashRevokeAssessment 'PH00000091'"));
    hospital_.execute(QStringLiteral(
        "UPDATE Billing..tbCashAssessment SET ORNumber = 'OR-0004700', ORDate = getdate() WHERE RefNum = 'PH00000092'"));
    EXPECT_EQ(printWeek(), week);
    printWeek(QStringLiteral("07/04/2024"), QStringLiteral("07/04/2024"));
    EXPECT_TRUE(text.contains(QStringLiteral("Total discount: 1.50   Total amount: 28.50"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("PH00000091")));
}

// What the take-home and ward-communication forms ask of the database, on the
// demo hospital: the waiting take-home and refill requests, the ward credit
// memos by view, day and search, their confirmation, and package requests
// listed and dispensed.
#include "HomeMedsFixture.h"
#include "homemeds/HomeMedsQueries.h"

namespace {

using homemeds::CreditMemoView;

class HomeMedsQueries : public HomeMedsFixture {
protected:
    // The distinct credit memos a list shows, in its order.
    static QStringList memos(const db::Recordset& rs)
    {
        QStringList out;
        for (const auto& row : rs.rows())
            if (!out.contains(row.value(3).toString()))
                out << row.value(3).toString();
        return out;
    }
    static QStringList column(const db::Recordset& rs, int c)
    {
        QStringList out;
        for (const auto& row : rs.rows())
            out << row.value(c).toString();
        return out;
    }
};

TEST_F(HomeMedsQueries, PendingPrescriptionsAreTheWaitingRequestsOfOneKindInTheWardsOrder)
{
    const auto takeHome = homemeds::pendingPrescriptions(QStringLiteral(" 24000101 "), true);
    ASSERT_EQ(takeHome.size(), 2);
    EXPECT_EQ(takeHome[0].itemId, "LOS50");
    EXPECT_EQ(takeHome[0].dosage, "OD");
    EXPECT_EQ(takeHome[0].quantity, 30);
    EXPECT_EQ(takeHome[0].remarks, "take home");
    EXPECT_EQ(takeHome[0].nurse, "NS001");
    EXPECT_EQ(takeHome[0].barCode, "4800016000046");
    EXPECT_EQ(takeHome[0].targetLocationId, "20");
    EXPECT_FALSE(takeHome[0].requestNumber.isEmpty());
    EXPECT_EQ(takeHome[1].itemId, "PAR500");
    EXPECT_TRUE(homemeds::pendingPrescriptions(QStringLiteral("24000101"), false).isEmpty());
    hospital_.data().homeMedicine({QStringLiteral("24000102"), QStringLiteral("OME20"), 14, false});
    ASSERT_EQ(homemeds::pendingPrescriptions(QStringLiteral("24000102"), false).size(), 1);
    EXPECT_TRUE(homemeds::pendingPrescriptions(QStringLiteral("24000102"), true).isEmpty());

    // Dispensed and cancelled requests wait no more.
    hospital_.sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = 'P' WHERE IdNum = '24000101' "
                                 "AND ItemID = 'LOS50'"));
    hospital_.sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET RecordStatus = ' ' WHERE IdNum = '24000101' "
                                 "AND ItemID = 'PAR500'"));
    const auto left = homemeds::pendingPrescriptions(QStringLiteral("24000101"), true);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].itemId, "PAR500");
}

TEST_F(HomeMedsQueries, TheHomeMedicineSlipIsThePatientsFirstRowsReference)
{
    EXPECT_FALSE(homemeds::homeMedicineSlip(QStringLiteral("24000105")).has_value());
    EXPECT_EQ(homemeds::homeMedicineSlip(QStringLiteral("24000101")), QString());
    hospital_.sql(QStringLiteral("UPDATE Station.tbNurseHomeMeds SET ReferenceNum = '0000042' WHERE IdNum = '24000101'"));
    EXPECT_EQ(homemeds::homeMedicineSlip(QStringLiteral("24000101")), "0000042");
}

TEST_F(HomeMedsQueries, CreditMemoLinesFollowTheViewTheDayAndTheSearch)
{
    struct Case {
        CreditMemoView view;
        const char* day;
        const char* search;
        QStringList expected;
    };
    const Case cases[] = {
        {CreditMemoView::Unconfirmed, kToday, "", {"WCM-0001", "WCM-0003"}},
        {CreditMemoView::Confirmed, kToday, "", {"WCM-0002"}},
        {CreditMemoView::All, kToday, "", {"WCM-0002", "WCM-0001", "WCM-0003"}},
        {CreditMemoView::All, "07/04/2024", "", {}},
        {CreditMemoView::All, kToday, "wcm-0003", {"WCM-0003"}},
        {CreditMemoView::All, kToday, "garc", {"WCM-0002"}},
        {CreditMemoView::All, kToday, "24000101", {"WCM-0001", "WCM-0003"}},
        // The search is text, never a pattern or a piece of the statement.
        {CreditMemoView::All, kToday, "%", {}},
        {CreditMemoView::All, kToday, "WCM_", {}},
        {CreditMemoView::All, kToday, "' or 1=1 --", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 '%3'").arg(int(c.view)).arg(c.day, c.search).toStdString());
        const db::Recordset rs =
            homemeds::creditMemoLines(c.view, QString::fromLatin1(c.day), QString::fromLatin1(c.search));
        EXPECT_EQ(memos(rs), c.expected);
    }
    // The fourteen columns the list shows, one line per item of a memo.
    const db::Recordset all = homemeds::creditMemoLines(CreditMemoView::All, QString::fromLatin1(kToday), {});
    EXPECT_EQ(all.fieldCount(), 14);
    EXPECT_EQ(column(all, 4), (QStringList{"CEF750", "PAR500", "OME20", "PAR500"}));
    EXPECT_EQ(column(all, 9), (QStringList{"CONFIRMED", "UNCONFIRMED", "UNCONFIRMED", "UNCONFIRMED"}));
    EXPECT_EQ(all.value(0, 13).toString(), "BAUTISTA, RAMON LIM");
}

TEST_F(HomeMedsQueries, ConfirmingAMemoConfirmsAllItsLinesWhileTheChosenLineIsOpen)
{
    const QString cruz = QStringLiteral("24000101");
    // Another ward numbered a memo of the second patient alike.
    hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                                 "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, "
                                 "isPosted) VALUES ('WCM-0003', 'PAR500', NULL, '2024-07-03 09:00:00', 'H0001002', "
                                 "'24000102', 'PC', '0000027', 4, 1, 3.5, 'NS001', 0)"));
    EXPECT_TRUE(homemeds::isUnconfirmedCreditMemoLine(QStringLiteral("WCM-0003"), cruz, QStringLiteral("PAR500")));
    EXPECT_FALSE(homemeds::isUnconfirmedCreditMemoLine(QStringLiteral("WCM-0002"), QStringLiteral("24000103"),
                                                       QStringLiteral("CEF750")));
    EXPECT_FALSE(homemeds::isUnconfirmedCreditMemoLine(QStringLiteral("WCM-0003"), cruz, QStringLiteral("CEF750")));

    // One line of the memo was confirmed before: confirming the memo marks
    // every line of it confirmed by this user, that one too; the other
    // patient's memo of the number is not touched.
    hospital_.sql(QStringLiteral("UPDATE Inventory.tbPharmaCommunication SET RecordStatus = 'C', ProcessBy = 'PH002' "
                                 "WHERE CreditMemo = 'WCM-0003' AND ItemID = 'OME20'"));
    EXPECT_TRUE(homemeds::confirmCreditMemo(QStringLiteral("WCM-0003"), cruz, QStringLiteral("PAR500"),
                                            QStringLiteral("PH001")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCommunication WHERE CreditMemo = 'WCM-0003' "
                                   "AND RecordStatus = 'C' AND ProcessBy = 'PH001' AND ProcessDate = ?"),
                    {QStringLiteral("2024-07-03 10:15:00")}),
              2);
    EXPECT_TRUE(homemeds::isUnconfirmedCreditMemoLine(QStringLiteral("WCM-0003"), QStringLiteral("24000102"),
                                                      QStringLiteral("PAR500")));
    // A second workstation whose line is confirmed by now changes nothing.
    EXPECT_FALSE(homemeds::confirmCreditMemo(QStringLiteral("WCM-0003"), cruz, QStringLiteral("PAR500"),
                                             QStringLiteral("PH002")));
    EXPECT_FALSE(homemeds::confirmCreditMemo(QStringLiteral("WCM-0002"), QStringLiteral("24000103"),
                                             QStringLiteral("CEF750"), QStringLiteral("PH001")));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbPharmaCommunication WHERE ProcessBy = 'PH001'")), 2);
}

TEST_F(HomeMedsQueries, PackageRequestsOfTheDayAndTheirItems)
{
    const db::Recordset pending = homemeds::packageRequests(QString::fromLatin1(kToday), true, {});
    ASSERT_EQ(pending.recordCount(), 1);
    EXPECT_EQ(pending.value(0, 4).toString(), "PKG-000102");
    EXPECT_EQ(pending.value(0, 2).toString(), "CRUZ, JUAN PEREZ");
    EXPECT_EQ(homemeds::packageRequests(QStringLiteral("07/02/2024"), false, {}).value(0, 4).toString(), "PKG-000101");
    EXPECT_EQ(homemeds::packageRequests(QStringLiteral("07/02/2024"), true, {}).recordCount(), 0);
    EXPECT_EQ(homemeds::packageRequests(QString::fromLatin1(kToday), true, QStringLiteral("cruz")).recordCount(), 1);
    EXPECT_EQ(homemeds::packageRequests(QString::fromLatin1(kToday), true, QStringLiteral("PKG-0001")).recordCount(), 1);
    EXPECT_EQ(homemeds::packageRequests(QString::fromLatin1(kToday), true, QStringLiteral("%")).recordCount(), 0);

    const db::Recordset items = homemeds::packageItems(QStringLiteral("PKG-000102"), true);
    EXPECT_EQ(items.fieldCount(), 7);
    EXPECT_EQ(column(items, 2), (QStringList{"AMX500", "PAR500", "SYR5"}));
    EXPECT_EQ(items.value(0, 6).toString(), "PENDING");
    EXPECT_EQ(homemeds::packageItems(QStringLiteral("PKG-000101"), true).recordCount(), 0);
    EXPECT_EQ(homemeds::packageItems(QStringLiteral("PKG-000101"), false).recordCount(), 2);
}

TEST_F(HomeMedsQueries, AProcessedPackageIsPostedOnceUnderItsChargeSlip)
{
    const QString lines = QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102' "
                                         "AND IdNum = '24000101' AND UserID = 'PH001'");
    EXPECT_TRUE(homemeds::processPackageRequest(QStringLiteral("PKG-000102"), QStringLiteral("24000101"),
                                                QStringLiteral("PH001"))
                    .processed);
    EXPECT_EQ(count(lines), 3);
    EXPECT_EQ(hospital_.scalar(QStringLiteral("SELECT Status || ProcessBy FROM Inventory.tbPharmaPackageRequest "
                                              "WHERE ChargeSlip = 'PKG-000102'")),
              "PPH001");
    EXPECT_EQ(homemeds::packageRequests(QString::fromLatin1(kToday), true, {}).recordCount(), 0);
    // Processed again (a reprint, or a second workstation): nothing posts twice.
    const homemeds::PackageProcessing again = homemeds::processPackageRequest(
        QStringLiteral("PKG-000102"), QStringLiteral("24000101"), QStringLiteral("PH002"));
    EXPECT_FALSE(again.processed);
    EXPECT_EQ(again.refusal, QString());
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE RefNum = 'PKG-000102'")), 3);
}

} // namespace

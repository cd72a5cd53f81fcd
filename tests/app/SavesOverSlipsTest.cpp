// One save is one transaction, whatever number of slips its lines fill. Every
// save of the program that runs the posting passes (each call of
// entry::postInSlips, found in the code) is driven here with lines enough for
// two slips and a failure planted in the second: nothing of the first slip is
// written, no line counts as posted, and saved again once the failure is
// gone, the same lines write both slips.
#include "OtherWorkstation.h"
#include "ProgramSources.h"

#include "cashsales/CashSalePosting.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/ServerDate.h"
#include "core/SharedConnection.h"
#include "entry/AdmissionLookup.h"
#include "hospital/components/Patient.h"
#include "hospital/components/clsDrug.h"
#include "posting/ManualPosting.h"
#include "requests/ItemFactsCache.h"
#include "requests/RequestLoader.h"
#include "requests/RequestPosting.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ScriptedMessageBoxes.h"

#include <QCryptographicHash>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A save made ready with lines enough for two slips: run, it returns how many
// of its lines count as posted.
using SaveOverSlips = std::function<int()>;

struct SlipSave {
    const char* site; // "file:function" of the call of the posting passes
    std::function<SaveOverSlips()> open;
    const char* oneSlip = nullptr; // why its lines never fill a second slip
};

SaveOverSlips wardRequestOverTwoSlips()
{
    const QString admission = QStringLiteral("24000101");
    auto lines = std::make_shared<requests::RequestLines>();
    std::shared_ptr<requests::RequestKind> kind = requests::inpatientRequest({});
    requests::PostingRequest r;
    r.patient.loaded = true;
    r.patient.id = admission;
    gPatient->LoadInfo(admission);
    r.patient.hospitalNumber = gPatient->Info().HospitalNumber;
    r.patient.charged = entry::admissionAccount(admission, false);
    requests::ItemFactsCache facts;
    db::Recordset pending = gDrug->Drug().ListPendingRequests(admission, QStringLiteral("2F"));
    *lines = requests::listRequestLines(pending, *kind, r.patient, {}, facts).lines;
    for (requests::RequestLine& line : *lines)
        if (line.dosage.trimmed().isEmpty())
            line.dosage = QStringLiteral("OD");
    EXPECT_GE(lines->size(), 2u);
    r.userId = gEmployeeCode;
    r.locationId = gLocationID;
    r.hostId = gHostID;
    r.maxLinesPerSlip = 1;
    return [lines, kind, r] {
        requests::postRequestLines(*lines, r, *kind, [](const QString&) {});
        return int(std::count_if(lines->begin(), lines->end(), [](const auto& l) { return l.posted; }));
    };
}

SaveOverSlips manualPostingOverTwoSlips()
{
    const entry::AdmissionLookup found = entry::lookUpAdmission(QStringLiteral("24000101"));
    EXPECT_TRUE(found.accepted());
    auto lines = std::make_shared<posting::ManualLines>(2);
    for (int i = 0; i < 2; ++i) {
        posting::ManualLine& l = (*lines)[i];
        l.code = i == 0 ? QStringLiteral("100201") : QStringLiteral("100202");
        l.dosage = QStringLiteral("TID");
        l.quantity = 2;
        l.unitPrice = vb::Money::fromDouble(5);
        l.amount = vb::Money::fromDouble(10);
    }
    posting::ManualPostingRequest r;
    r.searchPatientId = QStringLiteral("24000101");
    r.userId = gEmployeeCode;
    r.account = found.account;
    r.maxLinesPerSlip = 1;
    r.fallbackAmount = [](const posting::ManualLine& line, const hospital::DrugItem&) { return line.value(); };
    gPatient->LoadInfo(QStringLiteral("24000101"));
    const hospital::PatientInfo info = gPatient->Info();
    r.stockCardLine = [info](const posting::ManualLine& line, const QString& slip, vb::Money amount,
                             const QString& when) { return posting::inpatientStockCardLine(line, info, slip, amount, when); };
    return [lines, r] {
        posting::postManualLines(*lines, r, [](const QString&) {});
        return int(std::count_if(lines->begin(), lines->end(), [](const auto& l) { return l.posted; }));
    };
}

// A walk-in buys seven medicines: the first slip takes six.
SaveOverSlips cashSaleOverTwoSlips()
{
    auto lines = std::make_shared<cashsales::CashSaleLines>(7, meanwhile::pricedSale(QStringLiteral("PAR500"), 1, 3.5));
    const cashsales::CashSaleHeader h = meanwhile::walkInSale(core::ServerNow().toString(QStringLiteral("MM/dd/yyyy")));
    return [lines, h] {
        const cashsales::CashSaleOutcome sold = cashsales::postCashSale(*lines, h);
        EXPECT_TRUE(sold.refusal.isEmpty()) << sold.refusal.toStdString();
        return int(std::count_if(lines->begin(), lines->end(), [](const auto& l) { return l.posted; }));
    };
}

const SlipSave kSlipSaves[] = {
    {"requests/RequestPosting.cpp:postRequestLines", wardRequestOverTwoSlips},
    {"posting/ManualPosting.cpp:postManualLines", manualPostingOverTwoSlips},
    {"cashsales/CashSalePosting.cpp:postGroup", cashSaleOverTwoSlips},
    {"unitdose/UnitDosePosting.cpp:postUnitDoseLines", nullptr, "one slip takes every unit dose of the save"},
};

class SavesOverSlips : public ::testing::Test {
protected:
    // The demo hospital afresh, its components attached as start-up attaches them.
    void openDemo()
    {
        hospital_ = std::make_unique<testsupport::HospitalDb>(testsupport::HospitalDb::demo());
        core::setSharedConnection(hospital_->shared());
        core::resetGlobals();
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        testsupport::attachEveryComponent(hospital_->shared());
    }
    void TearDown() override { testsupport::endComponentSession(); }

    // Every row of the tables a posting writes.
    std::string books() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const char* table :
             {"Inventory.tbInvStockCard", "Inventory.tbInvent", "Station.tbNurseCommunicationFile",
              "Inventory.tbPharmaChargePrint", "Inventory.tbPharmaCounter", "Inventory.tbChargeSlipTerminal",
              "Inventory.tbPharmaCashStockCard", "Inventory.tbPharmaCashPrint", "Patient_Data.tbOutPatient"}) {
            const db::Recordset rs = hospital_->sql(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
            for (const auto& row : rs.rows())
                for (const QVariant& v : row)
                    hash.addData(v.toString().toUtf8() + '|');
        }
        return hash.result().toHex().toStdString();
    }

    // The stock card refuses the first line of the save that goes on another
    // slip than a line the save wrote before it.
    void failTheSecondSlip()
    {
        const qint64 last = hospital_->scalar(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Inventory.tbInvStockCard"))
                                .toLongLong();
        hospital_->sql(QStringLiteral("CREATE TEMP TRIGGER secondSlip BEFORE INSERT ON Inventory.tbInvStockCard "
                                      "WHEN EXISTS (SELECT 1 FROM Inventory.tbInvStockCard WHERE rowid > %1 "
                                      "AND RefNum <> NEW.RefNum) BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                           .arg(last));
    }

    int slipsSince(qint64 last) const
    {
        return hospital_->scalar(QStringLiteral("SELECT count(DISTINCT RefNum) FROM Inventory.tbInvStockCard "
                                                "WHERE rowid > ?"),
                                 {last})
            .toInt();
    }

    std::unique_ptr<testsupport::HospitalDb> hospital_;
    ScriptedMessageBoxes boxes_;
};

TEST_F(SavesOverSlips, EverySaveOfMoreLinesThanASlipHoldsIsWrittenWholeOrNotAtAll)
{
    QSet<QString> listed;
    for (const SlipSave& s : kSlipSaves) {
        listed.insert(QString::fromLatin1(s.site));
        EXPECT_TRUE(!s.open != !s.oneSlip) << s.site << ": a save is driven over two slips, or says why it fills one";
    }
    const QSet<QString> sites = sweeps::functionsHolding(QStringLiteral("\\bpostInSlips\\s*\\("));
    for (const QString& site : sites)
        EXPECT_TRUE(listed.contains(site)) << site.toStdString()
                                           << " runs the posting passes: drive it over two slips here";
    for (const QString& site : listed)
        EXPECT_TRUE(sites.contains(site)) << site.toStdString() << " is listed but no longer runs the posting passes";

    for (const SlipSave& s : kSlipSaves) {
        if (!s.open)
            continue;
        SCOPED_TRACE(s.site);
        openDemo();
        const SaveOverSlips save = s.open();
        const qint64 last =
            hospital_->scalar(QStringLiteral("SELECT ifnull(max(rowid), 0) FROM Inventory.tbInvStockCard")).toLongLong();
        const std::string before = books();
        failTheSecondSlip();
        try {
            save();
            ADD_FAILURE() << "the failure on the second slip was not raised";
        } catch (const vb::AppError& e) {
            EXPECT_TRUE(e.description().contains(QLatin1String("disk full"))) << e.description().toStdString();
        }
        EXPECT_EQ(books(), before) << "the first slip was written";
        EXPECT_EQ(hospital_->shared()->transactionDepth(), 0);
        hospital_->sql(QStringLiteral("DROP TRIGGER secondSlip"));
        EXPECT_GE(save(), 2) << "saved again, the lines did not all post";
        EXPECT_GE(slipsSince(last), 2) << "the lines did not fill two slips";
        testsupport::endComponentSession();
    }
}

} // namespace

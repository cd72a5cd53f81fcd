// What a line of a charge slip gives back, through every form that returns
// or corrects it: taken back one unit at a time, its credits add up to what
// it was charged, to the cent (the last unit takes what is left); and a line
// another workstation took part of after the pick is refused with nothing
// written, shown as it now stands, and saved again.
#include "ReturnsFixture.h"

#include "returns/ReturnGrid.h"
#include "returns/ReturnLineRules.h"
#include "returns/ReturnPosting.h"
#include "returns/frmPostReturn.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"

#include "platform/db/Connection.h"
#include "platform/ui/FlexGrid.h"
#include "support/UserInput.h"

#include <functional>

using namespace returns;
using namespace testsupport;

namespace {

class ReturnCredits : public ReturnsFixture {
protected:
    void SetUp() override
    {
        ReturnsFixture::SetUp();
        hospital_.drug(QStringLiteral("100202"), 9, 50, QStringLiteral("AMLODIPINE"));
    }

    // Three units charged 8.78 on the slip: 2.925 a unit, to the cent, as a
    // company's mark-up of 12.5 % on 2.60 charges them.
    void chargeThree(const char* id, const char* slip)
    {
        issue(id, slip, "100202", 3, 2.925);
        hospital_.sql(QStringLiteral("UPDATE Inventory.tbInvStockCard SET Amount = 8.78 WHERE RefNum = ?"),
                      {QString::fromLatin1(slip)});
    }

    // The credits drawn from the slip's line, in their order.
    QString credits(const char* slip) const
    {
        return scalarText(QStringLiteral("SELECT ifnull(group_concat(printf('%.2f', Amount), ','), '') FROM "
                                         "(SELECT Amount FROM Inventory.tbInvStockCard WHERE RefNum = ? AND "
                                         "DocumentKind IN (2, 3) ORDER BY StockCardID)"),
                          {QString::fromLatin1(slip)});
    }

    // One unit of the slip's amlodipine taken back on the return or
    // correction form, open at its number box: the patient typed and Enter,
    // the line clicked in the picker of what was issued, 1 typed over the
    // quantity and Enter, the doctor and the reason, Alt+S. What the line's
    // Amount showed.
    static QString oneUnitOn(frmReturn& f, const char* id, const char* slip)
    {
        EXPECT_EQ(focusedWidget(), f.txtFind.data());
        typeKeys(QString::fromLatin1(id));
        pressEnter();
        EXPECT_EQ(focusedWidget(), f.txtEntry.data()) << "the code cell of line 1 is open";
        {
            ModalDriver picker = doubleClickIssued(QString::fromLatin1(slip), QStringLiteral("100202"));
            pressEnter();
            EXPECT_EQ(picker.count(), 1);
        }
        activate(f.window());
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("1"));
        pressEnter();
        const QString shown = f.flexMSEntry->textMatrix(1, ColAmount);
        clickOn(f.txtDocCode);
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("D001"));
        pressEnter();
        clickOn(f.txtRemarks);
        typeKeys(QStringLiteral("not taken"));
        pressAccelerator(QLatin1Char('s'));
        return shown;
    }

    // The ward sends one unit of the slip back on memo `memo`; the ward
    // return form opened as the main window opens it, Alt+S, OK.
    QString oneUnitFromTheWard(const char* slip, const QString& memo)
    {
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbPharmaCommunication (CreditMemo, ItemID, RecordStatus, "
                                     "TransDate, HospNum, IDNum, RevenueID, ChargeSlip, QtyI, QtyR, Amount, UserID, "
                                     "Remarks, isPosted) VALUES (?, '100202', '', '2024-07-03 09:00:00', "
                                     "'H24000101', ?, 'PC', ?, 3, 1, 2.93, 'NS001', 'not taken', 0)"),
                      {memo, QString::fromLatin1(kAdm), QString::fromLatin1(slip)});
        auto& f = ui::defaultForm<frmPostReturn>();
        f.HospNum = QStringLiteral("H24000101");
        f.IDNum = QString::fromLatin1(kAdm);
        f.CMSlip = memo;
        f.PatientName = QStringLiteral("CRUZ, JUAN");
        showForInput(f);
        const QString shown = f.flexMSEntry->textMatrix(1, frmPostReturn::Amount);
        boxes_.answer(vb::vbOK); // "Save Entries?"
        pressAccelerator(QLatin1Char('s'));
        EXPECT_FALSE(f.isLoaded()) << boxes_.prompts().join('|').toStdString();
        return shown;
    }
};

TEST_F(ReturnCredits, OneUnitAtATimeCreditsTheChargeToTheCent)
{
    // The return or correction form, open for the three units.
    auto onForm = [](bool inPatient, int mode, const char* id) {
        return [inPatient, mode, id](const char* slip) {
            frmReturn& f = inPatient ? static_cast<frmReturn&>(ui::defaultForm<frmReturn>())
                                     : static_cast<frmReturn&>(ui::defaultForm<frmReturnOP>());
            f.ReturnOrAdjustment = mode;
            showForInput(f);
            QStringList shown;
            for (int unit = 0; unit < 3; ++unit)
                shown << oneUnitOn(f, id, slip);
            pressEscape();
            EXPECT_FALSE(f.isLoaded());
            return shown;
        };
    };
    const struct {
        const char* form;
        const char* id;
        const char* slip;
        std::function<QStringList(const char* slip)> threeUnits;
    } cases[] = {
        {"in-patient return", kAdm, "0000011", onForm(true, 1, kAdm)},
        {"in-patient correction", kAdm, "0000012", onForm(true, 2, kAdm)},
        {"out-patient return", kOpd, "0000013", onForm(false, 1, kOpd)},
        {"out-patient correction", kOpd, "0000014", onForm(false, 2, kOpd)},
        {"ward return",
         kAdm,
         "0000015",
         [this](const char* slip) {
             QStringList shown;
             for (const char* memo : {"WCM-11", "WCM-12", "WCM-13"})
                 shown << oneUnitFromTheWard(slip, QString::fromLatin1(memo));
             return shown;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        chargeThree(c.id, c.slip);
        const QStringList shown = c.threeUnits(c.slip);
        // What each line showed is what it credited; together, the charge.
        EXPECT_EQ(shown.join(','), "2.93,2.93,2.92");
        EXPECT_EQ(credits(c.slip), "2.93,2.93,2.92");
        EXPECT_EQ(gIssuedMedicines->Returnable(c.id, c.slip, "100202").quantity, 0);
        boxes_.clear();
    }
}

class ReturnCreditsOnTwoWorkstations : public ReturnCredits {
protected:
    void SetUp() override
    {
        useFolder();
        ReturnCredits::SetUp();
        other_ = db::openConnection(hospital_.connectionString(QStringLiteral("WS02")));
    }
    // The other workstation takes one unit of the line back (as its form
    // would, from what the slip holds then).
    void oneUnitThere(const ReturnLine& picked)
    {
        core::setSharedConnection(other_);
        gDrug->attach(other_);
        gIssuedMedicines->attach(other_);
        ReturnLines theirs{picked};
        const hospital::SlipLineLeft left =
            gIssuedMedicines->Returnable(kAdm, picked.chargeSlip, picked.code);
        theirs[0].issuedText = QString::number(left.quantity);
        theirs[0].amountLeft = left.amount;
        confirmQuantity(theirs[0], QStringLiteral("1"));
        ReturnPostingRequest request;
        request.patientId = QString::fromLatin1(kAdm);
        request.doctorCode = QStringLiteral("D001");
        request.userId = QStringLiteral("PH002");
        request.locationId = QStringLiteral("20");
        request.hostId = QStringLiteral("WS02");
        EXPECT_FALSE(postReturnDocument(theirs, request).posted.isEmpty());
        core::setSharedConnection(sent_.connection());
        gDrug->attach(sent_.connection());
        gIssuedMedicines->attach(sent_.connection());
    }
    std::shared_ptr<db::Connection> other_;
};

// The line was picked when 3 units and 8.78 were left; another workstation
// took two units back for 5.86 before the save. The unit left is worth
// 2.92, not the 2.93 shown: nothing is written, the line shows what is left,
// and the next save credits that.
TEST_F(ReturnCreditsOnTwoWorkstations, ACreditChangedMeanwhileIsRefusedShownAndSavedAgain)
{
    chargeThree(kAdm, "0000011");
    auto& f = ui::defaultForm<frmReturn>();
    f.ReturnOrAdjustment = 1;
    showForInput(f);
    typeKeys(QString::fromLatin1(kAdm));
    pressEnter();
    {
        ModalDriver picker = doubleClickIssued(QStringLiteral("0000011"), QStringLiteral("100202"));
        pressEnter();
        ASSERT_EQ(picker.count(), 1);
    }
    activate(f.window());
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("1"));
    pressEnter();
    ASSERT_EQ(f.flexMSEntry->textMatrix(1, ColAmount), "2.93");
    retype(f.txtDocCode, QStringLiteral("D001"));
    retype(f.txtRemarks, QStringLiteral("not taken"));

    oneUnitThere(f.lines()[0]);
    oneUnitThere(f.lines()[0]);
    ASSERT_EQ(credits("0000011"), "2.93,2.93");

    boxes_.expect(QStringLiteral("Line 1: 100202 of charge slip 0000011 (1 left to return, 2.92 left of its "
                                 "charge)."));
    pressAccelerator(QLatin1Char('s'));
    EXPECT_EQ(credits("0000011"), "2.93,2.93") << "nothing written";
    EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColIssued), "1");
    EXPECT_EQ(f.flexMSEntry->textMatrix(1, ColAmount), "2.92");
    boxes_.clear();

    pressAccelerator(QLatin1Char('s'));
    EXPECT_EQ(credits("0000011"), "2.93,2.93,2.92");
    EXPECT_TRUE(f.txtFind->text().isEmpty()) << "saved, ready for the next patient";
}

} // namespace

// On the hospital's server every statement is a round trip. A save of the
// forms built on the manual posting grid sends each line's own writes and a
// constant more: the statements of a save of three lines less those of a
// save of one are the two extra lines' writes, never a read (the items, the
// server's time, the print rows' descriptions), a lock asked again nor a
// print row a line (a slip's print rows go in one statement).
#include "company/frmEmployee.h"
#include "company/frmEntryMarkup.h"
#include "hospital/components/PickerDialog.h"
#include "posting/PostingFixture.h"
#include "support/RoundTripNames.h"

namespace {

const QStringList kItems{QStringLiteral("10001"), QStringLiteral("10002"), QStringLiteral("10003")};

class ManualSaveRoundTrips : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 2");
        auto& d = hospital_.data();
        d.company(QStringLiteral("E2001"), QStringLiteral("SANTOS, ANA (Employee)"), QStringLiteral("S"), 100000,
                  false);
        d.patient({"6001B", "H6001", "SANTOS", "ANA", "", "F", "1990-01-15", true, "2024-07-03 08:00:00", "", "OPD",
                   "D001", "E2001"});
    }
    void TearDown() override
    {
        boxes_.clear();
        ui::defaultForm<company::frmEntryMarkup>().discard();
        ui::defaultForm<company::frmEmployee>().discard();
        PostingFixture::TearDown();
    }

    // The form's patient typed into the box it opens on, and Enter.
    template <class Form, class Box>
    static Form& lookUp(Box box, const char* number)
    {
        auto& f = ui::defaultForm<Form>();
        testsupport::showForInput(f);
        testsupport::retype((f.*box).data(), QString::fromLatin1(number));
        testsupport::pressEnter();
        return f;
    }

    // The employee's visit, the employee's own account picked, not a fringe benefit.
    company::frmEmployee& employee()
    {
        const ModalDriver picker = ModalDriver::forName(QStringLiteral("clsCompanyList"), [](QDialog&) {
            testsupport::chooseByKeys(QStringLiteral("SANTOS"));
        });
        auto& f = ui::defaultForm<company::frmEmployee>();
        testsupport::showForInput(f); // at the visit's box
        testsupport::typeKeys(QStringLiteral("6001B"));
        boxes_.answer(vb::vbNo);
        testsupport::pressEnter();
        boxes_.clear();
        return f;
    }

    // The statements of a save of `lines` lines, by name.
    QMap<QString, int> saveOf(const std::function<posting::ManualPostingForm&()>& open, int lines)
    {
        posting::ManualPostingForm& f = open();
        for (int row = 1; row <= lines; ++row)
            enterLine(f, row, kItems[row - 1], "OD", "1");
        if (f.txtDocCode) // the employee's form has the account in its place
            testsupport::retype(f.txtDocCode, QStringLiteral("D001"));
        testsupport::SentByName sent;
        testsupport::clickOn(f.cmdSave);
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
        EXPECT_TRUE(f.BlankRow(1)) << "saved and cleared";
        return sent.names;
    }
};

TEST_F(ManualSaveRoundTrips, TwoLinesMoreSendOnlyTheirOwnWrites)
{
    const QString card = testsupport::kStockCardLine;
    const QString printRow = QStringLiteral("INSERT Inventory..tbPharmaChargePrint");
    struct Case {
        const char* form;
        std::function<posting::ManualPostingForm&()> open;
        QStringList lineWrites;
    };
    const std::vector<Case> cases{
        {"in-patient manual posting",
         []() -> posting::ManualPostingForm& { return lookUp<posting::frmEntry>(&posting::frmEntry::txtFind, kAdmission); },
         {card}},
        {"out-patient manual posting",
         []() -> posting::ManualPostingForm& {
             return lookUp<posting::frmEntryOP>(&posting::frmEntryOP::txtHospNum, kVisit);
         },
         {card}},
        {"company mark-up",
         []() -> posting::ManualPostingForm& {
             auto& f = lookUp<company::frmEntryMarkup>(&company::frmEntryMarkup::txtFind, kAdmission);
             testsupport::retype(f.txtMarkUp, QStringLiteral("20"));
             return f;
         },
         // Its procedure a line may read the slip's print rows: each line's
         // row is written before the next line's call.
         {card, printRow, QStringLiteral("Inventory..sp_Pharma_Insert_CompanyMeds")}},
        // The employee's lines lock the visit they are posted to: once a
        // pass, with the account's lock.
        {"employee's medicines", [this]() -> posting::ManualPostingForm& { return employee(); },
         {card, QStringLiteral("UPDATE Inventory..tbInvStockcard")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QMap<QString, int> one = saveOf(c.open, 1);
        const QMap<QString, int> three = saveOf(c.open, 3);
        EXPECT_EQ(testsupport::grownBy(three, one), testsupport::eachGrownBy(c.lineWrites, 2));
    }
}

} // namespace

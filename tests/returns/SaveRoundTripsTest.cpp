// On the hospital's server every statement is a round trip. A return's save
// sends each line's own writes and a constant more: the statements of a
// return of three lines less those of one are the two extra lines' writes,
// never a read asked again a line (the items, what each slip still holds, the
// server's time) nor a print row (the memo's rows go in one statement).
#include "ReturnsFixture.h"
#include "returns/ReturnGrid.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"
#include "support/RoundTripNames.h"
#include "support/UserInput.h"

using namespace returns;
using namespace testsupport;

namespace {

const QStringList kItems{QStringLiteral("RT1"), QStringLiteral("RT2"), QStringLiteral("RT3")};

class ReturnSaveRoundTrips : public ReturnsFixture {
protected:
    void SetUp() override
    {
        ReturnsFixture::SetUp();
        for (const QString& item : kItems) {
            hospital_.drug(item, 5, 50, item);
            for (const char* patient : {kAdm, kOpd})
                issue(patient, "0000009", qPrintable(item), 20, 5);
        }
    }

    // The patient looked up, `lines` items typed (each on one slip of the
    // patient: no picker) with one of each returned, the doctor and the
    // reason typed; the statements of Save, by name.
    QMap<QString, int> saveOf(frmReturn& f, const char* patient, int lines)
    {
        f.ReturnOrAdjustment = 1;
        showForInput(f);
        retype(f.txtFind, QString::fromLatin1(patient));
        pressEnter();
        EXPECT_TRUE(f.patient().loaded);
        for (int row = 1; row <= lines; ++row) {
            activate(f.window());
            typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, ColCode, kItems[row - 1]);
            typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, ColQuantity, QStringLiteral("1"));
        }
        retype(f.txtDocCode, QStringLiteral("D001"));
        retype(f.txtRemarks, QStringLiteral("not used"));
        const auto memoLines = [&] {
            return scalarInt(QStringLiteral("SELECT count(*) FROM Inventory.tbInvStockCard WHERE IdNum = ? AND "
                                            "DocumentKind = 2"),
                             {QString::fromLatin1(patient)});
        };
        const int before = memoLines();
        SentByName sent;
        clickOn(f.cmdSave);
        EXPECT_TRUE(boxes_.boxes().isEmpty()) << boxes_.prompts().join(" | ").toStdString();
        EXPECT_EQ(memoLines() - before, lines) << "every line saved";
        return sent.names;
    }
};

TEST_F(ReturnSaveRoundTrips, TwoLinesMoreSendOnlyTheirOwnWrites)
{
    const QString card = testsupport::kStockCardLine;
    struct Case {
        const char* form;
        frmReturn* (*form_)();
        const char* patient;
        QStringList lineWrites;
    };
    const Case cases[] = {
        {"in-patient", [] { return &static_cast<frmReturn&>(ui::defaultForm<frmReturn>()); }, kAdm, {card}},
        // The out-patient's lines record their verifier.
        {"out-patient", [] { return &static_cast<frmReturn&>(ui::defaultForm<frmReturnOP>()); }, kOpd,
         {card, QStringLiteral("UPDATE Inventory..tbInvStockcard")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const QMap<QString, int> one = saveOf(*c.form_(), c.patient, 1);
        const QMap<QString, int> three = saveOf(*c.form_(), c.patient, 3);
        EXPECT_EQ(grownBy(three, one), eachGrownBy(c.lineWrites, 2));
        c.form_()->discard();
    }
}

} // namespace

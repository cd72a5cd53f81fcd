// The request line's rules without a grid or a database: what can be saved,
// the totals, a quantity's amount, the discount and the price override, and
// the save checks in their order, each answering with the first refusal.
#include "requests/RequestLineRules.h"
#include "requests/SaveChecks.h"

#include "platform/vb/MsgBox.h"

#include <gtest/gtest.h>

using namespace requests;

namespace {

// A complete line: an item priced 12.50, 4 issued, amount 50.00.
RequestLine line(const char* code = "PAR500", double price = 12.5, double quantity = 4)
{
    RequestLine l;
    l.number = 1;
    l.code = QString::fromLatin1(code);
    l.description = QStringLiteral("PARACETAMOL tablet");
    l.dosage = QStringLiteral("TID");
    l.requested = ShownNumber::plain(quantity);
    l.issued = l.requested;
    l.stock = ShownNumber::plain(100);
    l.unitPrice = ShownNumber::plain(price);
    l.secondPrice = l.unitPrice;
    l.fixedCharge = ShownNumber::plain(0);
    l.amount = ShownNumber::formatted(quantity * price, u"#####0.00");
    l.requestNumber = QStringLiteral("17");
    return l;
}

} // namespace

TEST(RequestLineRules, WhichLinesCanBeSaved)
{
    RequestLine generic = line();
    generic.genericPending = true;
    RequestLine zero = line();
    zero.issued = ShownNumber::fromText(QStringLiteral("0"));
    RequestLine noAmount = line();
    noAmount.amount = {};
    RequestLine noDosage = line();
    noDosage.dosage = QStringLiteral("  ");
    RequestLine delayed = zero;
    setAside(delayed, LineStatus::Delayed);
    RequestLine unscanned = line();
    unscanned.scan = ScanMark::Unscanned;
    RequestLine scanned = line();
    scanned.scan = ScanMark::Verified;
    RequestLine unscannedGeneric = generic;
    unscannedGeneric.amount = {};
    unscannedGeneric.dosage.clear();
    unscannedGeneric.scan = ScanMark::Unscanned;
    // What a line lacks is what keeps it from being saved, in words.
    const struct {
        const char* name;
        RequestLine l;
        bool barcode;
        bool savable;
        const char* lacks;
    } cases[] = {
        {"complete", line(), false, true, ""},
        {"blank", RequestLine{}, false, false, "nothing on it"},
        {"generic without item", generic, false, false, "no item chosen for its generic"},
        {"zero quantity", zero, false, false, "no issued quantity"},
        {"no amount", noAmount, false, false, "no amount"},
        {"no dosage", noDosage, false, false, "no dosage"},
        {"set aside", delayed, false, true, ""},
        {"not scanned", unscanned, true, false, "not scanned"},
        {"scanned", scanned, true, true, ""},
        {"set aside, not scanned", [&] { RequestLine d = unscanned; setAside(d, LineStatus::Cancelled); return d; }(),
         true, true, ""},
        // The amount comes with the item: it is not named apart.
        {"generic, no dosage, not scanned", unscannedGeneric, true, false,
         "no item chosen for its generic, no dosage, not scanned"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(canSaveLine(k.l, k.barcode), k.savable);
        EXPECT_EQ(whatLineLacks(k.l, k.barcode).join(QStringLiteral(", ")), k.lacks);
    }
    // A request without lines can be saved; one unfinished line holds it up,
    // and is named with its number and item.
    EXPECT_TRUE(canSave({RequestLine{}}, false));
    EXPECT_TRUE(linesNotReady({RequestLine{}}, false).isEmpty());
    EXPECT_TRUE(canSave({line(), delayed}, false));
    EXPECT_FALSE(canSave({line(), RequestLine{}}, false));
    EXPECT_EQ(linesNotReady({line(), RequestLine{}}, false), QStringList{"Line 2: nothing on it"});
    RequestLine syringe = noDosage;
    syringe.code = QStringLiteral("SYR5");
    EXPECT_FALSE(canSave({line(), zero, syringe}, false));
    EXPECT_EQ(linesNotReady({line(), zero, syringe}, false),
              (QStringList{"Line 2 PAR500: no issued quantity", "Line 3 SYR5: no dosage"}));
}

TEST(RequestLineRules, TotalsToPostAndDuplicates)
{
    RequestLine a = line("A", 10.5, 1);
    RequestLine b = line("B", 1234, 1);
    RequestLine cancelled = line("C");
    setAside(cancelled, LineStatus::Cancelled);
    const RequestLines lines{a, b, cancelled};
    EXPECT_EQ(totalCharges(lines), "1244.50"); // "XXX" counts for nothing
    EXPECT_EQ(totalCharges({RequestLine{}}), "0.00");

    EXPECT_TRUE(hasLineToPost(lines));
    EXPECT_FALSE(nothingLeftToSave(lines));
    a.posted = b.posted = true;
    EXPECT_FALSE(hasLineToPost({a, b, cancelled}));
    // Lines only set aside or posted leave a save nothing to write, nor does
    // a request without a line.
    RequestLine delayed = line("D");
    setAside(delayed, LineStatus::Delayed);
    EXPECT_TRUE(nothingLeftToSave({a, b, cancelled}));
    EXPECT_TRUE(nothingLeftToSave({cancelled, delayed, RequestLine{}}));
    EXPECT_TRUE(nothingLeftToSave({RequestLine{}}));

    // A set-aside line holding the same item is no duplicate.
    RequestLine again = line("A");
    EXPECT_EQ(duplicateLines({line("A"), again}), (QList<int>{1, 2}));
    setAside(again, LineStatus::Delayed);
    EXPECT_TRUE(duplicateLines({line("A"), again}).isEmpty());
    EXPECT_TRUE(isDuplicateCode({line("A"), line("B")}, QStringLiteral(" A "), 1));
    EXPECT_FALSE(isDuplicateCode({line("A"), line("B")}, QStringLiteral("A"), 0)); // the line itself
}

TEST(RequestLineRules, AQuantityIsChargedAtTheLinesPrice)
{
    RequestLine l = line("PAR500", 0.5, 1);
    chargeQuantity(l, ShownNumber::fromText(QStringLiteral("1")), 20);
    EXPECT_EQ(l.amount.text, "0.50"); // every amount to the cent, its zero before the point
    EXPECT_EQ(l.issued.text, "1");

    l.fixedCharge = ShownNumber::plain(0.5);
    chargeQuantity(l, ShownNumber::fromText(QStringLiteral("1")), 20);
    EXPECT_EQ(l.amount.text, "0.50"); // a fixed charge the same

    // A price the dialog set stays the line's price; the discount stays on.
    RequestLine o = line("AMX250", 60, 2);
    overridePrice(o, 50, 150, 20);
    EXPECT_EQ(o.secondPrice.text, "50.00");
    EXPECT_EQ(o.unitPrice.text, "60");
    EXPECT_EQ(o.amount.text, "150.00");
    toggleDiscount(o, 20);
    EXPECT_EQ(o.amount.text, "120.00");
    chargeQuantity(o, ShownNumber::fromText(QStringLiteral("4")), 20);
    EXPECT_EQ(o.amount.text, "160.00");
    EXPECT_EQ(o.oldAmount, "200.00");
    EXPECT_TRUE(o.discounted);
    EXPECT_DOUBLE_EQ(o.amount.value, 160);
}

TEST(RequestLineRules, TheDiscountComesOffAndBack)
{
    const struct {
        double amount;
        double percent;
        const char* off;
        const char* back;
    } cases[] = {{120.5, 20, "96.40", "120.50"}, {33.33, 20, "26.66", "33.33"}, {80, 100, "0.00", "80.00"}};
    // The discounted amount is to the cent, as shown and posted; taking the
    // discount off again puts back the amount from before it.
    for (const auto& k : cases) {
        SCOPED_TRACE(k.amount);
        RequestLine l = line();
        l.amount = ShownNumber::formatted(k.amount, u"#####0.00");
        toggleDiscount(l, k.percent);
        EXPECT_EQ(l.amount.text, k.off);
        EXPECT_EQ(l.discountPicture, LinePicture::Marked);
        toggleDiscount(l, k.percent);
        EXPECT_EQ(l.amount.text, k.back);
        EXPECT_FALSE(l.discounted);
    }
}

namespace {

struct Checks {
    RequestLines lines{line("A", 10, 2), line("B", 20, 1)};
    bool insufficientSwitch = false;
    bool dangerousSwitch = false;
    bool prescriberValid = true;
    QStringList inactive;
    QStringList asked; // the look-ups the checks made

    SaveCheckInput input()
    {
        SaveCheckInput in;
        in.lines = &lines;
        in.patientLoaded = true;
        in.doctorCode = QStringLiteral("D001");
        in.doctorCaption = QStringLiteral(" DR. SANTOS");
        in.blocksInsufficientStock = [this] { asked << "switch 9"; return insufficientSwitch; };
        in.checksDangerousDrugs = [this] { asked << "switch 93"; return dangerousSwitch; };
        in.prescriberValid = [this](const QString&, const QStringList&) { return prescriberValid; };
        in.inactive = [this](const RequestLine& l) { return inactive.contains(l.code); };
        return in;
    }
};

} // namespace

TEST(SaveChecks, TheFirstRefusalInTheOrderOfSave)
{
    const auto first = [](Checks& k, const QList<SaveCheck>& plan = saveChecks()) {
        return firstRefusal(k.input(), plan);
    };
    Checks k;
    EXPECT_FALSE(first(k).has_value());

    // Each check alone, and what it says.
    {
        Checks k;
        SaveCheckInput in = k.input();
        in.doctorCode.clear();
        const auto r = firstRefusal(in, saveChecks());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->check, SaveCheck::Doctor);
        EXPECT_EQ(r->prompt, "pls add requesting doctor..");
        EXPECT_EQ(r->title, "Message");
    }
    {
        Checks k;
        k.lines[1].stock = ShownNumber::fromText(QStringLiteral("0.5"));
        EXPECT_FALSE(first(k).has_value()); // the switch is off
        k.insufficientSwitch = true;
        EXPECT_EQ(first(k)->check, SaveCheck::InsufficientStock);
    }
    {
        Checks k;
        k.lines[0].amount = ShownNumber::fromText(QStringLiteral("5000.00"));
        EXPECT_FALSE(first(k).has_value());
        k.lines[0].amount = ShownNumber::fromText(QStringLiteral("5000.01"));
        const auto r = first(k);
        EXPECT_EQ(r->check, SaveCheck::LargeAmounts);
        EXPECT_EQ(r->buttons, vb::vbYesNo);
        // Once asked, Save goes on after it.
        EXPECT_FALSE(first(k, checksAfter(saveChecks(), SaveCheck::LargeAmounts)).has_value());
    }
    {
        Checks k;
        k.lines[1].issued = ShownNumber::fromText(QStringLiteral("0"));
        EXPECT_EQ(first(k)->check, SaveCheck::ZeroValues);
        // The same line cancelled is passed over.
        setAside(k.lines[1], LineStatus::Cancelled);
        EXPECT_FALSE(first(k).has_value());
    }
    {
        Checks k;
        k.lines[1].code = QStringLiteral("A");
        k.lines.push_back(line("C", 5, 1));
        k.lines.push_back(line("A", 10, 1));
        // The message names the lines and what takes them off the save.
        EXPECT_EQ(first(k)->prompt, "There are duplicate items. Please review the list\r\nLines 1, 2 and 4 ask for the "
                                    "same item, A: Cancel Request or Delay Request on each one not to be issued now, "
                                    "then save again.");
        setAside(k.lines[0], LineStatus::Delayed);
        setAside(k.lines[3], LineStatus::Cancelled);
        EXPECT_FALSE(first(k).has_value());
    }
    {
        Checks k;
        k.dangerousSwitch = true;
        k.prescriberValid = false;
        EXPECT_EQ(first(k)->prompt,
                  "Please check S2Number and S2 Expiry of doctor:  DR. SANTOS on build file module. ");
    }
    {
        Checks k;
        k.lines.push_back(line("C"));
        k.lines.back().genericPending = true;
        EXPECT_EQ(first(k)->check, SaveCheck::Completeness);
    }
    {
        Checks k;
        k.lines.push_back(line("C"));
        k.inactive = QStringList{QStringLiteral("C")};
        const auto r = first(k);
        EXPECT_EQ(r->check, SaveCheck::InactiveDrugs);
        EXPECT_EQ(r->line, 3);
        EXPECT_EQ(r->prompt, "Drug in line  3 was set to inactive.\r\nPlease refer to pharmacy warehouse staff or "
                             "choose another drug.");
    }
}

TEST(SaveChecks, StockOnHandWhereTheSiteRefusesAndTheSignInQuestion)
{
    Checks k;
    SaveCheckInput in = k.input();
    in.allowZeroOnHand = true;
    k.lines[0].stock = ShownNumber::fromText(QStringLiteral("1"));
    auto r = firstRefusal(in, saveChecks());
    EXPECT_EQ(r->prompt, "PARACETAMOL tablet ==> Stock is not available to fill Prescription. Please enter quantity "
                         "not greater than the stock onhand.");
    k.lines[0].stock = ShownNumber::fromText(QStringLiteral("0"));
    EXPECT_EQ(firstRefusal(in, saveChecks())->prompt,
              "PARACETAMOL tablet has no stocks left. The system can't process the specified item. Please Cancel / "
              "Delay Item.");

    Checks s;
    SaveCheckInput signIn = s.input();
    signIn.supervisorSignsIn = true;
    EXPECT_EQ(firstRefusal(signIn, saveChecks())->check, SaveCheck::SupervisorSignIn);
}

TEST(SaveChecks, PrintSaveMakesItsFewChecksWithTheSameRules)
{
    Checks k;
    k.lines[1].amount = {}; // an item line without an amount is zero-valued for both
    k.lines[0].amount = ShownNumber::fromText(QStringLiteral("9000.00"));
    k.insufficientSwitch = true;
    k.lines[0].stock = ShownNumber::fromText(QStringLiteral("0"));
    EXPECT_EQ(firstRefusal(k.input(), printSaveChecks())->check, SaveCheck::ZeroValues);
    EXPECT_EQ(firstRefusal(k.input(), saveChecks())->check, SaveCheck::InsufficientStock);
    // Print/Save reads no switch but the dangerous-drug one.
    k.asked.clear();
    k.lines[1].amount = ShownNumber::fromText(QStringLiteral("20.00"));
    EXPECT_FALSE(firstRefusal(k.input(), printSaveChecks()).has_value());
    EXPECT_EQ(k.asked, QStringList{QStringLiteral("switch 93")});

    SaveCheckInput none = k.input();
    none.patientLoaded = false;
    EXPECT_EQ(firstRefusal(none, printSaveChecks())->check, SaveCheck::Patient);
}

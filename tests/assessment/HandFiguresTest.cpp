// What the customer pays, worked by hand: each site's way of pricing a
// discount, given on the assessment form with keys and clicks as the
// pharmacist gives it, and the figures the grid shows, the cashier's row
// holds and the slip prints compared to the cent; the slip's total due is
// the total the form showed, the sum of the charges. VAT 12 %, senior citizen
// 20 %, cash 10 %; the demo's prices (PAR500 3.00, in-patient 3.50; LOS50
// 15.00; MET500 5.25; 100201 3.50; 100202 8.00; 100203 fixed at 2.50 with
// a manufacturer's 10 %, shown plain as 2.5; CAC500 fixed at 4.50; FES325
// 2.60; PNSS1L 110.00, without the senior discount; EPO4K 900.00).
#include "CashEntryRoad.h"

#include "dialogs/frmPriceInOut.h"
#include "reports/frmView.h"
#include "platform/vb/Conversions.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/UnitPrice.h"

#include <functional>
#include <vector>

namespace {

// One line: the grid's texts before the save, what the cashier's row holds
// (the unit price to its column's four decimals) and what the slip prints.
struct Figure {
    const char* code;
    const char* unitPrice; // as the grid shows it
    double discount;
    const char* amount;    // the charge the grid shows
    double storedPrice;
    double storedAmount;   // the cashier's row and the slip
    double slipPrice = -1; // where the slip prints another price than the row holds
    double storedDiscount = -1; // where the row and the slip hold another discount than the grid
    double slipVat = 0;    // the VAT the slip prints beside the line (its amount holds beyond price and discount)
};

struct Scenario {
    const char* what;
    const char* site;
    bool optionPanel = false;
    bool vatExempt = false;
    bool supplies = false;
    const char* admission = nullptr; // an in-patient's, else a walk-in
    std::vector<std::pair<const char*, const char*>> lines;
    std::function<void(assessment::frmCashEntry&)> choose;
    std::vector<Figure> figures;
    const char* slipDiscount = nullptr; // the discount the slip names, where it matters
};

void tickClass(assessment::frmCashEntry& f, const char* classText)
{
    testsupport::clickOn(f.chkTypeA);
    testsupport::pickItem(f.cboClass, QString::fromLatin1(classText));
    testsupport::pickItem(f.cmbA, QStringLiteral("10.00"));
    testsupport::clickOn(f.cmdApplyA);
}

QString money(double x)
{
    return vb::format(x, u"#,##0.00");
}

// A unit price as every paper prints it: to the places it was charged at.
QString price(double x)
{
    return vb::format(x, vb::kUnitPricePattern.toString());
}

} // namespace

TEST_F(CashEntryRoad, EachSitesChargesAreTheHandFiguresOnTheGridTheSlipAndTheCashiersRow)
{
    hospital_.user(QStringLiteral("SUP01"), QStringLiteral("secret"), true);
    hospital_.sql("UPDATE Inventory.tbInvMaster SET MacDiscPercent = 5 WHERE ItemID = 'LOS50'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET MacDiscAmount = 0.35 WHERE ItemID = 'MET500'");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET SellingPriceIn = 0.14, SellingPriceOut = 0.14 WHERE ItemID = 'SYR5'");
    gVATRate = 12;
    gSeniorCitizenDiscount = 20;
    gCashDiscount = 10;
    gGSISDependent = 5;
    gAllowPriceChange = true;
    const auto option = [](QPointer<QRadioButton> frmCashEntry::*button) {
        return [button](frmCashEntry& f) { clickOn(f.*button); };
    };
    const Scenario scenarios[] = {
        // The line is the out-patient price times the quantity.
        {"the default site, no discount", "", false, false, false, nullptr, {{"PAR500", "1"}}, {},
         {{"PAR500", "3.00", 0, "3.00", 3, 3}}},
        // The class's percent of price x quantity, to the cent: 10 % of 9.00
        // and of 750.00.
        {"the default site, the cash class", "", false, false, false, nullptr, {{"PAR500", "3"}, {"LOS50", "50"}},
         [](frmCashEntry& f) { tickClass(f, "CZ-CASH DISCOUNT"); },
         {{"PAR500", "3.00", 0.90, "8.10", 3, 8.10}, {"LOS50", "15.00", 75, "675.00", 15, 675}}},
        // Discount ticked takes the senior class and the VAT off: the amount
        // without VAT to the cent (300.00 / 1.12 = 267.86; 16.00 / 1.12 =
        // 14.29; 7.50 / 1.12 = 6.70; 262.50 / 1.12 = 234.375 to 234.38), 20 %
        // of it to the cent off, none off a fixed price; the unit price
        // without VAT kept to four decimals (3.00 / 1.12 = 2.6786).
        {"ZEK, the senior class", "ZEK", false, false, false, nullptr,
         {{"PAR500", "100"}, {"100202", "2"}, {"100203", "3"}, {"MET500", "50"}},
         [](frmCashEntry& f) { clickOn(f.chkTypeA); },
         {{"PAR500", "2.68", 53.57, "214.29", 2.6786, 214.29},
          {"100202", "7.14", 2.86, "11.43", 7.1429, 11.43},
          {"100203", "2.23", 0, "6.70", 2.2321, 6.70},
          {"MET500", "4.69", 46.88, "187.50", 4.6875, 187.50}}},
        // Unticking puts every line the discount priced back to its own
        // price, the fixed-price line whose VAT came off too.
        {"ZEK, Discount ticked and unticked", "ZEK", false, false, false, nullptr, {{"100202", "2"}, {"100203", "3"}},
         [](frmCashEntry& f) {
             clickOn(f.chkTypeA);
             clickOn(f.chkTypeA);
         },
         {{"100202", "8.00", 0, "16.00", 8, 16}, {"100203", "2.50", 0, "7.50", 2.5, 7.5}}},
        // VAT-exempt senior: 9.00 / 1.12 = 8.04, 20 % of it 1.61.
        {"KVT, VAT exempt, a walk-in senior", "KVT", false, true, false, nullptr, {{"PAR500", "3"}},
         option(&frmCashEntry::optSeniorCitizen), {{"PAR500", "2.68", 1.61, "6.43", 2.6786, 6.43}}},
        // The same for an in-patient at 3.50, recorded at the in-patient
        // price: 14.00 / 1.12 = 12.50, 20 % of it 2.50; the slip prints the
        // 1.50 VAT the exemption takes off 14.00 as a figure of its own.
        {"KVT, VAT exempt, an in-patient senior", "KVT", false, true, false, "24000101", {{"PAR500", "4"}},
         option(&frmCashEntry::optSeniorCitizen), {{"PAR500", "3.13", 2.50, "10.00", 3.50, 10, -1, -1, -1.50}}},
        // Without the exemption the senior takes 20 % of the amount without
        // VAT (45.00 / 1.12 = 40.1786: 8.04) and pays the rest (32.14), each
        // rounded from its own figure.
        {"KVT, a senior without the exemption", "KVT", false, false, false, nullptr, {{"LOS50", "3"}},
         option(&frmCashEntry::optSeniorCitizen), {{"LOS50", "13.39", 8.04, "32.14", 13.3929, 32.14}}},
        // The site's own engine: 10 % off the gross amount, the VAT on what
        // is left on top (270.00: 32.40; 13.50: 1.62), which the slip prints
        // beside the discount. Cash is the site's first choice: the lines
        // typed under it are priced by it.
        {"KVT's engine, Cash", "KVT", false, false, false, nullptr, {{"PAR500", "100"}, {"LOS50", "1"}}, {},
         {{"PAR500", "3.00", 30, "302.40", 3, 302.40, -1, -1, 32.40},
          {"LOS50", "15.00", 1.50, "15.12", 15, 15.12, -1, -1, 1.62}}},
        // Every option the pharmacist goes through starts each line again
        // from its own price, whatever its code: after the senior's 20 % of
        // the amount without VAT (148.50 / 1.12: 26.52 off CAC500) and the
        // manufacturer's, None leaves each line at its own price: 33.80 +
        // 21.00 + 4.50 x 33 + 2.50 x 7 + 264.00 = 484.80, nothing off.
        {"KVT, Senior Citizen, Manufacturer, then None", "KVT", false, false, false, nullptr,
         {{"FES325", "13"}, {"PAR500", "7"}, {"CAC500", "33"}, {"100203", "7"}, {"100202", "33"}},
         [](frmCashEntry& f) {
             clickOn(f.optSeniorCitizen);
             clickOn(f.optManu);
             clickOn(f.optNone);
         },
         {{"FES325", "2.60", 0, "33.80", 2.6, 33.8},
          {"PAR500", "3.00", 0, "21.00", 3, 21},
          {"CAC500", "4.50", 0, "148.50", 4.5, 148.5},
          {"100203", "2.50", 0, "17.50", 2.5, 17.5},
          {"100202", "8.00", 0, "264.00", 8, 264}},
         "None"},
        // The same, less the manufacturer's 5 % of 45.36 (2.268), or 0.35 a
        // unit, recorded with the cash discount: 45.00 - 4.50 + 4.86 - 2.268;
        // 15.75 - 1.58 + 1.70 - 1.05.
        {"KVT's engine, Manufacturer", "KVT", false, false, false, nullptr, {{"LOS50", "3"}, {"MET500", "3"}},
         option(&frmCashEntry::optManu),
         {{"LOS50", "15.00", 6.77, "43.09", 15, 43.09, -1, -1, 4.86},
          {"MET500", "5.25", 2.63, "14.82", 5.25, 14.82, -1, -1, 1.70}}},
        // Site OBRIX stores the amount the senior's 20 % was taken from, the
        // discount beside it: the amount without VAT to the cent (21.00 /
        // 1.12 = 18.75: 3.75 off; 45.50 / 1.12 = 40.625 to 40.63: 8.13 off;
        // 330.00 / 1.12 = 294.64, the saline takes no senior discount;
        // 82.50 / 1.12 = 73.66: 14.73 off; 495.00 / 1.12 = 441.96: 88.39
        // off), and the price without VAT, kept to four decimals, makes it:
        // 15.00 / 1.12 = 13.392857 is kept as 13.3928, whose 33 make 441.96
        // (13.3929 x 33 would make 441.97, 88.40 off). The slip prints each
        // line's charge beside its discount and asks for their sum,
        // 15.00 + 32.50 + 294.64 + 58.93 + 353.57 = 754.64.
        {"OBRIX, VAT exempt, a senior", "OBRIX", true, true, false, nullptr,
         {{"PAR500", "7"}, {"100201", "13"}, {"PNSS1L", "3"}, {"100203", "33"}, {"LOS50", "33"}},
         option(&frmCashEntry::optSeniorCitizen),
         {{"PAR500", "2.68", 3.75, "15.00", 2.6786, 18.75},
          {"100201", "3.13", 8.13, "32.50", 3.125, 40.63},
          {"PNSS1L", "98.21", 0, "294.64", 98.2143, 294.64},
          {"100203", "2.23", 14.73, "58.93", 2.2321, 73.66},
          {"LOS50", "13.39", 88.39, "353.57", 13.3928, 441.96}}},
        {"OBRIX, the cash class", "OBRIX", false, false, false, nullptr, {{"LOS50", "3"}},
         [](frmCashEntry& f) { tickClass(f, "CZ-CASH DISCOUNT"); },
         {{"LOS50", "15.00", 4.50, "40.50", 15, 45}}},
        // The in-patient price box: 3.50 x 3, 10 % of it off.
        {"WIRM, the in-patient price", "WIRM", false, false, false, nullptr, {{"PAR500", "3"}},
         [](frmCashEntry& f) { tickClass(f, "CZ-CASH DISCOUNT"); },
         {{"PAR500", "3.50", 1.05, "9.45", 3.50, 9.45}}},
        // Site KRB's Cash: its own price x quantity less the amount, from the
        // line's own price whatever Senior Citizen made of it before.
        {"KRB, Senior Citizen then Cash", "KRB", true, false, false, nullptr, {{"100201", "4"}},
         [](frmCashEntry& f) {
             clickOn(f.optSeniorCitizen);
             clickOn(f.optCash);
         },
         {{"100201", "3.50", 0, "14.00", 3.50, 14}}},
        // A senior on a fixed price: 82.50 / 1.12 = 73.6607, 20 % of it
        // 14.73, the rest 58.93; the grid, the row and the slip keep the
        // fixed price the slip prints, and the 8.84 VAT that comes off 82.50
        // beside it.
        {"KRB, a senior on a fixed price", "KRB", true, false, false, nullptr, {{"100203", "33"}},
         option(&frmCashEntry::optSeniorCitizen), {{"100203", "2.50", 14.73, "58.93", 2.5, 58.93, -1, -1, -8.84}}},
        // The cash class ticked at opening: 10 % of 150.00.
        {"ZANTO, the cash class at opening", "ZANTO", false, false, false, nullptr, {{"PAR500", "50"}}, {},
         {{"PAR500", "3.00", 15, "135.00", 3, 135}}},
        // A price typed over the item's: the site adds the VAT to it (7.25 +
        // 0.87), and the line sells at 8.12 a unit: 105.56, as the dialog's
        // total says, 10 % of it off. The grid, the row and the slip hold the
        // price typed, the VAT it adds a figure of its own on the slip:
        // 7.25 x 13 - 10.56 + 11.31 = 95.00.
        {"ZANTO, a price typed over the item's", "ZANTO", false, false, false, nullptr, {{"100202", "13"}},
         [](frmCashEntry& f) {
             const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
                 activate(d.window());
                 typeKeys(QStringLiteral("7.25"));
                 pressEnter();
                 EXPECT_EQ(d.txtTotalAmount->text(), "105.56");
                 pressEnter();
             });
             doubleClickCell(f.flexMSEntry, 1, column::UnitPrice);
         },
         {{"100202", "7.25", 10.56, "95.00", 7.25, 95, -1, -1, 11.31}}},
        // A price whose VAT makes four places: 4.99 + 12 % = 5.5888 a unit,
        // 39.12 for 7, 3.91 off; the slip prints the 4.99 typed and the VAT
        // it adds: 34.93 - 3.91 + 4.19 = 35.21.
        {"ZANTO, a typed price with four places of VAT", "ZANTO", false, false, false, nullptr, {{"MET500", "7"}},
         [](frmCashEntry& f) {
             const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
                 activate(d.window());
                 typeKeys(QStringLiteral("4.99"));
                 pressEnter();
                 EXPECT_EQ(d.txtTotalAmount->text(), "39.12");
                 pressEnter();
             });
             doubleClickCell(f.flexMSEntry, 1, column::UnitPrice);
         },
         {{"MET500", "4.99", 3.91, "35.21", 4.99, 35.21, -1, -1, 4.19}}},
        // The dialog opens on the line's own price without the VAT the site
        // adds: 8.00 / 1.12 = 7.142857, written 7.1429, whose price with VAT
        // is 8.0000 to the four decimals kept. Taken as it opens, the line
        // sells at 8.00: 104.00, 10 % of it off; it holds the price taken,
        // 7.1429, and its slip the VAT beside it: 92.86 - 10.40 + 11.14.
        {"ZANTO, the price dialog taken as it opens", "ZANTO", false, false, false, nullptr, {{"100202", "13"}},
         [](frmCashEntry& f) {
             const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
                 activate(d.window());
                 EXPECT_EQ(d.txtNewPrice->text(), "7.1429");
                 pressEnter();
                 EXPECT_EQ(d.txtTotalAmount->text(), "104.00");
                 pressEnter();
             });
             doubleClickCell(f.flexMSEntry, 1, column::UnitPrice);
         },
         {{"100202", "7.14", 10.40, "93.60", 7.1429, 93.6, -1, -1, 11.14}}},
        // A line's item replaced under the chosen option is priced and
        // discounted afresh as the new item, nothing of the old item's
        // discount left on it. KVT's senior: 10 x 5.25 = 52.50, 52.50 / 1.12
        // = 46.875, 20 % of it 9.38 off, 37.50 to pay.
        {"KVT, Senior Citizen, then a line's item replaced", "KVT", false, false, false, nullptr,
         {{"PAR500", "10"}, {"LOS50", "3"}},
         [](frmCashEntry& f) {
             clickOn(f.optSeniorCitizen);
             enterCode(f, 1, QStringLiteral("MET500"));
         },
         {{"MET500", "4.69", 9.38, "37.50", 4.6875, 37.50}, {"LOS50", "13.39", 8.04, "32.14", 13.3929, 32.14}}},
        // KVT's own engine, Cash: 10 x 15.00 = 150.00, 10 % off, the VAT on
        // the 135.00 left (16.20): 151.20.
        {"KVT's engine, Cash, a line's item replaced", "KVT", false, false, false, nullptr, {{"PAR500", "10"}},
         [](frmCashEntry& f) { enterCode(f, 1, QStringLiteral("LOS50")); },
         {{"LOS50", "15.00", 15, "151.20", 15, 151.20, -1, -1, 16.20}}},
        // The option panel's Manufacturer: the losartan's 5 % as when typed
        // on a line of its own, none of the metformin's 0.35 a unit.
        {"the manufacturer's discount, a line's item replaced", "", true, false, false, nullptr, {{"MET500", "3"}},
         [](frmCashEntry& f) {
             clickOn(f.optManu);
             enterCode(f, 1, QStringLiteral("LOS50"));
         },
         {{"LOS50", "13.39", 2.01, "42.75", 13.3929, 42.75, -1, -1, 4.58}}},
        // A supply's VAT off to the cent and back on to the cent: 0.42 / 1.12
        // = 0.375 to 0.38, its VAT 0.0456 to 0.05; the slip prints the cent
        // the two roundings add to 0.42 as its VAT.
        {"supplies", "", true, false, true, nullptr, {{"SYR5", "3"}}, option(&frmCashEntry::optCash),
         {{"SYR5", "0.14", 0, "0.43", 0.14, 0.43, -1, -1, 0.01}}},
        // The manufacturer's discount off the amount without VAT, the VAT on
        // what is left: 40.18 - 2.01 + 4.58; 468.75 - 0.35 + 56.21; a fixed
        // price the same way: 6.70 - 0.67 + 0.72. Each line sells at its
        // price without VAT (13.3929 x 3 = 40.18), which the grid, the row and
        // the slip hold, and the slip prints the VAT charged beside it.
        {"the manufacturer's discount", "", true, false, false, nullptr,
         {{"LOS50", "3"}, {"MET500", "100"}, {"100203", "3"}}, option(&frmCashEntry::optManu),
         {{"LOS50", "13.39", 2.01, "42.75", 13.3929, 42.75, -1, -1, 4.58},
          {"MET500", "4.69", 0.35, "524.61", 4.6875, 524.61, -1, -1, 56.21},
          {"100203", "2.23", 0.67, "6.75", 2.2321, 6.75, -1, -1, 0.72}}},
        // Site KRB's GSIS Dependent, as the save prices it: the dependent's
        // 5 % (24.50: 1.23; 264.00: 13.20), a fixed price with its
        // manufacturer's 10 % without its VAT share (32.50 / 1.12 = 29.02,
        // 2.90 off, 3.13 VAT on what is left), sold and printed at its price
        // without VAT (2.2321 x 13 = 29.02) with the VAT charged beside it,
        // never the fixed price with a VAT of -0.35: 303.32 in all.
        {"KRB, GSIS Dependent", "KRB", true, false, false, nullptr, {{"100201", "7"}, {"100203", "13"}, {"100202", "33"}},
         [](frmCashEntry& f) {
             clickOn(f.optManu);
             clickOn(f.txtGSISNumber);
             typeKeys(QStringLiteral("GS-1001"));
         },
         {{"100201", "3.50", 1.23, "23.27", 3.5, 23.27},
          {"100203", "2.23", 2.90, "29.25", 2.2321, 29.25, -1, -1, 3.13},
          {"100202", "8.00", 13.20, "250.80", 8, 250.80}}},
        // The same fixed price, 7 of it: 17.50 / 1.12 = 15.625, 15.63 to the
        // cent, 1.56 off, 1.69 VAT on the 14.07 left: 15.76. The price
        // without VAT is kept as the four places that make 15.63 (2.2322, not
        // 2.2321, whose 7 make 15.62), so the slip's line multiplies out:
        // 15.63 - 1.56 + 1.69.
        {"KRB, GSIS Dependent, 7 at a fixed price", "KRB", true, false, false, nullptr, {{"100203", "7"}},
         [](frmCashEntry& f) {
             clickOn(f.optManu);
             clickOn(f.txtGSISNumber);
             typeKeys(QStringLiteral("GS-1001"));
         },
         {{"100203", "2.23", 1.56, "15.76", 2.2322, 15.76, -1, -1, 1.69}}},
        // VAT-exempt senior on the option panel: 900.00 / 1.12 = 803.57, 20 %
        // of it 160.71.
        {"a VAT-exempt senior", "", true, true, false, nullptr, {{"EPO4K", "1"}}, option(&frmCashEntry::optSeniorCitizen),
         {{"EPO4K", "803.57", 160.71, "642.86", 803.5714, 642.86}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.what);
        gClientName = QString::fromLatin1(s.site);
        gIsPharmaOptDiscountType = s.optionPanel;
        gIsVatExempt = s.vatExempt;
        gExDiscCashSupply = s.supplies;
        shown.clear();
        printer.jobs.clear();
        frmCashEntry& f = openForInput();
        if (s.admission) {
            clickOn(f.chkInPatient);
            typeKeys(QString::fromLatin1(s.admission));
            pressEnter();
        }
        if (gClientName == QLatin1String("WIRM")) {
            clickAt(f.chkDialysis, QPoint(8, f.chkDialysis->height() / 2)); // on its tick box
            clickCell(f.flexMSEntry, 1, column::Code);
        }
        for (const auto& [code, quantity] : s.lines)
            typeLine(f, QString::fromLatin1(code), QString::fromLatin1(quantity));
        if (s.choose)
            s.choose(f);
        for (size_t i = 0; i < s.figures.size(); ++i) {
            const Figure& fig = s.figures[i];
            const int row = int(i) + 1;
            SCOPED_TRACE(fig.code);
            EXPECT_EQ(cell(f, row, column::Code), fig.code);
            EXPECT_EQ(cell(f, row, column::UnitPrice), fig.unitPrice);
            EXPECT_EQ(vb::val(cell(f, row, column::DiscountAmount)), fig.discount);
            EXPECT_EQ(cell(f, row, column::Amount), fig.amount);
        }
        // What the form tells the customer before the save.
        const QString shownTotal = f.lblTotal->text();
        {
            const ModalDriver display = numberShown();
            const ModalDriver signIn = supervisorSignsIn().optional(); // where the site asks for it
            clickOn(f.cmdPrintSave);
        }
        ASSERT_EQ(shown.size(), 1) << boxes_.prompts().join('|').toStdString();
        ASSERT_EQ(printer.jobs.size(), 1);
        const QString slip = printer.jobs[0].text();
        vb::Money charges;
        for (const Figure& fig : s.figures) {
            SCOPED_TRACE(fig.code);
            charges += vb::Money::fromDouble(vb::val(QString::fromLatin1(fig.amount)));
            const double storedDiscount = fig.storedDiscount >= 0 ? fig.storedDiscount : fig.discount;
            const db::Recordset row = hospital_.sql(
                "SELECT UnitPrice, ifnull(Discount, 0), Amount FROM Billing.tbCashAssessment WHERE RefNum = ? AND ItemID = ?",
                {shown[0], QString::fromLatin1(fig.code)});
            ASSERT_EQ(row.recordCount(), 1);
            EXPECT_EQ(row.value(0, 0).toDouble(), fig.storedPrice);
            EXPECT_EQ(row.value(0, 1).toDouble(), storedDiscount);
            EXPECT_EQ(row.value(0, 2).toDouble(), fig.storedAmount);
            // The slip's line of the item: its price, discount, the VAT its
            // amount holds beyond them, and what it charges (the amount the
            // grid shows, a line stored before its discount too).
            const QString printed = price(fig.slipPrice >= 0 ? fig.slipPrice : fig.storedPrice) + u' '
                + money(storedDiscount) + u' ' + (fig.slipVat != 0 ? money(fig.slipVat) + u' ' : QString())
                + money(vb::val(QString::fromLatin1(fig.amount)));
            QString line;
            for (const QString& l : slip.split(u'\n'))
                if (l.contains(QString::fromLatin1(fig.code) + QStringLiteral(" - ")))
                    line = l.simplified();
            EXPECT_TRUE(line.endsWith(printed)) << line.toStdString() << " | expected " << printed.toStdString()
                                                << "\n" << slip.toStdString();
        }
        // The slip asks for the sum of the charges, the total the form showed.
        EXPECT_EQ(shownTotal.simplified().remove(u',').toStdString(), charges.text(2).toStdString());
        QString due;
        for (const QString& l : slip.split(u'\n'))
            if (l.contains(QStringLiteral("Total Amount Due:")))
                due = l.simplified();
        EXPECT_EQ(due.toStdString(), "Total Amount Due: " + money(charges.toDouble()).toStdString()) << slip.toStdString();
        if (s.slipDiscount) {
            EXPECT_TRUE(slip.contains(QStringLiteral("Discount: ") + QString::fromLatin1(s.slipDiscount)))
                << slip.toStdString();
        }
        f.unload();
    }
}

// The preview of site OBRIX's senior (2.6786 x 10 less the 20 % of the
// amount without VAT) prints the line at the 21.43 it charges and asks for
// the 21.43 the form shows, not the 26.79 before the discount its rows hold.
TEST_F(CashEntryRoad, AtObrixThePreviewAsksForWhatTheFormCharges)
{
    gClientName = QStringLiteral("OBRIX");
    gIsPharmaOptDiscountType = true;
    gIsVatExempt = true;
    gVATRate = 12;
    gSeniorCitizenDiscount = 20;
    frmCashEntry& f = openForInput();
    typeLine(f, QStringLiteral("PAR500"), QStringLiteral("10"));
    clickOn(f.optSeniorCitizen);
    ASSERT_EQ(f.lblTotal->text(), "21.43");
    QString previewed;
    const ModalDriver viewer = ModalDriver::forForm<reports::frmView>([&previewed](reports::frmView& v) {
        if (v.shownDocument())
            previewed = v.shownDocument()->text();
        v.hide();
    });
    clickOn(f.cmdPrintPreview);
    ASSERT_EQ(viewer.count(), 1);
    EXPECT_TRUE(previewed.contains(QStringLiteral("Total Amount Due: 21.43"))) << previewed.toStdString();
    EXPECT_TRUE(previewed.contains(QStringLiteral("5.36 21.43"))) << previewed.toStdString(); // the line, its discount off
    EXPECT_FALSE(previewed.contains(QStringLiteral("26.79"))) << previewed.toStdString();
    f.discard(); // the preview kept the lines
}

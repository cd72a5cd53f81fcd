// A line's item, its price and its amount stay one line, whatever puts
// another item on it. Find Substitute on the over-stock question, then No on
// the over-quantity question: the quantity does not stand, so the line stays
// the line it was, its own item at its own price, on the screen, in the rows
// the save writes and on the slip (each sequence as it was found, at its
// site, by keys). And every path in the code that replaces a line's item (a
// substitute, a barcode Change Request) is held by a case here: a refusal
// leaves the whole line as it was, and a line that takes the new item is
// charged the new item's price by the form's rule.
#include "DemoWorkstation.h"
#include "ProgramSources.h"

#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmEntryCash.h"
#include "dialogs/frmMessageBoxBarCode.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Money.h"
#include "platform/vb/UnitPrice.h"
#include "posting/frmEntryOP.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "support/OverStockAnswers.h"
#include "support/PrintSink.h"
#include "support/ShownForm.h"
#include "support/UserInput.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/frmUDEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <functional>

namespace {

using namespace testsupport;

class LineItemReplaced : public DemoWorkstation {
public:
    static int rowOf(const ui::FlexGrid& g, int col, const QString& code)
    {
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, col).trimmed() == code)
                return r;
        return -1;
    }

    // A grid row's cells as one text, the columns that log the answers left out.
    static QString rowCells(const ui::FlexGrid& g, int row, const QList<int>& skip = {})
    {
        QStringList cells;
        for (int c = 0; c < g.cols(); ++c)
            cells << (skip.contains(c) ? QString() : g.textMatrix(row, c));
        return cells.join(u'|');
    }

    // A quantity above the line's stock that the over-quantity question asks about.
    static QString askedAbout(const QString& stock) { return QString::number(std::max(stock.toDouble() + 1, 101.0)); }

    static vb::Money money(const QString& text) { return vb::Money::fromDouble(QString(text).remove(u',').toDouble()); }

    // The charge lines the program wrote for the patient since `after`: item,
    // quantity, unit price, amount.
    QStringList chargedSince(const QString& patient, qint64 after)
    {
        QStringList lines;
        const db::Recordset rows =
            sql(QStringLiteral("SELECT ItemID, Quantity, UnitPrice, Amount FROM Inventory.tbInvStockCard WHERE IdNum = ? "
                               "AND StockCardID > ? ORDER BY ItemID"),
                {patient, after});
        for (const QVariantList& r : rows.rows())
            lines << QStringLiteral("%1 %2 x %3 = %4")
                         .arg(r.value(0).toString().trimmed(), QString::number(r.value(1).toDouble()),
                              vb::amountText(vb::Money::fromDouble(r.value(2).toDouble())),
                              vb::amountText(vb::Money::fromDouble(r.value(3).toDouble())));
        return lines;
    }
    qint64 lastCardLine() { return scalar(QStringLiteral("SELECT ifnull(max(StockCardID), 0) FROM Inventory.tbInvStockCard")).toLongLong(); }

    // The printed line of an item: its description's line on the slips.
    static QString printedLine(const RecordingPrintSink& printer, const QString& description)
    {
        for (const PrintedJob& job : printer.jobs)
            for (const QString& line : job.text().split(u'\n'))
                if (line.contains(description))
                    return line.simplified();
        return {};
    }

    // A ward request line, the substitute refused by No: the row as before,
    // then Print/Save: the row charged, stored and printed at its own price.
    template <class F>
    void refusedThenSaved(F& f, const requests::RequestColumns& c, const QString& patient, const QString& item,
                          const QString& substitute, const QString& printedAs)
    {
        const int r = rowOf(*f.flexMSEntry, c.code, item);
        ASSERT_GT(r, 0);
        const QString before = rowCells(*f.flexMSEntry, r, {c.overStockChoice});
        {
            const ModalDriver stock = overStock("find");
            const ModalDriver picker = listedBy(substitute);
            const ModalDriver large = overQty(false);
            commit(*f.editor(), r, c.issued, askedAbout(f.flexMSEntry->textMatrix(r, c.stock)));
            EXPECT_EQ(large.count(), 1);
        }
        EXPECT_EQ(rowCells(*f.flexMSEntry, r, {c.overStockChoice}), before);
        // A line the ward sent without a dosage gets one.
        for (int k = 1; k < f.flexMSEntry->rows(); ++k)
            if (!f.flexMSEntry->textMatrix(k, c.code).trimmed().isEmpty()
                && f.flexMSEntry->textMatrix(k, c.dosage).trimmed().isEmpty())
                typeIntoCell(f.flexMSEntry, f.txtEntry.data(), k, c.dosage, QStringLiteral("OD"));
        const QString quantity = f.flexMSEntry->textMatrix(r, c.issued);
        const QString price = vb::amountText(money(f.flexMSEntry->textMatrix(r, c.unitPrice)));
        const QString amount = vb::amountText(money(f.flexMSEntry->textMatrix(r, c.amount)));

        const qint64 after = lastCardLine();
        RecordingPrintSink printer;
        activate(f.window());
        clickOn(f.cmdPrintSave);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
        const QStringList charged = chargedSince(patient, after);
        EXPECT_TRUE(charged.contains(QStringLiteral("%1 %2 x %3 = %4").arg(item, quantity, price, amount)))
            << charged.join('|').toStdString();
        EXPECT_FALSE(charged.join('|').contains(substitute)) << charged.join('|').toStdString();
        const QString printed = printedLine(printer, printedAs);
        EXPECT_TRUE(printed.endsWith(QStringLiteral(" %1 %2 0.00 %3").arg(quantity, price, amount)))
            << printed.toStdString() << " | " << (printer.jobs.isEmpty() ? std::string() : printer.jobs[0].text().toStdString());
        for (const PrintedJob& job : printer.jobs)
            EXPECT_FALSE(job.text().contains(substitute)) << job.text().toStdString();
    }

};

} // namespace

TEST_F(LineItemReplaced, InPatientRequestRefusedSubstituteLeavesTheLineAtItsOwnPrice)
{
    openDemo(QString());
    auto& f = shownForInput<requests::frmCommEntry>([](auto& f) {
        f.PatientID = QStringLiteral("24000101");
        f.RequestedStationID = QStringLiteral("2F");
    });
    refusedThenSaved(f, requests::kInpatientColumns, QStringLiteral("24000101"), QStringLiteral("PAR500"),
                     QStringLiteral("100201"), QStringLiteral("Paracetamol 500 mg tablet"));
}

TEST_F(LineItemReplaced, OutPatientRequestRefusedSubstituteLeavesTheLineAtItsOwnPrice)
{
    openDemo(QString());
    auto& f = shownForInput<requests::frmCommEntryOP>([](auto& f) {
        f.PatientID = QStringLiteral("1004A");
        f.RequestedStationID = QStringLiteral("HD");
    });
    refusedThenSaved(f, requests::kOutpatientColumns, QStringLiteral("1004A"), QStringLiteral("PNSS1L"),
                     QStringLiteral("CEF750"), QStringLiteral("Sodium Chloride 1 L bottle"));
}

TEST_F(LineItemReplaced, UnitDoseRefusedSubstituteLeavesTheLineAtItsOwnPrice)
{
    openDemo(QStringLiteral("WEZ"));
    auto& f = shownForInput<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); });
    namespace col = unitdose::col;
    const int r = rowOf(*f.flexMSEntry, col::kCode, QStringLiteral("MET500"));
    ASSERT_GT(r, 0);
    const QString before = rowCells(*f.flexMSEntry, r);
    {
        const ModalDriver stock = overStock("find");
        const ModalDriver picker = listedBy(QStringLiteral("CEF750"));
        const ModalDriver large = overQty(false);
        commit(*f.editor(), r, col::kQuantity, askedAbout(f.flexMSEntry->textMatrix(r, col::kStock)));
        EXPECT_EQ(large.count(), 1);
    }
    EXPECT_EQ(rowCells(*f.flexMSEntry, r), before);
    // The figure answered No is left by an arrow: the line keeps its own (a
    // command pressed over it would ask about it again).
    pressKey(Qt::Key_Down);
    EXPECT_EQ(rowCells(*f.flexMSEntry, r), before);
    const QString quantity = f.flexMSEntry->textMatrix(r, col::kQuantity);
    const QString amount = vb::amountText(money(f.flexMSEntry->textMatrix(r, col::kAmount)));

    const qint64 after = lastCardLine();
    RecordingPrintSink printer;
    activate(f.window());
    clickOn(f.cmdPrintSave);
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.prompts().join('|').toStdString();
    const QStringList charged = chargedSince(QStringLiteral("24000101"), after);
    EXPECT_TRUE(charged.contains(QStringLiteral("MET500 %1 x 6.00 = %2").arg(quantity, amount)))
        << charged.join('|').toStdString();
    EXPECT_FALSE(charged.join('|').contains(QStringLiteral("CEF750"))) << charged.join('|').toStdString();
    const QString printed = printedLine(printer, QStringLiteral("Metformin"));
    EXPECT_TRUE(printed.contains(amount)) << printed.toStdString();
}

namespace {

// One path that puts another item on a line, taken on a form of the demo.
struct ReplacingPath {
    const char* form;
    const char* site; // "file:function" of the code that replaces the item
    // The form opened, the line ready; its editor.
    std::function<ui::EntryGridEditor&(LineItemReplaced&)> open;
    int row = 1;
    int code = 1, quantity = 0, stock = 0, amount = 0, unitPrice = 0;
    QList<int> answerColumns; // the columns that log the questions' answers
    const char* substitute = nullptr;
    bool asksQuantity = true; // the over-quantity question follows the substitute
    // Instead of a substitute: a barcode Change Request to `substitute`.
    bool changeRequest = false;
    const char* changedPrice = nullptr; // its price by the form's rule
};

// Where the code puts another item on a line: the quantity commits that pass
// the shared over-stock step, a substitute picked elsewhere, a Change Request.
QSet<QString> replacingSites()
{
    static const QString pattern =
        QStringLiteral("\\bcheckLineQuantity\\s*\\(|\\bpickSubstitute\\s*\\(|\\bfrmMessageBoxBarCode\\s*>");
    // The shared step itself and the picker are not paths: their callers are.
    QSet<QString> sites;
    for (const QString& site : sweeps::functionsHolding(pattern))
        if (!site.startsWith(QLatin1String("entry/QuantityCheck")) && !site.startsWith(QLatin1String("hospital/components/")))
            sites.insert(site);
    return sites;
}

} // namespace

TEST_F(LineItemReplaced, EveryPathThatReplacesALinesItemKeepsItWithItsPrice)
{
    openDemo(QString());
    const requests::RequestColumns ic = requests::kInpatientColumns;
    const requests::RequestColumns oc = requests::kOutpatientColumns;
    const std::vector<ReplacingPath> paths = {
        {"ward request, in-patient", "requests/frmCommEntry_Line.cpp:frmCommEntry::takeIssued",
         [](LineItemReplaced&) -> ui::EntryGridEditor& {
             return *shownForInput<requests::frmCommEntry>([](auto& f) {
                         f.PatientID = QStringLiteral("24000101");
                         f.RequestedStationID = QStringLiteral("2F");
                     }).editor();
         },
         1, ic.code, ic.issued, ic.stock, ic.amount, ic.unitPrice, {ic.overStockChoice}, "100201"},
        {"ward request, out-patient", "requests/frmCommEntry_Line.cpp:frmCommEntry::takeIssued",
         [](LineItemReplaced&) -> ui::EntryGridEditor& {
             return *shownForInput<requests::frmCommEntryOP>([](auto& f) {
                         f.PatientID = QStringLiteral("1004A");
                         f.RequestedStationID = QStringLiteral("HD");
                     }).editor();
         },
         2, oc.code, oc.issued, oc.stock, oc.amount, oc.unitPrice, {oc.overStockChoice}, "CEF750"},
        {"unit dose", "unitdose/frmUDEntry_Grid.cpp:frmUDEntry::quantityTaken",
         [](LineItemReplaced&) -> ui::EntryGridEditor& {
             return *shownForInput<unitdose::frmUDEntry>([](auto& f) {
                         f.PatientID = QStringLiteral("24000101");
                     }).editor();
         },
         2, unitdose::col::kCode, unitdose::col::kQuantity, unitdose::col::kStock, unitdose::col::kAmount,
         unitdose::col::kUnitPrice, {}, "CEF750"},
        {"manual posting, out-patient", "posting/ManualPostingForm_Lines.cpp:ManualPostingForm::checkQuantityOf",
         [](LineItemReplaced&) -> ui::EntryGridEditor& {
             auto& f = shownForInput<posting::frmEntryOP>();
             clickOn(f.txtHospNum);
             typeKeys(QStringLiteral("1001A"));
             pressEnter();
             commit(*f.editor(), 1, 1, QStringLiteral("100201"));
             commit(*f.editor(), 1, 3, QStringLiteral("tid"));
             commit(*f.editor(), 1, 4, QStringLiteral("3"));
             return *f.editor();
         },
         1, 1, 4, 5, 6, 8, {13}, "100202"},
        {"replacement", "cashsales/frmCashReplace.cpp:frmCashReplace::commitQuantity",
         [](LineItemReplaced& t) -> ui::EntryGridEditor& {
             auto& f = shownForInput<cashsales::frmCashReplace>();
             retype(f.txtORNumber, QStringLiteral("PH00000501"));
             pressEnter();
             {
                 const ModalDriver picker = t.listedBy(QStringLiteral("OME20"));
                 commit(*f.editor(), 1, cashsales::replacecol::kCode, QStringLiteral("OME20"));
             }
             return *f.editor();
         },
         1, cashsales::replacecol::kCode, cashsales::replacecol::kQuantity, cashsales::replacecol::kStock,
         cashsales::replacecol::kAmount, cashsales::replacecol::kUnitPrice, {}, "100202", false},
        {"cash sale", "cashsales/frmEntryCash.cpp:frmEntryCash::commitQuantity",
         [](LineItemReplaced& t) -> ui::EntryGridEditor& { return *t.cashSale(QStringLiteral("OME20")).editor(); },
         1, cashsales::col::kCode, cashsales::col::kQuantity, cashsales::col::kStock, cashsales::col::kAmount,
         cashsales::col::kUnitPrice, {}, "100202", false},
        {"ward request, in-patient, a barcode Change Request", "requests/frmCommEntry_Scan.cpp:frmCommEntry::verifyScan",
         [](LineItemReplaced&) -> ui::EntryGridEditor& {
             gIsCheckBarCode = true;
             return *shownForInput<requests::frmCommEntry>([](auto& f) {
                         f.PatientID = QStringLiteral("24000101");
                         f.RequestedStationID = QStringLiteral("2F");
                     }).editor();
         },
         1, ic.code, ic.issued, ic.stock, ic.amount, ic.unitPrice, {}, "100202", false, true, "9.00"},
    };
    QSet<QString> held;
    for (const ReplacingPath& p : paths) {
        SCOPED_TRACE(p.form);
        held.insert(QString::fromLatin1(p.site));
        const QString substitute = QString::fromLatin1(p.substitute);
        enum class Answer { No, PickerClosed, Yes }; // to the over-quantity question, or the picker closed
        const auto answered = [&](Answer answer) {
            boxes.clear();
            listed.clear();
            gIsCheckBarCode = false;
            ui::EntryGridEditor& e = p.open(*this);
            ui::FlexGrid& g = *e.grid();
            const QString before = rowCells(g, p.row, p.answerColumns);
            const QString quantity = p.asksQuantity ? askedAbout(g.textMatrix(p.row, p.stock))
                                                    : QString::number(g.textMatrix(p.row, p.stock).toDouble() + 1);
            if (p.changeRequest) {
                const ModalDriver change = ModalDriver::forForm<dialogs::frmMessageBoxBarCode>(
                    [](dialogs::frmMessageBoxBarCode& d) { clickOn(d.cmdChange); });
                activate(g.window());
                EXPECT_EQ(focusedWidget(), e.textBox());
                pressKey(Qt::Key_A, Qt::ControlModifier);
                scanCode(substitute);
                EXPECT_EQ(change.count(), 1);
                listed = QString::fromLatin1(p.changedPrice);
            } else {
                const ModalDriver stock = overStock("find");
                const ModalDriver picker = answer == Answer::PickerClosed
                                               ? ModalDriver::forDialog<hospital::PickerDialog>(
                                                     [](hospital::PickerDialog&) { pressEscape(); })
                                               : listedBy(substitute);
                const ModalDriver large = overQty(answer == Answer::Yes).optional();
                commit(e, p.row, p.quantity, quantity);
                if (answer != Answer::PickerClosed) {
                    EXPECT_EQ(large.count(), p.asksQuantity ? 1 : 0);
                }
            }
            const QString after = rowCells(g, p.row, p.answerColumns);
            const QString code = g.textMatrix(p.row, p.code).trimmed();
            const vb::Money amount = money(g.textMatrix(p.row, p.amount));
            const double charged = g.textMatrix(p.row, p.quantity).toDouble();
            const QString price = g.textMatrix(p.row, p.unitPrice);
            ui::resetDefaultForms();
            return std::make_tuple(before, after, code, amount, charged, price);
        };
        if (p.asksQuantity) {
            // No: the quantity does not stand, nor does the substitute.
            const auto [before, after, code, amount, charged, price] = answered(Answer::No);
            EXPECT_EQ(after, before) << boxes.prompts().join('|').toStdString();
        }
        if (!p.changeRequest) {
            // The picker closed: the line keeps its item.
            const auto [before, after, code, amount, charged, price] = answered(Answer::PickerClosed);
            EXPECT_NE(code, substitute);
            if (p.asksQuantity) {
                EXPECT_EQ(after, before);
            }
        }
        // The new item taken: charged at its own price, the one the picker listed.
        const auto [before, after, code, amount, charged, price] = answered(Answer::Yes);
        EXPECT_EQ(code, substitute) << boxes.prompts().join('|').toStdString();
        ASSERT_FALSE(listed.isEmpty());
        EXPECT_EQ(money(price), money(listed)) << price.toStdString();
        EXPECT_EQ(amount, (money(listed) * charged).cents()) << listed.toStdString() << " x " << charged;
    }

    const QSet<QString> sites = replacingSites();
    for (const QString& site : sites)
        EXPECT_TRUE(held.contains(site))
            << site.toStdString() << " puts another item on a line: a case here shows the line keeps item and price together";
    for (const QString& site : held)
        EXPECT_TRUE(sites.contains(site)) << site.toStdString() << " no longer replaces a line's item";
}

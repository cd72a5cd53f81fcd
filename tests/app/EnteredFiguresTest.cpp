// Every entry form on the demo hospital, a quantity (or an amount, or a
// price) typed that no column of the hospital's can hold: the form refuses
// it with a word and keeps nothing of it, its box showing what the line
// keeps, and nothing beyond a column is stored (the session's audit reads
// the database at the end).
#include "assessment/frmCashEntry.h"
#include "assessment/frmSurcharge.h"
#include "cashsales/CashSaleGrid.h"
#include "cashsales/frmCashReplace.h"
#include "cashsales/frmEntryCash.h"
#include "cashsales/frmPostedOR.h"
#include "cashsales/frmReturnCash.h"
#include "company/frmEmployee.h"
#include "company/frmEntryMarkup.h"
#include "company/frmEntryOPMarkUp.h"
#include "core/EnteredFigures.h"
#include "dialogs/frmPriceInOut.h"
#include "homemeds/frmCommEntryPres.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/vb/Conversions.h"
#include "posting/frmEntry.h"
#include "posting/frmEntryOP.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "returns/frmPostReturn.h"
#include "returns/frmReturn.h"
#include "returns/frmReturnOP.h"
#include "shell/MainWindowFixture.h"
#include "support/ShownForm.h"
#include "support/UserInput.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/frmUDEntry.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

namespace {

using namespace testsupport;

// More than any column holds: 1e+20 as a quantity, or as a price.
const QString kTooMuch = QStringLiteral("99999999999999999999");

// The words of the figure rule for a quantity, a price and an amount past
// the range a hospital uses them in (a whole quantity's included).
const QString kQuantity = QStringLiteral("Please enter a quantity from 0 to 99,999");
const QString kPrice = QStringLiteral("Please enter a price above 0");
const QString kAmount = QStringLiteral("Please enter an amount from 0 to 99,999,999.99");

// One entry form: how the pharmacist gets to a figure of a line (the editor
// or the box open with the focus, after whatever the form asks first), the
// figure it then keeps, and the start of the word that refuses it.
struct EntryForm {
    const char* name;
    std::function<void()> reach;
    std::function<QString()> kept;
    QString refusal;             // "" when the form's own bound refuses it
    std::function<void()> enter; // how the figure is typed and taken; none: typed and Enter
};

class EnteredFigures : public MainWindowFixture {
protected:
    void SetUp() override
    {
        load();
        hospital_->addDemoTakeHomeOrders(); // the take-home form's lines, as at a site that lists them
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
        gAllowPriceChange = true;
    }

    // A click on a grid's cell opens its editor with the focus in it; what
    // it showed is selected and deleted.
    static void editCell(ui::EntryGridEditor& editor, int row, int col)
    {
        activate(editor.grid()->window());
        clickCell(editor.grid(), row, col);
        ASSERT_EQ(focusedWidget(), editor.textBox()) << "row " << row << ", column " << col;
        pressKey(Qt::Key_A, Qt::ControlModifier);
        pressKey(Qt::Key_Delete);
    }

    // A cell's text typed in its editor and committed with Enter (the set-up
    // of a line; a picker it opens takes the focus away meanwhile).
    static void commit(ui::EntryGridEditor& editor, int row, int col, const QString& text)
    {
        editCell(editor, row, col);
        typeKeys(text);
        pressEnter();
        activate(editor.grid()->window());
    }

    // The drug picker choosing the first item its search for text finds.
    static ModalDriver drugPicked(const QString& text)
    {
        return ModalDriver::forName(QStringLiteral("frmListDrugs"), [text](QDialog&) { searchAndTake(text); });
    }

    // In a picker: what was searched before replaced by the text typed, and
    // Enter on the first row found.
    static void searchAndTake(const QString& text)
    {
        pressKey(Qt::Key_A, Qt::ControlModifier);
        typeKeys(text);
        pressEnter();
    }

    // The search button beside a box, or the "..." of a grid's cell, clicked
    // in the form's window.
    static void clickIn(QWidget* button)
    {
        activate(button->window());
        clickOn(button);
    }

    // A manual posting line of the demo's cetirizine, scanned by its code,
    // its dosage typed: the quantity's editor is open.
    static void manualLine(posting::ManualPostingForm& f)
    {
        commit(*f.editor(), 1, 1, QStringLiteral("100201"));
        commit(*f.editor(), 1, 3, QStringLiteral("tid"));
        editCell(*f.editor(), 1, 4);
    }

    // A return form's line of the patient's first issued medicine, its
    // quantity's editor open.
    static void issuedLine(returns::frmReturn& f, const char* patient)
    {
        clickIn(f.txtFind);
        typeKeys(QString::fromLatin1(patient));
        clickIn(f.cmdFind);
        const ModalDriver picker = ModalDriver::forName(QStringLiteral("clsIssuedMedicines"), [](QDialog&) { pressEnter(); });
        clickCell(f.flexMSEntry, 1, 1);
        clickIn(f.cmdEntry);
        editCell(*f.editor(), 1, 4);
    }

    static QString cellOf(ui::FlexGrid* grid, int row, int col) { return grid->textMatrix(row, col); }
};

TEST_F(EnteredFigures, EveryEntryFormRefusesAFigureNoColumnHolds)
{
    const requests::RequestColumns request;
    const std::vector<EntryForm> forms = {
        {"ward request, in-patient",
         [&] {
             auto& f = shownForInput<requests::frmCommEntry>([](auto& f) {
                 f.PatientID = QStringLiteral("24000101");
                 f.RequestedStationID = QStringLiteral("2F");
             });
             editCell(*f.editor(), 1, request.issued);
         },
         [&] { return cellOf(ui::defaultForm<requests::frmCommEntry>().flexMSEntry, 1, request.issued); }, kQuantity},
        {"ward request, out-patient",
         [&] {
             auto& f = shownForInput<requests::frmCommEntryOP>([](auto& f) {
                 f.PatientID = QStringLiteral("1001A");
                 f.RequestedStationID = QStringLiteral("OPD");
                 f.StationName = QStringLiteral("Out-Patient Department");
             });
             editCell(*f.editor(), 1, request.issued);
         },
         [&] { return cellOf(ui::defaultForm<requests::frmCommEntryOP>().flexMSEntry, 1, request.issued); },
         kQuantity},
        {"take-home request",
         [&] {
             auto& f = shownForInput<homemeds::frmCommEntryPres>([](auto& f) {
                 f.isHomeMed = true;
                 f.PatientID = QStringLiteral("24000101");
                 f.RequestedStationID = QStringLiteral("2F");
             });
             editCell(*f.editor(), 1, request.issued);
         },
         [&] { return cellOf(ui::defaultForm<homemeds::frmCommEntryPres>().flexMSEntry, 1, request.issued); },
         kQuantity},
        {"unit dose",
         [] {
             auto& f = shownForInput<unitdose::frmUDEntry>([](auto& f) { f.PatientID = QStringLiteral("24000101"); });
             editCell(*f.editor(), 1, unitdose::col::kQuantity);
         },
         [] { return cellOf(ui::defaultForm<unitdose::frmUDEntry>().flexMSEntry, 1, unitdose::col::kQuantity); },
         kQuantity},
        {"manual posting, in-patient",
         [] {
             auto& f = shownForInput<posting::frmEntry>();
             typeKeys(QStringLiteral("24000101"));
             pressEnter();
             manualLine(f);
         },
         [] { return cellOf(ui::defaultForm<posting::frmEntry>().flexMSEntry, 1, 4); }, kQuantity},
        {"manual posting, out-patient",
         [] {
             auto& f = shownForInput<posting::frmEntryOP>();
             clickOn(f.txtHospNum);
             typeKeys(QStringLiteral("1001A"));
             pressEnter();
             manualLine(f);
         },
         [] { return cellOf(ui::defaultForm<posting::frmEntryOP>().flexMSEntry, 1, 4); }, kQuantity},
        {"company medicines, in-patient",
         [] {
             auto& f = shownForInput<company::frmEntryMarkup>();
             typeKeys(QStringLiteral("24000101"));
             pressEnter();
             clickOn(f.txtMarkUp);
             typeKeys(QStringLiteral("20"));
             manualLine(f);
         },
         [] { return cellOf(ui::defaultForm<company::frmEntryMarkup>().flexMSEntry, 1, 4); }, kQuantity},
        {"company medicines, out-patient",
         [] {
             auto& f = shownForInput<company::frmEntryOPMarkUp>();
             clickOn(f.txtHospNum);
             typeKeys(QStringLiteral("1001A"));
             pressEnter();
             clickOn(f.txtMarkUp);
             typeKeys(QStringLiteral("20"));
             manualLine(f);
         },
         [] { return cellOf(ui::defaultForm<company::frmEntryOPMarkUp>().flexMSEntry, 1, 4); }, kQuantity},
        {"employee medicines",
         [this] {
             auto& f = shownForInput<company::frmEmployee>();
             const ModalDriver accounts = ModalDriver::forName(
                 QStringLiteral("clsCompanyList"), [](QDialog&) { searchAndTake(QStringLiteral("DELA ROSA")); });
             clickIn(f.txtHospNum);
             typeKeys(QStringLiteral("1003B"));
             boxes.answer(vb::vbNo); // not a fringe benefit
             clickIn(f.cmdHospNum);
             activate(f.window());
             const ModalDriver drug = drugPicked(QStringLiteral("Metformin"));
             commit(*f.editor(), 1, 1, QStringLiteral("MET"));
             commit(*f.editor(), 1, 3, QStringLiteral("bid"));
             editCell(*f.editor(), 1, 4);
         },
         [] { return cellOf(ui::defaultForm<company::frmEmployee>().flexMSEntry, 1, 4); }, kQuantity},
        {"cash assessment",
         [] {
             auto& f = shownForInput<assessment::frmCashEntry>();
             const ModalDriver drug = drugPicked(QStringLiteral("Paracetamol"));
             commit(*f.editor(), 1, assessment::column::Code, QStringLiteral("PAR500"));
             editCell(*f.editor(), 1, assessment::column::Quantity);
         },
         [] {
             return cellOf(ui::defaultForm<assessment::frmCashEntry>().flexMSEntry, 1, assessment::column::Quantity);
         },
         kQuantity},
        {"cash assessment's price change",
         [] {
             auto& f = ui::defaultForm<assessment::frmCashEntry>();
             commit(*f.editor(), 1, assessment::column::Quantity, QStringLiteral("4"));
         },
         [] {
             return cellOf(ui::defaultForm<assessment::frmCashEntry>().flexMSEntry, 1, assessment::column::UnitPrice);
         },
         kPrice,
         [] {
             auto& f = ui::defaultForm<assessment::frmCashEntry>();
             const ModalDriver price = ModalDriver::forForm<dialogs::frmPriceInOut>([](dialogs::frmPriceInOut& d) {
                 d.txtNewPrice->setFocus();
                 d.txtNewPrice->clear();
                 typeKeys(kTooMuch);
                 pressEnter();
                 d.unload();
             });
             doubleClickCell(f.flexMSEntry, 1, assessment::column::UnitPrice);
         }},
        {"surcharge",
         [] {
             auto& f = shownForInput<assessment::frmSurcharge>();
             clickOn(f.cmdNew);
         },
         [this] {
             return scalar("SELECT ifnull(max(UnitPrice), 0) FROM Billing.tbCashAssessment WHERE ItemID = 'SURCHARGE'")
                 .toString();
         },
         kAmount,
         [] {
             typeKeys(kTooMuch);
             clickOn(ui::defaultForm<assessment::frmSurcharge>().cmdSave);
         }},
        {"cash sale",
         [] {
             auto& f = shownForInput<cashsales::frmEntryCash>([](auto& f) {
                 f.IDNum = QStringLiteral("24000103");
                 f.RoomID = QStringLiteral("ICU-1");
             });
             auto picker = ModalDriver::forDialog<hospital::PickerDialog>(
                 [](hospital::PickerDialog&) { searchAndTake(QStringLiteral("OME20")); });
             clickCell(f.flexMSEntry, 1, cashsales::col::kCode);
             clickIn(f.cmdEntry);
             editCell(*f.editor(), 1, cashsales::col::kQuantity);
         },
         [] { return cellOf(ui::defaultForm<cashsales::frmEntryCash>().flexMSEntry, 1, cashsales::col::kQuantity); },
         kQuantity},
        {"credit advice",
         [] {
             auto& f = shownForInput<cashsales::frmReturnCash>();
             clickIn(f.txtORNumber);
             typeKeys(QStringLiteral("PH00000501"));
             clickIn(f.cmdORNumber);
             auto picker = ModalDriver::forForm<cashsales::frmPostedOR>([](cashsales::frmPostedOR& p) {
                 activate(p.window());
                 pressEnter(); // the receipt's first line
             });
             clickCell(f.flexMSEntry, 1, cashsales::advicecol::kCode);
             clickIn(f.cmdEntry);
             editCell(*f.editor(), 1, cashsales::advicecol::kQuantity);
         },
         [] {
             return cellOf(ui::defaultForm<cashsales::frmReturnCash>().flexMSEntry, 1, cashsales::advicecol::kQuantity);
         },
         kQuantity},
        {"return, in-patient",
         [] { issuedLine(shownForInput<returns::frmReturn>([](auto& f) { f.ReturnOrAdjustment = 1; }), "24000101"); },
         [] { return cellOf(ui::defaultForm<returns::frmReturn>().flexMSEntry, 1, 4); },
         kQuantity},
        {"adjustment, out-patient",
         [] { issuedLine(shownForInput<returns::frmReturnOP>([](auto& f) { f.ReturnOrAdjustment = 2; }), "1002A"); },
         [] { return cellOf(ui::defaultForm<returns::frmReturnOP>().flexMSEntry, 1, 4); },
         kQuantity},
        {"ward-announced return",
         [] {
             auto& f = shownForInput<returns::frmPostReturn>([](auto& f) {
                 f.IDNum = QStringLiteral("24000101");
                 f.HospNum = QStringLiteral("H0001001");
                 f.CMSlip = QStringLiteral("WCM-0001");
                 f.PatientName = QStringLiteral("CRUZ, JUAN PEREZ");
             });
             clickCell(f.flexMSEntry, 1, returns::frmPostReturn::Returned);
             ASSERT_EQ(focusedWidget(), f.txtEntry.data());
             pressKey(Qt::Key_A, Qt::ControlModifier);
             pressKey(Qt::Key_Delete);
         },
         [] {
             return cellOf(ui::defaultForm<returns::frmPostReturn>().flexMSEntry, 1, returns::frmPostReturn::Returned);
         },
         kQuantity},
    };
    for (const EntryForm& form : forms) {
        SCOPED_TRACE(form.name);
        const auto failures = [] {
            return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
        };
        const int failedBefore = failures();
        form.reach();
        if (failures() != failedBefore) {
            ADD_FAILURE() << "the figure's box was not reached: " << boxes.prompts().join('|').toStdString();
            continue;
        }
        const qsizetype before = boxes.boxes().size();
        if (!form.enter) {
            // A box that takes only as many digits as a line can carry
            // never holds more: what it kept fits.
            auto* box = qobject_cast<QLineEdit*>(focusedWidget());
            ASSERT_NE(box, nullptr);
            typeKeys(kTooMuch);
            if (box->text().size() < kTooMuch.size()) {
                // Each key past what it holds was refused with the range's word.
                for (qsizetype i = before; i < boxes.boxes().size(); ++i)
                    boxes.expect(form.refusal);
                EXPECT_GT(boxes.boxes().size(), before) << "the digits past the box's length were dropped unsaid";
                EXPECT_FALSE(core::quantityRefusal(vb::val(box->text()), 0)) << box->text().toStdString();
                continue;
            }
            pressEnter();
        } else {
            form.enter();
        }
        // Refused with a word, the word the form gives.
        EXPECT_GT(boxes.boxes().size(), before) << "nothing said";
        if (boxes.boxes().size() == before)
            continue;
        const QString said = boxes.last().prompt;
        if (!form.refusal.isEmpty()) {
            EXPECT_TRUE(said.startsWith(form.refusal)) << said.toStdString();
        }
        // Nothing of it kept, and a grid's editor left open shows what its
        // line keeps, not the figure refused.
        EXPECT_LE(vb::val(form.kept()), core::kLargestQuantity) << form.kept().toStdString();
        if (auto* box = qobject_cast<QLineEdit*>(focusedWidget());
            box && box->objectName() == QLatin1String("txtEntry") && box->isVisible()) {
            EXPECT_EQ(box->text(), form.kept());
        }
    }
}

} // namespace

// The stock a line shows and checks is the stock of the location it posts
// from (the workstation's pharmacy), never the sum over every location that
// holds the item: on the demo hospital, each form that finds an item by its
// code alone shows the main pharmacy's stock of it.
#include "company/frmEmployee.h"
#include "hospital/components/PickerDialog.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/vb/Conversions.h"
#include "requests/RequestGrid.h"
#include "requests/frmCommEntry.h"
#include "requests/frmCommEntryOP.h"
#include "shell/MainWindowFixture.h"
#include "support/OverStockAnswers.h"
#include "support/UserInput.h"
#include "unitdose/UnitDoseGrid.h"
#include "unitdose/frmUDEntry.h"

#include <QLineEdit>
#include <functional>

namespace {

using namespace testsupport;

class ShownStock : public MainWindowFixture {
protected:
    void SetUp() override
    {
        load();
        gHostID = QStringLiteral("WS01");
        gLocationID = QStringLiteral("20");
    }

    double onHand(const QString& item, const QString& where)
    {
        return scalar(where == QLatin1String("everywhere")
                          ? QStringLiteral("SELECT total(OnHand) FROM Inventory.tbInvent WHERE ItemID = ?")
                          : QStringLiteral("SELECT OnHand FROM Inventory.tbInvent WHERE ItemID = ? AND LocationID = '20'"),
                      {item})
            .toDouble();
    }

    template <class Form>
    static void commitByKeys(Form& f, int row, int col, const QString& text)
    {
        typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }
};

TEST_F(ShownStock, EachFormShowsTheStockOfTheLocationItPostsFrom)
{
    struct Case {
        const char* form;
        const char* item;
        std::function<QString()> shown; // opens the form and reads the item's stock cell
    };
    const Case cases[] = {
        {"out-patient request", "LOS50",
         [] {
             auto& f = ui::defaultForm<requests::frmCommEntryOP>();
             f.StationName = QStringLiteral("OUT-PATIENT DEPT");
             f.RequestedStationID = QStringLiteral("OPD");
             f.PatientID = QStringLiteral("1001A");
             showForInput(f);
             EXPECT_EQ(f.flexMSEntry->textMatrix(1, requests::kOutpatientColumns.code), "LOS50");
             return f.flexMSEntry->textMatrix(1, requests::kOutpatientColumns.stock);
         }},
        {"in-patient request, a substitute found", "TRA50",
         [] {
             auto& f = ui::defaultForm<requests::frmCommEntry>();
             f.RequestedStationID = QStringLiteral("ICU");
             f.PatientID = QStringLiteral("24000103");
             showForInput(f);
             const auto& c = requests::kInpatientColumns;
             int row = 1;
             while (row < f.flexMSEntry->rows() - 1 && f.flexMSEntry->textMatrix(row, c.code) != "MOR10")
                 ++row;
             const ModalDriver find = overStock("find");
             const ModalDriver large = overQty(true);
             const ModalDriver picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
                 testsupport::chooseByKeys(QStringLiteral("TRA50"));
             });
             commitByKeys(f, row, c.issued, QStringLiteral("900"));
             EXPECT_EQ(f.flexMSEntry->textMatrix(row, c.code), "TRA50");
             return f.flexMSEntry->textMatrix(row, c.stock);
         }},
        {"employee medicines", "MET500",
         [this] {
             auto& f = ui::defaultForm<company::frmEmployee>();
             showForInput(f);
             EXPECT_EQ(focusedWidget(), f.txtHospNum.data());
             typeKeys(QStringLiteral("1003B"));
             boxes.answer(vb::vbNo); // not a fringe benefit: the company list asks for the account
             {
                 const ModalDriver accounts = ModalDriver::forName(
                     QStringLiteral("clsCompanyList"), [](QDialog&) { chooseByKeys(QStringLiteral("DELA ROSA")); });
                 pressEnter();
             }
             EXPECT_EQ(boxes.last().prompt, "Is this a fringe benefit?");
             EXPECT_EQ(f.txtAcctNum->text(), "E1001");
             // A name opens the drug list, where the pharmacist takes the item.
             const ModalDriver picker = ModalDriver::forDialog<hospital::PickerDialog>([](hospital::PickerDialog&) {
                 testsupport::chooseByKeys(QStringLiteral("MET500"));
             });
             commitByKeys(f, 1, 1, QStringLiteral("MET500"));
             EXPECT_EQ(f.flexMSEntry->textMatrix(1, 1), "MET500");
             return f.flexMSEntry->textMatrix(1, 5);
         }},
        {"unit dose", "MET500",
         [] {
             auto& f = ui::defaultForm<unitdose::frmUDEntry>();
             f.PatientID = QStringLiteral("24000101");
             showForInput(f);
             for (int r = 1; r < f.flexMSEntry->rows(); ++r)
                 if (f.flexMSEntry->textMatrix(r, unitdose::col::kCode) == "MET500")
                     return f.flexMSEntry->textMatrix(r, unitdose::col::kStock);
             return QStringLiteral("not listed");
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        const QString item = QString::fromLatin1(k.item);
        ASSERT_NE(onHand(item, "20"), onHand(item, "everywhere"));
        const QString shown = k.shown();
        EXPECT_EQ(vb::val(shown), onHand(item, "20")) << shown.toStdString();
        boxes.clear();
        ui::resetDefaultForms();
    }
}

// Issued beyond the main pharmacy's stock, though the pharmacy and its
// satellites hold enough together: the over-stock question is asked.
TEST_F(ShownStock, AnOutPatientLineAboveThePharmacysStockAsksTheOverStockQuestion)
{
    auto& f = ui::defaultForm<requests::frmCommEntryOP>();
    f.StationName = QStringLiteral("OUT-PATIENT DEPT");
    f.RequestedStationID = QStringLiteral("OPD");
    f.PatientID = QStringLiteral("1001A");
    showForInput(f);
    const double here = onHand(QStringLiteral("LOS50"), QStringLiteral("20"));
    ASSERT_GT(onHand(QStringLiteral("LOS50"), QStringLiteral("everywhere")), here + 100);
    const auto& c = requests::kOutpatientColumns;
    const ModalDriver large = overQty(true);
    {
        const ModalDriver cancel = overStock("cancel");
        commitByKeys(f, 1, c.issued, QString::number(here + 100));
        EXPECT_EQ(cancel.count(), 1);
        EXPECT_EQ(f.flexMSEntry->textMatrix(1, c.issued), "30");
    }
    // Proceed, and the pharmacy's stock goes below zero by what was issued
    // beyond it: the one the pharmacist was asked about.
    {
        const ModalDriver proceed = overStock("proceed");
        commitByKeys(f, 1, c.issued, QString::number(here + 100));
        EXPECT_EQ(proceed.count(), 1);
    }
    boxes.answer(vb::vbYes); // the amount above 5,000 is meant
    clickOn(f.cmdSave);
    EXPECT_EQ(onHand(QStringLiteral("LOS50"), QStringLiteral("20")), -100);
}

} // namespace

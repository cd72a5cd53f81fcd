// The company and employee forms' main roads as a pharmacist drives them,
// with keys and clicks only: each form opened as the main window opens it,
// the patient or employee typed and Enter, the mark-up or the account, a
// scanned barcode and typed codes in the grid, the doctor, and Print or Save
// by mouse or accelerator; then the posted lines and the printed slip.
#include "company/frmEmployee.h"
#include "company/frmEntryMarkup.h"
#include "company/frmEntryOPMarkUp.h"
#include "entry/TypeABPanel.h"
#include "platform/ui/Controls.h"
#include "posting/PostingFixture.h"
#include "support/NextCode.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace testsupport;

namespace {

constexpr const char* kBarcode = "4800016000015";

class CompanyRoad : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        hospital_.sql("UPDATE Inventory.tbInvMaster SET Barcode = ? WHERE ItemID = '10001'", {QString::fromLatin1(kBarcode)});
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 12.5 WHERE ItemID = '10003'");
        hospital_.sql("UPDATE Inventory.tbInvMaster SET ListCost = 2 WHERE ItemID = '10001'");
        hospital_.data().doctor(QStringLiteral("D002"), QStringLiteral("REYES"), QStringLiteral("JOSE"));
    }
    void TearDown() override
    {
        // A window the pharmacist was not meant to meet fails the road.
        EXPECT_TRUE(unexpected_.windows.isEmpty()) << unexpected_.windows.join(QStringLiteral(", ")).toStdString();
        boxes_.clear();
        ui::defaultForm<company::frmEntryMarkup>().discard();
        ui::defaultForm<company::frmEntryOPMarkUp>().discard();
        ui::defaultForm<company::frmEmployee>().discard();
        PostingFixture::TearDown();
    }

    // Scans item 10001 and types 10003 on the next line, each with its
    // dosage and a quantity typed over the dosage's frequency.
    static void enterTwoLines()
    {
        scanCode(QString::fromLatin1(kBarcode));
        for (const char* key : {"OD", "3", "10003", "TID", "2"}) {
            typeKeys(QString::fromLatin1(key));
            pressEnter();
        }
    }

    // A modal window closed: the desktop hands the activation back to the
    // form underneath (there is no window manager here to do it).
    static void backTo(ui::Form& f) { activate(f.window()); }

    // On the employee form: the employee's number typed without a click,
    // "not a fringe benefit" answered, and the account picked from the list
    // by name.
    void pickNavarrosAccount(company::frmEmployee& f)
    {
        {
            auto accounts = ModalDriver::forName(QStringLiteral("clsCompanyList"), [](QDialog&) {
                typeKeys(QStringLiteral("NAVARRO"));
                pressEnter();
            });
            boxes_.answer(vb::vbNo);
            EXPECT_TRUE(nextCodeArrivesWhole(f.txtHospNum, QStringLiteral("6002B"), KeyedIn::Typed));
            EXPECT_EQ(boxes_.last().prompt, "Is this a fringe benefit?");
            EXPECT_EQ(accounts.count(), 1);
        }
        backTo(f);
    }

    // Quantity, amount, doctor, account and verifier of the one posted line
    // of the item, as texts.
    QStringList postedLine(const char* item, const QString& idNum)
    {
        const db::Recordset r = hospital_.sql(
            "SELECT Quantity, Amount, DoctorID, AccountNum, VerifyID FROM Inventory.tbInvStockCard "
            "WHERE ItemID = ? AND IdNum = ?",
            {QString::fromLatin1(item), idNum});
        QStringList out;
        if (r.recordCount() == 1)
            for (const QVariant& v : r.rows().first())
                out << v.toString();
        return out;
    }
};

TEST_F(CompanyRoad, CompanyMedicinesForAnInPatient)
{
    RecordingPrintSink printer;
    auto& f = ui::defaultForm<company::frmEntryMarkup>();
    showForInput(f);
    EXPECT_EQ(focusedWidget(), f.txtFind.data());

    // The mark-up first; Enter there leaves the focus in the box while no
    // cell is being edited.
    clickOn(f.txtMarkUp);
    typeKeys(QStringLiteral("20"));
    pressEnter();
    EXPECT_EQ(focusedWidget(), f.txtMarkUp.data());

    clickOn(f.txtFind);
    typeKeys(QString::fromLatin1(kAdmission));
    pressEnter();
    ASSERT_TRUE(f.patient().accepted);
    // The scanner's first digit right after the look-up's Enter arrives too.
    enterTwoLines();
    EXPECT_EQ(cell(f, 1, 1), "10001");
    EXPECT_EQ(cell(f, 1, 6), "7.20");
    EXPECT_EQ(cell(f, 2, 1), "10003");
    EXPECT_EQ(cell(f, 2, 6), "30.00");

    clickOn(f.txtDocCode);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("D002"));
    pressEnter();
    EXPECT_TRUE(f.lblPatInfo[3]->text().contains("REYES, JOSE"));
    clickOn(f.cmdPrintSave);

    EXPECT_EQ(postedLine("10001", kAdmission), (QStringList{"3", "7.2", "D002", "", ""}));
    EXPECT_EQ(postedLine("10003", kAdmission), (QStringList{"2", "30", "D002", "", ""}));
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaCompanyMeds WHERE MarkUp = 20").toInt(), 2);
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("CRUZ, JUAN"));
    // The company's slip prints the patient as its form shows him: no bed,
    // station or age, which the form does not show.
    for (const char* shown : {"Room: 201 (2F)", "2F - Second Floor Ward", "Age/Sex: 54 M"})
        EXPECT_FALSE(printer.jobs[0].text().contains(QString::fromLatin1(shown))) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_FALSE(f.cmdClearRow->isEnabled());

    // The next patient's number, typed without a click.
    EXPECT_TRUE(nextCodeArrivesWhole(f.txtFind, QString::fromLatin1(kAdmission), KeyedIn::Typed));
    EXPECT_TRUE(f.patient().accepted);
    pressEscape();
    EXPECT_FALSE(f.isLoaded()) << "Esc closes the form";
}

TEST_F(CompanyRoad, CompanyMedicinesForAnOutPatient)
{
    // A company patient's visit of yesterday, open for late charges only;
    // LOSARTAN is a dangerous drug the doctor has no licence for, and the
    // site asks for supervisors and checks prescribers on other forms.
    hospital_.data().company(QStringLiteral("C-IN"), QStringLiteral("MARK-UP CO"), {}, 0, false);
    hospital_.data().patient({"5002A", "H5002", "VILLA", "ROSA", "", "F", "1985-02-01", true, "2024-07-02 08:00:00", "",
                              "ER", "D001", "C-IN", "", "", false, false});
    hospital_.sql("UPDATE Patient_Data.tbOutPatient SET LateCharges = 1 WHERE IDNum = '5002A'");
    hospital_.user(QStringLiteral("SUP01"), QStringLiteral("Secret1"), true);
    hospital_.sql("INSERT INTO Inventory.tbInvClassification (ItemClassificationID, ItemClassificationName) "
                  "VALUES ('DD', 'Dangerous Drug')");
    hospital_.sql("UPDATE Inventory.tbInvMaster SET ItemClassificationID = 'DD' WHERE ItemID = '10003'");
    hospital_.sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('93', 1)");
    gIsHasValidation = true;
    RecordingPrintSink printer;
    auto& f = ui::defaultForm<company::frmEntryOPMarkUp>();
    showForInput(f);
    EXPECT_EQ(focusedWidget(), f.txtHospNum.data());

    typeKeys(QStringLiteral("5002a")); // upper-cased as typed
    {
        auto supervisor = ModalDriver::forName(QStringLiteral("frmDeletePassword"), [](QDialog&) {
            typeKeys(QStringLiteral("SUP01"));
            pressEnter();
            typeKeys(QStringLiteral("Secret1"));
            pressEnter();
        });
        pressEnter();
        EXPECT_EQ(supervisor.count(), 1);
    }
    backTo(f);
    ASSERT_TRUE(f.patient().accepted);
    EXPECT_EQ(f.txtHospNum->text(), "5002A");
    // The account comes with the visit; Enter takes it and opens the grid.
    EXPECT_EQ(focusedWidget(), f.txtAcctNum.data());
    pressEnter();
    EXPECT_EQ(f.lblAccount->text(), " MARK-UP CO");
    clickOn(f.txtMarkUp);
    typeKeys(QStringLiteral("25"));
    pressEnter();
    EXPECT_EQ(focusedWidget(), f.txtEntry.data());
    enterTwoLines();
    EXPECT_EQ(cell(f, 1, 6), "7.50");
    EXPECT_EQ(cell(f, 2, 6), "31.25");
    EXPECT_EQ(f.lblNet->text(), " 38.75");

    clickOn(f.txtDocCode);
    pressKey(Qt::Key_A, Qt::ControlModifier);
    typeKeys(QStringLiteral("d002"));
    pressEnter();
    EXPECT_EQ(f.lblDoctor->text(), " REYES, JOSE");
    clickOn(f.cmdPrintSave);

    // Each line under the company's account, with the supervisor who let
    // the late charges in as verifier; the slip names the station.
    EXPECT_EQ(postedLine("10001", "5002A"), (QStringList{"3", "7.5", "D002", "C-IN", "SUP01"}));
    EXPECT_EQ(postedLine("10003", "5002A"), (QStringList{"2", "31.25", "D002", "C-IN", "SUP01"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM Inventory.tbPharmaCompanyMeds WHERE MarkUp = 25").toInt(), 2);
    ASSERT_EQ(printer.jobs.size(), 1);
    const QString slip = printer.jobs[0].text();
    EXPECT_TRUE(slip.contains("VILLA, ROSA"));
    EXPECT_TRUE(slip.contains("Emergency Room")) << slip.toStdString();
    EXPECT_TRUE(slip.contains("(C-IN)MARK-UP CO")) << slip.toStdString();
    // The doctor the form sends is printed as the doctor; an out-patient has
    // no room, and the lines no dosage to print.
    EXPECT_TRUE(slip.contains("Doctor: REYES, JOSE")) << slip.toStdString();
    EXPECT_FALSE(slip.contains("Room: REYES")) << slip.toStdString();
    EXPECT_FALSE(printer.jobs[0].document.headings.contains(QStringLiteral("Dosage")));
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_FALSE(f.cmdClearRow->isEnabled());

    // The next patient's number, typed without a click.
    {
        auto supervisor = ModalDriver::forName(QStringLiteral("frmDeletePassword"), [](QDialog&) {
            typeKeys(QStringLiteral("SUP01"));
            pressEnter();
            typeKeys(QStringLiteral("Secret1"));
            pressEnter();
        });
        EXPECT_TRUE(nextCodeArrivesWhole(f.txtHospNum, QStringLiteral("5002A"), KeyedIn::Typed));
        EXPECT_EQ(supervisor.count(), 1) << "the late charges are let in again";
    }
    EXPECT_TRUE(f.patient().accepted);
    pressEscape();
    EXPECT_FALSE(f.isLoaded()) << "Esc closes the form";
}

// A patient of the master file picked by name, saved with the accelerator:
// the lines open one new visit, each company-medicine record is kept under
// "NEWOPD" with the slip that leads to it, and the form waits for the next
// patient with its totals blank. The form prices by mark-up only: it shows
// no MDRP legend, whatever the MDRP switch says.
TEST_F(CompanyRoad, CompanyMedicinesForAMasterRecordSaved)
{
    hospital_.data().company(QStringLiteral("C-IN"), QStringLiteral("MARK-UP CO"), {}, 0, false);
    hospital_.sql("INSERT INTO Patient_Data.tbMaster (HospNum, LastName, FirstName, Sex, BirthDate, AccountNum) VALUES "
                  "('H3900', 'MASTERSON', 'ONLY', 'M', '1950-01-01', 'C-IN')");
    hospital_.sql("INSERT INTO Inventory.tbPharmaSwitch (IDKey, KeyValue) VALUES ('12', 1)");
    auto& f = ui::defaultForm<company::frmEntryOPMarkUp>();
    showForInput(f);
    EXPECT_FALSE(f.Label5->isVisible()) << "no MDRP legend";

    typeKeys(QStringLiteral("masterson"));
    {
        auto records = ModalDriver::forName(QStringLiteral("frmOPDListPreviousPicker"), [](QDialog& d) {
            activate(d.window());
            pressKey(Qt::Key_Down);
            pressEnter();
        });
        pressEnter();
        EXPECT_EQ(records.count(), 1);
    }
    backTo(f);
    ASSERT_EQ(f.txtHospNum->text(), "NEW");
    EXPECT_EQ(f.lblAccount->text(), " MARK-UP CO");
    clickOn(f.txtMarkUp);
    typeKeys(QStringLiteral("20"));
    pressEnter();
    ASSERT_EQ(focusedWidget(), f.txtEntry.data());
    enterTwoLines();
    EXPECT_EQ(f.lblNet->text(), " 37.20");
    pressAccelerator('s');

    const QString visit = scalar("SELECT DISTINCT IdNum FROM Inventory.tbInvStockCard WHERE HospNum = 'H3900'").toString();
    EXPECT_FALSE(visit.isEmpty());
    EXPECT_NE(visit, "NEWOPD");
    const db::Recordset records = hospital_.sql(
        "SELECT m.IdNum, m.HospNum, s.IdNum FROM Inventory.tbPharmaCompanyMeds m JOIN Inventory.tbInvStockCard s "
        "ON s.RefNum = m.ChargeSlip AND s.ItemID = m.ItemID ORDER BY m.ItemID");
    ASSERT_EQ(records.recordCount(), 2);
    for (long i = 0; i < records.recordCount(); ++i) {
        EXPECT_EQ(records.value(i, 0).toString(), "NEWOPD");
        EXPECT_EQ(records.value(i, 1).toString(), "H3900");
        EXPECT_EQ(records.value(i, 2).toString(), visit);
    }
    EXPECT_TRUE(f.BlankRow(1));
    // The totals as the opening shows them, for the next patient.
    for (QLabel* total : {f.lblGross.data(), f.lblDiscount.data(), f.lblNet.data()})
        EXPECT_EQ(total->text(), " 0.00") << total->objectName().toStdString();
    EXPECT_FALSE(f.Label5->isVisible());
    pressEscape();
    EXPECT_FALSE(f.isLoaded()) << "Esc closes the form";
}

TEST_F(CompanyRoad, EmployeeMedicines)
{
    auto& d = hospital_.data();
    d.company(QStringLiteral("E2001"), QStringLiteral("NAVARRO, GRACE (Employee)"), QStringLiteral("S"), 1000, false);
    d.patient({"6002B", "H6002", "NAVARRO", "GRACE", "", "F", "1992-10-03", true, "2024-07-03 08:00:00", "", "OPD",
               "D001", "E2001"});
    hospital_.sql("INSERT INTO Inventory.tbPharmaDiscounts (Discount, TypeA, TypeB) VALUES (5, 1, 0), (10, 1, 0)");
    RecordingPrintSink printer;
    auto& f = ui::defaultForm<company::frmEmployee>();
    showForInput(f);
    EXPECT_EQ(focusedWidget(), f.txtHospNum.data());
    // The highest rate first, and chosen.
    EXPECT_EQ(f.discountPanel->cmbA->itemText(0), "10%");
    EXPECT_EQ(f.discountPanel->cmbA->currentText(), "10%");

    // Not a fringe benefit: the employee's account is picked by name.
    pickNavarrosAccount(f);
    EXPECT_EQ(f.txtAcctNum->text(), "E2001");
    enterTwoLines();
    EXPECT_EQ(cell(f, 1, 1), "10001");
    EXPECT_EQ(cell(f, 1, 6), "12.00");
    EXPECT_EQ(cell(f, 2, 6), "40.00");

    clickOn(f.discountPanel->chkTypeA);
    pickItem(f.discountPanel->cmbA, QStringLiteral("5%"));
    clickOn(f.discountPanel->cmdApplyA);
    EXPECT_EQ(f.lblNet->text(), " 49.40");
    clickCell(f.flexMSEntry, 1, 1); // back on the first line, which could be cancelled
    EXPECT_TRUE(f.cmdClearRow->isEnabled());
    clickOn(f.cmdPrintSave);

    const db::Recordset posted = hospital_.sql(
        "SELECT ItemID, Quantity, Amount, AccountNum, Discount, UnitPrice FROM Inventory.tbInvStockCard "
        "WHERE IdNum = '6002B' ORDER BY ItemID");
    ASSERT_EQ(posted.recordCount(), 2);
    EXPECT_EQ(posted.rows()[0][3].toString(), "E2001");
    // Each line at its price before the 5 %, the discount beside what is
    // charged: 3 x 4.00 = 12.00 less 0.60 is 11.40; 2 x 20.00 = 40.00 less 2.00 is 38.00.
    QStringList lines;
    for (const auto& r : posted.rows())
        lines << QStringList{r[0].toString(), r[1].toString(), r[5].toString(), r[4].toString(), r[2].toString()}
                     .join(QStringLiteral(" | "));
    EXPECT_EQ(lines, (QStringList{"10001 | 3 | 4 | 0.6 | 11.4", "10003 | 2 | 20 | 2 | 38"}));
    ASSERT_EQ(printer.jobs.size(), 1);
    EXPECT_TRUE(printer.jobs[0].text().contains("NAVARRO, GRACE"));
    // The slip's total row adds its columns up: 0.60 + 2.00 discounted, no
    // VAT added, 11.40 + 38.00 = 49.40 charged, which already has the
    // discount off it.
    QStringList total;
    for (const report::ReportRow& row : printer.jobs[0].document.rows())
        if (row.kind == report::ReportRow::Summary && row.cells.value(0) == "Total Amount")
            total = row.cells;
    EXPECT_EQ(total, (QStringList{"Total Amount", "", "", "", "2.60", "0.00", "49.40"}));
    EXPECT_FALSE(printer.jobs[0].text().contains("Less")) << printer.jobs[0].text().toStdString();
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_FALSE(f.cmdClearRow->isEnabled()) << "no line to cancel after the save";

    // The next purchase starts again on the first line.
    pickNavarrosAccount(f);
    EXPECT_EQ(focusedWidget(), f.flexMSEntry.data());
    pressEnter();
    EXPECT_EQ(focusedWidget(), f.txtEntry.data());
    EXPECT_EQ(f.flexMSEntry->row(), 1);
    pressEscape();
    EXPECT_FALSE(f.isLoaded()) << "Esc closes the form";
}

} // namespace

namespace {

// The mark-up box is a Tab stop of its frame, where it shows, not the stop
// after Exit; Alt+P is the employee form's Print alone.
TEST_F(CompanyRoad, TheMarkUpBoxTakesTabWithItsFrameAndAltPIsPrint)
{
    for (ui::Form* form : {static_cast<ui::Form*>(&ui::defaultForm<company::frmEntryMarkup>()),
                           static_cast<ui::Form*>(&ui::defaultForm<company::frmEntryOPMarkUp>())}) {
        SCOPED_TRACE(form->window() ? form->window()->objectName().toStdString() : std::string());
        showForInput(*form);
        QWidget* markUp = form->window()->findChild<QLineEdit*>(QStringLiteral("txtMarkUp"));
        auto* exit = form->window()->findChild<QPushButton*>(QStringLiteral("cmdClose"));
        ASSERT_NE(markUp, nullptr);
        ASSERT_NE(exit, nullptr);
        exit->setFocus();
        pressTab();
        EXPECT_NE(focusedWidget(), markUp) << "Tab from Exit went to the mark-up box";
        markUp->setFocus();
        pressBacktab();
        EXPECT_TRUE(markUp->parentWidget()->isAncestorOf(focusedWidget()))
            << "Shift+Tab from the mark-up box left its frame for "
            << (focusedWidget() ? focusedWidget()->objectName().toStdString() : "nothing");
        form->discard();
    }

    auto& f = ui::defaultForm<company::frmEmployee>();
    showForInput(f);
    int calls = 0;
    f.cmdPrintSave->setEnabled(true);
    QObject::connect(f.cmdPrintSave, &QPushButton::pressed, [&] { ++calls; });
    // The save it starts stops at its first check: no account.
    boxes_.expect(QStringLiteral("Invalid Account Number!"));
    pressAccelerator(QLatin1Char('P'));
    EXPECT_EQ(calls, 1) << "Alt+P did not press Print at once";
}

} // namespace

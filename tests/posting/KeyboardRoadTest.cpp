// The manual posting forms as a pharmacist drives them, with keys and clicks
// only: opened as the main window opens them, the patient's number typed
// and Enter, items typed or scanned into the code cell with the dosage and
// quantity after them, the doctor's code typed and Enter, then Print or
// Save; the stock card and the printed slip show what was typed.
#include "PostingFixture.h"
#include "hospital/components/PickerDialog.h"
#include "support/NextCode.h"
#include "support/UserInput.h"

#include <QTableWidget>

using namespace posting;
using namespace testsupport;

namespace {

class PostingByKeyboard : public PostingFixture {
protected:
    void SetUp() override
    {
        PostingFixture::SetUp();
        hospital_.data().doctor(QStringLiteral("D002"), QStringLiteral("REYES"), QStringLiteral("JOSE"));
    }

    // One line from the code cell the grid is on (its editor open, or the
    // grid itself focused): the item scanned, the dosage typed (in small
    // letters) and Enter, the quantity typed over the dosage's own and
    // Enter; the editor then waits on the next code.
    static void scanLine(ManualPostingForm& f, const QString& code, const QString& dosage, const QString& quantity)
    {
        const int row = f.flexMSEntry->row();
        ASSERT_EQ(f.flexMSEntry->col(), 1);
        scanCode(code);
        EXPECT_EQ(cell(f, row, 1), code);
        ASSERT_EQ(f.editor()->editCol(), 3);
        typeKeys(dosage.toLower());
        pressEnter();
        EXPECT_EQ(cell(f, row, 3), dosage);
        ASSERT_EQ(f.editor()->editCol(), 4);
        typeKeys(quantity);
        pressEnter();
        EXPECT_EQ(cell(f, row, 4), quantity);
        EXPECT_EQ(f.editor()->editRow(), row + 1);
        EXPECT_EQ(f.editor()->editCol(), 1);
    }

    // The doctor's box: its code typed over and Enter.
    static void typeDoctor(ManualPostingForm& f, const QString& code)
    {
        clickOn(f.txtDocCode);
        f.txtDocCode->selectAll();
        typeKeys(code.toLower());
        pressEnter();
    }

    QString postedLines(const QString& idNum)
    {
        const db::Recordset rs = hospital_.sql(
            "SELECT group_concat(ItemID || ' ' || DosageID || ' ' || printf('%g', Quantity) || ' ' || DoctorID, ', ') "
            "FROM (SELECT * FROM Inventory.tbInvStockCard WHERE IdNum = ? ORDER BY ItemID)",
            {idNum});
        return rs.value(0, 0).toString();
    }
};

} // namespace

TEST_F(PostingByKeyboard, TheCodeTypedOrScannedAfterTheLookUpArrivesWhole)
{
    for (bool scanned : {false, true}) {
        SCOPED_TRACE(scanned ? "scanned" : "typed");
        auto& f = ui::defaultForm<frmEntry>();
        showForInput(f);
        clickOn(f.txtFind);
        typeKeys(QString::fromLatin1(kAdmission));
        pressEnter();
        ASSERT_TRUE(f.patient().accepted);
        if (scanned) {
            scanCode(QStringLiteral("10001"));
            EXPECT_EQ(cell(f, 1, 1), "10001");
            EXPECT_TRUE(cell(f, 1, 2).contains("PARACETAMOL")) << cell(f, 1, 2).toStdString();
        } else {
            typeKeys(QStringLiteral("10001"));
            EXPECT_EQ(f.txtEntry->text(), "10001");
            EXPECT_EQ(focusedWidget(), f.txtEntry.data());
        }
        f.discard();
    }
}

// The patient's number typed and Enter, then at once an item scanned (a
// burst of keys and Enter) to whatever has the focus: the item lands on the
// first line, and the patient box still holds the patient's number alone.
TEST_F(PostingByKeyboard, TheScanAfterThePatientsEnterLandsOnTheFirstLine)
{
    auto& in = ui::defaultForm<frmEntry>();
    auto& out = ui::defaultForm<frmEntryOP>();
    in.load();
    out.load();
    const struct {
        const char* form;
        ManualPostingForm* f;
        QLineEdit* box;
        const char* number;
    } cases[] = {
        {"in-patient", &in, in.txtFind, kAdmission},
        {"out-patient", &out, out.txtHospNum, kVisit},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.form);
        showForInput(*k.f);
        ASSERT_EQ(focusedWidget(), k.box);
        typeKeys(QString::fromLatin1(k.number));
        pressEnter();
        scanCode(QStringLiteral("10001"));
        EXPECT_EQ(cell(*k.f, 1, 1), "10001");
        EXPECT_TRUE(cell(*k.f, 1, 2).contains("PARACETAMOL")) << cell(*k.f, 1, 2).toStdString();
        EXPECT_EQ(k.box->text().trimmed(), QString::fromLatin1(k.number));
        k.f->discard();
    }
}

TEST_F(PostingByKeyboard, InpatientAdmissionLinesDoctorAndPrint)
{
    // The main window shows the form and sets nothing: the pharmacist starts
    // with the admission number.
    auto& f = ui::defaultForm<frmEntry>();
    showForInput(f);
    ASSERT_EQ(focusedWidget(), f.txtFind.data());
    typeKeys(QString::fromLatin1(kAdmission));
    pressEnter();
    ASSERT_TRUE(f.patient().accepted);
    const QString slip = f.lblPatInfo[5]->text().trimmed();

    // The look-up's Enter left the focus in the first code cell.
    ASSERT_EQ(focusedWidget(), f.txtEntry.data());
    scanLine(f, QStringLiteral("10001"), QStringLiteral("TID"), QStringLiteral("2"));

    typeDoctor(f, QStringLiteral("D002"));
    EXPECT_EQ(f.txtDocCode->text(), "D002");
    EXPECT_EQ(f.lblPatInfo[3]->text(), " DR. REYES, JOSE");
    // The doctor's Enter gives the grid the focus: the next code scanned
    // arrives whole while the focus moves on into the cell's editor.
    ASSERT_EQ(focusedWidget(), f.flexMSEntry.data());
    scanLine(f, QStringLiteral("10002"), QStringLiteral("OD"), QStringLiteral("3"));
    EXPECT_EQ(f.lblPatInfo[6]->text(), " 308.00");

    // Alt+P is Print's alone: its first press prints.
    RecordingPrintSink printer;
    pressAccelerator(QLatin1Char('p'));

    EXPECT_EQ(postedLines(QString::fromLatin1(kAdmission)), "10001 TID 2 D002, 10002 OD 3 D002");
    EXPECT_EQ(scalar("SELECT group_concat(DISTINCT RefNum) FROM Inventory.tbInvStockCard").toString(), slip);
    ASSERT_EQ(printer.jobs.size(), 1);
    for (const QString& shown : {slip, QStringLiteral("CRUZ, JUAN"), QStringLiteral("PARACETAMOL")})
        EXPECT_TRUE(printer.jobs[0].text().contains(shown)) << shown.toStdString();
    // Cleared for the next patient, whose number goes where the focus is.
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_TRUE(nextCodeArrivesWhole(f.txtFind, QString::fromLatin1(kAdmission), KeyedIn::Scanned));
    EXPECT_TRUE(f.patient().accepted);
    // Esc closes the form: nothing was typed for this patient.
    pressEscape();
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(PostingByKeyboard, OutpatientPickedByNameLinesDoctorAndSave)
{
    auto& f = ui::defaultForm<frmEntryOP>();
    showForInput(f);
    ASSERT_EQ(focusedWidget(), f.txtHospNum.data());
    // A name is not a number: the list of visits opens on it, and the
    // pharmacist clicks the visit and takes it with Enter.
    auto picker = ModalDriver::forName(QStringLiteral("frmOPDListPicker"), [](QDialog& d) {
        auto& list = dynamic_cast<hospital::PickerDialog&>(d);
        EXPECT_EQ(list.searchText(), "REYES");
        ASSERT_EQ(list.resultCount(), 1);
        QTableWidget* rows = list.resultGrid();
        clickAt(rows->viewport(), rows->visualItemRect(rows->item(0, 0)).center());
        pressEnter();
    });
    typeKeys(QStringLiteral("reyes"));
    pressEnter();
    EXPECT_EQ(picker.count(), 1);
    ASSERT_TRUE(f.patient().accepted);
    EXPECT_EQ(f.txtHospNum->text(), QString::fromLatin1(kVisit));
    EXPECT_EQ(f.lblPatInfo[0]->text().trimmed(), "REYES, LINDA");

    typeDoctor(f, QStringLiteral("D002"));
    EXPECT_EQ(f.lblDoctor->text().trimmed(), "REYES, JOSE");
    // The doctor's Enter took the pharmacist to the first code.
    scanLine(f, QStringLiteral("10001"), QStringLiteral("TID"), QStringLiteral("2"));
    EXPECT_FALSE(f.lblNet->text().trimmed().isEmpty());

    pressAccelerator('s');

    EXPECT_EQ(postedLines(QString::fromLatin1(kVisit)), "10001 TID 2 D002");
    EXPECT_TRUE(f.BlankRow(1));
    EXPECT_TRUE(nextCodeArrivesWhole(f.txtHospNum, QString::fromLatin1(kVisit), KeyedIn::Typed));
    EXPECT_TRUE(f.patient().accepted);
    pressEscape();
    EXPECT_FALSE(f.isLoaded());
}

// Another patient's number typed over lines not yet saved: No to "Discard
// them?" keeps the lines and puts the patient they are for back in the box,
// so the window never shows one patient while it posts for another.
TEST_F(PostingByKeyboard, KeepingTheLinesPutsTheirPatientBackInTheBox)
{
    hospital_.admit(QStringLiteral("24000502"), QStringLiteral("SANTOS"), QStringLiteral("ANA"));
    hospital_.data().patient({"5002A", "H5002", "LIM", "ROSA", "", "F", "1985-01-20", true, "2024-07-03 08:30:00", "",
                              "OPD", "D001"});
    struct Case {
        const char* form;
        ManualPostingForm* f;
        QLineEdit* box;
        const char* first;
        const char* second;
        const char* shownFirst;
    };
    auto& in = ui::defaultForm<frmEntry>();
    auto& out = ui::defaultForm<frmEntryOP>();
    in.load();
    out.load();
    const Case cases[] = {
        {"in-patient", &in, in.txtFind, kAdmission, "24000502", " 24000501"},
        {"out-patient", &out, out.txtHospNum, kVisit, "5002A", kVisit},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.form);
        showForInput(*k.f);
        clickOn(k.box);
        k.box->selectAll();
        typeKeys(QString::fromLatin1(k.first));
        pressEnter();
        if (k.f == &out)
            typeDoctor(*k.f, QStringLiteral("D002"));
        scanLine(*k.f, QStringLiteral("10001"), QStringLiteral("TID"), QStringLiteral("2"));

        clickOn(k.box);
        k.box->selectAll();
        typeKeys(QString::fromLatin1(k.second));
        boxes_.answer(vb::vbNo);
        pressEnter();
        EXPECT_EQ(boxes_.last().prompt, "The lines entered for the previous patient are not saved. Discard them?");
        EXPECT_EQ(k.box->text(), QString::fromLatin1(k.shownFirst));
        EXPECT_EQ(cell(*k.f, 1, 1), "10001");

        // Saved, the lines go to the patient the box shows.
        boxes_.clear();
        RecordingPrintSink printer;
        pressAccelerator('s');
        EXPECT_TRUE(postedLines(QString::fromLatin1(k.first)).startsWith("10001 TID 2 "))
            << postedLines(QString::fromLatin1(k.first)).toStdString();
        EXPECT_EQ(postedLines(QString::fromLatin1(k.second)), "");
        boxes_.clear();
        k.f->discard();
    }
}

// The report dialogs of codes 50 to 95 as a pharmacist uses them: what each
// checks, and the request each writes into the viewer.
#include "reports/frmItemLookup.h"
#include "reports/frmItemSearch.h"
#include "reports/frmLocDateRange.h"
#include "reports/frmPDEA.h"
#include "reports/frmReportDateRange.h"
#include "reports/frmReportEcart.h"
#include "reports/frmReportFilter.h"
#include "ReportsFixture.h"
#include "support/UserInput.h"

#include <QPushButton>
#include <QTest>

using namespace testsupport;

namespace {

// The viewer's request as the dialog wrote it, taken when the viewer opens
// and closed at once.
struct Request {
    int code = 0;
    QString start, end, patientType, location, classification, itemid, itemName;
};

class SecondHalfDialogs : public ReportsFixture {
protected:
    // Every viewer shown modally is recorded and closed.
    ModalDriver viewer = ModalDriver::forForm<reports::frmView>([this](reports::frmView& v) {
        requests.append({v.WhatReport, v.StartDate, v.EndDate, v.PatientType, v.LocationID, v.ItemClassificationID,
                         v.itemid, v.ItemName});
        v.unload();
    }).optional(); // some requests open no viewer, or open it beside the dialog
    QVector<Request> requests;

    // Loads a dialog as its menu item does (the type first) and shows it for input.
    template <class F>
    F& showDialog(qint16 type = 0)
    {
        F& f = open<F>(type);
        showForInput(f);
        return f;
    }

    // A click on one of the form's buttons by its name.
    static void click(ui::Form& f, const char* name)
    {
        if (!f.window()->isActiveWindow())
            activate(f.window());
        clickOn(f.control<QPushButton>(QString::fromLatin1(name)));
    }

    static void tick(QCheckBox* box, bool checked)
    {
        if (box->isChecked() != checked)
            clickOn(box);
        EXPECT_EQ(box->isChecked(), checked) << box->objectName().toStdString();
    }

    static int indexOf(const ui::DataCombo& combo, const QString& name)
    {
        for (int i = 0; i < combo.count(); ++i)
            if (combo.itemText(i).startsWith(name)) return i;
        return -1;
    }
};

} // namespace

TEST_F(SecondHalfDialogs, DateRangeRequestsTheCodeOfItsTypeAndSummary)
{
    const struct {
        int type;
        bool summary;
        int code;
    } cases[] = {{1, false, 54}, {1, true, 55}, {2, false, 53}, {2, true, 52}, {3, false, 50},
                 {3, true, 51},  {4, false, 62}, {5, false, 63}, {6, false, 77}, {7, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        auto& f = showDialog<reports::frmReportDateRange>(qint16(c.type));
        tick(f.chkSummary, c.summary);
        f.dpStartDate->setValue(QDate(2024, 6, 1));
        clickOn(f.cmdGenerate);
        if (c.code == 0) {
            EXPECT_TRUE(requests.isEmpty());
        } else {
            ASSERT_EQ(requests.size(), 1);
            EXPECT_EQ(requests[0].code, c.code);
            EXPECT_EQ(requests[0].start, "06/01/2024");
            EXPECT_EQ(requests[0].end, "07/03/2024"); // the server's today
        }
        EXPECT_TRUE(f.isLoaded()); // stays open for the next report
        clickOn(f.cmdClose);
        EXPECT_FALSE(f.isLoaded());
        requests.clear();
    }
}

TEST_F(SecondHalfDialogs, ECartRequestsItsPatientsAndHasNoCloseBox)
{
    auto& f = showDialog<reports::frmReportEcart>(11);
    EXPECT_FALSE(f.window()->hasCloseBox());
    EXPECT_TRUE(f.optPType[0]->isChecked());
    clickOn(f.cmdGenerate);
    clickOn(f.optPType[2]);
    clickOn(f.cmdGenerate);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].patientType, "ALL");
    EXPECT_EQ(requests[1].patientType, "OPD");
    EXPECT_EQ(requests[1].code, 80);
    EXPECT_EQ(requests[1].start, "07/03/2024");
    clickOn(f.cmdClose);
    EXPECT_FALSE(f.isLoaded());
}

TEST_F(SecondHalfDialogs, LocationDialogListsLocationsOnlyForTheLocationReports)
{
    auto& f = showDialog<reports::frmLocDateRange>(83);
    ASSERT_TRUE(f.cbLocation->isEnabled());
    const int satellite = indexOf(*f.cbLocation, QStringLiteral("Satellite Pharmacy"));
    ASSERT_GE(satellite, 0);
    pickItem(f.cbLocation, f.cbLocation->itemText(satellite));
    click(f, "cmdOK");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].code, 83);
    EXPECT_EQ(requests[0].location, "186");
    EXPECT_EQ(requests[0].classification, "%");
    EXPECT_EQ(requests[0].start, "07/03/2024");
    // At one site every request is for the main pharmacy.
    gClientName = QStringLiteral("X4TU");
    click(f, "cmdOK");
    EXPECT_EQ(requests[1].location, "20");
    click(f, "cmdCancel");
    EXPECT_FALSE(f.isLoaded());

    gClientName.clear();
    auto& byClass = showDialog<reports::frmLocDateRange>(84);
    EXPECT_FALSE(byClass.cbLocation->isEnabled());
    EXPECT_EQ(byClass.cbLocation->count(), 0);
    click(byClass, "cmdOK");
    EXPECT_EQ(requests[2].code, 84);
    EXPECT_EQ(requests[2].location, "");
}

TEST_F(SecondHalfDialogs, ConsumptionFiltersByTheChosenOrTypedClassification)
{
    // As the menu opens it at the sites that filter the consumption.
    auto& f = open<reports::frmLocDateRange>(91);
    f.FrameLoc->hide();
    f.chkClassification->show();
    f.frameClassification->show();
    showForInput(f);
    // Unticked, the classification takes no text: the report covers every one.
    EXPECT_FALSE(f.frameClassification->isEnabled());
    // Each control by its key: Alt+F ticks the filter, Alt+C leads to the
    // classification, Alt+D to the first date.
    pressAccelerator(QLatin1Char('f'));
    EXPECT_TRUE(f.chkClassification->isChecked());
    EXPECT_TRUE(f.frameClassification->isEnabled());
    pressAccelerator(QLatin1Char('c'));
    EXPECT_TRUE(f.cbClassification->isAncestorOf(focusedWidget()) || focusedWidget() == f.cbClassification.data());
    pressAccelerator(QLatin1Char('d'));
    EXPECT_TRUE(f.dpStartdate->isAncestorOf(focusedWidget()) || focusedWidget() == f.dpStartdate.data());
    pickItem(f.cbClassification,
             f.cbClassification->itemText(indexOf(*f.cbClassification, QStringLiteral("Dangerous Drugs"))));
    click(f, "cmdOK");
    retype(f.cbClassification, QStringLiteral("  ANTI  "));
    click(f, "cmdOK");
    tick(f.chkClassification, false);
    EXPECT_FALSE(f.frameClassification->isEnabled());
    click(f, "cmdOK");
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[0].classification, "DD");
    EXPECT_EQ(requests[1].classification, "ANTI");
    EXPECT_EQ(requests[2].classification, "%");
    EXPECT_EQ(requests[2].code, 91);
}

TEST_F(SecondHalfDialogs, CorrectedItemsCoverWholeDaysAndTakeTheLookedUpItem)
{
    auto& f = showDialog<reports::frmReportFilter>();
    retype(f.txtItemCode, QStringLiteral("TRA"));
    {
        QString searched, location;
        ModalDriver lookup = ModalDriver::forForm<reports::frmItemLookup>([&](reports::frmItemLookup& l) {
            searched = l.SearchString;
            location = l.LocationCode;
            gLookupValue = QStringLiteral("TRA50");
            l.ItemName = QStringLiteral("Tramadol 50 mg capsule");
            l.unload();
        });
        click(f, "cmdItemSearch");
        EXPECT_EQ(searched, "TRA");
        EXPECT_EQ(location, "20");
        EXPECT_EQ(f.txtItemCode->text(), "TRA50");
        EXPECT_EQ(f.txtItemName->text(), "Tramadol 50 mg capsule");
    }
    {
        // A look-up closed without a choice leaves both boxes, whatever an
        // earlier look-up left behind.
        ModalDriver cancelled =
            ModalDriver::forForm<reports::frmItemLookup>([](reports::frmItemLookup& l) { l.unload(); });
        gLookupValue = QStringLiteral("AMX500");
        click(f, "cmdItemSearch");
        EXPECT_EQ(f.txtItemCode->text(), "TRA50");
    }

    activate(f.window());
    retype(f.txtItemCode, QStringLiteral(" TRA50"));
    f.dpStartDate->setValue(QDateTime(QDate(2024, 6, 26), QTime(10, 15)));
    // OK with the keys; the dialog stays for the next request, as every
    // report dialog of the menu does.
    auto* ok = f.control<QPushButton>(QStringLiteral("cmdOK"));
    ok->setFocus();
    pressEnter();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].code, 95);
    EXPECT_EQ(requests[0].itemid, " TRA50");
    EXPECT_EQ(requests[0].start, "06/26/2024 00:00:00");
    EXPECT_EQ(requests[0].end, "07/03/2024 23:59:59");
    ASSERT_TRUE(f.isVisible());
    activate(f.window());
    pressEnter();
    EXPECT_EQ(requests.size(), 2);
}

namespace {

class DangerousDrugDialog : public SecondHalfDialogs {
protected:
    void SetUp() override
    {
        SecondHalfDialogs::SetUp();
        // A dangerous drug known by a numeric code, beside the demo's two.
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbInvMaster (ItemID, ItemName, ItemDesc, ItemClassificationID, "
                                     "ItemStatus) VALUES ('20450', 'Diazepam', '5 mg/mL ampule', 'DD', 0)"));
        hospital_.sql(QStringLiteral("INSERT INTO Inventory.tbInvent (ItemID, LocationID, OnHand) VALUES ('20450', '20', 12)"));
    }

    // Opens Item Search as the dialog's search does, records what it lists
    // and acts on it.
    QStringList searchShows(const QString& typed, std::function<void(reports::frmItemSearch&)> act = {})
    {
        QStringList listed;
        QString opened;
        ModalDriver search = ModalDriver::forForm<reports::frmItemSearch>([&](reports::frmItemSearch& s) {
            opened = s.txtItemCode->text();
            for (int r = 1; r < s.fgItems->rows(); ++r)
                listed << s.fgItems->textMatrix(r, 0);
            if (act) act(s);
            if (s.isLoaded()) s.unload();
        });
        retype(pdea().txtDRUG, typed);
        click(pdea(), "cmdSearch");
        EXPECT_EQ(search.count(), 1);
        EXPECT_EQ(opened, typed.trimmed());
        return listed;
    }

    reports::frmPDEA& pdea()
    {
        auto& f = ui::defaultForm<reports::frmPDEA>();
        if (!f.isLoaded())
            showForInput(f);
        else if (!f.window()->isActiveWindow())
            activate(f.window()); // the search closed: the desktop gives the activation back
        return f;
    }
};

} // namespace

TEST_F(DangerousDrugDialog, ACodeIsLookedUpAndAnyOtherTextIsSearched)
{
    // A dangerous drug's code fills the box without a search.
    pdea();
    typeKeys(QStringLiteral(" 20450 ")); // the box has the focus at opening
    pressEnter();
    EXPECT_EQ(pdea().txtDRUG->text(), "Diazepam 5 mg/mL ampule");
    EXPECT_EQ(pdea().chosenItem(), "20450");

    // Blank: every dangerous drug, by name; a code that is none: nothing.
    EXPECT_EQ(searchShows(QString()), (QStringList{"20450", "MOR10", "TRA50"}));
    EXPECT_EQ(searchShows(QStringLiteral("12345")), QStringList{""});
    EXPECT_EQ(searchShows(QStringLiteral("orph")), QStringList{"MOR10"});
    // Typed quotes and wildcards are text the names must hold.
    for (const char* hostile : {"x' or '1'='1", "%", "_", "[M]", "'; delete from tbInvMaster; --"})
        EXPECT_EQ(searchShows(QString::fromLatin1(hostile)), QStringList{""}) << hostile;
    EXPECT_EQ(hospital_.scalar(QStringLiteral("SELECT count(*) FROM Inventory.tbInvMaster")).toInt(), 19);
}

TEST_F(DangerousDrugDialog, SelectWritesTheDrugBackAndAnEmptyListKeepsTheSearchOpen)
{
    bool stayedOpen = false;
    searchShows(QStringLiteral("nothing like it"), [&](reports::frmItemSearch& s) {
        click(s, "cmdSELECT");
        stayedOpen = s.isLoaded();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(pdea().chosenItem(), "");

    searchShows(QStringLiteral("Tramadol"), [](reports::frmItemSearch& s) {
        clickCell(s.fgItems, 1, 0);
        click(s, "cmdSELECT");
    });
    EXPECT_EQ(pdea().txtDRUG->text(), "Tramadol 50 mg capsule");
    EXPECT_EQ(pdea().chosenItem(), "TRA50");
}

TEST_F(DangerousDrugDialog, GenerateRequestsTheChosenDrugOnlyAndClosesTheDialog)
{
    // Typed text that names no chosen drug is refused, also after a search
    // chose another drug (its edit lets go of that one).
    for (bool searchedFirst : {false, true}) {
        if (searchedFirst) {
            retype(pdea().txtDRUG, QStringLiteral("20450"));
            click(pdea(), "cmdSearch");
        }
        retype(pdea().txtDRUG, QStringLiteral("Morphine"));
        click(pdea(), "cmdOK");
        EXPECT_EQ(boxes_.last().prompt, "No item selected!");
        EXPECT_EQ(boxes_.last().icon(), vb::vbExclamation);
    }
    retype(pdea().txtDRUG, QStringLiteral("20450"));
    pressEnter();
    pdea().dtStartDate->setValue(QDate(2024, 7, 4));
    click(pdea(), "cmdOK");
    EXPECT_EQ(boxes_.last().prompt, "Invalid date!");
    EXPECT_EQ(boxes_.boxes().size(), 3);
    EXPECT_TRUE(pdea().isLoaded());

    // Equal dates are a period of one day; the viewer opens beside the main window.
    pdea().dtStartDate->setValue(QDate(2024, 7, 3));
    click(pdea(), "cmdOK");
    EXPECT_FALSE(ui::defaultForm<reports::frmPDEA>().isLoaded());
    EXPECT_TRUE(view().isVisible());
    EXPECT_EQ(view().WhatReport, 87);
    EXPECT_EQ(view().itemid, "20450");
    EXPECT_EQ(view().ItemName, "Diazepam 5 mg/mL ampule");
    EXPECT_EQ(view().StartDate, "07/03/2024");
    EXPECT_EQ(view().EndDate, "07/03/2024");
    view().unload();

    // Opened again: an empty box, today in both pickers, no drug chosen.
    EXPECT_EQ(pdea().txtDRUG->text(), "");
    EXPECT_EQ(pdea().chosenItem(), "");
    EXPECT_EQ(pdea().DTEndDate->value().date(), QDate(2024, 7, 3));
}

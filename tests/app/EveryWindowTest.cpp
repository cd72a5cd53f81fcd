// Every window the program opens, one table. For each window, as it opens:
// it has the keys (a window opened by a command of another window is the
// active one), the focus is on the control where its work starts (enabled,
// and editable where it is a box), a message box shown over it can be read
// and stands over it, and Esc does what the window's design says, else
// closes it as its Cancel, Exit or Close does.
#include "WindowSweep.h"

#include "platform/ui/Form.h"
#include "platform/vb/MsgBox.h"
#include "support/TextContrast.h"
#include "support/UserInput.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>

namespace {

using namespace windowsweep;

// What Esc does in a window.
enum class Esc {
    Closes,       // closes it (after its unsaved-entry question, when the row names one)
    Asks,         // asks the row's question; answered No, the window stays
    Ignored,      // nothing: the window has no Cancel, Exit or Close, or its design says so
    FocusToClose, // moves the focus to the window's Exit or Close button (cmdClose)
};

struct Row {
    const char* window;   // the window's name
    const char* focus;    // the control with the focus when it opens ("" for a window without controls)
    Esc esc;
    const char* question; // asked on Esc (Asks), or asked when work waits (Closes); may be empty
};

const char* const kUnsavedEntry = "You have unsaved entry.  Do you wish to exit?";

// A window can appear with the focus in different places (a list opened with
// a patient found has the focus in its grid); each place has its row.
const Row kRows[] = {
    // The main window and the lock screen.
    {"frmPharma", "treCategory", Esc::Asks, "Are you sure to close this program?"},
    {"frmLogOff", "txtEmplNo", Esc::Asks, "Are you sure to exit this program?"},
    {"frmShift", "optFirst", Esc::Ignored, ""},
    {"frmShift", "optSecond", Esc::Ignored, ""},
    {"frmShift", "optThird", Esc::Ignored, ""},
    {"frmLogin", "txtUserID", Esc::Closes, ""},
    // Ward requests, prescriptions, unit dose.
    {"frmCommEntry", "txtEntry", Esc::Closes, kUnsavedEntry},
    {"frmCommEntryOP", "txtEntry", Esc::Closes, kUnsavedEntry},
    {"frmCommEntryOP", "txtDocCode", Esc::Closes, kUnsavedEntry}, // the request names no doctor
    {"frmCommEntryPres", "txtEntry", Esc::Closes, kUnsavedEntry},
    {"frmUDEntry", "txtEntry", Esc::Closes, "Data will not be saved, do you wish to exit?"},
    {"frmUDEntry", "Option1", Esc::Closes, "Data will not be saved, do you wish to exit?"}, // no orders listed
    {"frmMessageBoxBarCode", "cmdChange", Esc::Closes, ""},
    {"frmOverStock", "", Esc::Closes, ""}, // picture buttons: the keys go to the window
    {"frmOverQty", "", Esc::Closes, ""},
    {"frmPriceInOut", "txtNewPrice", Esc::Ignored, ""},
    {"frmDeletePassword", "txtUserID", Esc::Closes, ""},
    {"frmListDrugs", "txtSearch", Esc::Closes, ""},   // the drug picker
    {"frmListDrugs", "Option1[0]", Esc::Closes, ""},  // the choice of pharmacy
    {"frmLookup", "txtSearch", Esc::Closes, ""},
    {"frmListPharmaCommunication", "txtSearch", Esc::Closes, ""},
    {"frmRequestQELT", "txtSearchPackage", Esc::Closes, ""},
    {"frmTranscription", "flexMSHList", Esc::Closes, ""},
    // Manual posting and company medicines.
    {"frmEntry", "txtFind", Esc::Closes, kUnsavedEntry},
    {"frmEntryOP", "txtHospNum", Esc::Closes, kUnsavedEntry},
    {"frmEntryMarkup", "txtFind", Esc::Closes, kUnsavedEntry},
    {"frmEntryOPMarkUp", "txtHospNum", Esc::Closes, kUnsavedEntry},
    {"frmEmployee", "txtHospNum", Esc::Closes, kUnsavedEntry},
    {"frmEmployeeList", "txtSearch", Esc::Closes, ""},
    {"frmEmployeeReport", "dtpBeginningDate", Esc::Closes, ""},
    {"frmChargeSlipCopies", "txtCopies", Esc::Closes, ""},
    // Returns.
    {"frmReturn", "txtFind", Esc::Closes, kUnsavedEntry},
    {"frmReturnOP", "txtFind", Esc::Closes, kUnsavedEntry},
    {"frmPostReturn", "flexMSEntry", Esc::Closes, kUnsavedEntry},
    // Posted lists.
    {"frmListPosted", "txtFind", Esc::Closes, ""},
    {"frmListPosted", "chkSenior", Esc::Closes, ""},
    {"frmListPostedOP", "txtFind", Esc::Closes, ""},
    {"frmListPostedOP", "chkSenior", Esc::Closes, ""},
    // The patient type first, above the patient; Esc closes only from the window itself.
    {"frmListPostedCash", "optType[1]", Esc::Ignored, ""},
    {"frmListPostedCash", "flexMSHList", Esc::Ignored, ""},
    // Assessment and cash sales.
    {"frmCashEntry", "txtEntry", Esc::Closes, kUnsavedEntry},
    {"frmCashEntry", "txtPatName", Esc::Closes, kUnsavedEntry}, // where the name comes before the lines
    {"frmPatientList", "txtSearch", Esc::Closes, ""},
    {"frmChargeslip", "cmdOK", Esc::Closes, ""},
    {"frmChangeInvoiceNumber", "txtCashNumber", Esc::Ignored, ""}, // no close box: OK only
    {"frmSurcharge", "cmdNew", Esc::Closes, ""},
    {"frmSurchargeList", "txtSearch", Esc::Closes, ""},
    {"frmCardTransactions", "dpStartDate", Esc::Closes, ""},
    {"frmEntryCash", "txtEntry", Esc::Closes, kUnsavedEntry},
    {"frmCashReplace", "txtORNumber", Esc::Closes, kUnsavedEntry},
    {"frmCashReplace", "txtEntry", Esc::Closes, kUnsavedEntry},
    {"frmReturnCash", "txtORNumber", Esc::Closes, ""},
    {"frmReturnCash", "txtEntry", Esc::FocusToClose, ""},    // Esc in the grid's editor goes to Exit
    {"frmPostedOR", "flexORDetails", Esc::Closes, ""},
    {"frmUnpostedCreditAdvise", "fgList", Esc::Closes, ""},
    // Reports.
    {"frmView", "cmdPrint", Esc::Closes, ""},
    {"frmReportViewer", "firstPage", Esc::Closes, ""},
    {"frmReports", "dpReportDate", Esc::Closes, ""},
    {"frmReportsRange", "dpStartDate", Esc::Closes, ""},
    {"frmReportDateRange", "dpStartDate", Esc::Closes, ""},
    {"frmReportEcart", "dpStartDate", Esc::Closes, ""},
    {"frmLocDateRange", "cbLocation", Esc::Closes, ""},
    {"frmLocDateRange", "dpStartdate", Esc::Closes, ""},
    {"frmLocDateRange", "chkClassification", Esc::Closes, ""}, // by classification, no location
    {"frmReportFilter", "txtItemCode", Esc::Closes, ""},
    {"frmPDEA", "txtDRUG", Esc::Closes, ""},
    {"frmItemSearch", "txtItemCode", Esc::Closes, ""},
    {"frmItemLookup", "txtSearch", Esc::Closes, ""},
    {"frmItemLookup", "grdLookup", Esc::Closes, ""}, // on the rows it found
    {"frmPostedDrugs", "txtFind", Esc::Closes, ""},
    {"frmDispReport", "txtIssued", Esc::Closes, ""},
    {"frmStockCard", "cboLocation", Esc::Closes, ""},
    {"frmStationDate", "cboStation", Esc::Closes, ""},
    {"frmVerification", "txtRefNum", Esc::Closes, ""},
    // Notices and settings.
    {"frmDischargeNotice", "lvwRequest", Esc::Closes, ""},
    {"frmClearPatient", "txtClearRemarks", Esc::Closes, ""},
    {"frmClearPatient", "cmdIgnore", Esc::Closes, ""}, // a cleared notice is only read
    {"frmBuildDiscount", "txtCash", Esc::Closes, ""},
    {"frmOptions", "txtSCDiscount", Esc::Closes, ""},
    {"frmUserSetting", "txtSearch", Esc::Closes, ""},
};

// Windows that take no keys: the splash and the test's own gallery.
bool takesNoKeys(const QString& name)
{
    return name == QLatin1String("frmSplash") || name == QLatin1String("frmGallery");
}

QString nameOfControl(const QWidget* w)
{
    if (!w)
        return {};
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A control the user can work in: enabled, and a box that takes typing.
bool workable(const QWidget* w)
{
    if (!w->isEnabled())
        return false;
    if (auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    return true;
}

class EveryWindow : public WindowSweep {
protected:
    void check(QWidget& w) override
    {
        sizeForDesktop(w);
        const QString name = nameOf(w);
        checked << name;
        if (takesNoKeys(name))
            return;
        // The main window is not opened by a command: the desktop gives it the keys.
        if (&w == window.get())
            testsupport::activate(&w);
        testsupport::settle();
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> shown(&w);

        EXPECT_TRUE(w.isActiveWindow()) << name.toStdString() << " opened without the keys";
        QWidget* focus = QApplication::focusWidget();
        if (focus && !w.isAncestorOf(focus))
            focus = nullptr;
        const QString focused = nameOfControl(focus);
        const Row* row = nullptr;
        bool known = false;
        for (const Row& r : kRows) {
            if (name != QLatin1String(r.window))
                continue;
            known = true;
            if (focused == QLatin1String(r.focus))
                row = &r;
        }
        EXPECT_TRUE(known) << name.toStdString() << " has no row in the table";
        if (!known)
            return;
        EXPECT_NE(row, nullptr) << name.toStdString() << " opens with the focus on " << focused.toStdString();
        if (focus) {
            EXPECT_TRUE(workable(focus)) << name.toStdString() << ": " << focused.toStdString()
                                         << " takes no work (disabled or read-only)";
        }

        checkMessageBoxOver(w);
        if (!row || !shown)
            return;
        testsupport::activate(shown);
        checkEsc(*row, shown);
    }

    // A box shown now is readable and stands over the window.
    void checkMessageBoxOver(QWidget& w)
    {
        std::unique_ptr<QMessageBox> box = vb::makeMessageBox(QStringLiteral("Invalid identification entry!"),
                                                              vb::vbExclamation, QStringLiteral("MESSAGE"));
        box->show();
        testsupport::settle();
        auto* text = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(text, nullptr);
        EXPECT_GE(testsupport::drawnTextContrast(text), 3.0) << "a message box over it cannot be read";
        EXPECT_TRUE(w.frameGeometry().contains(box->geometry().center())) << "a message box stands beside it";
        box->hide();
        box.reset();
        testsupport::settle();
    }

    void checkEsc(const Row& row, const QPointer<QWidget>& w)
    {
        const qsizetype before = declining.prompts.size();
        testsupport::pressEscape();
        testsupport::settle();
        const QStringList asked = declining.prompts.mid(before);
        const bool closed = !w || !w->isVisible();
        const QString question = QString::fromLatin1(row.question);
        switch (row.esc) {
        case Esc::Closes:
            // Closed, or kept after its question answered No.
            if (!closed) {
                EXPECT_FALSE(question.isEmpty()) << "Esc left it open";
                EXPECT_EQ(asked, QStringList{question}) << "Esc left it open";
            } else {
                EXPECT_TRUE(asked.isEmpty() || asked == QStringList{question}) << asked.join('|').toStdString();
            }
            break;
        case Esc::Asks:
            EXPECT_FALSE(closed) << "Esc closed it";
            EXPECT_EQ(asked, QStringList{question});
            break;
        case Esc::Ignored:
            EXPECT_FALSE(closed) << "Esc closed it";
            EXPECT_TRUE(asked.isEmpty()) << asked.join('|').toStdString();
            break;
        case Esc::FocusToClose:
            EXPECT_FALSE(closed) << "Esc closed it";
            EXPECT_EQ(nameOfControl(QApplication::focusWidget()), QStringLiteral("cmdClose"));
            break;
        }
    }
};

TEST_F(EveryWindow, EveryWindowTheMainWindowOpensHasTheKeysItsWorkAndItsEsc)
{
    sweepSites();
}

TEST_F(EveryWindow, EveryWindowOfTheWorkFormsAndNoticesHasTheKeysItsWorkAndItsEsc)
{
    sweepOtherWindows();
}

} // namespace

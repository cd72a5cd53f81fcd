// Every window the program opens, one table. For each window, as it opens:
// it has the keys (a window opened by a command of another window is the
// active one), the focus is on the control where its work starts (enabled,
// and editable where it is a box), every control Tab stops on can be seen and
// the controls of a row take Tab left to right, every cell of an entry grid
// is reached by keys and Shift+Tab leaves its editor backwards past the grid,
// each Alt+letter answers one control, each group of options takes Tab at its chosen option
// (else its first shown), a control's tool tip names the key that runs it, a
// message box shown over it can be read and stands over it, and Esc does what the window's design says, else closes it as its
// Cancel, Exit or Close does; and its frame is the one its design describes (FrameSweep.h).
#include "WindowSweep.h"
#include "FrameSweep.h"

#include "assessment/frmPatientList.h"
#include "cashsales/frmPostedOR.h"
#include "core/Globals.h"
#include "dialogs/frmLookup.h"
#include "homemeds/frmTranscription.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabRows.h"
#include "reports/frmItemLookup.h"
#include "reports/frmItemSearch.h"
#include "reports/frmPDEA.h"
#include "shell/DischargeNotices.h"
#include "platform/vb/MsgBox.h"
#include "support/MessageWording.h"
#include "support/TextContrast.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGroupBox>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QToolTip>
#include <QAction>
#include <functional>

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
    // The sweep's session has chosen no shift: one must be (with a shift
    // chosen, Esc keeps it).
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
    // Esc closes only from the window itself.
    {"frmListPostedCash", "txtFind", Esc::Ignored, ""},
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
    {"frmCardMaster", "txtCardNum", Esc::Closes, ""},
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
        checkFrame(w, name);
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

        checkAccessKeys(w, name);
        EXPECT_EQ(testsupport::titleFault(w.windowTitle()).toStdString(), "") << name.toStdString();
        checkUntypedBoxesSayWhy(w);
        checkTabStops(w);
        checkNoEmptyFrames(w);
        checkOptionGroupStops(w);
        checkToolTipsNameKeys(w);
        checkMessageBoxOver(w);
        if (!row || !shown)
            return;
        checkEntryGridsByKeys(shown);
        if (!shown)
            return;
        // Esc moving the focus on depends on where the focus is: it is
        // pressed before the grids are left.
        const bool escFromOpeningFocus = row->esc == Esc::FocusToClose;
        if (!escFromOpeningFocus)
            checkGridsLetTabGo(shown);
        if (!shown)
            return;
        testsupport::activate(shown);
        checkEsc(*row, shown);
        if (escFromOpeningFocus && shown && shown->isVisible())
            checkGridsLetTabGo(shown);
    }

    // Each Alt+letter reaches one control of the window: no two controls it
    // shows answer the same letter (Qt then only moves the focus between
    // them, and the first press may land on a frame). A control shown
    // disabled counts: the work enables it beside the others (Apply once a
    // discount is ticked, Print once a line is entered).
    void checkAccessKeys(QWidget& w, const QString& name)
    {
        QMultiHash<QChar, QString> takers;
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c->window() != &w || !c->isVisibleTo(&w))
                continue;
            QString caption;
            if (auto* button = qobject_cast<QAbstractButton*>(c))
                caption = button->text();
            else if (auto* label = qobject_cast<QLabel*>(c); label && label->buddy())
                caption = label->text();
            else if (auto* frame = qobject_cast<QGroupBox*>(c))
                caption = frame->title();
            const QChar key = accessKeyOf(caption);
            if (!key.isNull())
                takers.insert(key, nameOfControl(c) + QStringLiteral(" \"") + caption + u'"');
        }
        for (const QChar key : takers.uniqueKeys()) {
            QStringList captions = takers.values(key);
            if (captions.size() < 2)
                continue;
            captions.sort();
            ADD_FAILURE() << sweptSite.toStdString() << ": Alt+" << QString(key).toStdString() << " in "
                          << name.toStdString() << " is taken by " << captions.join(QStringLiteral(", ")).toStdString();
        }
    }

    // A box the keys reach (a Tab stop, or a caption's access key leads to
    // it) that only shows what the window puts in it says so when a figure is
    // typed into it, rather than dropping the key.
    void checkUntypedBoxesSayWhy(QWidget& w)
    {
        QSet<const QWidget*> captioned;
        for (const QLabel* caption : w.findChildren<QLabel*>())
            if (caption->buddy() && !accessKeyOf(caption->text()).isNull())
                captioned.insert(caption->buddy());
        QPointer<QWidget> before = QApplication::focusWidget();
        for (QWidget* box : w.findChildren<QWidget*>()) {
            auto* line = qobject_cast<QLineEdit*>(box);
            auto* text = qobject_cast<QPlainTextEdit*>(box);
            const bool readOnly = (line && line->isReadOnly()) || (text && text->isReadOnly());
            if (!readOnly || box->window() != &w || !box->isVisible() || !box->isEnabled()
                || (!(box->focusPolicy() & Qt::TabFocus) && !captioned.contains(box)))
                continue;
            box->setFocus(Qt::TabFocusReason);
            QToolTip::hideText();
            const qsizetype said = declining.prompts.size();
            testsupport::typeKeys(QStringLiteral("7"));
            EXPECT_TRUE((QToolTip::isVisible() && !QToolTip::text().isEmpty()) || declining.prompts.size() != said)
                << nameOfControl(box).toStdString() << " only shows, and drops a key typed into it without a word";
            QToolTip::hideText();
        }
        if (before)
            before->setFocus(Qt::TabFocusReason);
    }

    // Every control Tab stops on shows (a stop outside the window, its frame
    // or under another control takes the keys out of sight), and controls
    // side by side in a row (one frame, one top, one height) take Tab from
    // left to right, as they read.
    void checkTabStops(QWidget& w)
    {
        QList<QWidget*> chain;
        for (QWidget* c = w.nextInFocusChain(); c && c != &w; c = c->nextInFocusChain())
            if (c->window() == &w && c->isVisibleTo(&w) && ui::standsAloneForTab(*c))
                chain << c; // a control off now takes Tab in its place once on
        QHash<QString, QList<QWidget*>> rows;
        for (QWidget* c : chain) {
            EXPECT_TRUE(!c->isEnabled() || !c->visibleRegion().isEmpty())
                << nameOfControl(c).toStdString() << " takes Tab out of sight (at "
                << c->mapTo(&w, QPoint(0, 0)).x() << ", " << c->mapTo(&w, QPoint(0, 0)).y() << " of a "
                << w.width() << " x " << w.height() << " window)";
            const QString row = QStringLiteral("%1:%2:%3")
                                    .arg(quintptr(c->parentWidget()))
                                    .arg(c->y())
                                    .arg(c->height());
            rows[row] << c;
        }
        for (const QList<QWidget*>& row : std::as_const(rows)) {
            // The chain is a ring: in Tab order the row's left edges rise but
            // once where the ring closes.
            int falls = 0;
            QStringList names;
            for (qsizetype i = 0; i < row.size(); ++i) {
                names << nameOfControl(row[i]);
                if (row[(i + 1) % row.size()]->x() < row[i]->x())
                    ++falls;
            }
            EXPECT_LE(falls, 1) << "Tab takes a row out of its screen order: " << names.join(", ").toStdString();
        }
        // Across rows too: over the whole window, Tab goes down the screen,
        // going up to a control wholly above in the same column but once,
        // where the ring closes.
        QList<QWidget*> stops;
        for (QWidget* c : chain)
            if (c->isEnabled())
                stops << c;
        const auto place = [&w](const QWidget* c) { return QRect(c->mapTo(&w, QPoint(0, 0)), c->size()); };
        int rises = 0;
        QStringList names;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            names << nameOfControl(stops[i]);
            const QRect here = place(stops[i]);
            const QRect next = place(stops[(i + 1) % stops.size()]);
            if (next.bottom() < here.top() && next.left() <= here.right() && here.left() <= next.right())
                ++rises;
        }
        EXPECT_LE(rises, 1) << "Tab goes up the window out of its screen order: " << names.join(", ").toStdString();
    }

    // A frame shows only with something shown in it: an empty sunken box
    // says nothing.
    void checkNoEmptyFrames(QWidget& w)
    {
        for (QGroupBox* frame : w.findChildren<QGroupBox*>()) {
            if (frame->window() != &w || !frame->isVisibleTo(&w))
                continue;
            bool any = false;
            for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                any = any || c->isVisibleTo(frame);
            EXPECT_TRUE(any) << nameOfControl(frame).toStdString() << " shows empty";
        }
    }

    // Each group of options shown (the options of one frame) is one Tab
    // stop: the option chosen, else the first shown, where the keys can
    // choose; Tab reaching only a hidden option, or the one left last,
    // passes the group by.
    void checkOptionGroupStops(QWidget& w)
    {
        QHash<QWidget*, QList<QRadioButton*>> groups; // in the order Tab meets them
        for (QWidget* c = w.nextInFocusChain(); c && c != &w; c = c->nextInFocusChain())
            if (auto* option = qobject_cast<QRadioButton*>(c);
                option && option->window() == &w && option->isVisibleTo(&w) && option->isEnabled())
                groups[option->parentWidget()] << option;
        for (const QList<QRadioButton*>& options : std::as_const(groups)) {
            if (options.contains(QApplication::focusWidget()))
                continue; // the focus is in the group: Tab leaves from there
            QRadioButton* expected = options.first();
            for (QRadioButton* option : options)
                if (option->isChecked())
                    expected = option;
            QStringList stops;
            for (QRadioButton* option : options)
                if (option->focusPolicy() & Qt::TabFocus)
                    stops << nameOfControl(option);
            EXPECT_EQ(stops, QStringList{nameOfControl(expected)}) << "Tab meets the group of "
                                                                  << nameOfControl(expected).toStdString();
        }
    }

    // A control with a tool tip and a key (its caption's access key, the
    // access key of the caption before it, its action's shortcut) names the
    // key in its tip, as the toolbar's do: "Save Entry (Alt+S)".
    void checkToolTipsNameKeys(QWidget& w)
    {
        QHash<QWidget*, QString> captionKeys; // a box's key, from the caption whose buddy it is
        for (QLabel* caption : w.findChildren<QLabel*>())
            if (caption->buddy() && !accessKeyOf(caption->text()).isNull())
                captionKeys.insert(caption->buddy(), QStringLiteral("Alt+") + accessKeyOf(caption->text()));
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (c->window() != &w || c->toolTip().isEmpty())
                continue;
            QString key = captionKeys.value(c);
            if (auto* button = qobject_cast<QAbstractButton*>(c); button && !accessKeyOf(button->text()).isNull())
                key = QStringLiteral("Alt+") + accessKeyOf(button->text());
            if (auto* tool = qobject_cast<QToolButton*>(c); tool && tool->defaultAction())
                key = tool->defaultAction()->shortcut().toString(QKeySequence::NativeText);
            if (key.isEmpty())
                continue;
            EXPECT_TRUE(c->toolTip().contains(QStringLiteral("(") + key + u')'))
                << nameOfControl(c).toStdString() << "'s tool tip \"" << c->toolTip().toStdString()
                << "\" does not name " << key.toStdString();
        }
    }

    // Every column an entry grid shows is reached by keys: from its editor
    // on a line's first cell, Right goes cell by cell to the last column (and
    // opens on each cell what a click on it opens, as the editor moves as a
    // click does). Shift+Tab in the editor leaves the grid backwards in one
    // press, as Tab leaves it forwards: the focus goes to a control that is
    // neither the grid nor its editor.
    void checkEntryGridsByKeys(const QPointer<QWidget>& w)
    {
        const QPointer<QWidget> opening = QApplication::focusWidget();
        for (const QPointer<ui::EntryGridEditor> editor : w->findChildren<ui::EntryGridEditor*>()) {
            if (!w || !w->isVisible() || !editor)
                return;
            ui::FlexGrid* grid = editor->grid();
            if (!grid->isVisible() || !grid->isEnabled() || grid->rows() <= grid->fixedRows())
                continue;
            const int first = editor->policy().firstColumn;
            QList<int> shown;
            for (int c = first; c < grid->cols(); ++c)
                if (grid->colWidth(c) > 0 && !grid->isColumnHidden(c - grid->fixedCols()))
                    shown << c;
            if (shown.size() < 2)
                continue;
            const auto openOnFirstCell = [&] {
                testsupport::activate(w);
                grid->setFocus(Qt::OtherFocusReason);
                grid->setCurrentCellRC(grid->fixedRows(), first);
                editor->place();
                testsupport::settle();
            };
            openOnFirstCell();
            if (editor->isOpen() && QApplication::focusWidget() == editor->textBox()) {
                testsupport::pressBacktab();
                if (!w || !editor)
                    return;
                const QWidget* now = QApplication::focusWidget();
                EXPECT_TRUE(now && now != grid && now != editor->textBox() && now != editor->pickerButton()
                            && !editor->spinner()->isAncestorOf(now))
                    << nameOfControl(grid).toStdString() << " keeps Shift+Tab: the focus is on "
                    << nameOfControl(now).toStdString();
                openOnFirstCell();
            }
            QList<int> reached{grid->col()};
            for (int i = 0; i < 3 * grid->cols() && w && editor && grid->col() != shown.last(); ++i) {
                testsupport::pressKey(Qt::Key_Right);
                if (w && editor && reached.last() != grid->col())
                    reached << grid->col();
            }
            if (!w || !editor)
                return;
            for (int c : shown)
                EXPECT_TRUE(reached.contains(c)) << nameOfControl(grid).toStdString() << ": no key reaches column "
                                                 << c << " (" << grid->textMatrix(0, c).toStdString() << ")";
            editor->hideEditor();
        }
        if (w && w->isVisible() && opening && opening->isVisible() && opening->isEnabled()) {
            testsupport::activate(w);
            opening->setFocus(Qt::OtherFocusReason);
            testsupport::settle();
        }
    }


    // Every grid of the window gives the focus on to the next control with
    // Tab and to the one before with Shift+Tab; then the control that had
    // the focus at opening has it again.
    void checkGridsLetTabGo(const QPointer<QWidget>& w)
    {
        const QPointer<QWidget> opening = QApplication::focusWidget();
        QList<QPointer<QAbstractItemView>> grids;
        for (QAbstractItemView* g : w->findChildren<QAbstractItemView*>())
            if (g->window() == w && g->isVisible() && g->isEnabled() && (g->focusPolicy() & Qt::TabFocus))
                grids << g;
        for (const QPointer<QAbstractItemView>& grid : grids) {
            for (const bool forward : {true, false}) {
                if (!w || !w->isVisible() || !grid || !grid->isVisible())
                    return;
                testsupport::activate(w);
                if (!focusOn(*grid))
                    continue; // a box's check keeps the focus, or an entry grid hands it to its editor and takes none back
                forward ? testsupport::pressTab() : testsupport::pressBacktab();
                if (!w || !grid)
                    return;
                EXPECT_NE(QApplication::focusWidget(), grid.data())
                    << nameOfControl(grid) .toStdString() << (forward ? " keeps Tab" : " keeps Shift+Tab");
            }
        }
        if (w && w->isVisible() && opening && opening->isVisible() && opening->isEnabled()) {
            testsupport::activate(w);
            opening->setFocus(Qt::OtherFocusReason);
            testsupport::settle();
        }
    }

    // The grid has the focus: given it, and an entry grid's editor that
    // opened as it took the focus closed again.
    static bool focusOn(QAbstractItemView& grid)
    {
        grid.setFocus(Qt::OtherFocusReason);
        testsupport::settle();
        for (ui::EntryGridEditor* editor : grid.window()->findChildren<ui::EntryGridEditor*>())
            if (editor->grid() == &grid && editor->isOpen()) {
                editor->hideEditor();
                grid.setFocus(Qt::OtherFocusReason);
                testsupport::settle();
            }
        return QApplication::focusWidget() == &grid;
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

// A picker, opened as its caller opens it, and what it handed back.
struct Picker {
    const char* name;
    std::function<ui::Form&()> open; // loaded and shown
    const char* list;                // the control its rows are in
    std::function<QString()> choice; // empty when nothing was chosen
};

template <class F>
F& shownForm(std::function<void(F&)> setUp = {})
{
    F& form = ui::defaultForm<F>();
    if (setUp)
        setUp(form);
    form.load();
    form.window()->show();
    return form;
}

const Picker kPickers[] = {
    {"frmItemSearch", [] () -> ui::Form& {
         shownForm<reports::frmPDEA>();
         return shownForm<reports::frmItemSearch>();
     }, "fgItems", [] { return ui::defaultForm<reports::frmPDEA>().txtDRUG->text(); }},
    {"frmLookup", [] () -> ui::Form& {
         return shownForm<dialogs::frmLookup>([](dialogs::frmLookup& f) { f.LookupType = dialogs::frmLookup::CardNumber; });
     }, "grdLookup", [] { return gLookupValue.toString(); }},
    {"frmItemLookup", [] () -> ui::Form& {
         return shownForm<reports::frmItemLookup>([](reports::frmItemLookup& f) {
             f.LocationCode = QStringLiteral("20");
             f.SearchString = QStringLiteral("A");
         });
     }, "grdLookup", [] { return gLookupValue.toString(); }},
    {"frmPatientList", [] () -> ui::Form& {
         return shownForm<assessment::frmPatientList>([](assessment::frmPatientList& f) { f.ListOption = 3; });
     }, "flexMSHList", [] {
         const auto& f = ui::defaultForm<assessment::frmPatientList>();
         return f.isCancel ? QString() : f.HospNumber;
     }},
    {"frmTranscription", [] () -> ui::Form& { return shownForm<homemeds::frmTranscription>(); }, "flexMSHList",
     [] { return ui::defaultForm<homemeds::frmTranscription>().IDNum; }},
    {"frmPostedOR", [] () -> ui::Form& {
         return shownForm<cashsales::frmPostedOR>([](cashsales::frmPostedOR& f) { f.ORNum = QStringLiteral("OR-0004501"); });
     }, "flexORDetails", [] { return ui::defaultForm<cashsales::frmPostedOR>().itemid; }},
    {"frmDischargeNotice", [] () -> ui::Form& { return shownForm<frmDischargeNotice>(); }, "lvwRequest",
     [] { return ui::defaultForm<frmDischargeNotice>().IDNum; }},
};

TEST_F(EveryWindow, EveryPickerTakesTheRowChosenWithTheKeysOnEnter)
{
    load();
    for (const Picker& picker : kPickers) {
        SCOPED_TRACE(picker.name);
        ui::Form& form = picker.open();
        const QPointer<QWidget> w = form.window();
        testsupport::activate(w);
        auto* list = w->findChild<QWidget*>(QString::fromLatin1(picker.list));
        ASSERT_NE(list, nullptr);
        // From where the picker opens, Tab reaches its list.
        for (int i = 0; i < 10 && QApplication::focusWidget() != list; ++i)
            testsupport::pressTab();
        ASSERT_EQ(QApplication::focusWidget(), list) << nameOfControl(QApplication::focusWidget()).toStdString();
        testsupport::pressKey(Qt::Key_Down);
        testsupport::pressEnter();
        EXPECT_TRUE(!w || !w->isVisible()) << "Enter left it open";
        EXPECT_FALSE(picker.choice().isEmpty()) << "nothing chosen";
        closeOtherWindows();
    }
}

TEST_F(EveryWindow, EveryWindowTheMainWindowOpensHasTheKeysItsWorkAndItsEsc)
{
    sweepSites();
}

TEST_F(EveryWindow, EveryWindowOfTheWorkFormsAndNoticesHasTheKeysItsWorkAndItsEsc)
{
    sweepOtherWindows();
}

} // namespace

#pragma once
// The main window: the one window that stays open from log-in to exit. It
// holds the request tree (what waits, by kind and station), the patient list
// of the selected node, and the menus and toolbar that open every piece of
// work. Work forms are shown modally; when one closes the window activates
// again, which resets the location and reloads the list when a form asked.
//
// Its members are defined in frmPharma.cpp (life cycle, regions, commands'
// frame) and by part in frmPharma_Menus.cpp, _RequestTree.cpp,
// _PatientList.cpp, _WorkCommands.cpp, _CashLists.cpp, _Watchers.cpp and
// _Keys.cpp.
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSplitter;
class QStatusBar;
class QTimer;
class QToolButton;
class QTreeWidgetItem;
class QGroupBox;

namespace db {
class Recordset;
} // namespace db


namespace ui {
class Blink;
class FlexGrid;
class Form;
class KeyedTree;
} // namespace ui

namespace session {
class IdleLock;
} // namespace session

namespace shell {

class PendingWorkPolling;

class frmPharma : public QMainWindow {
    Q_OBJECT
public:
    explicit frmPharma(QWidget* parent = nullptr);
    ~frmPharma() override;

    // ---- life cycle ----
    // The load sequence: menus by site and settings, tree, rights, location.
    void Form_Load();
    // Runs when the window is first shown and after each form it opened
    // closes: first-time shift, location, pending list refresh, user name.
    void Form_Activate();
    // Keeps the category frame between a quarter and half of the window.
    void MoveSplitter(int categoryWidthPixels);

    // ---- request tree ----
    bool LoadTreeView();
    // The node selection: command states by the node, then the list.
    void NodeClick(const QString& key);
    // Loads the list of the selected node.
    void ClickTreeView();
    QString selectedKey() const;
    QString parentKey() const; // of the selected node ("" for none or the root)

    // ---- patient list ----
    bool LoadList(const QString& strStation, const QString& strSearch, int intOption, int intSorted,
                  const QString& strInOut);
    bool LoadListER(const QString& strStation, const QString& strSearch, int intOption, int intSorted,
                    const QString& strInOut);
    bool LoadUnitDoseList(const QString& strStationID, int intOption, int intSorted);
    bool LoadListAssessment(int intWhat, int intType, const QString& strSearchPatient);
    bool LoadTranscription(const QString& RevenueID, int intOption);
    void LoadPostReturnsList(const QString& key);
    void LoadPatientSearch(const QString& strSearchPatient);
    void ClearGrid();
    void adjustGrid();
    int Sorted() const;
    void Mark_Stat();
    // The popup a right-click on this row would show (it moves the current
    // row there); nullptr when none.
    QMenu* PopupMenuFor(int row);

    // ---- rights ----
    void LoadUserSettings(const QString& employeeId);

    // ---- work commands ----
    void flexMSHList_DblClick(); // also Enter on the list
    void flexMSHList_KeyDown(int& keyCode);
    void mnuPending_Click();
    void mnuAutoDispense_Click();
    void mnuProcessTranscription_Click();
    void TakeHomePrescription();
    void PostWardReturn();
    void mnuRxOn_Click();
    void mnuRxOFF_Click();
    // 1 In-Patient, 2 Out-Patient, 3 E.R. Patient.
    void CheckPending(int which);
    void mnuFIFO_Click();
    void mnuSorted_Click();
    void mnuRefresh_Click();
    void mnuDrugsInquiry_Click();
    void mnuHelpSearch_Click();
    // Toolbar buttons counted from 1, separators included; entry 1 or 2 of
    // a drop-down button.
    void tbrPharma_ButtonClick(int index);
    void tbrPharma_ButtonMenuClick(int index, int entry);

    // ---- cash lists ----
    void mnuReprintAssess_Click();
    void mnuRevokeAssess_Click();
    void RevokeAssessment(const QString& StrREfnum);
    void lblCashPatient_Click();

    // ---- controls ----
    QAction* action(const QString& name) const; // a menu item by its name
    QAction* button(int index) const;           // a toolbar button, from 1
    QLabel* panel(int index) const;             // status bar panel 1..5
    // A control of the indicator strip by name (lblPendingBlackIn, pctCash, ...).
    QWidget* indicator(const QString& name) const;
    // The strip's timers and the idle lock's TimerAutoLock, by name.
    QTimer* timer(const QString& name) const;
    // The window's blinks by name (PendingWorkPolling::blink).
    ui::Blink* blink(const QString& name) const;
    PendingWorkPolling& polling() const { return *polling_; }
    session::IdleLock& idleLock() const { return *lock_; }

    ui::KeyedTree* treCategory = nullptr;
    ui::FlexGrid* flexMSHList = nullptr;
    QLabel* lblLocation = nullptr;
    QLabel* lblLocationBack = nullptr;
    QWidget* pictSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QMenu* mnuPopUp = nullptr;
    QMenu* mnuPopUp2 = nullptr;
    QGroupBox* fraCategory = nullptr;
    QGroupBox* fraList = nullptr;

    // The kind of list the grid shows now.
    enum class ListKind { None, Requests, Emergency, UnitDose, Paid, Unpaid, Revoked, Prescriptions,
                          Transcriptions, PostReturns };
    ListKind listKind() const { return listKind_; }
    int rememberedRow() const { return rememberedRow_; }

signals:
    // Hooks for the notices, the idle lock and the report menus, which live
    // beside the window: the load's steps have run (also after a failed step),
    // an activation reached its notice ticks, a tree node was selected (before
    // its list loads), the window is unloading.
    void loadFinished();
    void activated();
    void nodeSelected(const QString& key);
    void unloading();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    // The indicator strip with its polls, the idle lock and the shift
    // source of the postings.
    void buildWatchers();
    // The keys of what only a click or a double-click started: the list's
    // pop-ups, the indicators and the characters.
    void buildKeys();
    QWidget* indicatorControl(const QString& name) const;
    void runIndicator(const QString& name);
    // The Menu key or Shift+F10 in the list: its pop-up for the current row.
    bool popupKeyEvent(QEvent* event);
    // Opens a branch of "Post Returns from Stations" ("_7.1" or "_7.2") on
    // its first list.
    void openPostReturnsBranch(const QString& key);
    void showUserAndShift();
    void buildRegions();
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption,
                     std::function<void()> command = {});
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption);
    void setItemVisible(const QString& name, bool on);
    void setItemEnabled(const QString& name, bool on);

    void runLoadSteps();
    void SetLocation();
    void disableWorkCommands();
    bool Form_QueryUnload();
    void endForDamage();
    void Form_Unload();

    // Shows a work form modally over the window.
    int showWorkForm(ui::Form& form);
    // Runs a command started by the user; the window activates again after
    // any modal window the command opened has closed.
    void runCommand(const std::function<void()>& command);
    // After a command's window closed: the focus back on the list or tree
    // the command started from.
    void returnFocus(QWidget* origin);
    // True for a key that comes within a double press of a command's window
    // closing (measured from when the window is ready for keys again).
    bool isRestOfClosingPress() const;

    QString cell(int col) const; // the current row's cell, trimmed
    QString rawCell(int col) const;
    void setPendingCommand(bool on);
    void setAutoDispenseCommand(bool on);
    void setRevokeCommand(bool on);
    void finishLoad(bool hasRows, const std::function<void(bool)>& command);
    void bindRows(const db::Recordset& rows);
    bool isRefillKey(const QString& key) const;
    QString dispatchKey(const QString& key) const;
    void RxMark(bool on);

    QHash<QString, QAction*> actions_;
    PendingWorkPolling* polling_ = nullptr;
    session::IdleLock* lock_ = nullptr;
    QAction* buttons_[19] = {};
    QLabel* panels_[5] = {};
    QSplitter* splitter_ = nullptr;
    QHash<int, int> dropDownChoice_;

    ListKind listKind_ = ListKind::None;
    int rememberedRow_ = 0;
    QString refillKey_; // the Refill branch's key; "" where the site has none
    bool loading_ = false;
    bool selectingFromCode_ = false;
    QTreeWidgetItem* changedByCurrent_ = nullptr;
    int commandDepth_ = 0;
    // Since the last command whose window closed: an Enter that comes sooner
    // than a double press is the rest of the press that closed it.
    std::optional<qint64> windowClosedAt_; // on the work clock
    bool shownOnce_ = false;
    bool unloaded_ = false;
    bool damaged_ = false; // the load found the database damaged: the first activation ends the program
};

} // namespace shell

// The main window object start-up creates.
extern shell::frmPharma* gMainForm;

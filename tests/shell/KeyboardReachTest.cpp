// Every command of the main window is reached by the keys as well as by the
// mouse: the menus through their access keys and the arrows, each toolbar
// button through its menu twin or the key its tool tip names, the list's
// pop-up menus through the Menu key and Shift+F10, and the indicators and
// the characters through the keys their tool tips name, each key doing what
// the click does. A command added that only the mouse reaches fails here.
#include "MainWindowFixture.h"

#include "core/FeatureSwitches.h"
#include "platform/ui/AnimatedCharacter.h"
#include "reports/frmView.h"
#include "shell/PendingWorkPolling.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

namespace {

using namespace testsupport;

// What a command did, as the user sees it: the windows it opened (each
// closed at once), the messages it showed (answered No or Cancel), the node
// it selected and the report it showed.
class WhatHappened : public vb::MessageBoxPresenter {
public:
    WhatHappened() { previous_ = vb::setMessageBoxPresenter(this); }
    ~WhatHappened() override { vb::setMessageBoxPresenter(previous_); }
    int show(const QString& prompt, int buttons, const QString&) override
    {
        seen << QStringLiteral("box:") + prompt;
        const int set = buttons & 0x7;
        return set == vb::vbYesNo ? vb::vbNo : set == vb::vbOKOnly ? vb::vbOK : vb::vbCancel;
    }
    QStringList seen;

private:
    vb::MessageBoxPresenter* previous_ = nullptr;
};

class KeyboardReach : public MainWindowFixture {
protected:
    // Every indicator of the strip has something to show.
    void siteSettings() override
    {
        gIsPharmaPackageRequest = true;
        sql(QStringLiteral("UPDATE Inventory.tbPharmaSwitch SET KeyValue = 1 WHERE IDKey IN ('7', '8')"));
    }

    void openAt(const QString& site, bool separateER)
    {
        load(site, separateER);
        gReportPath = QDir(qEnvironmentVariable("TOLBRANE_SOURCE_DIR")).filePath(QStringLiteral("REPORTS"));
        showWindowForInput();
        window->treCategory->setFocus();
    }

    // Runs a command (a click or a key) and says what it did.
    QStringList run(const std::function<void()>& command)
    {
        WhatHappened happened;
        UnexpectedModals opened;
        const QString before = window->selectedKey();
        command();
        settle();
        QStringList seen = happened.seen;
        for (const QString& w : opened.windows)
            seen << QStringLiteral("window:") + w;
        auto& view = ui::defaultForm<reports::frmView>();
        if (view.isLoaded()) {
            seen << QStringLiteral("report:%1").arg(view.WhatReport);
            view.unload();
        }
        if (window->selectedKey() != before)
            seen << QStringLiteral("node:") + window->selectedKey();
        closeMenusByKeys();
        activate(window.get());
        return seen;
    }

    // The key a tool tip names in its brackets ("Revoke (Ctrl+R)").
    static QKeySequence keyNamedIn(const QString& tip)
    {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(([^()]+)\\)$")).match(tip);
        return m.hasMatch() ? QKeySequence::fromString(m.captured(1), QKeySequence::NativeText) : QKeySequence();
    }

    // From the tree into the list with the keys, the window active (the
    // desktop does not give the keys to a character that shows meanwhile).
    void intoTheList()
    {
        activate(window.get());
        window->treCategory->setFocus();
        pressKey(Qt::Key_Right);
    }

    void press(const QKeySequence& key)
    {
        const QKeyCombination c = key[0];
        pressKey(c.key(), c.keyboardModifiers());
    }
};

// The toolbar buttons whose command a menu also offers.
const QHash<int, QStringList> kMenuTwins = {
    {1, {"mnuPending"}},
    {2, {"mnuAutoDispense"}},
    {4, {"mnuManualInPatient", "mnuManualOutPatient"}},
    {5, {"mnuEmployeesMeds"}},
    {7, {"mnuPostInPatient", "mnuPostOutPatient"}},
    {8, {"mnuAdjustmentInPatient", "mnuAdjustmentOutPatient"}},
    {10, {"mnuListInPatient", "mnuListOutPatient"}},
    {11, {"mnuDrugsInquiry"}},
    {12, {"mnuLogOff"}},
    {14, {"mnuProcessTranscription"}},
};

TEST_F(KeyboardReach, EveryMenuCommandIsReachedWithAltAndTheArrows)
{
    for (const char* site : {"", "ZEK", "VELSKA", "KRB"}) {
        SCOPED_TRACE(site);
        openAt(QString::fromLatin1(site), false);
        for (QAction* top : window->menuBar()->actions()) {
            if (!top->isVisible() || !top->menu())
                continue;
            QList<QAction*> commands;
            const std::function<void(QMenu*)> collect = [&](QMenu* menu) {
                for (QAction* a : menu->actions()) {
                    if (!a->isVisible() || a->isSeparator() || !a->isEnabled())
                        continue;
                    if (a->menu())
                        collect(a->menu());
                    else
                        commands << a;
                }
            };
            collect(top->menu());
            for (QAction* command : commands) {
                const QString why = reachMenuCommandByKeys(command);
                EXPECT_TRUE(why.isEmpty()) << command->objectName().toStdString() << ": " << why.toStdString();
                closeMenusByKeys();
            }
        }
        TearDown();
    }
}

TEST_F(KeyboardReach, EveryToolbarButtonHasAMenuTwinOrAKeyThatDoesWhatItsClickDoes)
{
    for (const char* site : {"", "QUOLB"}) {
        SCOPED_TRACE(site);
        openAt(QString::fromLatin1(site), QLatin1String(site) == QLatin1String("QUOLB"));
        click(QStringLiteral("_4.2.1")); // unpaid assessments: Revoke is offered
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("tbrPharma"));
        for (int index = 1; index <= 18; ++index) {
            QAction* button = window->button(index);
            if (!button || button->isSeparator() || !button->isVisible())
                continue;
            SCOPED_TRACE(button->toolTip().toStdString());
            if (kMenuTwins.contains(index)) {
                for (const QString& twin : kMenuTwins.value(index)) {
                    QAction* entry = window->action(twin);
                    ASSERT_NE(entry, nullptr) << twin.toStdString();
                    if (!entry->shortcut().isEmpty()) {
                        EXPECT_EQ(keyNamedIn(button->toolTip()), entry->shortcut()) << "its tool tip names no key";
                    }
                    if (!button->isEnabled())
                        continue;
                    const QString why = reachMenuCommandByKeys(entry);
                    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
                    closeMenusByKeys();
                }
                continue;
            }
            const QKeySequence key = keyNamedIn(button->toolTip());
            ASSERT_FALSE(key.isEmpty()) << "no menu offers it and its tool tip names no key";
            EXPECT_EQ(button->shortcut(), key);
            ASSERT_TRUE(button->isEnabled());
            QWidget* shown = bar->widgetForAction(button);
            const QStringList clicked = run([&] { clickAt(shown, QPoint(4, shown->height() / 2)); });
            EXPECT_FALSE(clicked.isEmpty()) << "its click does nothing";
            grid().setFocus();
            EXPECT_EQ(run([&] { press(key); }), clicked);
        }
        TearDown();
    }
}

TEST_F(KeyboardReach, TheMenuKeyAndShiftF10OpenTheListsPopUpWhereTheFocusIs)
{
    openAt(QStringLiteral("QUOLB"), true);
    struct Case {
        const char* node;
        const char* menu;
        QStringList commands;
    };
    const Case cases[] = {
        {"_3.1", "mnuPopUp", {"mnuRxOn", "mnuRxOFF"}},
        {"_4.1.2", "mnuPopUp2", {"mnuReprintAssess", "mnuHelpSearch"}},
        {"_4.2.1", "mnuPopUp2", {"mnuReprintAssess", "mnuRevokeAssess", "mnuHelpSearch"}},
    };
    for (const Case& c : cases) {
        for (const bool shiftF10 : {false, true}) {
            SCOPED_TRACE(std::string(c.node) + (shiftF10 ? " Shift+F10" : " Menu"));
            click(QString::fromLatin1(c.node));
            ASSERT_GT(grid().rows(), 1);
            intoTheList();
            ASSERT_EQ(focusedWidget(), &grid());
            pressKey(Qt::Key_Down);
            shiftF10 ? pressKey(Qt::Key_F10, Qt::ShiftModifier) : pressKey(Qt::Key_Menu);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr) << "no pop-up opened";
            EXPECT_EQ(menu->objectName(), QString::fromLatin1(c.menu));
            QStringList offered;
            for (QAction* a : menu->actions())
                if (a->isVisible() && !a->isSeparator())
                    offered << a->objectName();
            EXPECT_EQ(offered, c.commands);
            closeMenusByKeys();
        }
    }
    // Help Search Patient chosen with the keys: the search box takes them.
    click(QStringLiteral("_4.2.1"));
    intoTheList();
    pressKey(Qt::Key_Menu);
    pressKey(Qt::Key_Up); // round to the last command
    pressEnter();
    EXPECT_EQ(focusedWidget(), window->txtSearch);
    // Alt+C goes to the tree, the box out or not.
    pressAccelerator(QLatin1Char('C'));
    EXPECT_EQ(focusedWidget(), window->treCategory);
}

// Each control of the strip a click acts on, and each character a
// double-click acts on, names its key in its tool tip; the key does what the
// click does.
TEST_F(KeyboardReach, EveryIndicatorAndCharacterHasAKeyThatDoesWhatItsClickDoes)
{
    for (const char* site : {"QUOLB", "TROQ"}) {
        SCOPED_TRACE(site);
        openAt(QString::fromLatin1(site), QLatin1String(site) == QLatin1String("QUOLB"));
        shell::PendingWorkPolling& p = window->polling();
        sql(QStringLiteral("INSERT INTO Station.tbNurseDischargeNotice (IDNum, RevenueID, NoticeDate) "
                           "VALUES ('24000101', 'PH', '2024-07-03 09:00:00')"));
        // The polls find the demo's pending work and the characters announce
        // it; each command starts from the unpaid assessments.
        const auto announce = [&] {
            click(QStringLiteral("_4.2.1"));
            p.timerDetect_Timer();
            p.TimerOut_Timer();
            p.TimerER_Timer();
            p.tmrDetectQELT_Timer();
            p.tmrNotice_Timer();
            p.tmrPeedyNotice_Timer();
            settle();
            activate(window.get());
            window->treCategory->setFocus();
        };
        announce();
        QList<QPointer<QWidget>> clickable;
        for (QWidget* w : p.strip()->findChildren<QWidget*>())
            if (w->isVisibleTo(p.strip()) && (qobject_cast<QLabel*>(w) || qobject_cast<QPushButton*>(w)))
                clickable << w;
        int withKeys = 0;
        for (const QPointer<QWidget>& w : clickable) {
            SCOPED_TRACE(w->objectName().toStdString());
            announce();
            const QStringList clicked = run([&] { clickOn(w); });
            if (clicked.isEmpty())
                continue; // a caption or a count: the click does nothing
            const QKeySequence key = keyNamedIn(w->toolTip());
            ASSERT_FALSE(key.isEmpty()) << "only a click reaches it: " << clicked.join('|').toStdString();
            announce();
            EXPECT_EQ(run([&] { press(key); }), clicked);
            ++withKeys;
        }
        EXPECT_GE(withKeys, 5);
        for (ui::AnimatedCharacter* character : {p.merlin(), p.peedy()}) {
            SCOPED_TRACE(character->characterName().toStdString());
            announce();
            if (!character->isShown())
                continue; // nothing announced: nothing to double-click
            ++withKeys;
            const QKeySequence key = keyNamedIn(character->toolTip());
            ASSERT_FALSE(key.isEmpty()) << "only a double-click reaches it";
            const QStringList clicked = run([&] { doubleClickOn(character); });
            EXPECT_FALSE(clicked.isEmpty());
            announce();
            EXPECT_EQ(run([&] { press(key); }), clicked);
        }
        TearDown();
    }
}

} // namespace

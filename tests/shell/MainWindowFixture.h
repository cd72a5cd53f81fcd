#pragma once
// The main window on the demo hospital: the shared connection, the patient
// component, the drug picker, scripted message boxes and a logged-in
// pharmacist (PH001, who has every right). A test names the site; load() builds and loads the window.
#include "core/clsCashInfo.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/ComponentFactory.h"
#include "hospital/components/Patient.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Widgets.h"
#include "session/frmLogOff.h"
#include "shell/frmPharma.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SentStatements.h"
#include "support/UserInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QToolBar>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>
#include <memory>

class MainWindowFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui::resetDefaultForms();
        core::releaseCashInfo();
        core::releaseComponents();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    // The demo hospital at a site (in a folder when one is given, for a
    // second workstation), the window built and loaded.
    void load(const QString& site = {}, bool separateER = false, const QString& folder = {})
    {
        hospital_ = std::make_unique<testsupport::HospitalDb>(
            folder.isEmpty() ? testsupport::HospitalDb::demo(site) : testsupport::HospitalDb::demoInFolder(folder, site));
        // The hospital's own setting, as start-up reads it into gIsSeparateER.
        hospital_->sql(QStringLiteral("UPDATE Inventory.tbHospitalInfo SET isSeparateER = ?"), {separateER ? 1 : 0});
        sent_ = std::make_unique<testsupport::SentStatements>(hospital_->shared());
        core::setSharedConnection(sent_->connection());
        core::resetGlobals();
        gClientName = site;
        gIsSeparateER = separateER;
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        // The sibling components on the one session, as start-up leaves them.
        testsupport::attachEveryComponent(sent_->connection());
        // The drug picker, made once the site's settings are read.
        std::shared_ptr<hospital::Component> picker = hospital::ComponentFactory::instance().create(
            gByGeneric ? QStringLiteral("clsListGeneric") : QStringLiteral("clsListDrugs"));
        picker->attach(sent_->connection());
        core::setComponentObject(QStringLiteral("gListDrugs"), picker);
        siteSettings();
        window = std::make_unique<shell::frmPharma>();
        window->resize(1200, 700);
        window->Form_Load();
    }

    // The hospital's settings a test gives the site, in force before the
    // window loads (which shows its menus by them).
    virtual void siteSettings() {}

    // Selects a node as the user's click does.
    void click(const QString& key)
    {
        QTreeWidgetItem* node = window->treCategory->node(key);
        ASSERT_NE(node, nullptr) << key.toStdString();
        {
            const QSignalBlocker block(window->treCategory);
            window->treCategory->setCurrentItem(node);
        }
        window->NodeClick(key);
    }

    // The window shown as a workstation shows it, active for keys and
    // clicks, once the pharmacist has logged in and chosen the shift: wide
    // enough for every button of the toolbar (the tests' screen is not).
    void showWindowForInput()
    {
        gFirstActivation = false;
        ui::defaultForm<session::frmLogOff>().Entered = true;
        window->show();
        testsupport::activate(window.get());
        window->showNormal();
        window->resize(1366, window->height());
        testsupport::settle();
    }

    // A click on the body of a toolbar button (numbered from 1).
    void clickButton(int index)
    {
        auto* bar = window->findChild<QToolBar*>(QStringLiteral("tbrPharma"));
        ASSERT_NE(bar, nullptr);
        QWidget* button = bar->widgetForAction(window->button(index));
        ASSERT_NE(button, nullptr) << index;
        testsupport::clickAt(button, QPoint(4, button->height() / 2));
    }

    ui::FlexGrid& grid() { return *window->flexMSHList; }
    QString cell(int row, int col) { return grid().textMatrix(row, col); }
    // The first data row whose column holds text.
    int rowWith(int col, const QString& text)
    {
        for (int r = 1; r < grid().rows(); ++r)
            if (grid().textMatrix(r, col).trimmed() == text)
                return r;
        return -1;
    }
    bool shown(const QString& name) { return window->action(name) && window->action(name)->isVisible(); }
    bool enabled(const QString& name) { return window->action(name) && window->action(name)->isEnabled(); }

    db::Recordset sql(const QString& text, const QVariantList& params = {}) { return hospital_->sql(text, params); }
    QVariant scalar(const QString& text, const QVariantList& params = {}) { return hospital_->scalar(text, params); }

    std::unique_ptr<testsupport::HospitalDb> hospital_;
    std::unique_ptr<testsupport::SentStatements> sent_; // what the window sends, audited at the end
    std::unique_ptr<shell::frmPharma> window;
    ScriptedMessageBoxes boxes;
    // A window no test scripted is closed at once and fails the test.
    UnexpectedModals unexpected{UnexpectedModals::FailEach};
};

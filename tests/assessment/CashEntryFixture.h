#pragma once
// The assessment form on the demo hospital: the shared connection, the
// sibling components as start-up leaves them, a pharmacist at the main
// pharmacy, scripted message boxes and fresh forms. A test sets the site's
// settings, then opens the form as the main window does.
#include "assessment/frmCashEntry.h"
#include "core/Components.h"
#include "core/Globals.h"
#include "core/SharedConnection.h"
#include "hospital/components/PickerDialog.h"
#include "hospital/components/clsListDrugs.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "support/ComponentSession.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/SentStatements.h"
#include "support/UserInput.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

class CashEntryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        core::setSharedConnection(sent_.connection());
        core::resetGlobals();
        testsupport::attachEveryComponent(sent_.connection());
        gListDrugs = std::make_shared<hospital::clsListDrugs>();
        gListDrugs->attach(sent_.connection());
        gEmployeeCode = QStringLiteral("PH001");
        gEmployeeName = QStringLiteral("DELA CRUZ, MARIA");
        gLocationID = QStringLiteral("186");
        gDefaultDiscount = 1;
    }

    void TearDown() override
    {
        ui::resetDefaultForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::releaseComponents();
        gListDrugs.reset();
        core::setSharedConnection(nullptr);
        core::resetGlobals();
    }

    assessment::frmCashEntry& open()
    {
        auto& form = ui::defaultForm<assessment::frmCashEntry>();
        form.isTransNote = false;
        testsupport::showForInput(form);
        return form;
    }

    static QString cell(assessment::frmCashEntry& f, int row, int col) { return f.flexMSEntry->textMatrix(row, col); }

    // A click on the cell (row, col), the text typed over what the editor
    // holds, and Enter.
    static void commit(assessment::frmCashEntry& f, int row, int col, const QString& text)
    {
        if (!f.window()->isActiveWindow())
            testsupport::activate(f.window());
        testsupport::typeIntoCell(f.flexMSEntry, f.txtEntry.data(), row, col, text);
    }

    // While in scope the drug picker takes the first item its search text finds.
    static ModalDriver drugPickerTakesFirst()
    {
        return ModalDriver::forName(QStringLiteral("frmListDrugs"), [](QDialog&) {
            testsupport::chooseByKeys(QString()); // Enter takes the first item listed
        });
    }

    // An item code typed onto a line, the picker taking what it finds.
    static void enterCode(assessment::frmCashEntry& f, int row, const QString& code)
    {
        const ModalDriver picker = drugPickerTakesFirst();
        commit(f, row, assessment::column::Code, code);
    }

    // An item typed onto a line (the demo's codes are not numbers: the drug
    // picker opens on them and the pharmacist takes the item) and its quantity.
    static void enter(assessment::frmCashEntry& f, int row, const QString& code, int quantity)
    {
        const ModalDriver picker = drugPickerTakesFirst();
        commit(f, row, assessment::column::Code, code);
        commit(f, row, assessment::column::Quantity, QString::number(quantity));
    }

    testsupport::HospitalDb hospital_ = testsupport::HospitalDb::demo();
    testsupport::SentStatements sent_{hospital_.shared()}; // what the form sends, audited at the end
    ScriptedMessageBoxes boxes_;
    UnexpectedModals unexpected_{UnexpectedModals::FailEach};
};

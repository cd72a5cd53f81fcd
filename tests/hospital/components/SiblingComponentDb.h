#pragma once
// An in-memory hospital database (schema and procedures, fixed server clock,
// workstation WS01) for the sibling components' tests, with the hospital's
// row builders, a record of the message boxes shown, and scripted modal
// dialogs: a dialog no script claims fails the test.
#include "hospital/db/HospitalData.h"
#include "hospital/db/HospitalDatabase.h"
#include "hospital/db/SqlRunner.h"
#include "platform/db/SqliteConnection.h"
#include "platform/ui/ModalSeam.h"
#include "platform/vb/MsgBox.h"
#include "support/SentStatements.h"

#include <QDialog>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// Rows are written as {key fields...}: the fields left out keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// Records every message box and answers OK.
class ShownMessages : public vb::MessageBoxPresenter {
public:
    ShownMessages() { previous_ = vb::setMessageBoxPresenter(this); }
    ~ShownMessages() override { vb::setMessageBoxPresenter(previous_); }
    int show(const QString& prompt, int, const QString& title) override
    {
        prompts << prompt;
        titles << title;
        return vb::vbOK;
    }
    QStringList prompts;
    QStringList titles;

private:
    vb::MessageBoxPresenter* previous_ = nullptr;
};

// Acts on every modal dialog with the given object name while it lives.
class ModalScript {
public:
    ModalScript(const QString& objectName, std::function<void(QDialog&)> act)
    {
        id_ = ui::addModalDriver([objectName](const QDialog& d) { return d.objectName() == objectName; },
                                 [this, act = std::move(act)](QDialog& d) {
                                     ++shown;
                                     act(d);
                                 });
    }
    ~ModalScript() { ui::removeModalDriver(id_); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
    int shown = 0;

private:
    int id_ = 0;
};

class SiblingComponentDb : public ::testing::Test {
protected:
    static constexpr const char* kServerNow = "2024-07-03 10:15:00";

    static QString connectionString()
    {
        return QStringLiteral("Provider=SQLite;Data Source=:memory:;HostID=WS01;FixedTime=%1")
            .arg(QLatin1String(kServerNow));
    }

    void SetUp() override
    {
        hospital::registerProcedures();
        db_ = std::make_shared<db::SqliteConnection>(connectionString());
        hospital::createSchema(*db_);
        sent_ = std::make_unique<testsupport::SentStatements>(db_);
        data_ = std::make_unique<hospital::HospitalData>(hospital::runnerFor(*db_));
        previousUnclaimed_ = ui::setUnclaimedModalHandler([](QDialog& window) {
            ADD_FAILURE() << "unexpected modal window " << window.objectName().toStdString();
            return int(QDialog::Rejected);
        });
    }

    void TearDown() override { ui::setUnclaimedModalHandler(previousUnclaimed_); }

    // A component of type T working on this database.
    template <class T>
    std::unique_ptr<T> make()
    {
        auto component = std::make_unique<T>();
        component->attach(sent_->connection());
        return component;
    }

    hospital::HospitalData& data() { return *data_; }
    db::Recordset sql(const QString& text, const QVariantList& params = {}) { return db_->sqlite(text, params); }

    std::shared_ptr<db::SqliteConnection> db_;
    std::unique_ptr<hospital::HospitalData> data_;
    std::unique_ptr<testsupport::SentStatements> sent_; // what the components send, audited at the end
    ShownMessages messages_;

private:
    ui::UnclaimedModalFn previousUnclaimed_;
};

#pragma once
// The start-up's services in the running program: the component factory,
// the current-user component's log-in, a lock that keeps a second instance
// out, the splash window and the main window.
#include "app/Startup.h"

#include <memory>

namespace ui {
class SingleInstance;
}

namespace app {

class frmSplash;

class ProgramStartup : public StartupServices {
public:
    // lockFolder holds the lock that marks the running instance (the user's
    // runtime folder when empty). connectionString, when given, is the
    // database the log-in opens instead of the configured one.
    explicit ProgramStartup(QString lockFolder = {}, QString connectionString = {});
    ~ProgramStartup() override;

    bool createComponents() override;
    bool anotherInstanceRunning() override;
    void logIn(const QString& passwordDeptCode) override;
    bool connected() override;
    std::shared_ptr<db::Connection> connection() override;
    UserIdentity identity() override;
    void createDrugPicker(bool byGeneric) override;
    bool connectStep(int step, std::shared_ptr<db::Connection> connection) override;
    void readOptions(int& communicationTimer, int& seniorCitizenDiscount) override;
    void processEvents() override;
    void showSplash() override;
    void setProgress(int value) override;
    void closeSplash() override;
    void loadMainWindow() override;
    void showMainWindow() override;
    QString programFolder() override;

private:
    QString lockFolder_;
    QString connectionString_;
    std::unique_ptr<ui::SingleInstance> instanceLock_;
    std::unique_ptr<frmSplash> splash_;
};

} // namespace app

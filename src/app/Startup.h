#pragma once
// The start-up sequence: from launch to the main window or to the end of the
// program. Main drives the steps; StartupServices is what it asks of the
// world around it (components, the single-instance guard, the splash window,
// the main window), so that the real program and the tests run the same
// sequence.
#include "platform/db/Connection.h"

#include <QString>
#include <memory>

namespace app {

struct UserIdentity {
    QString employeeCode;
    QString employeeName;
    QString initial;
    QString position;
};

class StartupServices {
public:
    virtual ~StartupServices() = default;

    // Creates the shell object and the twenty-one component objects in their
    // order; false when one cannot be created.
    virtual bool createComponents() = 0;
    virtual bool anotherInstanceRunning() = 0;
    // PasswordDeptCode "15", then the current-user component's log-in dialog.
    virtual void logIn(const QString& passwordDeptCode) = 0;
    virtual bool connected() = 0;
    // The current-user component's connection, once connected.
    virtual std::shared_ptr<db::Connection> connection() = 0;
    virtual UserIdentity identity() = 0;

    // The drug picker: by generic name or by drug.
    virtual void createDrugPicker(bool byGeneric) = 0;
    // Connection step 1..21: hands the shared connection to the step's
    // component; false when the component could not connect. May raise.
    virtual bool connectStep(int step, std::shared_ptr<db::Connection> connection) = 0;
    // The options component's GetOptions, then its two values. May raise.
    virtual void readOptions(int& communicationTimer, int& seniorCitizenDiscount) = 0;

    virtual void processEvents() = 0;
    virtual void showSplash() = 0;
    virtual void setProgress(int value) = 0;
    virtual void closeSplash() = 0;

    // Creates the main window object and runs its load handler; then shows it.
    virtual void loadMainWindow() = 0;
    virtual void showMainWindow() = 0;

    // The folder the program runs from (the report folders lie under it).
    virtual QString programFolder() = 0;
};

// The number of connection steps and the splash bar's maximum.
inline constexpr int kConnectionSteps = 21;

// Runs the start-up. True when the main window was shown (the event loop then
// runs it); false when the program is to end.
bool Main(StartupServices& services);

// The connection chain: true only when all twenty-one steps connected. Reads
// the option values after the chain in every case.
bool InitComponents(StartupServices& services);

// The report folders under the program folder. The site code names a
// sub-folder only when it is a plain folder name (letters and digits).
void SetReportPaths(const QString& programFolder);

} // namespace app

// Tolbrane: the hospital pharmacy workstation.
#include "app/CommandLine.h"
#include "app/CoreDumps.h"
#include "app/ProgramStartup.h"
#include "app/Startup.h"
#include "app/SupportLogSetup.h"
#include "core/Components.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/EventGuard.h"
#include "platform/vb/Dates.h"
#include "platform/vb/Heap.h"
#include "platform/vb/SupportLog.h"
#include "shell/frmPharma.h"

#include <QApplication>

int main(int argc, char** argv)
{
    if (const std::optional<int> answered = app::answerCommandLine(argc, argv))
        return *answered;
    app::turnOffCoreDumps();
    vb::settleLocalTimeZone();
    vb::settleHeap();
    ui::GuardedApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolbrane"));
    QApplication::setApplicationName(QStringLiteral("Tolbrane"));
    app::startSupportLog();
    ui::prepareDesktop();
    // The embedded hospital database answers the stored-procedure calls.
    hospital::registerProcedures();

    int result = 0;
    {
        app::ProgramStartup services; // holds the single-instance lock while the program runs
        if (app::Main(services))
            result = QApplication::exec();
        delete gMainForm;
        gMainForm = nullptr;
        core::releaseComponents();
    }
    // The run ended as it should: the next start says nothing of it.
    vb::removeSupportLog();
    return result;
}

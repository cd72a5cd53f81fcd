// Tolbrane: the hospital pharmacy workstation.
#include "core/Components.h"
#include "core/ProgramStartup.h"
#include "core/Startup.h"
#include "hospital/db/HospitalDatabase.h"
#include "platform/ui/Desktop.h"
#include "platform/vb/Dates.h"
#include "shell/frmPharma.h"

#include <QApplication>

int main(int argc, char** argv)
{
    vb::settleLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tolbrane"));
    QApplication::setApplicationName(QStringLiteral("Tolbrane"));
    ui::prepareDesktop();
    // The embedded hospital database answers the stored-procedure calls.
    hospital::registerProcedures();

    int result = 0;
    {
        core::ProgramStartup services; // holds the single-instance lock while the program runs
        if (core::Main(services))
            result = QApplication::exec();
        delete gMainForm;
        gMainForm = nullptr;
        core::releaseComponents();
    }
    return result;
}

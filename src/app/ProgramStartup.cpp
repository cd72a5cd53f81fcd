#include "app/ProgramStartup.h"

#include "app/ProgramFiles.h"
#include "app/frmSplash.h"
#include "core/Components.h"
#include "core/Shell.h"
#include "hospital/components/clsCurrentUser.h"
#include "hospital/components/clsOptions.h"
#include "hospital/components/ComponentFactory.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/StatusNotice.h"
#include "platform/vb/AppError.h"
#include "platform/vb/SupportLog.h"
#include "shell/frmPharma.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>

namespace app {

namespace {

std::shared_ptr<hospital::Component> create(const QString& className)
{
    return std::shared_ptr<hospital::Component>(hospital::ComponentFactory::instance().create(className));
}

hospital::clsCurrentUser& currentUser()
{
    if (!gCurrentUser)
        throw vb::AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return *gCurrentUser;
}

} // namespace

ProgramStartup::ProgramStartup(QString lockFolder, QString connectionString)
    : lockFolder_(std::move(lockFolder))
    , connectionString_(std::move(connectionString))
{
}

ProgramStartup::~ProgramStartup() = default;

bool ProgramStartup::createComponents()
{
    gShell = std::make_shared<core::Shell>();
    try {
        for (const core::ComponentSlot& slot : core::componentTable()) {
            const QString global = QString::fromLatin1(slot.global);
            if (global == QLatin1String("gCurrentUser")) {
                gCurrentUser = std::make_shared<hospital::clsCurrentUser>();
                if (!connectionString_.isEmpty())
                    gCurrentUser->setConnectionString(connectionString_);
                continue;
            }
            if (!core::setComponentObject(global, create(QString::fromLatin1(slot.className))))
                return false;
        }
    } catch (const std::exception& e) {
        qWarning("A component could not be created: %s", e.what());
        return false;
    }
    return true;
}

bool ProgramStartup::anotherInstanceRunning()
{
    instanceLock_ = std::make_unique<ui::SingleInstance>(QStringLiteral("Tolbrane"), lockFolder_);
    if (instanceLock_->acquire())
        return false;
    instanceLock_.reset();
    return true;
}

void ProgramStartup::logIn(const QString& passwordDeptCode)
{
    currentUser().setPasswordDeptCode(passwordDeptCode);
    currentUser().ShowMain();
}

bool ProgramStartup::connected()
{
    return currentUser().Connected();
}

std::shared_ptr<db::Connection> ProgramStartup::connection()
{
    return currentUser().sharedConnection();
}

UserIdentity ProgramStartup::identity()
{
    const hospital::clsCurrentUser& user = currentUser();
    return {user.EmployeeCode(), user.EmployeeName(), user.Initial(), user.Position()};
}

void ProgramStartup::createDrugPicker(bool byGeneric)
{
    core::setComponentObject(QStringLiteral("gListDrugs"),
                       create(byGeneric ? QStringLiteral("clsListGeneric") : QStringLiteral("clsListDrugs")));
}

bool ProgramStartup::connectStep(int step, std::shared_ptr<db::Connection> connection)
{
    const std::shared_ptr<hospital::Component> component = core::componentObject(core::globalOfStep(step));
    if (!component)
        throw vb::AppError(91, QStringLiteral("Object variable or With block variable not set"));
    return component->attach(std::move(connection));
}

void ProgramStartup::readOptions(int& communicationTimer, int& seniorCitizenDiscount)
{
    if (!gOptions)
        throw vb::AppError(91, QStringLiteral("Object variable or With block variable not set"));
    gOptions->GetOptions();
    communicationTimer = gOptions->CommunicationTimer();
    seniorCitizenDiscount = gOptions->SeniorCitizenDiscount();
}

void ProgramStartup::processEvents()
{
    QCoreApplication::processEvents();
}

void ProgramStartup::showSplash()
{
    splash_ = std::make_unique<frmSplash>();
    splash_->show();
    splash_->repaint();
}

void ProgramStartup::setProgress(int value)
{
    if (splash_) {
        splash_->pb->setValue(value);
        splash_->pb->repaint();
    }
}

void ProgramStartup::closeSplash()
{
    if (splash_)
        splash_->close();
    splash_.reset();
}

void ProgramStartup::loadMainWindow()
{
    gMainForm = new shell::frmPharma;
    gMainForm->Form_Load();
}

void ProgramStartup::showMainWindow()
{
    gMainForm->show();
    // What the support log has to say to whoever works here (the last run
    // ended abnormally, the log cannot be written) waits on the status bar.
    vb::setLogNoticeWatch([bar = QPointer<QStatusBar>(gMainForm->statusBar())](const QString& word) {
        if (bar)
            ui::showStatusNotice(*bar, word);
    });
}

QString ProgramStartup::programFolder()
{
    return programFilesFolder(QCoreApplication::applicationDirPath());
}

} // namespace app

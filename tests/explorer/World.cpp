#include "World.h"

#include "core/Globals.h"
#include "platform/vb/Clock.h"
#include "session/IdleLock.h"
#include "session/frmLogOff.h"
#include "shell/frmPharma.h"
#include "support/HospitalDb.h"
#include "support/ModalDriver.h"
#include "support/UserInput.h"

#include <QTest>
#include <QTimer>

namespace explorer {

namespace {

const QLatin1String kMidnight("clock passes midnight");
const QLatin1String kSitting("sitting ");
const QLatin1String kSignsIn(" signs in at the lock");

// The demo's pharmacists who take turns at the counter, with their passwords.
struct Pharmacist {
    const char* number;
    const char* password;
};
constexpr Pharmacist kPharmacists[] = {{"PH001", "pharma1"}, {"PH003", "pharma3"}};

} // namespace

World::World(testsupport::HospitalDb& hospital, shell::frmPharma& main)
    : hospital_(hospital)
    , main_(main)
    , opened_(hospital.connection().now())
{
}

World::~World()
{
    vb::setFixedNow({});
}

void World::setClocksAt(qsizetype step)
{
    const QDateTime now = opened_.addDays(days_).addSecs(step);
    hospital_.connection().setFixedTime(now);
    // The workstation keeps the server's day once midnight has passed.
    if (days_ > 0)
        vb::setFixedNow(now);
}

QString World::nextPharmacist() const
{
    for (const Pharmacist& p : kPharmacists) {
        const QString number = QLatin1String(p.number);
        if (number != gEmployeeCode
            && hospital_.scalar(QStringLiteral("SELECT count(*) FROM password.tbpasswordmain WHERE EmployeeId = ?"),
                                {number})
                       .toInt()
                   > 0)
            return number;
    }
    return {};
}

QString World::change(const Step& step) const
{
    if (step.act == Act::Clock)
        return kMidnight;
    const QString pharmacist = nextPharmacist();
    return pharmacist.isEmpty() ? QString() : kSitting + pharmacist + kSignsIn;
}

bool World::isWorldLine(const QString& line)
{
    return line == kMidnight || isSittingLine(line);
}

bool World::isSittingLine(const QString& line)
{
    return line.startsWith(kSitting) && line.endsWith(kSignsIn);
}

void World::make(const QString& line, qsizetype step)
{
    if (line == kMidnight) {
        ++days_;
        setClocksAt(step);
        return;
    }
    const QString number = line.mid(kSitting.size()).chopped(kSignsIn.size());
    QString password;
    for (const Pharmacist& p : kPharmacists)
        if (number == QLatin1String(p.number))
            password = QLatin1String(p.password);
    session::IdleLock& lock = main_.idleLock();
    const ModalDriver screen = ModalDriver::forForm<session::frmLogOff>([&](session::frmLogOff&) {
        lock.IdleTimeLimit = 59; // the pharmacist signing in is not idle
        testsupport::typeKeys(number.toLower());
        testsupport::pressEnter();
        testsupport::typeKeys(password);
        testsupport::pressEnter();
    });
    // The first pharmacist leaves the counter: the idle timer's next tick locks.
    lock.IdleTimeLimit = -1;
    lock.TimerAutoLock()->start(1);
    (void)QTest::qWaitFor([&] { return screen.count() > 0; }, 5000);
    lock.IdleTimeLimit = 59;
}

} // namespace explorer

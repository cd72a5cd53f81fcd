#pragma once
// What goes on around the pharmacist between two keys besides another
// workstation's saves (Meanwhile.h): the clock passes midnight, the form left
// open as it stands; the workstation locks and another pharmacist signs in
// to go on with the same document (a second sitting: the lock closes the
// first pharmacist's windows, and the walk opens the form again by its
// command). Each is one written line:
//
//   clock passes midnight                 the server's clock, and the workstation's, a day on
//   sitting PH003 signs in at the lock    the idle lock's screen, PH003's number and password typed
#include "Steps.h"

#include <QDateTime>
#include <QString>

namespace shell {
class frmPharma;
}

namespace testsupport {
class HospitalDb;
}

namespace explorer {

class World {
public:
    World(testsupport::HospitalDb& hospital, shell::frmPharma& main);
    // The workstation's clock its own again.
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The clocks at a step of the walk: a second a step from the opening,
    // a day on for each midnight passed.
    void setClocksAt(qsizetype step);

    // The drawn step as a line; empty when the world offers none (no
    // other pharmacist to sign in).
    QString change(const Step& step) const;
    static bool isWorldLine(const QString& line);
    // Whether the line signs another pharmacist in at the lock, which closes
    // the windows left open (asking about their unsaved entries).
    static bool isSittingLine(const QString& line);
    // Makes the change the line names, at the step.
    void make(const QString& line, qsizetype step);

    // Midnights passed in the walk.
    int daysPassed() const { return days_; }

private:
    // Who signs in next: the other pharmacist of the walk.
    QString nextPharmacist() const;

    testsupport::HospitalDb& hospital_;
    shell::frmPharma& main_;
    QDateTime opened_;
    int days_ = 0;
};

} // namespace explorer

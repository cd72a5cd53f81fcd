#pragma once
// What another workstation does to the hospital's rows between two of this
// pharmacist's keys: a discount class withdrawn, an item's price changed, a
// ward request posted or cancelled there, a patient's bill closed (billing),
// a patient cleared for discharge, a credit advice settled (billing), an
// item's average cost raised (purchasing), a return memo sent (a ward). Each is written in the rows as a colleague's save
// leaves them, never through this workstation's connection, so the program
// meets it only when it reads again. What a change touches is preferably
// what the form shows (its patient, its lines' items and requests, its
// class).
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {
class HospitalDb;
}

namespace explorer {

class Meanwhile {
public:
    explicit Meanwhile(testsupport::HospitalDb& hospital);

    // The change `what` picks, as one line ("meanwhile reprices PAR500");
    // empty when the hospital has nothing it could change.
    QString change(int what, const QWidget& window) const;
    // Makes the change the line names.
    void make(const QString& line);

    // Whether any change was made in this walk.
    bool madeAny() const { return made_ > 0; }

private:
    QStringList column(const QString& sql) const;
    testsupport::HospitalDb& hospital_;
    int made_ = 0;
};

} // namespace explorer

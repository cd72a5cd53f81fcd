#pragma once
// What must hold after every step besides the pharmacist's own figures
// (Invariants.h), read as the pharmacist and the ward read it:
// - every command the window offers acts on what it shows: no command writes
//   on a line that has nothing on it (Cancel Request's "CANCELLED" over a
//   blank line); and a refusal that holds the window's commands for good
//   leaves at hand those that only read (a posted list, a profile);
// - a memo a ward sent is listed on the main window's request tree, where the
//   site posts memos from it, until it is posted, whatever day it came and
//   however many midnights passed since.
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <memory>

class QObject;
class QWidget;

namespace shell {
class frmPharma;
}

namespace testsupport {
class HospitalDb;
}

namespace explorer {

namespace rule {
inline constexpr char kCommandOnNothing[] = "a command acted on nothing";
inline constexpr char kReaderHeld[] = "a command that only reads held";
inline constexpr char kMemoUnlisted[] = "a ward's memo not listed";
} // namespace rule

class WorldInvariants {
public:
    WorldInvariants(testsupport::HospitalDb& hospital, shell::frmPharma& main);
    ~WorldInvariants();
    WorldInvariants(const WorldInvariants&) = delete;
    WorldInvariants& operator=(const WorldInvariants&) = delete;

    // The form as it opened (or opened again): its commands are watched.
    void opened(QWidget& window);
    void before(QWidget& window);
    // The first fault the step left, or an empty text; window is null when
    // the step closed the form.
    QString after(const QString& action, QWidget* window);

private:
    QString readersAtHand(const QWidget& window) const;
    QString commandsActed(const QStringList& pressed, QWidget& window);
    QString memosListed() const;

    testsupport::HospitalDb& hospital_;
    shell::frmPharma& main_;
    std::unique_ptr<QObject> watching_;  // the connections to the form's commands
    QStringList pressed_;                 // the commands pressed in the step
    QHash<QString, QStringList> blank_;   // each blank line before the step, by grid and row: its cells
};

} // namespace explorer

#pragma once
// What the pharmacy and billing do after a period has ended, each through
// the program's own routine where the program does it (a replacement, a
// credit advice, a credit memo, a ward's return, a revoked assessment, a
// charge and a cash sale of the next day) and through billing's or
// purchasing's statement where they do it (settling the credit advices, the
// cashier paid for the open assessments, the admitted patients discharged,
// the items' average cost raised by a delivery). Each acts on the
// demo's own documents of the period, found in its rows, on the session's
// connection at the server's time, and says whether it found something to
// act on.
#include <QString>
#include <QVector>
#include <functional>

class ScriptedMessageBoxes;

namespace later {

struct Action {
    const char* name;
    // True when it acted; a site whose demo holds no such document leaves it.
    std::function<bool(ScriptedMessageBoxes&)> take;
};

// What becomes of the assessments still unpaid: the demo has one a site, so
// a sweep has it revoked at some sites and paid at the others.
enum class OpenAssessments { Revoked, Paid };

// Every later action, in the order the sweep takes them. `periodEnd` is the
// day after the period ("MM/dd/yyyy"; the documents acted on are those
// before it).
QVector<Action> actionsAfter(const QString& periodEnd, OpenAssessments open);

} // namespace later

#pragma once
// A walk: one work form of one site, opened by its command of the main
// window on the site's demo hospital (made afresh), and a pharmacist's steps
// done on it one by one, the invariants (Invariants.h) read after each. When
// a step closes the form, the command opens it again for the next step.
// The walk is written down as it goes, one action a line and the answers to
// what it brought up indented below it; that text given back to replay()
// walks the same way again, which is how a found sequence becomes a test:
//
//   TEST_F(Walks, ...) {
//       EXPECT_EQ(replay("DALVO", "mnuInPatient", "frmEntry", {
//           "customer",
//           "fill flexMSEntry cell 1,4 \"2\" then Right",
//       }), "");
//   }
#include "Steps.h"
#include "app/WorkForms.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace explorer {

struct Walked {
    QString fault;     // the first invariant broken; empty when none was
    QStringList lines; // the walk as written down
    // The known faults met on the way (ExpectedFinds.h), each with the lines
    // up to it: the walk goes on past them.
    QList<std::pair<QString, QStringList>> known;
};

class Walks : public slate::WorkFormsFixture {
protected:
    void TearDown() override;

    // The work forms of a site, as its main window's commands open them,
    // and those only its lists' rows open.
    QList<slate::WorkForm> workFormsAt(const QString& site);

    // The drawn steps walked over the form; customer: the form first takes a
    // customer's purchase as the new-slate sweep enters it (NewSlateForms.h).
    Walked walk(const QString& site, const slate::WorkForm& form, bool customer, const std::vector<Step>& steps);
    // The written walk given back; the fault it meets and the walk, or an
    // empty text (a known fault not mended yet, ExpectedFinds.h, is only
    // reported). A standard string, for the test's message to read as text.
    std::string replay(const QString& site, const QString& command, const QString& form, const QStringList& lines);

private:
    struct Move {
        const Step* drawn = nullptr;
        QString written;         // the action, when given back
        QStringList answers;     // and the answers written below it
    };
    Walked run(const QString& site, const slate::WorkForm& form, const QList<Move>& moves);
};

// A walk's lines as a test gives them back: the site, the form and its
// command, and the lines, each quoted for a C++ list.
QString asRegressionTest(const QString& site, const slate::WorkForm& form, const QStringList& lines);

} // namespace explorer

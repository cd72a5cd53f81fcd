#pragma once
// How the new-slate sweep enters a customer's purchase on each work form,
// with the choices that form offers (kind, boxes, options, class, mark-up),
// and answers the windows its endings show. A work form the main window
// opens that is not here fails the sweep: a new form is held by it once it
// says here how a purchase is entered on it.
#include "support/ModalDriver.h"
#include "support/ScriptedMessageBoxes.h"

#include <QString>
#include <functional>
#include <vector>

namespace ui {
class Form;
}

namespace slate {

enum class Ending { Save, Print, Clear, Revoke };

struct EndingButton {
    Ending ending;
    const char* button; // the button's object name
};
inline constexpr EndingButton kEndingButtons[] = {
    {Ending::Save, "cmdSave"},
    {Ending::Print, "cmdPrintSave"},
    {Ending::Clear, "cmdClearAll"},
    {Ending::Revoke, "cmdRevoke"},
};

const char* nameOf(Ending ending);
const char* buttonOf(Ending ending);

// The customer at the counter: the site, and the boxes the purchase answers.
struct Customer {
    ScriptedMessageBoxes& boxes;
    QString site;
    Ending ending; // the ending the purchase is entered for
    // The purchase's last figure typed into its cell and left there, not
    // taken, with nothing entered after it (the line it completes waits).
    bool lastFigureTyped = false;
};

struct FormFiller {
    // Why a form the commands open is not swept (its endings close it, or it
    // holds no customer's purchase); null for a form that is.
    const char* notSwept = nullptr;
    // Enters the purchase on the form as it opened.
    std::function<void(ui::Form&, Customer&)> fill;
    // The windows the ending shows, answered while it runs.
    std::function<std::vector<ModalDriver>(Ending, Customer&)> answersFor;
    // Controls an ending leaves on purpose for the document just saved (its
    // reprint), by object name.
    QStringList keptForTheLastDocument;
    // Where the form's clearing chooses otherwise for the next customer than
    // its opening does (the assessment's discount option), the form as it
    // opened is brought to the clearing's choice: after an ending the form is
    // as its opening left it, then so chosen. None: the clearing chooses what
    // the opening does.
    std::function<void(ui::Form&)> asCleared;

    std::vector<ModalDriver> answers(Ending e, Customer& c) const
    {
        return answersFor ? answersFor(e, c) : std::vector<ModalDriver>{};
    }
};

// The demo's supervisor signs in on the sign-in window that has the keys.
void signInAsSupervisor();

// The filler of a form by its name; null for a form the sweep cannot fill.
const FormFiller* fillerOf(const QString& formName);

} // namespace slate

#pragma once
// The road of an item code typed, scanned or picked into an entry grid's
// Code cell, as every posting form takes it: the patient must be on the
// form; a barcode becomes its item code; at site ZQ the pharmacist first
// chooses the pharmacy the item comes from; a text that is not a number
// opens the drug picker; a code another line holds is refused; a generic
// becomes its first item; the item is searched at the current location and
// refused when inactive or, while AllowZeroOnHand is on, without stock.
// Forms differ in a few switches (ItemPickRules); the refusals are told here.
//
// The dosage of a line is picked the same way everywhere (pickDosage).
#include "hospital/components/DrugItem.h"
#include "hospital/components/clsListDrugs.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace entry {

struct ItemPickRules {
    bool requirePatient = true;     // "Please enter patient's ID number." without one
    bool locationChoiceAtZQ = true; // the "Drug Searcher" location choice at site ZQ
    enum class Picker {
        BySetting, // the generic picker while the site lists by generic, else by name at the location
        ByName,    // by name at the location, whatever the site lists by
    };
    Picker picker = Picker::BySetting;
    bool markNamePick = false;       // the in-patient forms flag a pick by name (DrugsOrCsr)
    bool convertGeneric = true;      // while the site lists by generic, the code is its first item
    bool searchByAdmission = true;   // switch SwitchSearchDrugByAdmission passes the patient id
    bool searchAtLocation = true;    // while that switch is off: at the current location, or by code alone
    // The refusals' texts where a form words them its own way.
    QString duplicateMessage = QStringLiteral("The same medicine was already requested");
    bool inactiveNamesItem = false; // "<name> <description> was set to inactive." for "Drug was set to inactive."
    QString inactiveMessage;        // a form's own fixed text for an inactive item, when not empty
    QString notFoundMessage;        // told (information) when the search finds nothing; silent when empty
};

struct ItemPickRequest {
    QString text;      // the editor's text
    QString patientId; // the patient on the form (trimmed by the pick)
    // True when another line of the form holds the code (trimmed).
    std::function<bool(const QString& code)> isDuplicate;
    // What one unit of an item is charged on the form: the drug picker lists
    // it beside each item.
    hospital::ItemPrice listedPrice;
};

struct ItemPick {
    enum class Outcome {
        Accepted,
        NoPatient, // "Please enter patient's ID number."; the focus goes to the patient box
        NotChosen, // picker cancelled or code not found: no message, the editor keeps its text
        Duplicate, // "The same medicine was already requested" (no message for an empty text)
        Inactive,  // "Drug was set to inactive."
        NoStock,   // "<name> has no stocks left. ..."; the line's description is emptied
    };
    Outcome outcome = Outcome::NotChosen;
    QString text;            // the editor's text now: the code as converted
    hospital::DrugItem item; // the item found, captured

    bool accepted() const { return outcome == Outcome::Accepted; }
};

ItemPick pickItem(const ItemPickRequest& request, const ItemPickRules& rules = {});

// The refusal of an inactive item: the form's fixed text, the item named, or
// "Drug was set to inactive.".
QString inactiveItemMessage(const hospital::DrugItem& item, bool namesItem, const QString& fixedText = {});

// Searches the item as the posting forms do: at the current location, with
// the patient id while switch SwitchSearchDrugByAdmission is on (and the
// form searches so); otherwise at the current location, or by its code
// alone (atLocation false), with the current location's stock all the same.
// Sets gDrugFound. The item, captured, when found.
std::optional<hospital::DrugItem> searchItem(const QString& code, const QString& patientId, bool byAdmission,
                                             bool atLocation = true);
// The items of many codes, each searched as searchItem searches it, read at
// once and keyed by hospital::DrugObject::searchKey (a slip's lines: one
// statement however many); a code not found is left out. gDrugFound stays.
QHash<QString, hospital::DrugItem> searchItems(const QStringList& codes, bool byAdmission, bool atLocation = true);
// The same at a location named (a line's own), not the current one.
QHash<QString, hospital::DrugItem> searchItemsAt(const QStringList& codes, bool byAdmission, bool atLocation,
                                                 const QString& location);


struct DosagePick {
    bool accepted = false;
    QString text;      // the editor's text now
    QString dosageId;
    int frequency = 0; // the dosage's usual quantity
};

// The typed dosage, or the dosage picker's choice when it is not a dosage.
DosagePick pickDosage(const QString& text);

} // namespace entry

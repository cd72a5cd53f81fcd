#pragma once
// The look-up of discount-card types (1), discount cards (2) and business
// classes (3) by code or by the beginning of the name. The record classes
// load it without showing it: one matching row is taken at once; otherwise
// the user picks a row or cancels. The chosen code goes to gLookupValue.
#include "dialogs/LookupForm.h"

#include <QLabel>
#include <QPointer>

namespace dialogs {

class frmLookup : public LookupForm {
public:
    enum Type { CardType = 1, CardNumber = 2, BusinessClass = 3 };

    frmLookup();

    // Set before loading: the kind of look-up (sets the caption).
    int LookupType = 0;
    // In: the search text; after a load that found exactly one row, its code.
    QString SearchString;
    // True when the search run at load found exactly one row.
    bool blnExactMatch = false;
    // The card type of the card chosen (card numbers only).
    QString CardTypeID;

    // Runs the search for text and shows the rows; false when none came
    // back (or the query failed, which is shown to the user).
    bool LoadLookup(const QString& text);

    QPointer<QLabel> lblSearch;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    void Form_Activate() override;
    bool searchRows(const QString& text) override { return LoadLookup(text); }
    void selectRow() override;
};

// The look-up protocol of the record classes: searches text of the given
// type; one matching row is taken without showing the dialog, otherwise the
// dialog is shown. Returns true when a code was chosen: it is then in
// gLookupValue (and a card's type in frmLookup's CardTypeID).
bool LookupCode(int lookupType, const QString& text);

} // namespace dialogs

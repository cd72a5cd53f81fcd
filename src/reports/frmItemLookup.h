#pragma once
// "Product Search": finds items of the item master by code or by the
// beginning of their name, optionally among those stocked at one location,
// and hands the chosen one back: its code in gLookupValue (empty when nothing
// was chosen) and its name in ItemName. The stock card and the corrected-items
// dialog open it modally; its property values stay from one use to the next.
#include "dialogs/LookupForm.h"

#include <QLineEdit>
#include <QPointer>

namespace reports {

class frmItemLookup : public dialogs::LookupForm {
    Q_OBJECT
public:
    frmItemLookup();

    // In: the text searched at once; the location whose active stock is
    // searched (blank: the whole item master); the location's name shown.
    QString SearchString;
    QString LocationCode;
    QString LocationName;
    // Out: the name of the item chosen.
    QString ItemName;

    // Searches and shows the rows; true when at least one was found.
    bool SearchItems(const QString& text);

    void cmdSelect_Click();

    QPointer<QLineEdit> txtLocation;

protected:
    void buildControls(ui::FormWindow& window) override;
    void Form_Load() override;
    bool searchRows(const QString& text) override { return SearchItems(text); }
    void selectRow() override { cmdSelect_Click(); }
};

} // namespace reports

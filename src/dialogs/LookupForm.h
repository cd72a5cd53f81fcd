#pragma once
// What the look-up dialogs share: a search box (every character typed
// upper-cased) with its search button, the grid of rows, and the buttons
// "&Select" (cmdOptions 1) and the closing one (cmdOptions 0, Esc). Enter
// searches from the box and selects from the rows, a double-click selects,
// "&Select" is the default button while the rows have the focus, and in the
// rows Backspace shortens the search text while a letter starts a new one.
// A dialog lays out the box, runs its own search and takes its own row.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Form.h"
#include "platform/ui/RecordsetModel.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace dialogs {

// Where the look-up dialogs' keys differ.
struct LookupKeys {
    bool selectIsDefaultAtOpening = false;
    bool downGoesToRows = false;  // Down in the search box moves to the rows when there are any
    bool rowKeysOnRelease = false; // the rows take Backspace and letters as the key comes up, not down
};

class LookupForm : public ui::Form {
    Q_OBJECT
public:
    // Searches the box's text: rows found take the focus, else the box keeps it.
    void cmdSearch_Click();

    QPointer<QLineEdit> txtSearch;
    QPointer<QToolButton> cmdSearch;
    QPointer<ui::BoundGrid> grdLookup;
    ui::ControlArray<QPushButton> cmdOptions{QStringLiteral("cmdOptions")};

protected:
    LookupForm(const QString& name, LookupKeys keys);

    // The search box and its button, made in parent; the dialog lays them out.
    void makeSearchBox(QWidget* parent);
    // The rows and, below them, the buttons, added to layout; closeCaption is
    // cmdOptions 0's. Connects the buttons and the keys.
    void makeRowsAndButtons(ui::FormWindow& window, QBoxLayout* layout, const QString& closeCaption);
    // The rows and "&Select" are enabled only when a search found rows.
    void enableRows(bool found);

    // The dialog's search; true when it found rows.
    virtual bool searchRows(const QString& text) = 0;
    // Takes the current row and closes the dialog.
    virtual void selectRow() = 0;

private:
    void wireKeys();
    bool takeRowKey(int key, const QString& text);
    void setSelectDefault(bool on);
    bool hasRows() const;

    LookupKeys keys_;
};

} // namespace dialogs

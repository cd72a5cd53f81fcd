#pragma once
// The one picker of the sibling components: a search box over a result grid.
// Typing searches again; Up/Down move through the results; Enter (or a
// double-click) chooses the current row, or the first one when none is
// current; Esc cancels. Each component supplies the search and the columns.
#include "platform/db/Recordset.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantMap>
#include <functional>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace hospital {

struct PickerColumn {
    QString field;   // recordset field shown in the column
    QString heading; // column heading
    int width = 120; // pixels; 0 keeps the field but hides the column
};

struct PickerSpec {
    QString objectName; // Qt object name of the dialog, so tests can find it
    QString title;      // window title
    QString prompt;     // caption beside the search box
    QList<PickerColumn> columns;
    // The fields that hold figures, right-aligned, each with its number
    // pattern ("#,##0.00" for a price; empty: as the value reads).
    QMap<QString, QString> figures;
    QString keyField;   // the field whose value is the choice
    // At most this many characters in the search box: the width of the
    // widest column searched (a longer text matches nothing). 0: no limit.
    int searchLength = 0;
    // The rows for the text in the search box. Values must go into the
    // statement as bound parameters.
    std::function<db::Recordset(const QString& text)> search;
    // A field worked out for a row of the rows found (a price that costs a
    // look-up per item), by its name: it is worked out when the row is first
    // shown or chosen, not for every row found.
    QString lateField;
    std::function<QVariant(const db::Recordset& rows, int row)> lateValue;
};

struct PickerResult {
    bool chosen = false;
    QString key;        // trimmed value of keyField; "" when nothing was chosen
    QVariantMap record; // every field of the chosen row, by its recordset name
};

class PickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit PickerDialog(PickerSpec spec, QWidget* parent = nullptr);

    // Puts text in the search box and lists what it finds.
    void setSearchText(const QString& text);
    QString searchText() const;

    QLineEdit* searchBox() const { return searchBox_; }
    QTableWidget* resultGrid() const { return grid_; }
    int resultCount() const { return int(rows_.recordCount()); }
    // Value of field in result row (0-based); null when absent.
    QVariant resultValue(int row, const QString& field) const;

    // Chooses the current row (the first when none is current) and closes
    // accepted; does nothing when the list is empty.
    void chooseCurrent();
    const PickerResult& result() const { return result_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void runSearch();
    // The search's rows read and put in the grid (runSearch, behind its
    // progress window).
    void listRows();
    // The late field of a row, worked out once.
    QVariant lateValueOf(int row) const;
    // Fills the late field's cells of the rows in view (the first rows
    // before the list is shown).
    void showLateValues();
    void moveCurrent(int delta);
    bool handleKey(QKeyEvent* event);

    // Wide enough for every shown column, within the desktop.
    void fitColumns();

    PickerSpec spec_;
    QLineEdit* searchBox_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QLabel* status_ = nullptr;
    db::Recordset rows_;
    mutable QHash<int, QVariant> late_; // the late field of the rows worked out, by row
    PickerResult result_;
};

// Shows the picker modally, seeded with seed, and returns the choice
// (chosen false and key "" on Esc or when nothing matched).
PickerResult runPicker(const PickerSpec& spec, const QString& seed = {});

} // namespace hospital

#pragma once
// The type A/B discount panel a form carries: "Discount Type &A" over the
// frame TypeA (rate list cmbA, "Appl&y"), and "Discount Type &B" over the
// frame TypeB (rate lists "1." cmbB1 and "2." cmbB2, "App&ly"). Print keeps
// Alt+P and the form's numbered frames Alt+1 and Alt+2. The panel
// keeps the two types apart: ticking one unticks the other, and unticking a
// type asks the form to take its discounts off (removeRequested). Apply asks
// the form to discount every line (applyRequested); what a line is and which
// rules compute it are the form's (TypeABDiscount.h).
//
// The controls are children of the form's window with their form names; the
// form places them (place()) or hides the ones it does not show.
#include "entry/TypeABDiscount.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace ui {
class ComboBox;
}

namespace entry {

class TypeABPanel : public QObject {
    Q_OBJECT
public:
    explicit TypeABPanel(QWidget* window);

    QPointer<QCheckBox> chkTypeA;
    QPointer<QGroupBox> TypeA;
    QPointer<ui::ComboBox> cmbA;
    QPointer<QPushButton> cmdApplyA;
    QPointer<QCheckBox> chkTypeB;
    QPointer<QGroupBox> TypeB;
    QPointer<QLabel> lblB1;
    QPointer<QLabel> lblB2;
    QPointer<ui::ComboBox> cmbB1;
    QPointer<ui::ComboBox> cmbB2;
    QPointer<QPushButton> cmdApplyB;

    // Lays the two check boxes and frames out from (left, top), in twips.
    void place(int leftTwips, int topTwips);
    // Shows or hides every control of the panel.
    void setVisible(bool visible);

    // Fills the lists (type A rates into cmbA, type B rates into both B
    // lists); a list that received rates shows its first.
    void setRates(const QStringList& typeA, const QStringList& typeB);
    // The state of a form being loaded: nothing ticked, both frames and
    // both Apply buttons disabled, each list on its first rate.
    void reset();

    DiscountType chosenType() const;
    DiscountChoice choice() const;

    // Before a save: while a type is ticked, asks whether the discount was
    // applied. No puts the focus on the ticked type's Apply and answers false.
    bool confirmAppliedBeforeSave();

signals:
    void applyRequested();
    void removeRequested();

private:
    void typeAToggled(bool on);
    void typeBToggled(bool on);
    static void firstEntry(ui::ComboBox* list);
};

} // namespace entry

#include "entry/TypeABPanel.h"

#include "entry/FormLayout.h"
#include "platform/ui/Controls.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace entry {

TypeABPanel::TypeABPanel(QWidget* window) : QObject(window)
{
    chkTypeA = named(new QCheckBox(QStringLiteral("Discount Type &A"), window), "chkTypeA");
    TypeA = named(new QGroupBox(window), "TypeA");
    cmbA = named(new ui::ComboBox(TypeA), "cmbA");
    cmdApplyA = named(new QPushButton(QStringLiteral("Appl&y"), TypeA), "cmdApplyA");
    chkTypeB = named(new QCheckBox(QStringLiteral("Discount Type &B"), window), "chkTypeB");
    TypeB = named(new QGroupBox(window), "TypeB");
    lblB1 = new QLabel(QStringLiteral("1."), TypeB);
    cmbB1 = named(new ui::ComboBox(TypeB), "cmbB1");
    lblB1->setBuddy(cmbB1);
    lblB2 = new QLabel(QStringLiteral("2."), TypeB);
    cmbB2 = named(new ui::ComboBox(TypeB), "cmbB2");
    lblB2->setBuddy(cmbB2);
    cmdApplyB = named(new QPushButton(QStringLiteral("App&ly"), TypeB), "cmdApplyB");
    for (QPushButton* b : {cmdApplyA.data(), cmdApplyB.data()})
        b->setAutoDefault(false);
    place(0, 0);

    // Ticking from code chains exactly as a click does.
    connect(chkTypeA, &QCheckBox::toggled, this, &TypeABPanel::typeAToggled);
    connect(chkTypeB, &QCheckBox::toggled, this, &TypeABPanel::typeBToggled);
    connect(cmdApplyA, &QPushButton::clicked, this, &TypeABPanel::applyRequested);
    connect(cmdApplyB, &QPushButton::clicked, this, &TypeABPanel::applyRequested);
    reset();
}

void TypeABPanel::place(int left, int top)
{
    chkTypeA->setGeometry(px(left), px(top), px(1900), px(255));
    TypeA->setGeometry(px(left), px(top + 255), px(2400), px(500));
    cmbA->setGeometry(px(60), px(120), px(1200), px(315));
    cmdApplyA->setGeometry(px(1320), px(105), px(1000), px(345));
    const int b = left + 2520;
    chkTypeB->setGeometry(px(b), px(top), px(1900), px(255));
    TypeB->setGeometry(px(b), px(top + 255), px(3800), px(500));
    lblB1->setGeometry(px(60), px(150), px(240), px(255));
    cmbB1->setGeometry(px(300), px(120), px(1050), px(315));
    lblB2->setGeometry(px(1410), px(150), px(240), px(255));
    cmbB2->setGeometry(px(1650), px(120), px(1050), px(315));
    cmdApplyB->setGeometry(px(2760), px(105), px(1000), px(345));
}

void TypeABPanel::setVisible(bool visible)
{
    for (QWidget* w : {static_cast<QWidget*>(chkTypeA), static_cast<QWidget*>(TypeA),
                       static_cast<QWidget*>(chkTypeB), static_cast<QWidget*>(TypeB)})
        w->setVisible(visible);
}

void TypeABPanel::setRates(const QStringList& typeA, const QStringList& typeB)
{
    cmbA->clear();
    cmbA->addItems(typeA);
    cmbB1->clear();
    cmbB1->addItems(typeB);
    cmbB2->clear();
    cmbB2->addItems(typeB);
    for (ui::ComboBox* list : {cmbA.data(), cmbB1.data(), cmbB2.data()})
        firstEntry(list);
}

void TypeABPanel::reset()
{
    const QSignalBlocker a(chkTypeA);
    const QSignalBlocker b(chkTypeB);
    chkTypeA->setChecked(false);
    chkTypeB->setChecked(false);
    TypeA->setEnabled(false);
    TypeB->setEnabled(false);
    cmdApplyA->setEnabled(false);
    cmdApplyB->setEnabled(false);
    for (ui::ComboBox* list : {cmbA.data(), cmbB1.data(), cmbB2.data()})
        firstEntry(list);
}

DiscountType TypeABPanel::chosenType() const
{
    if (chkTypeA->isChecked())
        return DiscountType::A;
    if (chkTypeB->isChecked())
        return DiscountType::B;
    return DiscountType::None;
}

DiscountChoice TypeABPanel::choice() const
{
    return {chosenType(), cmbA->currentText(), cmbB1->currentText(), cmbB2->currentText()};
}

bool TypeABPanel::confirmAppliedBeforeSave()
{
    const DiscountType type = chosenType();
    if (type == DiscountType::None)
        return true;
    const int answer = vb::MsgBox(
        QStringLiteral("Please make sure than the discount rate was applied to the entries.  You can do this by "
                       "clicking the APPLY button.  Do you wish to save your entries now?"),
        vb::vbCritical | vb::vbYesNo);
    if (answer == vb::vbYes)
        return true;
    (type == DiscountType::A ? cmdApplyA : cmdApplyB)->setFocus();
    return false;
}

void TypeABPanel::firstEntry(ui::ComboBox* list)
{
    if (list->count() > 0)
        list->setListIndex(0);
}

void TypeABPanel::typeAToggled(bool on)
{
    if (on) {
        chkTypeB->setChecked(false); // takes type B's discounts off when it was ticked
        TypeB->setEnabled(false);
        firstEntry(cmbB1);
        firstEntry(cmbB2);
        TypeA->setEnabled(true);
        cmdApplyA->setEnabled(true);
    } else {
        TypeA->setEnabled(false);
        cmdApplyA->setEnabled(false);
        emit removeRequested();
        firstEntry(cmbA);
    }
}

void TypeABPanel::typeBToggled(bool on)
{
    if (on) {
        TypeB->setEnabled(true);
        chkTypeA->setChecked(false); // takes type A's discounts off when it was ticked
        TypeA->setEnabled(false);
        firstEntry(cmbA);
        cmdApplyB->setEnabled(true);
    } else {
        TypeB->setEnabled(false);
        cmdApplyB->setEnabled(false);
        firstEntry(cmbB1);
        firstEntry(cmbB2);
        emit removeRequested();
    }
}

} // namespace entry

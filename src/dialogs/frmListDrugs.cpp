/*
 * Builds the frameless pharmacy chooser and turns its choice into LocationID. The two radio
 * buttons sit in control array Option1 at indexes 0 and 1, with Regular checked first, so OK with
 * no change yields "20". The window has no close box, so OK or a character key on an option is the
 * only way out.
 */
#include "dialogs/frmListDrugs.h"

#include "dialogs/KeyFilters.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dialogs {

frmListDrugs::frmListDrugs()
    : ui::Form(QStringLiteral("frmListDrugs"))
{
}

void frmListDrugs::buildControls(ui::FormWindow& window)
{
    window.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    window.setCloseBox(false);
    window.setWindowTitle(QStringLiteral("Drug Searcher"));
    auto* layout = new QHBoxLayout(&window);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Frame1 = new QGroupBox(QStringLiteral("Item List From"), &window);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* options = new QVBoxLayout(Frame1);
    auto* regular = Option1.add(0, new QRadioButton(QStringLiteral("Regular Pharmacy"), Frame1));
    auto* special = Option1.add(1, new QRadioButton(QStringLiteral("Special Pharmacy"), Frame1));
    options->addWidget(regular);
    options->addWidget(special);
    regular->setChecked(true);
    layout->addWidget(Frame1);
    Command1 = new QPushButton(QStringLiteral("OK"), &window);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setMinimumSize(90, 70);
    layout->addWidget(Command1);
    QObject::connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    // Any character key on an option (Enter, Space, Esc, letters) is OK; the
    // arrow keys only move between the options.
    for (QRadioButton* option : {regular, special}) {
        onKeyPress(option, [this](int, const QString& text) {
            // Keys with no text, such as the arrows, go on to the radio button so it can move the
            // check.
            if (text.isEmpty())
                return false;
            Command1_Click();
            return true;
        });
    }
}

void frmListDrugs::Command1_Click()
{
    // Index 0 is Regular Pharmacy; anything else, here only Special, gives "109".
    LocationID = Option1[0]->isChecked() ? QStringLiteral("20") : QStringLiteral("109");
    unload();
}

} // namespace dialogs

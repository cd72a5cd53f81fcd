// The list window's controls and their wiring.
#include "posted/PostedList.h"

#include "core/GridHelpers.h"
#include "dialogs/KeyFilters.h"
#include "platform/vb/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace posted {

namespace {

// Every size in this file is written in twips and becomes pixels here, at whatever rate
// vb::twipsToPixels uses for the screen.
int px(double twips)
{
    return vb::twipsToPixels(twips);
}

// Right-aligned and vertically centred, so each caption sits flush against the control placed in
// the grid column after it.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A label that shows a value: sunken, so an empty one still reads as a box.
QLabel* valueBox(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // At least 1500 twips wide, so a box that has no value yet still shows its width.
    label->setMinimumWidth(px(1500));
    return label;
}

// autoDefault is off because the window is a dialog: a button that held the focus would otherwise
// take an Enter meant for the search box's own Enter handling.
QPushButton* button(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// Esc closes the cash list only when the window itself has the key: a
// control holding the focus keeps it.
class EscapeFromWindow : public QObject {
public:
    // Parented to the window, so the filter is destroyed with it; close_ is run only from
    // eventFilter.
    EscapeFromWindow(QWidget* window, std::function<void()> close)
        : QObject(window), window_(window), close_(std::move(close))
    {
    }

protected:
    // Acts only on an Esc key press aimed at the window itself and returns true to consume it;
    // every other event passes through untouched. For example, Esc typed while txtFind has the
    // focus finds txtFind as the focus widget, so the filter returns false and the window stays
    // open.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        QWidget* focus = window_->focusWidget();
        // A null focus widget, or the window itself, means no control inside it holds the key.
        if (focus && focus != window_)
            return false;
        close_();
        return true;
    }

private:
    QWidget* window_;
    std::function<void()> close_;
};

} // namespace

// The design is kept whole in design_; build and later steps read it, and the form is registered
// under design.name.
PostedList::PostedList(PostedListDesign design)
    : ui::Form(design.name)
    , design_(std::move(design))
{
}

void PostedList::buildControls(ui::FormWindow& window)
{
    // Both control arrays are filled again by add, keyed by index, each time the controls are
    // built, so earlier entries are dropped first.
    optType.clear();
    lblPatInfo.clear();
    window.setWindowTitle(design_.caption);
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.resize(px(14400), px(8400));
    auto* layout = new QVBoxLayout(&window);

    // The type frame exists only when the design asks for it, and then IN-Patient, index 1, starts
    // checked.
    if (design_.patientTypeChoice) {
        fraPatientType = new QGroupBox(QStringLiteral("Patient Type:"), &window);
        fraPatientType->setObjectName(QStringLiteral("fraPatientType"));
        auto* types = new QHBoxLayout(fraPatientType);
        types->addWidget(optType.add(1, new QRadioButton(QStringLiteral("IN-Patient"), fraPatientType)));
        types->addWidget(optType.add(2, new QRadioButton(QStringLiteral("OUT-Patient"), fraPatientType)));
        types->addStretch();
        optType[1]->setChecked(true);
        layout->addWidget(fraPatientType);
    }
    // The patient frame follows the type choice, so it appears below it in the vertical layout.
    buildPatientFrame(window, *layout);

    auto* list = new QGroupBox(QStringLiteral("&List of Posted Medicines"), &window);
    list->setObjectName(QStringLiteral("fraList"));
    auto* listLayout = new QVBoxLayout(list);
    flexMSHList = new ui::FlexGrid(list);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setFixedCols(0);
    flexMSHList->setMouseTracking(true);
    flexMSHList->setMinimumHeight(px(2600));
    listLayout->addWidget(flexMSHList);
    // Stretch factor 1: the grid takes any spare height when the window is resized.
    layout->addWidget(list, 1);

    buildTotals(window, *layout);
    buildButtons(window, *layout);
    // The wiring needs every control to exist already, so it runs after all of the build steps.
    connectControls();

    // With escapeAnywhere, key preview passes Esc from any control to Form_KeyDown, which closes
    // the window. Otherwise the window's own Esc close is switched off and EscapeFromWindow closes
    // it only while no control holds the focus.
    setKeyPreview(design_.escapeAnywhere);
    if (!design_.escapeAnywhere) {
        // Esc a control leaves does not close the window.
        window.setEscapeCloses(false);
        window.installEventFilter(new EscapeFromWindow(&window, [this] { cmdClose_Click(); }));
    }
}

void PostedList::buildPatientFrame(QWidget& window, QVBoxLayout& layout)
{
    auto* frame = new QGroupBox(&window);
    frame->setObjectName(QStringLiteral("fraPatient"));
    auto* grid = new QGridLayout(frame);

    auto* searchLabel = caption(design_.searchCaption, frame);
    txtFind = new QLineEdit(frame);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    // The search box takes at most 10 characters, and its typing passes through
    // dialogs::upperCaseInput.
    txtFind->setMaxLength(10);
    // With txtFind as its buddy, a mnemonic in the search caption moves the focus to the box.
    searchLabel->setBuddy(txtFind);
    dialogs::upperCaseInput(txtFind);
    cmdFind = new QToolButton(frame);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->setIcon(window.style()->standardIcon(QStyle::SP_FileDialogContentsView));
    auto* search = new QHBoxLayout;
    search->addWidget(txtFind, 1);
    search->addWidget(cmdFind);
    grid->addWidget(searchLabel, 0, 0);
    grid->addLayout(search, 0, 1);

    // The patient's labels in two columns, in the order of their indexes.
    int place = 0;
    for (auto it = design_.patientCaptions.cbegin(); it != design_.patientCaptions.cend(); ++it, ++place) {
        // Captions fill two columns, left then right, and QMap iteration puts lower indexes first.
        // Place 0 goes to row 1, columns 0 and 1; place 1 to row 1, columns 2 and 3; place 2 to
        // row 2, columns 0 and 1. Row 0 is left for the search box.
        const int row = 1 + place / 2;
        const int col = (place % 2) * 2;
        grid->addWidget(caption(it.value(), frame), row, col);
        grid->addWidget(lblPatInfo.add(it.key(), valueBox(frame)), row, col + 1);
    }
    // Only the value columns, 1 and 3, stretch; the caption columns keep their natural width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    chkSenior = new QCheckBox(QStringLiteral("&Senior Citizen"), frame);
    chkSenior->setObjectName(QStringLiteral("chkSenior"));
    chkPatientsMed = new QCheckBox(QStringLiteral("Pa&tients Med"), frame);
    chkPatientsMed->setObjectName(QStringLiteral("chkPatientsMed"));
    auto* flags = new QHBoxLayout;
    flags->addWidget(chkSenior);
    flags->addWidget(chkPatientsMed);
    flags->addStretch();
    // The flag boxes share row 0 with the search box and span both right-hand columns.
    grid->addLayout(flags, 0, 2, 1, 2);
    chkSenior->setVisible(design_.flagBoxesShown);
    // The own-medicines box needs both the flag boxes and its own design switch to be shown.
    chkPatientsMed->setVisible(design_.flagBoxesShown && design_.patientsMedBox);

    fraSC = new QGroupBox(frame);
    fraSC->setObjectName(QStringLiteral("fraSC"));
    auto* card = new QHBoxLayout(fraSC);
    txtSCID = new QLineEdit(fraSC);
    txtSCID->setObjectName(QStringLiteral("txtSCID"));
    txtSCID->setMaxLength(20);
    txtBookletNumber = new QLineEdit(fraSC);
    txtBookletNumber->setObjectName(QStringLiteral("txtBookletNumber"));
    txtBookletNumber->setMaxLength(20);
    cmdUpdateSC = button(QStringLiteral("cmdUpdateSC"), QStringLiteral("Update "), QString(), fraSC);
    card->addWidget(caption(QStringLiteral("S.C. ID#:"), fraSC));
    card->addWidget(txtSCID, 1);
    card->addWidget(caption(QStringLiteral("Booklet #:"), fraSC));
    card->addWidget(txtBookletNumber, 1);
    card->addWidget(cmdUpdateSC);
    // The card frame starts hidden and appears only through the senior state. rowCount places it
    // on a new row below the last caption, spanning all four columns.
    fraSC->hide();
    grid->addWidget(fraSC, grid->rowCount(), 0, 1, 4);

    layout.addWidget(frame);
}

void PostedList::buildTotals(QWidget& window, QVBoxLayout& layout)
{
    auto* totals = new QGridLayout;
    // Each call creates a right-aligned value box, stores it in the member passed by reference,
    // and puts its caption in column col and the value in col + 1.
    auto add = [&](QPointer<QLabel>& value, const char* name, const char* text, int row, int col) {
        value = valueBox(&window);
        value->setObjectName(QString::fromLatin1(name));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(caption(QString::fromLatin1(text), &window), row, col);
        totals->addWidget(value, row, col + 1);
    };
    add(lblTotalPosted, "lblTotalPosted", "Total Posted:", 0, 0);
    add(lblTotalReturn, "lblTotalReturn", "Total Returned:", 0, 2);
    // Without the adjusted total, lblAdjusted is never created and stays null, which
    // showTotalsLabels tests before writing it.
    if (design_.adjustedTotal)
        add(lblAdjusted, "lblAdjusted", "Total Adjusted:", 0, 4);
    add(lblDiscount, "lblDiscount", "Total Discount:", 1, 2);
    // With the adjusted total, row 0 holds posted, returned and adjusted, and row 1 holds discount
    // and total under columns 2 and 4. Without it, the total moves to row 1, column 0, beside the
    // discount.
    add(lblTotal, "lblTotal", "Total:", 1, design_.adjustedTotal ? 4 : 0);
    layout.addLayout(totals);
}

void PostedList::buildButtons(QWidget& window, QVBoxLayout& layout)
{
    cdmPrintPosted = button(QStringLiteral("cdmPrintPosted"), QStringLiteral("&Print List"),
                            QStringLiteral("Print Posted Drugs"), &window);
    cmdPrintSeniorList = button(QStringLiteral("cmdPrintSeniorList"), QStringLiteral("Print List Senior Citizen Discount"),
                                QString(), &window);
    cmdDrugProfile = button(QStringLiteral("cmdDrugProfile"), QStringLiteral("Print &Drug Profile"),
                            QStringLiteral("Print Posted Drugs"), &window);
    cmdPrint = button(QStringLiteral("cmdPrint"), QStringLiteral("&Reprint"), design_.reprintTip, &window);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("E&xit"), QStringLiteral("Close this Window"), &window);
    auto* row = new QHBoxLayout;
    // The three print buttons sit on the left, then a stretch, then Reprint and Exit on the right.
    for (QPushButton* b : {cdmPrintPosted.data(), cmdPrintSeniorList.data(), cmdDrugProfile.data()})
        row->addWidget(b);
    row->addStretch();
    row->addWidget(cmdPrint);
    row->addWidget(cmdClose);
    // The senior list's button stays hidden until the senior state shows it.
    cmdPrintSeniorList->hide();
    cmdDrugProfile->setVisible(design_.drugProfileButton);
    layout.addLayout(row);
}

void PostedList::connectControls()
{
    connect(cmdFind, &QToolButton::clicked, this, [this] { cmdFind_Click(); });
    // A look-up disables cmdFind once it finds a patient, so any edit to the search box enables it
    // again.
    connect(txtFind, &QLineEdit::textChanged, this, [this] {
        if (!cmdFind->isEnabled())
            cmdFind->setEnabled(true);
    });
    dialogs::onEnter(txtFind, [this] { cmdFind_Click(); });
    // Only the user's clicks run a box's click: loading a list sets the boxes
    // without storing anything.
    connect(chkSenior, &QCheckBox::clicked, this, [this] { runCommand([this] { chkSenior_Click(); }); });
    // Each of these commands runs through runCommand, which hands it to session::RunTrapped; find,
    // reprint and close are connected directly.
    connect(chkPatientsMed, &QCheckBox::clicked, this, [this] { runCommand([this] { chkPatientsMed_Click(); }); });
    connect(cmdUpdateSC, &QPushButton::clicked, this, [this] { runCommand([this] { cmdUpdateSC_Click(); }); });
    connect(cdmPrintPosted, &QPushButton::clicked, this, [this] { runCommand([this] { cdmPrintPosted_Click(); }); });
    connect(cmdPrintSeniorList, &QPushButton::clicked, this,
            [this] { runCommand([this] { cmdPrintSeniorList_Click(); }); });
    connect(cmdDrugProfile, &QPushButton::clicked, this, [this] { runCommand([this] { cmdDrugProfile_Click(); }); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // The current cell is highlighted when the grid is entered or gains focus, and unhighlighted
    // when a cell is left.
    auto colour = [this](bool highlight) { core::SetGridCellColors(*flexMSHList, highlight); };
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, [colour] { colour(true); });
    connect(flexMSHList, &ui::FlexGrid::GotFocus, this, [colour] { colour(true); });
    connect(flexMSHList, &ui::FlexGrid::LeaveCell, this, [colour] { colour(false); });
    if (design_.rowTooltip)
        connect(flexMSHList, &ui::FlexGrid::mouseMoved, this, [this](int row, int) {
            // Grid row 0 is the heading, so row r shows line r - 1. Over the heading the index is
            // -1, and shownText then returns an empty tooltip.
            const int index = row - 1;
            flexMSHList->setToolTip(shownText(index, 13));
        });
}

} // namespace posted

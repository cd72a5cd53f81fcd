// The assessment form's window, its load for the site and settings, the
// customer's kind, the doctor and checker, the totals, clearing and closing.
#include "assessment/frmCashEntry.h"

#include "assessment/AssessmentQueries.h"

#include "core/Components.h"
#include "core/EnteredFigures.h"
#include "core/FeatureSwitches.h"
#include "core/Globals.h"
#include "entry/DoctorLookup.h"
#include "entry/FormLayout.h"
#include "hospital/components/Dispensers.h"
#include "platform/ui/Controls.h"
#include "platform/ui/FigureBox.h"
#include "platform/ui/EntryGridEditor.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/UpDown.h"
#include "platform/vb/Colors.h"
#include "platform/vb/MsgBox.h"
#include "platform/vb/NumberFormat.h"
#include "platform/vb/Text.h"
#include "platform/vb/Twips.h"
#include "session/UntrappedErrors.h"

#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace assessment {

namespace {

using entry::px;

template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QLabel* label(const QString& text, QWidget* parent, int x, int y, int w = 0, QWidget* buddy = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (buddy)
        l->setBuddy(buddy);
    if (w > 0)
        l->setGeometry(px(x), px(y), px(w), px(285));
    else
        l->move(px(x), px(y));
    return l;
}

QLineEdit* textBox(const char* name, QWidget* parent, int x, int y, int w, int maxLength = 0)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setGeometry(px(x), px(y), px(w), px(285));
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent, int x, int y, int w, int h = 285)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    b->setGeometry(px(x), px(y), px(w), px(h));
    return b;
}

QString colourStyle(quint32 bgr)
{
    return QStringLiteral("background: %1;").arg(vb::colorFromBgr(bgr).name());
}

} // namespace

frmCashEntry::frmCashEntry()
    : ui::Form(QStringLiteral("frmCashEntry"))
{
}

frmCashEntry::~frmCashEntry() = default;

void frmCashEntry::buildControls(ui::FormWindow& window)
{
    window.setWindowTitle(QStringLiteral("Assessment Entry"));
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(px(11580), px(8040));
    window.setFont(QFont(QStringLiteral("Arial"), 9));
    setKeyPreview(true);
    Label1.clear();
    Label2.clear();
    buildCustomerFrame(window);
    buildLinesFrame(window);
    buildDiscountFrames(window);
    buildButtons(window);
    connectHandlers();
}

void frmCashEntry::buildCustomerFrame(QWidget& window)
{
    Frame4 = named(new QGroupBox(QStringLiteral("&1. Transaction Information"), &window), "Frame4");
    Frame4->setGeometry(px(90), px(30), px(11400), px(2700));
    QWidget* f = Frame4;

    lblCaption = named(new QLabel(QStringLiteral("WALK-IN"), f), "lblCaption");
    lblCaption->setStyleSheet(QStringLiteral("color: #000080; font: bold 20pt;"));
    lblCaption->setGeometry(px(120), px(180), px(3300), px(420));
    chkInPatient = named(new QCheckBox(QStringLiteral("In-Patient"), f), "chkInPatient");
    chkInPatient->setGeometry(px(3500), px(250), px(1250), px(285));
    chkOutPatient = named(new QCheckBox(QStringLiteral("Out-Patient"), f), "chkOutPatient");
    chkOutPatient->setGeometry(px(4800), px(250), px(1350), px(285));
    chkEmployee = named(new QCheckBox(QStringLiteral("Employee Price"), f), "chkEmployee");
    chkEmployee->setGeometry(px(6200), px(250), px(1600), px(285));
    chkEmployee->hide();
    chkDialysis = named(new QCheckBox(QStringLiteral("Dialysis Patient / Senior Citizen"), f), "chkDialysis");
    chkDialysis->setGeometry(px(6200), px(250), px(3300), px(285));
    chkDialysis->hide();
    lblRoomClass = named(new QLabel(f), "lblRoomClass");
    lblRoomClass->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblRoomClass->setGeometry(px(9550), px(250), px(1000), px(285));
    lblRoomClass->hide();
    lblMarkUp = named(new QLabel(f), "lblMarkUp");
    lblMarkUp->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lblMarkUp->setGeometry(px(10600), px(250), px(700), px(285));
    lblMarkUp->hide();

    fraMasterInfo = named(new QWidget(f), "fraMasterInfo");
    fraMasterInfo->setGeometry(px(120), px(640), px(5700), px(300));
    fraMasterInfo->setEnabled(false);
    txtIdNumber = textBox("txtIdNumber", fraMasterInfo, 1250, 0, 1500);
    label(QStringLiteral("&Admission # :"), fraMasterInfo, 0, 30, 0, txtIdNumber);
    txtIdNumber->setStyleSheet(QStringLiteral("background: #FFFFC0;"));
    cmdIdnum = button("cmdIdnum", QStringLiteral("?"), fraMasterInfo, 2770, 0, 330);
    cmdIdnum->setToolTip(QStringLiteral("Find Patient"));
    txtHospNum = textBox("txtHospNum", fraMasterInfo, 4350, 0, 1300);
    label(QStringLiteral("&Hospital # : "), fraMasterInfo, 3250, 30, 0, txtHospNum);
    txtHospNum->setReadOnly(true);

    // Clear of the hospital number's box before it and of its own after it.
    label(QStringLiteral("Requesting Doctor"), f, 5920, 670);
    txtDoctorID = textBox("txtDoctorID", f, 7560, 640, 900, 80);
    cmdDocCode = button("cmdDocCode", QStringLiteral("?"), f, 8480, 640, 330);
    cmdDocCode->setToolTip(QStringLiteral("Find Doctor"));
    txtDoctor = textBox("txtDoctor", f, 8840, 640, 2440, 80);

    label(QStringLiteral("Patient/Business Name"), f, 120, 1000);
    txtPatName = textBox("txtPatName", f, 2150, 970, 3800, 80);
    txtPatName->setText(QStringLiteral("CASH"));
    chkPelmora = named(new QCheckBox(QStringLiteral("Pelmora"), f), "chkPelmora");
    chkPelmora->setGeometry(px(7250), px(970), px(1100), px(285));
    chkPelmora->hide();
    lblHospitalPlan = named(new QLabel(f), "lblHospitalPlan");
    lblHospitalPlan->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    lblHospitalPlan->setGeometry(px(8400), px(970), px(2900), px(285));
    lblHospitalPlan->hide();

    Label2.add(4, new QLabel(QStringLiteral("Assessment # : "), f))->setGeometry(px(120), px(1340), px(1700), px(285));
    Label2[4]->setStyleSheet(QStringLiteral("color: red;"));
    Label2[4]->hide();
    txtRefNum = textBox("txtRefNum", f, 2150, 1300, 2100);
    txtRefNum->setReadOnly(true);
    txtRefNum->setAlignment(Qt::AlignCenter);
    txtRefNum->setStyleSheet(QStringLiteral("color: blue; font: bold 12pt 'Arial';"));
    txtRefNum->setFixedHeight(px(330));
    txtRefNum->hide();
    Label2.add(0, new QLabel(QStringLiteral("SC # : "), f))->setGeometry(px(4200), px(1340), px(700), px(285));
    Label2[0]->hide();
    txtSCNumber = textBox("txtSCNumber", f, 4900, 1300, 1500);
    txtSCNumber->setReadOnly(true);
    txtSCNumber->hide();
    lblGSISNumber = named(new QLabel(QStringLiteral("GSIS # : "), f), "lblGSISNumber");
    lblGSISNumber->setGeometry(px(6600), px(1340), px(900), px(285));
    lblGSISNumber->hide();
    txtGSISNumber = textBox("txtGSISNumber", f, 7500, 1300, 2000);
    txtGSISNumber->hide();

    Frame5 = named(new QGroupBox(QStringLiteral("CARD INFO"), f), "Frame5");
    Frame5->setGeometry(px(120), px(1650), px(11160), px(950));
    QWidget* c = Frame5;
    label(QStringLiteral("Card # : "), c, 120, 330)->setObjectName(QStringLiteral("lblCard"));
    txtKemzoCard = textBox("txtKemzoCard", c, 1000, 300, 1800);
    cmdSearchCard = button("cmdSearchCard", QStringLiteral("..."), c, 2820, 300, 330);
    txtCardHolder = textBox("txtCardHolder", c, 3250, 300, 3400);
    lblCardType = named(new QLabel(c), "lblCardType");
    lblCardType->setGeometry(px(6750), px(300), px(2200), px(285));
    lblCardTypeID = named(new QLabel(c), "lblCardTypeID");
    lblCardTypeID->setGeometry(px(9000), px(300), px(500), px(285));
    cmdCard = button("cmdCard", QStringLiteral("Register Card"), c, 9600, 270, 1450, 345);
    for (QWidget* w : {static_cast<QWidget*>(txtKemzoCard), static_cast<QWidget*>(cmdSearchCard),
                       static_cast<QWidget*>(txtCardHolder), static_cast<QWidget*>(cmdCard)})
        w->setEnabled(false);
}

void frmCashEntry::buildLinesFrame(QWidget& window)
{
    Frame1 = named(new QGroupBox(QStringLiteral("&2. List of Drugs "), &window), "Frame1");
    Frame1->setGeometry(px(90), px(2790), px(11400), px(2985));
    flexMSEntry = named(new ui::FlexGrid(Frame1), "flexMSEntry");
    flexMSEntry->setGeometry(px(120), px(270), px(11160), px(2595));
    lblLegend = named(new QLabel(QStringLiteral("Legend :"), Frame1), "lblLegend");
    lblLegend->setGeometry(px(6500), px(0), px(800), px(250));
    auto legend = [&](const char* name, const QString& text, int x, quint32 bgr) {
        auto* l = named(new QLabel(text, Frame1), name);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(colourStyle(bgr));
        l->setGeometry(px(x), px(0), px(1300), px(250));
        return l;
    };
    Label3 = legend("Label3", QStringLiteral("Regular Price"), 7350, vb::syscolor::InfoBackground);
    Label4 = legend("Label4", QStringLiteral("Fixed Price"), 8700, 0xC0FFC0);
    Label5 = legend("Label5", QStringLiteral("MDRP"), 10050, 0xFF80FF);
    Label5->hide();

    ui::EntryGridPolicy policy;
    policy.exemptColumns = {2, 3, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
    policy.kinds = {{column::Code, ui::EditorKind::Picker}, {column::UnitPrice, ui::EditorKind::Picker},
                    {column::Quantity, ui::EditorKind::Spinner}};
    policy.figureColumns = {{column::Quantity, core::figures::wholeQuantity()},
                             {column::CardDiscountPercent, core::figures::percent()}};
    policy.lastMoveColumn = column::Amount;
    // The amount is never typed; the card percent only under the Manufacturer option.
    policy.takesNoTyping = [this](int col) {
        return col == column::Amount || (col == column::CardDiscountPercent && !(optManu && optManu->isChecked()));
    };
    // A line is started below the last one, and an empty row on its Code cell.
    policy.rowLocked = [this](int row) {
        if (row > AssessmentLines::firstRow() && !lines_.at(row - 1).hasCode())
            return true;
        return !lines_.at(row).hasCode() && flexMSEntry->col() > column::Code;
    };
    editor_ = new ui::EntryGridEditor(flexMSEntry, policy, flexMSEntry);
    txtEntry = editor_->textBox();
    cmdEntry = editor_->pickerButton();
    UpDown = editor_->spinner();
}

void frmCashEntry::buildDiscountFrames(QWidget& window)
{
    auto* amount = named(new QGroupBox(QStringLiteral("&3. Amount"), &window), "Frame3");
    amount->setGeometry(px(90), px(5850), px(2700), px(1300));
    label(QStringLiteral("Total Amount"), amount, 120, 360);
    lblTotal = named(new QLabel(amount), "lblTotal");
    lblTotal->setFrameShape(QFrame::Box);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // The totals are wide enough for the most a slip totals (1,999,999,999.80).
    lblTotal->setGeometry(px(1250), px(320), px(1390), px(345));
    label(QStringLiteral("Discount"), amount, 120, 820);
    lblDiscount = named(new QLabel(amount), "lblDiscount");
    lblDiscount->setFrameShape(QFrame::Box);
    lblDiscount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDiscount->setGeometry(px(1250), px(780), px(1390), px(345));

    TypeA = named(new QGroupBox(QStringLiteral("4.Discounts"), &window), "TypeA");
    TypeA->setGeometry(px(2880), px(5850), px(5000), px(1300));
    TypeA->setEnabled(false);
    chkTypeA = named(new QCheckBox(QStringLiteral("Discount"), &window), "chkTypeA");
    chkTypeA->setGeometry(px(4100), px(5830), px(1200), px(285));
    Label1.add(0, new QLabel(QStringLiteral("Discount Type"), TypeA))->setGeometry(px(120), px(390), px(1250), px(285));
    cboClass = named(new QComboBox(TypeA), "cboClass");
    cboClass->setGeometry(px(1400), px(360), px(3480), px(315)); // a class's whole name: up to the frame's edge
    Label1.add(1, new QLabel(QStringLiteral("Percent"), TypeA))->setGeometry(px(120), px(830), px(1250), px(285));
    cmbA = named(new QComboBox(TypeA), "cmbA");
    ui::makeTypable(*cmbA);
    ui::takeFigures(cmbA->lineEdit(), core::figures::percent());
    cmbA->setGeometry(px(1400), px(800), px(1100), px(315));
    cmdApplyA = button("cmdApplyA", QStringLiteral("Appl&y"), TypeA, 3050, 780, 1200, 360);

    TypeB = named(new QGroupBox(QStringLiteral("Discount Types"), &window), "TypeB");
    TypeB->setGeometry(px(2880), px(5850), px(5000), px(1300));
    TypeB->hide();
    auto option = [&](const char* name, const QString& caption, int x, int y, int w) {
        auto* o = named(new QRadioButton(caption, TypeB), name);
        o->setGeometry(px(x), px(y), px(w), px(285));
        return o;
    };
    optNone = option("optNone", QStringLiteral("None"), 120, 250, 850);
    optCash = option("optCash", QStringLiteral("Cash"), 1000, 250, 850);
    optSeniorCitizen = option("optSeniorCitizen", QStringLiteral("Senior Citizen"), 1880, 250, 1500);
    optManu = option("optManu", QStringLiteral("Manufacturer"), 120, 560, 1500);
    optOthers = option("optOthers", QStringLiteral("Cards"), 1650, 560, 900);
    optManual = option("optManual", QStringLiteral("Others"), 2600, 560, 900);
    optManual->hide();
    optEmployee = option("optEmployee", QStringLiteral("Employee"), 3400, 250, 1300);
    optEmployee->hide();
    fraOthers = named(new QWidget(TypeB), "fraOthers");
    fraOthers->setGeometry(px(120), px(880), px(4800), px(330));
    Label1.add(4, new QLabel(QStringLiteral("Discount Type"), fraOthers))->setGeometry(0, px(30), px(1250), px(285));
    Label1[4]->hide();
    cboOthers = named(new QComboBox(fraOthers), "cboOthers");
    cboOthers->setGeometry(px(1250), 0, px(3550), px(315)); // the row's width: a discount type's whole name
    cboOthers->hide();
    cboPercent = named(new QComboBox(fraOthers), "cboPercent");
    cboPercent->setGeometry(px(3500), 0, px(650), px(315));
    cboPercent->hide();
    // The Others rate and its Apply stand beside the Others option.
    txtDscRate = textBox("txtDscRate", TypeB, 3560, 560, 600);
    txtDscRate->setReadOnly(true);
    txtDscRate->hide();
    cmdComputeDisc = button("cmdComputeDisc", QStringLiteral("Appl&y"), TypeB, 4210, 545, 650, 315);
    cmdComputeDisc->hide();
    fraClass = named(new QGroupBox(QStringLiteral("Employee Discount Type"), &window), "fraClass");
    fraClass->setGeometry(px(2880), px(5850), px(5000), px(700));
    cboClassEmployee = named(new QComboBox(fraClass), "cboClassEmployee");
    fraClass->hide();

    Frame2 = named(new QGroupBox(QStringLiteral("CHECKER"), &window), "Frame2");
    Frame2->setGeometry(px(7980), px(5850), px(3510), px(1300));
    txtCheckerID = textBox("txtCheckerID", Frame2, 120, 330, 1100, 80);
    cmdSearch = button("cmdSearch", QStringLiteral("?"), Frame2, 1240, 330, 330);
    cmdSearch->setToolTip(QStringLiteral("Find Checker"));
    txtCheckerName = textBox("txtCheckerName", Frame2, 120, 780, 3270, 80);
    txtCheckerName->setReadOnly(true);
}

void frmCashEntry::buildButtons(QWidget& window)
{
    struct Spec {
        QPointer<QPushButton>* target;
        const char* name;
        const char* caption;
        const char* tip;
    };
    const Spec specs[] = {
        {&cmdClearRow, "cmdClearRow", "Ca&ncel ", "Cancel Request"},
        {&cmdClearAll, "cmdClearAll", "C&lear All", "Clear all entries"},
        {&cmdPrintPreview, "cmdPrintPreview", "Print Pre&view", ""},
        {&cmdPrintSave, "cmdPrintSave", "&Print", ""},
        {&cmdSave, "cmdSave", "&Save", ""},
        {&cmdClose, "cmdClose", "&Close", ""},
    };
    int x = 3700;
    for (const Spec& s : specs) {
        *s.target = button(s.name, QString::fromLatin1(s.caption), &window, x, 7320, 1250, 450);
        (*s.target)->setToolTip(QString::fromLatin1(s.tip));
        x += 1300;
    }
}

void frmCashEntry::connectHandlers()
{
    auto on = [this](auto* sender, auto signal, void (frmCashEntry::*handler)()) {
        connect(sender, signal, this, [this, handler](auto&&...) { session::RunTrapped([&] { (this->*handler)(); }); });
    };
    on(chkInPatient.data(), &QCheckBox::toggled, &frmCashEntry::chkInPatient_Click);
    on(chkOutPatient.data(), &QCheckBox::toggled, &frmCashEntry::chkOutPatient_Click);
    on(chkPelmora.data(), &QCheckBox::toggled, &frmCashEntry::chkPelmora_Click);
    on(chkDialysis.data(), &QCheckBox::toggled, &frmCashEntry::chkDialysis_Click);
    on(cmdDocCode.data(), &QPushButton::clicked, &frmCashEntry::cmdDocCode_Click);
    on(cmdSearch.data(), &QPushButton::clicked, &frmCashEntry::cmdSearch_Click);
    on(cmdIdnum.data(), &QPushButton::clicked, &frmCashEntry::cmdIdnum_Click);
    on(cmdClearRow.data(), &QPushButton::clicked, &frmCashEntry::cmdClearRow_Click);
    on(cmdClearAll.data(), &QPushButton::clicked, &frmCashEntry::cmdClearAll_Click);
    on(cmdClose.data(), &QPushButton::clicked, &frmCashEntry::cmdClose_Click);
    on(editor_.data(), &ui::EntryGridEditor::commit, &frmCashEntry::txtEntry_DblClick);
    on(editor_.data(), &ui::EntryGridEditor::pickerClicked, &frmCashEntry::cmdEntry_Click);
    on(editor_.data(), &ui::EntryGridEditor::gridDoubleClick, &frmCashEntry::flexMSEntry_DblClick);
    on(editor_.data(), &ui::EntryGridEditor::gridFocusHandled, &frmCashEntry::lockEditorForColumn);
    on(flexMSEntry.data(), &ui::FlexGrid::EnterCell, &frmCashEntry::lockEditorForColumn);
    on(flexMSEntry.data(), &ui::FlexGrid::Click, &frmCashEntry::lockEditorForColumn);
    connectDiscountControls();
    on(cmdSave.data(), &QPushButton::clicked, &frmCashEntry::cmdSave_Click);
    on(cmdPrintSave.data(), &QPushButton::clicked, &frmCashEntry::cmdPrintSave_Click);
    on(cmdPrintPreview.data(), &QPushButton::clicked, &frmCashEntry::cmdPrintPreview_Click);
    on(cmdSearchCard.data(), &QPushButton::clicked, &frmCashEntry::cmdSearchCard_Click);
    on(txtKemzoCard.data(), &QLineEdit::returnPressed, &frmCashEntry::cmdSearchCard_Click);
    on(cmdCard.data(), &QPushButton::clicked, &frmCashEntry::cmdCard_Click);
    connectCustomerBoxes();
}

void frmCashEntry::Form_Load()
{
    layout_.site = gClientName;
    layout_.mdrpPricing = core::GetSwitch(core::SwitchMdrpPricing, core::kPharmaSwitchTable);
    layout_.validateCardNumber = gIsValidateCardNumber;
    layout_.preNumberAssessment = gPreNumberAssessment;
    layout_.pharmaOptDiscountType = gIsPharmaOptDiscountType;
    layout_.pelmora = gIsPelmora;

    applyLayout(LayoutStage::BeforeLines);
    gLocationID = QStringLiteral("20");
    AssessRefNum.clear();
    if (gPreNumberAssessment) {
        AssessRefNum = nextPreNumberedSlip();
        txtRefNum->setText(AssessRefNum);
    }
    isLoading = true;
    SetupEntryGrid();
    fillDiscountLists();
    txtCheckerID->setText(gCheckerID);
    txtCheckerName->setText(gCheckerName);
    ClearAll(true);
    applyLayout(LayoutStage::AfterLines);
    isLoading = false;
}

void frmCashEntry::applyLayout(LayoutStage stage)
{
    for (const LayoutStep& step : layoutSteps(layout_, stage)) {
        if (step.control == QLatin1String("mnuMenu"))
            continue; // the slip-number menu is the form's F1 key
        // A member of a control array is named "Label2(4)" in the tables.
        static const QRegularExpression member(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
        const QRegularExpressionMatch m = member.match(step.control);
        QWidget* w = control<QWidget>(m.hasMatch() ? ui::arrayElementName(m.captured(1), m.captured(2).toInt())
                                                   : step.control);
        if (!w)
            continue;
        switch (step.change) {
        case LayoutChange::Show:
            w->show();
            break;
        case LayoutChange::Hide:
            w->hide();
            break;
        case LayoutChange::Enable:
            w->setEnabled(true);
            break;
        case LayoutChange::Disable:
            w->setEnabled(false);
            break;
        case LayoutChange::Caption:
            if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(step.caption);
            break;
        case LayoutChange::Width:
            w->resize(px(step.twips), w->height());
            break;
        case LayoutChange::Height:
            w->resize(w->width(), px(step.twips));
            break;
        case LayoutChange::Top:
            w->move(w->x(), px(step.twips));
            break;
        }
    }
    // The discount box stands on its panel's frame line.
    chkTypeA->raise();
    // The option panel widens (site KVT) only as far as the checker's frame
    // begins: the checker's name stays whole.
    const int room = Frame2->x() - px(80) - TypeB->x();
    if (TypeB->width() > room)
        TypeB->resize(room, TypeB->height());
}

void frmCashEntry::fillDiscountLists()
{
    const QStringList percents = discountPercentTexts();
    cmbA->clear();
    cboPercent->clear();
    cmbA->addItems(percents);
    cboPercent->addItems(percents);
    cmbA->setCurrentIndex(percents.isEmpty() ? -1 : 0);
    cboPercent->setCurrentIndex(percents.isEmpty() ? -1 : 0);

    cboClass->clear();
    cboClass->addItem(QString());
    cboClass->addItems(discountClasses(false));
    cboClass->setEnabled(true);
    if (gIsPharmaOptDiscountType) {
        cboOthers->clear();
        cboOthers->addItem(QString());
        cboOthers->addItems(layout_.site == QLatin1String("KRB") ? pharmacyDiscountRevenues() : discountClasses(true));
        cboOthers->setEnabled(true);
    }
}

void frmCashEntry::SetupEntryGrid()
{
    if (editor_)
        editor_->hideEditor();
    cmdClearRow->setEnabled(false); // no line left to cancel
    lines_.clear();
    repaintedPlain_.fill(false);
    flexMSEntry->clearGrid();
    flexMSEntry->setCols(kGridCols);
    flexMSEntry->setRows(kGridRows);
    flexMSEntry->setFixedRows(1);
    flexMSEntry->setFixedCols(1);
    flexMSEntry->setFormatString(entryGridFormat());
    const auto widths = entryGridWidths(layout_.site, vb::pixelsToTwips(flexMSEntry->width()));
    for (int col = 0; col < kGridCols; ++col)
        flexMSEntry->setColWidth(col, widths[size_t(col)]);
    // A line's code and product name, typed after the grid shows, are whole.
    flexMSEntry->setColKeepsWidth(1);
    flexMSEntry->setColKeepsWidth(2);
    showAllLines();
}

QString frmCashEntry::TotalDiscount() const
{
    return lines_.TotalDiscount(noneOnOptionPanel());
}

bool frmCashEntry::noneOnOptionPanel() const
{
    return usesOptionPanel(layout_) && optNone && optNone->isChecked();
}

void frmCashEntry::refreshTotals()
{
    lblTotal->setText(TotalCharges());
    lblDiscount->setText(TotalDiscount());
}

void frmCashEntry::selectOption(DiscountOption option)
{
    if (auto* o = control<QRadioButton>(optionControlName(option)))
        o->setChecked(true);
}

void frmCashEntry::ClearAll(bool blankTotal)
{
    // The opening ends here too: whatever the last customer chose (kind,
    // box, class, percent) is put back to what a fresh opening shows, and the
    // option is the clearing's.
    SetupEntryGrid();
    flexMSEntry->setCurrentCellRC(1, column::Code);
    txtIdNumber->setText(QStringLiteral("ASSESS"));
    txtHospNum->setText(QStringLiteral("CASH"));
    txtPatName->setText(QStringLiteral("CASH"));
    chkInPatient->setChecked(false);
    chkOutPatient->setChecked(false);
    chkDialysis->setChecked(false);
    txtSCNumber->clear();
    txtKemzoCard->clear();
    lblCardTypeID->clear();
    lblCardType->clear();
    txtCardHolder->clear();
    lblRoomClass->clear();
    lblMarkUp->clear();
    lblRoomClass->hide();
    lblMarkUp->hide();
    selectOption(clearedDiscountOption(layout_.site));
    if (layout_.site == QLatin1String("KRB")) {
        txtGSISNumber->clear();
        lblGSISNumber->hide();
        txtGSISNumber->hide();
        Label2[0]->hide();
        txtSCNumber->hide();
    }
    chkTypeA->setChecked(false);
    startDiscountChoice();
    ResetCustomer();
    // Blank last: an option chosen again above prices the (empty) lines and
    // shows their total, and a second Clear All, choosing nothing new, would
    // not.
    if (blankTotal)
        lblTotal->clear();
    // A fresh assessment starts at the first line's code, where a typed or
    // scanned code goes straight in; a Pelmora site starts at the name.
    if (!(gIsPelmora && txtPatName->isEnabled()))
        startAtFirstCode();
    else if (isLoading)
        txtPatName->setFocus();
}

void frmCashEntry::startDiscountChoice()
{
    // The lists' first entries, as their filling leaves them: no class, no
    // discount type, the first percent.
    for (QComboBox* list : {cboClass.data(), cmbA.data(), cboPercent.data(), cboOthers.data()}) {
        list->setCurrentIndex(list->count() > 0 ? 0 : -1);
        // A percent typed over the entry goes too.
        if (list->isEditable())
            list->setEditText(list->itemText(0));
    }
    if (layout_.site == QLatin1String("ZANTO")) {
        chkTypeA->setChecked(true);
        cboClass->setCurrentIndex(cboClass->findText(QStringLiteral("CZ-CASH DISCOUNT")));
        cmbA->setEditText(QStringLiteral("10.00"));
    }
    // The site's default option is the opening's alone: after a print or a
    // clearing the next customer starts on the option the clearing chose,
    // never on a default the panel may not even show (WIRM's employee
    // option, which ticks its in-patient price box).
    if (gIsPharmaOptDiscountType && isLoading)
        selectOption(defaultDiscountOption(layout_.site, gDefaultDiscount));
}

void frmCashEntry::startAtFirstCode()
{
    flexMSEntry->setCurrentCellRC(1, column::Code);
    editor_->startAtCurrentCell();
}

void frmCashEntry::ResetCustomer()
{
    cmdPrintSave->setEnabled(true); // printing disabled it until the form is cleared
    // The previous patient's room-class mark-up must not price this customer's lines.
    lblRoomClass->clear();
    lblMarkUp->clear();
    lblRoomClass->hide();
    lblMarkUp->hide();
    {
        // Blanking the number is not a change of patient to answer.
        const QSignalBlocker quiet(txtIdNumber);
        txtIdNumber->clear();
    }
    txtHospNum->clear();
    if (chkInPatient->isChecked() || chkOutPatient->isChecked()) {
        txtPatName->clear();
        fraMasterInfo->setEnabled(true);
        txtPatName->setEnabled(false);
        if (!isLoading)
            txtIdNumber->setFocus();
        return;
    }
    lblCaption->setText(QStringLiteral("WALK-IN"));
    {
        const QSignalBlocker quiet(txtIdNumber);
        txtIdNumber->setText(QStringLiteral("ASSESS"));
    }
    txtHospNum->setText(QStringLiteral("CASH"));
    txtPatName->setText(QStringLiteral("CASH"));
    txtDoctorID->clear();
    txtDoctor->clear();
    fraMasterInfo->setEnabled(false);
    txtPatName->setEnabled(true);
    lblDiscount->clear();
    if (gIsPelmora) {
        lblHospitalPlan->hide();
        chkPelmora->setChecked(false);
        chkPelmora->show();
        if (txtPatName->isEnabled() && txtPatName->isVisible() && !isLoading)
            txtPatName->setFocus();
    }
}

void frmCashEntry::discardLinesForNewKind()
{
    ResetCustomer();
    SetupEntryGrid();
    selectOption(DiscountOption::optNone);
    lblTotal->clear();
}

void frmCashEntry::chkInPatient_Click()
{
    const bool checked = chkInPatient->isChecked();
    const bool atKrb = layout_.site == QLatin1String("KRB");
    if (checked && !atKrb) {
        chkOutPatient->setChecked(false);
        chkDialysis->setChecked(false);
        lblCaption->setText(QStringLiteral("IN-PATIENT"));
    }
    if (gIsPharmaOptDiscountType) {
        selectOption(DiscountOption::optNone);
        const bool enabled = !(checked && !atKrb);
        for (QRadioButton* o : {optCash.data(), optEmployee.data(), optManu.data(), optOthers.data()})
            o->setEnabled(enabled);
    }
    if (gIsPelmora)
        chkPelmora->hide();
    discardLinesForNewKind();
}

void frmCashEntry::chkOutPatient_Click()
{
    if (chkOutPatient->isChecked()) {
        chkInPatient->setChecked(false);
        chkDialysis->setChecked(false);
        lblCaption->setText(QStringLiteral("OUT-PATIENT"));
    }
    if (gIsPelmora)
        chkPelmora->hide();
    discardLinesForNewKind();
}

void frmCashEntry::chkPelmora_Click()
{
    if (chkPelmora->isChecked()) {
        lblHospitalPlan->setText(QStringLiteral("PELMORA PATIENT"));
        lblHospitalPlan->show();
        chkTypeA->setEnabled(false);
    } else {
        lblHospitalPlan->hide();
        chkTypeA->setEnabled(true);
    }
}

void frmCashEntry::chkDialysis_Click()
{
    if (chkDialysis->isChecked()) {
        chkOutPatient->setChecked(false);
        lblCaption->setText(layout_.site == QLatin1String("TROQ") ? QStringLiteral("IN-PATIENT")
                                                                   : QStringLiteral("WALK-IN"));
        chkInPatient->setChecked(false);
    }
    // The lines were priced for the other box state: they go, as with every change of kind.
    SetupEntryGrid();
    {
        // None starts the new customer; at site WIRM it would clear the box
        // again, and the pharmacist's tick would never hold.
        const QScopedValueRollback choosing(boxChoosesOption_, true);
        selectOption(DiscountOption::optNone);
    }
    lblTotal->clear();
}

void frmCashEntry::cmdDocCode_Click()
{
    const entry::DoctorLookup doctor = entry::lookUpDoctor(txtDoctorID->text());
    if (doctor.found()) {
        txtDoctorID->setText(doctor.code);
        txtDoctor->setText(QStringLiteral(" DR. ") + doctor.name);
        flexMSEntry->setFocus();
        return;
    }
    if (txtDoctorID->isEnabled())
        txtDoctorID->setFocus();
}

void frmCashEntry::cmdSearch_Click()
{
    const QString typed = vb::trim(txtCheckerID->text());
    if (gDispensers->search(typed)) {
        txtCheckerName->setText(gDispensers->DispenserName());
        return;
    }
    const QString picked = gDispenserList->ShowList(typed);
    if (picked.isEmpty())
        return;
    if (gDispensers->search(vb::trim(picked))) {
        txtCheckerID->setText(QStringLiteral(" ") + gDispensers->Code());
        txtCheckerName->setText(QStringLiteral(" ") + gDispensers->DispenserName());
    }
}

void frmCashEntry::cmdClearAll_Click()
{
    ClearAll(true);
}

void frmCashEntry::cmdClose_Click()
{
    unload(ui::UnloadMode::FormCode);
}

void frmCashEntry::Form_QueryUnload(bool& cancel, ui::UnloadMode)
{
    if (gExitRequested || !canSave())
        return;
    if (vb::askBeforeLosing(QStringLiteral("You have unsaved entry.  Do you wish to exit?"),
                            vb::vbInformation | vb::vbYesNo)
        == vb::vbNo)
        cancel = true;
}

void frmCashEntry::Form_KeyDown(int& keyCode, Qt::KeyboardModifiers)
{
    if (keyCode == Qt::Key_Escape) {
        keyCode = 0;
        session::RunTrapped([this] { cmdClose_Click(); });
    }
    if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        session::RunTrapped([this] { mnuEditSequenceNumbers_Click(); });
    }
}

} // namespace assessment
